#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "api/VelmoraApi.h"
#include "platform/fakes/FakeDevice.h"
#include "scene/Runtime.h"
#include "ui/shell/Application.h"
#include "ui/shell/Manager.h"

namespace Velmora::Testing {

// The whole app in a scene of its own, on fakes, driven frame by frame.
class AppFixture : public ::testing::Test, protected Fakes::FakeDevice {
 protected:

  // Builds the app; call after arranging stored values.
  void Build() {
    app = std::make_unique<Application>(runtime, services, ServerRoots{"https://prod.test/", "https://dev.test/"});
  }
  void TearDown() override { app.reset(); }

  // Advances the scene (and the wall clock) in frames of `dt`.
  void Run(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
  }
  // The snapshot store's worker is done with what waited by the next frame.
  void Frame(double dt = 1.0 / 60) {
    clock.Advance(dt);
    snapshots.Deliver();
    runtime.Tick(dt);
  }

  // Answers pending requests from the routes, and those they lead to, with
  // the snapshot store's work in between done (a restore reads what the
  // phone keeps before it asks), until neither has anything left.
  void AnswerFromRoutes() {
    while (snapshots.Deliver() + http.Flush() > 0) {
    }
  }

  Manager& manager() { return app->Controller(); }
  VelmoraApi& api() { return app->Api(); }
  template <class T = Scene::Node>
  T* Find(const std::string& path) {
    return runtime.FindAs<T>(path);
  }
  bool Shown(const std::string& path) {
    auto* node = runtime.Find(path);
    return node != nullptr && node->ActiveInHierarchy();
  }

  // Canned replies.
  static std::string ApplicationReply(const std::string& version, bool maintenance = false);
  static std::string LoginReply(int sessionId = 4, int accessSeconds = 3600, int refreshSeconds = 86400);
  static std::string UserReply();
  static std::string EmptyList(const std::string& member);
  // A list fetch's answer holding `rows` under `member`.
  static std::string ListReply(const std::string& member, const nlohmann::json& rows);
  static std::string Refusal(int status, const std::string& message);
  // Answers the synchronisation's four fetches with empty lists.
  void RouteEmptySync();

  // The dialog: runs until it shows (at most two seconds); its message, or
  // kNoDialog; its title, or empty.
  static constexpr const char* kNoDialog = "<no dialog>";
  std::string Said();
  std::string SaidTitle();
  // Answers the dialog (OkBtn, AcceptBtn, CancelBtn) and lets it go.
  void Answer(const std::string& button);
  // Builds the app and runs it past start-up to the login screen (no stored
  // session), with driver 7 as the client's connected user.
  void StartWithADriver();
  // Turns the client offline as coverage lost during the day does: a
  // synchronisation that succeeds (with empty lists), then one that gets no
  // answer. Cache what the test needs afterwards.
  void GoOffline();

  Scene::Runtime runtime{&clock, &log};
  std::unique_ptr<Application> app;
};

}  // namespace Velmora::Testing
