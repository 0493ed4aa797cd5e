#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "ActivityService.h"
#include "MessageStore.h"
#include "SiteStore.h"
#include "UserStore.h"
#include "VehicleStore.h"

namespace VelmoraDev {

// The demo company: three depots, four vehicles (one free), two drivers who
// can log in and a third who cannot, the last days of history of the two,
// an open day today for the first, and an incidence thread with one unread
// office reply. Dates are relative to `now`.
class DemoSeed {
 public:
  DemoSeed(SQLite::Database& db, UserStore& users, SiteStore& sites, VehicleStore& vehicles,
           ActivityService& activities, MessageStore& messages)
      : _db(db), _users(users), _sites(sites), _vehicles(vehicles), _activities(activities), _messages(messages) {}

  // Who the first driver is, for seeds that build on the demo company.
  struct FirstDriver {
    std::int64_t driver = 0;
    std::int64_t vehicle = 0;
    std::int64_t office = 0;
  };

  FirstDriver Load(const std::string& password, std::int64_t now);

  // One activity of a scripted day.
  struct Step {
    int minute;  // minutes after midnight (ignored for today's open day)
    int operation;
    int product = 0;
    double price = 0;
    int units = 0;
    int pickedUp = 0;
    std::string payload;
    bool photo = false;
  };

 private:
  // Writes the steps at their times of the day starting at `midnight`; with
  // `closeMinute` >= 0 ends the day with the cylinders left and the takings.
  // Answers the ids of the activities written, in step order.
  std::vector<std::int64_t> Day(std::int64_t driver, std::int64_t vehicle, std::int64_t midnight, const std::vector<Step>& steps,
           int closeMinute);
  // Today's open day: the steps spread over the last hours before `now`.
  void OpenDay(std::int64_t driver, std::int64_t vehicle, std::int64_t now, const std::vector<Step>& steps);
  std::int64_t Write(std::int64_t driver, std::int64_t vehicle, std::int64_t when, const Step& step);
  void Message(std::int64_t from, std::int64_t to, std::int64_t incidence, std::int64_t when,
               const std::string& text, std::int64_t readWhen);

  SQLite::Database& _db;
  UserStore& _users;
  SiteStore& _sites;
  VehicleStore& _vehicles;
  ActivityService& _activities;
  MessageStore& _messages;
  int _photoVariant = 0;
};

}  // namespace VelmoraDev
