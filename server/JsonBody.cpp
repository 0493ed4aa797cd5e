/*
 * Parses a request body and hands out its members by type, reporting bad input through `error`
 * instead of exceptions. The constructor is private, so a body enters through Parse and is known
 * to be an object. The typed readers look members up through Member and write `out` only on
 * success. Callers therefore set their defaults first and can chain the readers, stopping at the
 * first false.
 */
#include "JsonBody.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace VelmoraDev {

std::optional<JsonBody> JsonBody::Parse(std::string_view text, std::string& error) {
  if (text.empty()) {
    error = "Falta el cuerpo de la petición";
    return std::nullopt;
  }
  // The last two arguments mean no callback and no exceptions, so bad syntax comes back as a
  // discarded value.
  auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    error = "El cuerpo de la petición no es un JSON válido";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    error = "El cuerpo de la petición debe ser un objeto JSON";
    return std::nullopt;
  }
  return JsonBody(std::move(parsed));
}

// The pointer leads into `_object`, so it must not outlive this JsonBody. Null stands for both an
// absent member and a JSON null.
const nlohmann::json* JsonBody::Member(const char* name) const {
  const auto it = _object.find(name);
  if (it == _object.end() || it->is_null()) return nullptr;
  return &*it;
}

bool JsonBody::Has(const char* name) const { return Member(name) != nullptr; }

bool JsonBody::Int(const char* name, std::int32_t& out, std::string& error) const {
  const auto* j = Member(name);
  if (!j) return true;
  double value = 0;
  // The unsigned test comes first because is_number_integer is true for unsigned values as well.
  if (j->is_number_unsigned()) {
    const auto v = j->get<std::uint64_t>();
    // Anything above 2147483647 becomes 1e300, a whole number far outside the range, so the shared
    // check below refuses it.
    value = v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ? 1e300 : static_cast<double>(v);
  } else if (j->is_number_integer()) {
    // A double rounds integers only beyond 2^53, far outside 32 bits, so rounding cannot bring a
    // refused value into range.
    value = static_cast<double>(j->get<std::int64_t>());
  } else if (j->is_number_float()) {
    value = j->get<double>();
  } else {
    error = fmt::format("El campo '{}' debe ser un número entero", name);
    return false;
  }
  // 5.0 is taken as 5, while 5.5 and 2147483648 are refused. The range has to be tested before the
  // cast, because converting a double that does not fit is undefined behaviour.
  if (std::floor(value) != value || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    error = fmt::format("El campo '{}' debe ser un número entero de 32 bits", name);
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

bool JsonBody::Number(const char* name, double& out, std::string& error) const {
  const auto* j = Member(name);
  if (!j) return true;
  if (!j->is_number()) {
    error = fmt::format("El campo '{}' debe ser un número", name);
    return false;
  }
  const double value = j->get<double>();
  if (!std::isfinite(value)) {
    error = fmt::format("El campo '{}' debe ser un número finito", name);
    return false;
  }
  out = value;
  return true;
}

bool JsonBody::Bool(const char* name, bool& out, std::string& error) const {
  const auto* j = Member(name);
  if (!j) return true;
  if (!j->is_boolean()) {
    error = fmt::format("El campo '{}' debe ser true o false", name);
    return false;
  }
  out = j->get<bool>();
  return true;
}

bool JsonBody::Text(const char* name, std::string& out, std::string& error) const {
  const auto* j = Member(name);
  if (!j) return true;
  if (!j->is_string()) {
    error = fmt::format("El campo '{}' debe ser un texto", name);
    return false;
  }
  out = j->get<std::string>();
  return true;
}

}  // namespace VelmoraDev
