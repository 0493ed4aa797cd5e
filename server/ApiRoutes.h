#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ActivityService.h"
#include "ApplicationInfo.h"
#include "IdempotencyGuard.h"
#include "MessageService.h"
#include "RouteTable.h"
#include "SessionService.h"
#include "VehicleService.h"

namespace VelmoraDev {

// The REST resources under /api/v1/.
class ApiRoutes {
 public:
  ApiRoutes(SessionService& sessions, VehicleService& vehicles, ActivityService& activities,
            MessageService& messages, const ApplicationInfo& application, IdempotencyStore& keys, std::string root,
            bool entityTags)
      : _sessions(sessions), _vehicles(vehicles), _activities(activities), _messages(messages),
        _application(application), _idempotency(keys), _root(std::move(root)), _entityTags(entityTags) {}

  void Register(RouteTable& routes);

 private:
  using CallerHandler = std::function<Reply(const httplib::Request&, const Caller&)>;
  // Runs the handler only for a request with an accepted access token, and
  // a keyed change only once per key of that user.
  RouteTable::ApiHandler Protected(CallerHandler handler);
  // A list the client may already hold: a 200 carries the weak tag of its
  // body, and a request whose If-None-Match holds that tag gets 304 with
  // the tag and no body. As it is when tags are off.
  RouteTable::ApiHandler Tagged(RouteTable::ApiHandler handler) const;
  // A sessions handler that takes the request's Idempotency-Key.
  using KeyedHandler = std::function<Reply(const httplib::Request&, const std::string& key)>;
  static RouteTable::ApiHandler Keyed(KeyedHandler handler);
  // The decimal id of a path match; -1 when it does not fit (no such id).
  static std::int64_t PathId(const httplib::Request& req, std::size_t group = 1);

  SessionService& _sessions;
  VehicleService& _vehicles;
  ActivityService& _activities;
  MessageService& _messages;
  const ApplicationInfo& _application;
  IdempotencyGuard _idempotency;
  std::string _root;
  bool _entityTags;
};

}  // namespace VelmoraDev
