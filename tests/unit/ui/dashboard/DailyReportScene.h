#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "model/Activity.h"
#include "platform/fakes/FakeDevice.h"
#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/VerticalList.h"

namespace Velmora::Testing {

using ActivityPtr = std::shared_ptr<Models::Activity>;

// Activities as the server sends them (dates in server form).
ActivityPtr BeginDay(const std::string& date = "2024-03-05 08:15:42");
ActivityPtr EndDay(const std::string& date = "2024-03-05 19:02:10");
ActivityPtr Sale(int product, int units, float price);
ActivityPtr NoPayment(int product, int units, const std::string& payload);
ActivityPtr Termination(int product, int units, const std::string& payload = "");
ActivityPtr Faulty(int product, int units, const std::string& payload = "");
ActivityPtr Expense(const std::string& concept_, float total);
ActivityPtr Income(const std::string& concept_, float total);
ActivityPtr Other(Operations operation);

// Each shown row of a list as its labels' texts joined by " | ".
std::vector<std::string> RowTexts(const Scene::VerticalList* list);

// A scene with a server client on fakes registered in it, as the screens
// that read the cached state expect; nothing is ever sent.
class ReportScene : public ::testing::Test, protected Fakes::FakeDevice {
 protected:
  ReportScene();
  ~ReportScene() override;

  // The cached list is newest first; tests write the day oldest first.
  void SetDay(std::initializer_list<ActivityPtr> oldestFirst);
  // What a data refresh does: the same activities, as new records.
  void RefillWithNewRecords();
  void Frame() { runtime.Tick(1.0 / 60); }
  // Frames until `owner` runs no task (at most `limit`); how many it took.
  int FramesUntilIdle(const Scene::Node* owner, int limit = 100000);

  Scene::Runtime runtime{&clock, &log};
  std::unique_ptr<VelmoraApi> apiHolder;
  VelmoraApi& api;
  // An empty outbox, as the screens expect one.
  Outbox queue{api, services};
};

}  // namespace Velmora::Testing
