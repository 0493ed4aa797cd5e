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

  static Reply Ok(int status, std::vector<std::string> messages, std::optional<Json> data = std::nullopt);
  static Reply Error(int status, std::string message);
  // data {"rows_returned": n, <member>: rows}.
  static Reply Rows(const std::string& member, Json rows);

  Json ToJson() const;
  std::string Body() const;
};

}  // namespace VelmoraDev
