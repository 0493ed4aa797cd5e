/*
 * Plays the application's start against a fake server: the version check goes out one second after
 * launch, and its answer leads to the login screen or to an error dialog. Time advances only
 * through Run, so the tests choose on which side of each delay an answer arrives.
 */
#include "ui/AppFixture.h"
#include "ui/shell/DialogUI.h"
#include "ui/login/LoginUI.h"

namespace Velmora::Testing {
namespace {

class StartUp : public AppFixture {};

TEST_F(StartUp, SameVersionAndNoSessionShowsTheLoginScreenWithoutDialog) {
  Build();
  Run(0.9);
  EXPECT_EQ(http.SentCount(), 0u) << "nothing is asked before the welcome, one second after start";
  Run(0.2);
  ASSERT_EQ(http.SentCount(), 1u);
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/application");
  EXPECT_FALSE(http.Last().HasHeader("Authorization"));
  EXPECT_TRUE(Shown("Loading"));
  http.RespondNext(200, ApplicationReply("1.0.0"));
  Run(1.5);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_FALSE(Shown("UpdateDialogForm"));
  EXPECT_FALSE(Shown("Loading"));
}

TEST_F(StartUp, ACheckThatFailsAgainAfterTheRetryKeepsItsDialogOnScreen) {
  Build();
  Run(1.1);
  http.RespondNext(500, Refusal(500, "Fallo interno"));
  // Lets the dialog's show get past the guard time, so that the click below can close it at once.
  Run(0.7);
  DialogUI& dialog = *manager().Dialog;
  ASSERT_TRUE(Shown("Dialog"));
  dialog.OkBtn->Click();
  ASSERT_EQ(http.SentCount(), 2u) << "closing the message asks again";
  // The second answer comes after the guard, before the retry of the
  // controller's own hide of the closed dialog.
  Run(0.7);
  http.RespondNext(503, Refusal(503, "Servicio en pausa"));
  Run(2.0);
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_NE(dialog.Message->Text().find("Servicio en pausa"), std::string::npos);
  EXPECT_TRUE(dialog.OkBtn->ActiveInHierarchy());

  // Closing the second message asks a third time; this success must still lead to the login, with
  // no dialog left over.
  dialog.OkBtn->Click();
  http.RespondNext(200, ApplicationReply("1.0.0"));
  Run(2.0);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(Shown("Dialog"));
}

}  // namespace
}  // namespace Velmora::Testing
