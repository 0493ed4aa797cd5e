// No dead ends: start-up, first synchronisation and session faults, each
// caused with the devserver's fault switches, must leave the driver on a
// screen with a way forward, and the dashboard offers only what the working
// day allows.

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kUnreachable =
    "No ha sido posible conectar con el servidor.\n\nRevise su conexión e inténtelo de nuevo.";

class DeadEnds : public E2eTest {
 protected:
  void StartFaultyServer() { StartServer({"--faults"}); }

  void Fault(const Json& rule) { ASSERT_EQ(PostJson(server->Root(), "_faults", rule.dump()), 201) << rule.dump(); }
  void ClearFaults() { ASSERT_EQ(Request(server->Root(), "DELETE", "_faults").status, 200); }

  static int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
  }
  // Until the server has logged `what` `count` times (it logs a request
  // before it answers it).
  bool ServerLogged(const std::string& what, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      if (CountOf(server->Log(), what) >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Lets the dialog's entrance and the quick-succession guard pass, then
  // taps one of its buttons.
  void Answer(const std::string& button) {
    ExpectOk(app->WaitFor("Dialog/" + button, true));
    ExpectOk(app->Wait(0.7));
    ExpectOk(app->Tap("Dialog/" + button));
  }
  static std::string DataQuestion(const std::string& reason) {
    return "No se han podido cargar los datos del servidor.\n\n" + reason + "\n\n¿Desea intentarlo de nuevo?";
  }
};

TEST_F(DeadEnds, AStartUpCheckThatFailsAgainAfterTheRetryStaysOnScreen) {
  StartFaultyServer();
  Fault({{"path", "application"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
  // The retried check fails once more, 0.7 s after the first dialog closed:
  // after the quick-succession guard, before the retry of that dialog's hide.
  Fault({{"path", "application"},
         {"method", "GET"},
         {"status", 503},
         {"delayMs", 700},
         {"body", R"({"statusCode":503,"success":false,"messages":["Servicio en pausa"]})"},
         {"times", 1}});
  StartApp();
  ExpectOk(app->WaitForText("Dialog/Message", std::string(kUnreachable) + "\n\nFallo simulado\n"));
  Answer("OkBtn");
  ExpectOk(app->WaitForText("Dialog/Message", std::string(kUnreachable) + "\n\nServicio en pausa\n"));
  ExpectOk(app->WaitFor("Dialog", true));
  // Past the moment the first dialog's retried hide would have come.
  ExpectOk(app->Wait(1.2));
  EXPECT_TRUE(app->Active("Dialog")) << AppLog();
  EXPECT_TRUE(app->Active("Dialog/OkBtn"));

  Answer("OkBtn");
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Wait(1.2));
  EXPECT_TRUE(app->Active("LoginForm"));
  EXPECT_FALSE(app->Active("Dialog"));
}

}  // namespace
}  // namespace Velmora::E2e
