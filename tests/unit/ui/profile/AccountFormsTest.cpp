/*
 * Checks the login, profile and password forms through their own Save methods, on an app already
 * past its start-up. Each form validates its fields in a fixed order and reports the first problem
 * in the shared dialog; only valid input goes on to a request or the loading panel. Because that
 * dialog is shared, a test closes it before saving again, so that a text left from one check
 * cannot satisfy the next.
 */
#include "api/StorageKeys.h"
#include "ui/AppFixture.h"
#include "ui/profile/ChangePwdFormUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/login/LoginUI.h"
#include "ui/profile/ProfileFormUI.h"
#include "ui/shell/UIManager.h"

namespace Velmora::Testing {
namespace {

class AccountForms : public AppFixture {
 protected:
  // The start-up waits for the application's data, so the answer has to come between the two runs:
  // the first lets the request go out, the second lets the screens settle.
  void SetUp() override {
    Build();
    Run(1.1);
    http.RespondNext(200, ApplicationReply("1.0.0"));
    Run(1.5);
  }
  // Gives an empty text when no dialog is shown, because the hidden dialog may still hold its last
  // message. DialogTitle has no such check, so it is read after this one.
  std::string DialogText() { return Shown("Dialog") ? manager().Dialog->Message->Text() : ""; }
  std::string DialogTitle() { return manager().Dialog->Title->Text(); }
  void CloseDialog() {
    manager().Dialog->Hide();
    Run(1.0);
  }
};

TEST_F(AccountForms, LoginValidationComesFirstAndNothingIsSent) {
  LoginUI& login = *manager().LoginForm;
  const std::size_t sent = http.SentCount();
  login.Save();
  EXPECT_EQ(DialogText(), "Debes introducir tu nombre de usuario o correo electrónico");
  EXPECT_EQ(DialogTitle(), "Iniciar sesión");
  CloseDialog();
  // Three blanks pass as a user name, so the complaint moves on to the password. The last line of
  // the test shows them sent untrimmed.
  login.LoginInput->SetText("   ");
  login.Save();
  EXPECT_EQ(DialogText(), "Debes introducir tu contraseña") << "blanks are a user name";
  CloseDialog();
  EXPECT_EQ(http.SentCount(), sent);
  login.PasswordInput->SetText("x");
  login.Save();
  EXPECT_EQ(http.SentCount(), sent + 1);
  EXPECT_NE(http.Last().request.body.find("\"email\":\"   \""), std::string::npos);
}

TEST_F(AccountForms, TheLoginScreenShowsTheStoredValuesAndSwitchesServers) {
  settings.SetText(StorageKeys::kLastUserName, "conductor1@demo.velmora.es");
  secure.SetText(StorageKeys::kLastPassword, "clave");
  LoginUI& login = *manager().LoginForm;
  login.Show();
  EXPECT_EQ(login.LoginInput->Text(), "conductor1@demo.velmora.es");
  EXPECT_EQ(login.PasswordInput->Text(), "clave");
  // Typed but not stored, so switching the server must overwrite it.
  login.LoginInput->SetText("otro");
  login.ServerChangeMode();
  EXPECT_FALSE(api().ServerModeProduction);
  EXPECT_EQ(login.LoginInput->Text(), "conductor1@demo.velmora.es") << "refilled from the stored values";
  login.ServerChangeMode();
  EXPECT_TRUE(api().ServerModeProduction);
  // Two switches have brought the app back to production, hence the prod.test address. The single
  // switch further down makes it dev.test.
  login.RecoverPwd();
  ASSERT_EQ(appServices.openedUrls.size(), 1u);
  EXPECT_EQ(appServices.openedUrls[0], "https://prod.test/reset_pass_form.php?sl=es");
  EXPECT_FALSE(Shown("Dialog")) << "the browser says it all";

  // No browser to open the page: the driver is told where it is, for the
  // server in use.
  appServices.hasBrowser = false;
  login.ServerChangeMode();
  login.RecoverPwd();
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(manager().Dialog->Title->Text(), "Recuperar contraseña");
  EXPECT_EQ(manager().Dialog->Message->Text(),
            "No se ha podido abrir el navegador. Visite https://dev.test/reset_pass_form.php?sl=es para recuperar "
            "su contraseña.");
  login.ExitBtn();
  EXPECT_EQ(appServices.quitCount, 1);
}

TEST_F(AccountForms, ProfileChecksInOrderAndNormalisesTheFields) {
  ProfileFormUI& form = *app->Menus().ProfileForm;
  // Each case fills one field more than the last, so the message shows which check comes first.
  // The texts are compared whole, with their trailing space.
  struct Case {
    const char* name;
    const char* surname;
    const char* email;
    const char* message;
  } cases[] = {
      {"", "", "", "Debes introducir tu nombre "},
      {"Lucía", "", "", "Debes introducir tus apellidos "},
      {"Lucía", "Martín", "", "Debes introducir tu correo electrónico "},
  };
  for (const auto& c : cases) {
    form.Clear();
    form.NameInput->SetText(c.name);
    form.SurnameInput->SetText(c.surname);
    form.EmailInput->SetText(c.email);
    form.Save();
    EXPECT_EQ(DialogText(), c.message);
    EXPECT_EQ(DialogTitle(), "Editar datos personales");
    CloseDialog();
  }
  // The birth date is given only now, and none of the checks above asked for it.
  form.NameInput->SetText("Lucía");
  form.SurnameInput->SetText("Martín");
  form.EmailInput->SetText("Lucia@Demo.ES");
  form.BirthdateInput->SetText("01-02-1990");
  // Saving rewrites the fields themselves: the address in lower case, and the dashes of the date
  // as slashes.
  form.Save();
  EXPECT_EQ(form.EmailInput->Text(), "lucia@demo.es");
  EXPECT_EQ(form.BirthdateInput->Text(), "01/02/1990");
  EXPECT_TRUE(Shown("Loading"));
}

TEST_F(AccountForms, PasswordsMustBeGivenAndMatch) {
  ChangePwdFormUI& form = *app->Menus().ChangePwdForm;
  form.Save();
  EXPECT_EQ(DialogText(), "Debes introducir tu nueva contraseña ");
  EXPECT_EQ(DialogTitle(), "Cambiar contraseña");
  CloseDialog();
  // An empty repetition counts as a mismatch, not as a missing password.
  for (const char* repeat : {"otra", ""}) {
    form.NewPwdInput->SetText("nueva");
    form.RepeatPwdInput->SetText(repeat);
    form.Save();
    EXPECT_EQ(DialogText(), "Las contraseñas no coinciden ") << repeat;
    CloseDialog();
  }
  EXPECT_FALSE(Shown("Loading"));
  // Only the repetition is corrected: the new password from the loop must have outlived the
  // dialog.
  form.RepeatPwdInput->SetText("nueva");
  form.Save();
  EXPECT_TRUE(Shown("Loading"));
}

}  // namespace
}  // namespace Velmora::Testing
