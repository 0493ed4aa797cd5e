/*
 * Builds replies and turns them into the text that is sent. Ok, Error and Replay fill the envelope
 * through Make, and Rows goes through Ok. Body comes last: it returns a stored text if there is
 * one and otherwise serializes what ToJson gives.
 */
#include "Reply.h"

namespace VelmoraDev {

Reply Reply::Make(int status, bool success, std::vector<std::string> messages, std::optional<Json> data) {
  Reply reply;
  reply.status = status;
  reply.success = success;
  reply.messages = std::move(messages);
  reply.data = std::move(data);
  return reply;
}

Reply Reply::Ok(int status, std::vector<std::string> messages, std::optional<Json> data) {
  return Make(status, true, std::move(messages), std::move(data));
}

Reply Reply::Error(int status, std::string message) { return Make(status, false, {std::move(message)}); }

Reply Reply::Rows(const std::string& member, Json rows) {
  Json data = Json::object();
  // The count has to be taken before `rows` is moved on the next line.
  data["rows_returned"] = rows.size();
  data[member] = std::move(rows);
  return Ok(200, {}, std::move(data));
}

Reply Reply::Replay(int status, std::string body) {
  // Success is derived from the status, so 201 gives true and 404 false. The messages can stay
  // empty because Body sends the stored text and does not build the envelope.
  Reply reply = Make(status, status < 400, {});
  reply.replayed = true;
  reply.storedBody = std::move(body);
  return reply;
}

Json Reply::ToJson() const {
  Json out = Json::object();
  out["statusCode"] = status;
  out["success"] = success;
  out["messages"] = messages;
  // Without data the member is left out, not sent as null.
  if (data) out["data"] = *data;
  return out;
}

std::string Reply::Body() const {
  if (storedBody) return *storedBody;
  // Stored texts came from parsed JSON and are valid UTF-8; replace guards
  // anything else rather than failing the reply.
  return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace VelmoraDev
