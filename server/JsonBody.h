#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VelmoraDev {

// A request body that must be a JSON object, read member by member with the
// type each member must have. A missing or null member keeps the default; a
// member of the wrong type fails with a Spanish reason for the reply.
class JsonBody {
 public:
  static std::optional<JsonBody> Parse(std::string_view text, std::string& error);

  bool Int(const char* name, std::int32_t& out, std::string& error) const;
  bool Number(const char* name, double& out, std::string& error) const;
  bool Bool(const char* name, bool& out, std::string& error) const;
  bool Text(const char* name, std::string& out, std::string& error) const;
  bool Has(const char* name) const;

 private:
  explicit JsonBody(nlohmann::json object) : _object(std::move(object)) {}
  const nlohmann::json* Member(const char* name) const;

  nlohmann::json _object;
};

}  // namespace VelmoraDev
