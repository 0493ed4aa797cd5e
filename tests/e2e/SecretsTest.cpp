// Secrets stay where they belong: after a driver's day (log in, a token
// refresh, a sale, close the session, start again) neither the password nor any
// access or refresh token the app held is found in the app's log, its data
// folder (settings included) or the devserver's output. The key store is the
// only place that held them.

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "E2eTest.h"
#include "api/StorageKeys.h"
#include "harness/LoopbackHttp.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/KeychainSecureStore.h"

namespace Velmora::E2e {
namespace {

class Secrets : public E2eTest {
 protected:
  // The app's session keys as the key store holds them now.
  struct Tokens {
    std::string access;
    std::string refresh;
  };

  // Until the key store holds tokens other than `old` (the app writes them
  // as soon as it takes them); empty ones when none came in time.
  Tokens TokensOtherThan(const Tokens& old) {
    int argc = 1;
    char name[] = "velmora_e2e_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication qt(argc, argv);  // the key store answers through an event loop
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      Fakes::CapturingLog log;
      QtPlatform::KeychainSecureStore store({StorageKeys::kAccessToken, StorageKeys::kRefreshToken}, log);
      store.Load();
      const Tokens now{store.GetText(StorageKeys::kAccessToken), store.GetText(StorageKeys::kRefreshToken)};
      if (!now.access.empty() && !now.refresh.empty() && now.access != old.access && now.refresh != old.refresh) {
        return now;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

  // Until the server has logged a line holding `what`; it logs a request
  // before it answers it.
  bool ServerLogged(const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (server->Log().find(what) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Every place outside the key store where a secret could have landed, as
  // (where, what it holds).
  std::vector<std::pair<std::string, std::string>> Places() const {
    std::vector<std::pair<std::string, std::string>> places = {
        {"the app's log", AppLog()},
        {"the devserver's output", server->FirstLine() + "\n" + server->Log()},
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      places.emplace_back(entry.path().string(), bytes.str());
    }
    return places;
  }
};

TEST_F(Secrets, NoPasswordOrTokenOutsideTheKeyStoreAfterADriversDay) {
  StartServer({"--faults"});
  StartApp();
  std::vector<std::string> secrets = {kPassword};

  // The driver's day, step by step; each step leaves the app on a screen.
  const std::vector<std::pair<const char*, std::function<void()>>> day = {
      {"log in",
       [&] {
         LogIn();
         ExpectOk(app->WaitFor("Loading", false));
         const Tokens first = TokensOtherThan({});
         ASSERT_FALSE(first.access.empty()) << "no tokens in the key store";
         secrets.push_back(first.access);
         secrets.push_back(first.refresh);
       }},
      {"refresh the data after the server dropped the token",
       [&] {
         const Tokens before{secrets[1], secrets[2]};
         ASSERT_EQ(PostJson(server->Root(), "_faults/expire-tokens", "{}"), 200);
         ExpectOk(app->Wait(0.7));  // the dashboard's entrance is over
         ExpectOk(app->Tap("DashboardForm/NetworkBtn"));
         ASSERT_TRUE(ServerLogged("PATCH /api/v1/sessions/")) << server->Log();
         ExpectOk(app->WaitFor("Loading", false));
         // The dashboard goes with the loading panel and comes back once the
         // screens' quick-succession guard lets it.
         ExpectOk(app->WaitFor("DashboardForm", false));
         ExpectOk(app->WaitFor("DashboardForm", true));
         const Tokens renewed = TokensOtherThan(before);
         ASSERT_FALSE(renewed.access.empty()) << "the refresh left no new tokens";
         secrets.push_back(renewed.access);
         secrets.push_back(renewed.refresh);
       }},
      {"register a sale",
       [&] {
         ExpectOk(app->Wait(0.7));  // the dashboard's entrance is over
         ExpectOk(app->Tap("DashboardForm/RegisterSaleBtn"));
         ExpectOk(app->WaitFor("RegisterSaleForm", true));
         ExpectOk(app->Wait(0.7));
         ExpectOk(app->Tap("RegisterSaleForm/ButtonEdit"));
         ExpectOk(app->WaitFor("RegisterSaleForm/EditPricesPanel", true));
         for (char digit : std::string("1850")) {
           ExpectOk(app->Tap(std::string("RegisterSaleForm/EditPricesKey") + digit));
         }
         ExpectOk(app->Tap("RegisterSaleForm/EditPricesKeyAccept"));
         ExpectOk(app->WaitFor("RegisterSaleForm/EditPricesPanel", false));
         ExpectOk(app->Tap("RegisterSaleForm/SaveBtn"));
         ExpectOk(app->WaitFor("RegisterSaleForm", false));
         ExpectOk(app->WaitFor("DashboardForm", true));
         ExpectOk(app->WaitFor("Loading", false));
         ASSERT_TRUE(ServerLogged("POST /api/v1/activities 201")) << server->Log();
       }},
      {"close the session",
       [&] {
         ExpectOk(app->WaitFor("Menus/MenuBtn", true));
         ExpectOk(app->Wait(0.7));  // the dashboard's entrance is over
         ExpectOk(app->Tap("Menus/MenuBtn"));
         ExpectOk(app->WaitFor("Menus/MenuOption_closesession", true));
         ExpectOk(app->Tap("Menus/MenuOption_closesession"));
         ExpectOk(app->WaitFor("LoginForm", true));
         ASSERT_TRUE(ServerLogged("DELETE /api/v1/sessions/")) << server->Log();
       }},
      {"start again",
       [&] {
         ASSERT_EQ(QuitApp(), 0);
         StartApp();
         ExpectOk(app->WaitFor("LoginForm", true));
         ASSERT_EQ(QuitApp(), 0);
       }},
  };
  for (const auto& [step, run] : day) {
    SCOPED_TRACE(step);
    ASSERT_NO_FATAL_FAILURE(run());
  }
  ASSERT_EQ(secrets.size(), 5u) << "the password and two pairs of tokens";
  ASSERT_EQ(std::set<std::string>(secrets.begin(), secrets.end()).size(), secrets.size());

  const auto places = Places();
  EXPECT_GE(places.size(), 3u) << "the logs and at least the settings";
  for (const auto& [where, text] : places) {
    for (std::size_t i = 0; i < secrets.size(); ++i) {
      EXPECT_EQ(text.find(secrets[i]), std::string::npos)
          << (i == 0 ? "the password" : i % 2 == 1 ? "an access token" : "a refresh token") << " in " << where;
    }
  }
}

}  // namespace
}  // namespace Velmora::E2e
