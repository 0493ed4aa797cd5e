/*
 * Binds each REST method and path pattern to a service call and wraps the handlers in layers that
 * settle access, repetition and caching first. Requests that need a token pass Protected, which
 * turns the Authorization header into a Caller; the larger reads add Tagged around it, so the tag
 * is computed from the finished reply. Opening and refreshing a session have no Caller yet and
 * take the Idempotency-Key through Keyed instead. The handlers keep `this`, so the object must
 * outlive their use by the route table.
 */
#include "ApiRoutes.h"

#include <charconv>

#include "EntityTag.h"

namespace VelmoraDev {

// Group 0 is the whole match, so the captured id is group 1: activities/42 gives 42. The patterns
// admit any number of digits, so a long id can overflow; from_chars then reports an error and the
// answer is -1 instead of a wrapped number.
std::int64_t ApiRoutes::PathId(const httplib::Request& req, std::size_t group) {
  if (req.matches.size() <= group) return -1;
  const std::string text = req.matches[group].str();
  std::int64_t id = -1;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && ptr == text.data() + text.size() ? id : -1;
}

RouteTable::ApiHandler ApiRoutes::Protected(CallerHandler handler) {
  return [this, handler = std::move(handler)](const httplib::Request& req) {
    Reply refusal;
    const auto caller = _sessions.Authenticate(req.get_header_value("Authorization"), refusal);
    // The refusal filled in by Authenticate goes out as is; neither the guard nor the handler
    // runs.
    if (!caller) return refusal;
    // The scope comes from the user id, so the same key sent by two users stands for two separate
    // changes.
    return _idempotency.Run(req, IdempotencyGuard::UserScope(caller->userId),
                            [&] { return handler(req, *caller); });
  };
}

RouteTable::ApiHandler ApiRoutes::Tagged(RouteTable::ApiHandler handler) const {
  if (!_entityTags) return handler;
  return [handler = std::move(handler)](const httplib::Request& req) {
    Reply reply = handler(req);
    // Refusals and errors pass untagged, so If-None-Match cannot turn a 401 into a 304.
    if (reply.status != 200) return reply;
    // The body is turned into text once, and the tag is taken from that text. The handler has
    // already run in full by now: a match saves the transfer, not the query.
    reply.storedBody = reply.Body();
    reply.etag = EntityTag::Of(*reply.storedBody);
    if (EntityTag::Matches(RouteTable::HeaderList(req, "If-None-Match"), reply.etag)) reply.status = 304;
    return reply;
  };
}

RouteTable::ApiHandler ApiRoutes::Keyed(KeyedHandler handler) {
  return [handler = std::move(handler)](const httplib::Request& req) {
    std::string key;
    Reply refusal;
    return IdempotencyGuard::ReadKey(req, key, refusal) ? handler(req, key) : refusal;
  };
}

void ApiRoutes::Register(RouteTable& routes) {
  routes.Api("GET", "application",
             [this](const httplib::Request&) { return Reply::Ok(200, {}, _application.Data(_root)); });

  routes.Api("POST", "sessions", Keyed([this](const httplib::Request& req, const std::string& key) {
               return _sessions.Login(req.body, key);
             }));
  routes.Api("PATCH", R"(sessions/(\d+))", Keyed([this](const httplib::Request& req, const std::string& key) {
               return _sessions.Refresh(PathId(req), req.body, key);
             }));
  routes.Api("DELETE", R"(sessions/(\d+))", Protected([this](const httplib::Request& req, const Caller& caller) {
               return _sessions.Close(PathId(req), caller);
             }));

  routes.Api("GET", "users/me", Tagged(Protected([this](const httplib::Request&, const Caller& caller) {
               return _vehicles.User(caller.userId);
             })));
  routes.Api("GET", "vehicles",
             Tagged(Protected([this](const httplib::Request&, const Caller&) { return _vehicles.Vehicles(); })));
  routes.Api("POST", R"(vehicles/(\d+)/assign)", Protected([this](const httplib::Request& req, const Caller& caller) {
               return _vehicles.Assign(caller.userId, PathId(req));
             }));
  routes.Api("GET", "sites",
             Tagged(Protected([this](const httplib::Request&, const Caller&) { return _vehicles.Sites(); })));

  routes.Api("GET", "activities", Tagged(Protected([this](const httplib::Request&, const Caller& caller) {
               return _activities.List(caller.userId);
             })));
  routes.Api("POST", "activities", Protected([this](const httplib::Request& req, const Caller& caller) {
               return _activities.Submit(caller.userId, req.body);
             }));
  routes.Api("DELETE", R"(activities/(\d+))", Protected([this](const httplib::Request& req, const Caller& caller) {
               return _activities.Remove(caller.userId, PathId(req));
             }));
  routes.Api("POST", R"(activities/(\d+)/attachment)",
             Protected([this](const httplib::Request& req, const Caller& caller) {
               // Checked first because get_file_value gives an empty file for a missing field,
               // which would otherwise go on to Attach.
               if (!req.has_file("attachmentFile")) {
                 return Reply::Error(400, "Falta el archivo adjunto 'attachmentFile'");
               }
               const auto file = req.get_file_value("attachmentFile");
               return _activities.Attach(caller.userId, PathId(req), file.filename, file.content);
             }));

  routes.Api("GET", "messages", Tagged(Protected([this](const httplib::Request&, const Caller& caller) {
               return _messages.List(caller.userId);
             })));
  routes.Api("POST", "messages", Protected([this](const httplib::Request& req, const Caller& caller) {
               return _messages.Post(caller.userId, req.body);
             }));
}

}  // namespace VelmoraDev
