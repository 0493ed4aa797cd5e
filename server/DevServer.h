#pragma once

#include <memory>
#include <optional>
#include <string>

#include <httplib.h>

#include "ActivityService.h"
#include "ApiRoutes.h"
#include "ActivityStore.h"
#include "ApplicationInfo.h"
#include "AttachmentFiles.h"
#include "AttachmentStore.h"
#include "Database.h"
#include "FaultInjector.h"
#include "FaultRoutes.h"
#include "IdempotencyStore.h"
#include "MessageService.h"
#include "MessageStore.h"
#include "PublicRoutes.h"
#include "ReplyCompression.h"
#include "RequestGate.h"
#include "RouteTable.h"
#include "ServerOptions.h"
#include "SessionService.h"
#include "SessionStore.h"
#include "SiteStore.h"
#include "Throttle.h"
#include "TrafficMeter.h"
#include "UserStore.h"
#include "VehicleService.h"
#include "VehicleStore.h"

namespace VelmoraDev {

// The whole server: storage, services, routes and the HTTP(S) listener.
class DevServer {
 public:
  explicit DevServer(const ServerOptions& options);

  // Binds the listening socket; answers the port, or -1 with a reason.
  int Bind(std::string& error);
  // "http://127.0.0.1:PORT/" (https with TLS), valid after Bind.
  const std::string& Root() const { return _root; }
  // Serves until Stop.
  bool Run();
  void Stop();

 private:
  void Configure();
  // Runs once a reply is complete, before its first byte goes out.
  void BeforeSending(const httplib::Request& req, httplib::Response& res);

  ServerOptions _options;
  AttachmentFiles _files;
  Database _db;
  UserStore _users;
  SessionStore _sessionStore;
  SiteStore _sites;
  VehicleStore _vehicleStore;
  ActivityStore _activityStore;
  MessageStore _messageStore;
  AttachmentStore _attachments;
  IdempotencyStore _keys;
  SessionService _sessions;
  VehicleService _vehicles;
  MessageService _messages;
  ActivityService _activities;
  ApplicationInfo _application;
  FaultInjector _faults;
  ReplyCompression _compression;
  TrafficMeter _traffic;
  std::optional<Throttle> _throttle;
  std::unique_ptr<httplib::Server> _http;
  std::string _root;
  // The handlers refer to these, so they live as long as the listener.
  std::unique_ptr<RouteTable> _routes;
  std::unique_ptr<RequestGate> _gate;
  std::unique_ptr<ApiRoutes> _api;
  std::unique_ptr<PublicRoutes> _public;
  std::unique_ptr<FaultRoutes> _faultRoutes;
};

}  // namespace VelmoraDev
