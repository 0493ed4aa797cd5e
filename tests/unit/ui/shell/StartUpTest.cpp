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

}  // namespace
}  // namespace Velmora::Testing
