/*
 * Supplies the report tests with made-up activities and a scene whose runtime can find the
 * services, the server client and the outbox. The activity helpers share one factory, so they
 * differ only in the fields that matter to their kind. SetDay turns a day written oldest first
 * into the newest-first cache that the report code reads. FramesUntilIdle then ticks the runtime
 * until the tasks end, and RowTexts reads back what a list shows.
 */
#include "ui/dashboard/DailyReportScene.h"

#include <algorithm>

namespace Velmora::Testing {
namespace {

ActivityPtr Make(Operations operation, int product, int units, float price, float total, std::string payload,
                 std::string date = "2024-03-05 10:00:00") {
  auto activity = std::make_shared<Models::Activity>();
  activity->operation = static_cast<int>(operation);
  activity->product = product;
  activity->units = units;
  activity->price = price;
  activity->total = total;
  activity->payload = std::move(payload);
  activity->activityDate = std::move(date);
  return activity;
}

}  // namespace

ActivityPtr BeginDay(const std::string& date) { return Make(Operations::BEGIN_DAY, 0, 0, 0, 0, "", date); }
ActivityPtr EndDay(const std::string& date) { return Make(Operations::END_DAY, 0, 0, 0, 0, "", date); }
ActivityPtr Sale(int product, int units, float price) {
  return Make(Operations::SALE, product, units, price, price * static_cast<float>(units), "");
}
ActivityPtr NoPayment(int product, int units, const std::string& payload) {
  return Make(Operations::SALE_NO_PAYMENT, product, units, 0, 0, payload);
}
ActivityPtr Termination(int product, int units, const std::string& payload) {
  return Make(Operations::TERMINATION, product, units, 0, 0, payload);
}
ActivityPtr Faulty(int product, int units, const std::string& payload) {
  return Make(Operations::FAULTY_DEVOLUTION, product, units, 0, 0, payload);
}
ActivityPtr Expense(const std::string& concept_, float total) {
  return Make(Operations::EXPENSE, 0, 1, total, total, concept_);
}
ActivityPtr Income(const std::string& concept_, float total) {
  return Make(Operations::INCOME, 0, 1, total, total, concept_);
}
// The figures are not zero, so a kind that should give no row would show up in the rows or totals
// if it were counted.
ActivityPtr Other(Operations operation) { return Make(operation, 1, 2, 3, 6, "nota"); }

std::vector<std::string> RowTexts(const Scene::VerticalList* list) {
  std::vector<std::string> rows;
  for (const Scene::Node* row : list->ActiveRows()) {
    std::string text;
    bool first = true;
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
      if (const auto* label = dynamic_cast<const Scene::Label*>(row->Child(i))) {
        // The separator depends on `first`, not on the text so far, so an empty first label still
        // leaves " | 1".
        text += (first ? "" : " | ") + label->Text();
        first = false;
      }
    }
    rows.push_back(text);
  }
  return rows;
}

// The order of the members matters: the client needs the runtime's tasks, and `api` is bound to
// the client just made.
ReportScene::ReportScene()
    : FakeDevice(DateTime::FromParts(2024, 3, 5, 12, 0, 0)),
      apiHolder(std::make_unique<VelmoraApi>(services, runtime.Tasks(),
                                             ServerRoots{"https://prod.test/", "https://dev.test/"})),
      api(*apiHolder) {
  runtime.Set<Platform::Services>(&services);
  runtime.Set<VelmoraApi>(apiHolder.get());
  runtime.Set<Outbox>(&queue);
}

ReportScene::~ReportScene() {
  // The runtime forgets the outbox and the client before the client is destroyed, so no lookup can
  // return a dead one.
  runtime.Set<Outbox>(nullptr);
  runtime.Set<VelmoraApi>(nullptr);
  apiHolder.reset();
}

void ReportScene::SetDay(std::initializer_list<ActivityPtr> oldestFirst) {
  api.Activities.assign(oldestFirst.begin(), oldestFirst.end());
  std::reverse(api.Activities.begin(), api.Activities.end());
}

void ReportScene::RefillWithNewRecords() {
  std::vector<ActivityPtr> fresh;
  // Equal values in new objects: code that holds on to the old records can notice the refresh.
  for (const ActivityPtr& activity : api.Activities) fresh.push_back(std::make_shared<Models::Activity>(*activity));
  api.Activities.clear();
  api.Activities = std::move(fresh);
}

int ReportScene::FramesUntilIdle(const Scene::Node* owner, int limit) {
  int frames = 0;
  // The limit makes a task that never ends return `limit` instead of hanging the test.
  while (runtime.Tasks().HasTasks(owner) && frames < limit) {
    Frame();
    ++frames;
  }
  return frames;
}

}  // namespace Velmora::Testing
