#pragma once

// Maps records to JSON objects by field name. A record lists its fields once,
// in declaration order, in a static VisitFields(self, visit); reading,
// writing and ToString all walk that list.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"

namespace Velmora::Models {

// Parsed texts are read through sorted objects (fast member lookup); written
// records keep their members in declaration order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A float as the JSON number of its shortest decimal text (13.99f is written
// 13.99, not 13.989999771118164).
double ShortestFloat(float value);

// Dumps without ever throwing on text that is not valid UTF-8.
std::string DumpJson(const Json& json, int indent = -1);
std::string DumpJson(const OrderedJson& json, int indent = -1);

namespace Detail {

class Writer {
 public:
  explicit Writer(OrderedJson& out) : _out(out) {}
  template <class T>
  void operator()(const char* name, const T& field) {
    if constexpr (!std::is_same_v<T, DateTime>) _out[name] = Write(field);
  }

  static OrderedJson Write(std::int32_t v) { return v; }
  static OrderedJson Write(float v) { return ShortestFloat(v); }
  static OrderedJson Write(bool v) { return v; }
  static OrderedJson Write(const std::string& v) { return v; }
  template <class T>
  static OrderedJson Write(const std::vector<T>& list) {
    OrderedJson array = OrderedJson::array();
    for (const auto& item : list) array.push_back(Write(item));
    return array;
  }
  template <class T>
  static OrderedJson Write(const T& record) {
    OrderedJson object = OrderedJson::object();
    Writer writer(object);
    T::VisitFields(record, writer);
    return object;
  }

 private:
  OrderedJson& _out;
};

// Where a member sits in the text, built only when an error names it.
struct MemberPath {
  const MemberPath* parent = nullptr;
  const char* name = nullptr;  // null for an array element (or the root)
  std::size_t index = 0;
  std::string Text() const;
};

class Reader {
 public:
  Reader(const Json& object, const MemberPath& path, std::string& error)
      : _object(object), _path(path), _error(error) {}

  template <class T>
  void operator()(const char* name, T& field) {
    if constexpr (!std::is_same_v<T, DateTime>) {
      if (!_error.empty()) return;
      auto it = _object.find(name);
      if (it == _object.end() || it->is_null()) return;
      Read(*it, field, MemberPath{&_path, name, 0}, _error);
    }
  }

  static void Read(const Json& j, std::int32_t& out, const MemberPath& path, std::string& error) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(INT32_MAX)) return Fail(path, "integer out of range", error);
      out = static_cast<std::int32_t>(v);
    } else if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) return Fail(path, "integer out of range", error);
      out = static_cast<std::int32_t>(v);
    } else if (j.is_number_float()) {
      const double v = j.get<double>();
      if (std::floor(v) != v || v < INT32_MIN || v > INT32_MAX) return Fail(path, "expected an integer", error);
      out = static_cast<std::int32_t>(v);
    } else {
      Fail(path, "expected an integer", error);
    }
  }
  static void Read(const Json& j, float& out, const MemberPath& path, std::string& error) {
    if (!j.is_number()) return Fail(path, "expected a number", error);
    const double v = j.get<double>();
    if (std::fabs(v) > std::numeric_limits<float>::max()) return Fail(path, "number out of range", error);
    out = static_cast<float>(v);
  }
  static void Read(const Json& j, bool& out, const MemberPath& path, std::string& error) {
    if (!j.is_boolean()) return Fail(path, "expected true or false", error);
    out = j.get<bool>();
  }
  static void Read(const Json& j, std::string& out, const MemberPath& path, std::string& error) {
    if (!j.is_string()) return Fail(path, "expected a text", error);
    out = j.get_ref<const std::string&>();
  }
  template <class T>
  static void Read(const Json& j, std::vector<T>& out, const MemberPath& path, std::string& error) {
    if (!j.is_array()) return Fail(path, "expected an array", error);
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size() && error.empty(); ++i) {
      if (!j[i].is_null()) Read(j[i], items[i], MemberPath{&path, nullptr, i}, error);
    }
    if (error.empty()) out = std::move(items);
  }
  template <class T>
  static void Read(const Json& j, T& record, const MemberPath& path, std::string& error) {
    if (!j.is_object()) return Fail(path, "expected an object", error);
    Reader reader(j, path, error);
    T::VisitFields(record, reader);
  }

 private:
  static void Fail(const MemberPath& path, std::string_view what, std::string& error) {
    error = "member '" + path.Text() + "': " + std::string(what);
  }

  const Json& _object;
  const MemberPath& _path;
  std::string& _error;
};

}  // namespace Detail

template <class T>
OrderedJson ToJson(const T& record) {
  return Detail::Writer::Write(record);
}

template <class T>
std::string ToJsonText(const T& record, int indent = -1) {
  return DumpJson(ToJson(record), indent);
}

// Reads `json` into a freshly created record. Members the record lacks are
// ignored, absent and null members keep the fresh defaults, a member of the
// wrong type is an error. On error `out` is left untouched.
template <class T>
std::optional<std::string> FromJson(const Json& json, T& out) {
  std::string error;
  T record{};
  if (!json.is_object()) return std::string("expected a JSON object");
  Detail::Reader::Read(json, record, Detail::MemberPath{}, error);
  if (!error.empty()) return error;
  out = std::move(record);
  return std::nullopt;
}

template <class T>
struct JsonResult {
  std::optional<T> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
};

// Parses a text and reads it as a record; `error` explains a failure.
std::optional<Json> ParseJsonText(std::string_view text, std::string& error);

template <class T>
JsonResult<T> ParseJson(std::string_view text) {
  JsonResult<T> result;
  auto json = ParseJsonText(text, result.error);
  if (!json) return result;
  T record{};
  if (auto error = FromJson(*json, record)) {
    result.error = *error;
    return result;
  }
  result.value = std::move(record);
  return result;
}

}  // namespace Velmora::Models
