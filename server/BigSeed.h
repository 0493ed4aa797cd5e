#pragma once

#include <cstdint>

#include <SQLiteCpp/Database.h>

#include "ActivityService.h"
#include "ActivityStore.h"
#include "DemoSeed.h"
#include "MessageStore.h"

namespace VelmoraDev {

// The demo company with the history of a long-serving driver, for measuring
// the app with big replies: the first driver gets `pastActivities` closed
// days' worth of activities before the demo's own days, a day of
// `todayActivities` open today, and `messages` messages in the threads of
// the past incidences. No photos: only the reply sizes matter.
class BigSeed {
 public:
  struct Counts {
    int pastActivities = 10000;
    int todayActivities = 1000;
    int messages = 5000;
  };

  BigSeed(SQLite::Database& db, ActivityStore& store, ActivityService& activities, MessageStore& messages)
      : _db(db), _store(store), _activities(activities), _messages(messages) {}

  void Load(const DemoSeed::FirstDriver& first, std::int64_t now, const Counts& counts);

 private:
  std::int64_t Write(const DemoSeed::FirstDriver& first, std::int64_t when, int operation, int product,
                     double price, int units, const std::string& payload);

  SQLite::Database& _db;
  ActivityStore& _store;
  ActivityService& _activities;
  MessageStore& _messages;
};

}  // namespace VelmoraDev
