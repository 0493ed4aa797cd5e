// The automation protocol over the real app's stdin and stdout: answers in
// order, errors for what cannot be done, and no screenshot without a window.

#include "E2eTest.h"

namespace Velmora::E2e {
namespace {

// Both tests talk to a started app one request at a time and check the JSON it answers. They wait
// for LoginForm first and stay there without logging in, so requests aimed at Dialog meet an
// inactive dialog. One test ends with QuitApp, the other by closing the app's input.
class Automation : public E2eTest {};

TEST_F(Automation, ErrorsComeBackAsAnswers) {
  StartServer();
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));

  Json answer = app->RequestLine("{not json");
  EXPECT_EQ(answer["ok"], false);
  EXPECT_TRUE(answer["id"].is_null());
  // rfind with position 0 tests for a prefix, so the parser's own detail after it may vary.
  EXPECT_EQ(answer["error"].get<std::string>().rfind("malformed JSON", 0), 0u) << answer.dump();

  answer = app->Request({{"cmd", "fly"}});
  EXPECT_EQ(answer["error"], "unknown command: fly");
  answer = app->Get("LoginForm/NoSuchThing");
  EXPECT_EQ(answer["error"], "unknown path: LoginForm/NoSuchThing");
  answer = app->Tap("Dialog/OkBtn");
  EXPECT_EQ(answer["error"], "not active: Dialog/OkBtn");
  answer = app->Tap("LoginForm/LoginInput");
  EXPECT_EQ(answer["error"], "not a button: LoginForm/LoginInput (InputField)");
  answer = app->Request({{"cmd", "type"}, {"path", "LoginForm/LoginInput"}});
  EXPECT_EQ(answer["error"], "bad arguments: \"text\" must be a text");
  answer = app->Screenshot(dir.File("none.png"));
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("--headless"), std::string::npos) << answer.dump();
  // This wait is meant to fail, so its limit is short.
  answer = app->WaitFor("Dialog", true, 0.2);
  EXPECT_EQ(answer["error"].get<std::string>().rfind("timeout: Dialog", 0), 0u) << answer.dump();

  // The app kept running through all of it.
  ExpectOk(app->Type("LoginForm/LoginInput", "alguien"));
  EXPECT_EQ(app->Text("LoginForm/LoginInput"), "alguien");
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Automation, ClosingStdinQuitsTheApp) {
  StartServer();
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "cancel"}}));
  EXPECT_EQ(app->Request({{"cmd", "camera"}, {"mode", "zoom"}})["ok"], false);
  // No quit request is sent: the exit with code 0 has to come from the end of input alone.
  app->CloseInput();
  EXPECT_EQ(app->WaitForExit(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
