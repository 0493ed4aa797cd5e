#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace VelmoraDev {

using Json = nlohmann::ordered_json;

// The envelope every reply under api/v1/ carries: statusCode (the HTTP
// status), success, messages and, where there is one, data.
struct Reply {
  int status = 200;
  bool success = true;
  std::vector<std::string> messages;
  std::optional<Json> data;
  // A repeat of a keyed request: answered as its first run was.
  bool replayed = false;
  // The first run's body, sent as it is.
  std::optional<std::string> storedBody;
  // Sent as the ETag header when not empty; a 304 carries it with no body.
  std::string etag;

  static Reply Make(int status, bool success, std::vector<std::string> messages,
                    std::optional<Json> data = std::nullopt);
  static Reply Ok(int status, std::vector<std::string> messages, std::optional<Json> data = std::nullopt);
  static Reply Error(int status, std::string message);
  // data {"rows_returned": n, <member>: rows}.
  static Reply Rows(const std::string& member, Json rows);
  static Reply Replay(int status, std::string body);

  Json ToJson() const;
  std::string Body() const;
};

}  // namespace VelmoraDev
