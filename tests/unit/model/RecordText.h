#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/DateTime.h"

namespace Velmora::Testing {

// A record as the lines "path = value", one per field in declaration order,
// nested records and list elements by their path ("data.vehicles[0].plate").
// Texts are quoted with JSON escapes, floats in their shortest form; date-time
// fields never travel and are left out. Meant for reference texts: a change
// of one field is a change of one line.
class RecordText {
 public:
  template <class Record>
  static std::string Of(const Record& record) {
    std::string out;
    Writer writer{out, {}};
    Record::VisitFields(record, writer);
    return out;
  }

 private:
  struct Writer {
    std::string& out;
    std::string prefix;

    template <class T>
    void operator()(const char* name, const T& field) {
      Write(prefix.empty() ? std::string(name) : prefix + "." + name, field);
    }

    void Line(const std::string& path, const std::string& value) { out += path + " = " + value + "\n"; }
    void Write(const std::string& path, std::int32_t value) { Line(path, std::to_string(value)); }
    void Write(const std::string& path, float value) { Line(path, fmt::format("{}", value)); }
    void Write(const std::string& path, bool value) { Line(path, value ? "true" : "false"); }
    void Write(const std::string& path, const std::string& value) { Line(path, nlohmann::json(value).dump()); }
    void Write(const std::string&, const DateTime&) {}
    template <class T>
    void Write(const std::string& path, const std::vector<T>& list) {
      if (list.empty()) Line(path, "[]");
      for (std::size_t i = 0; i < list.size(); ++i) Write(path + "[" + std::to_string(i) + "]", list[i]);
    }
    template <class T>
    void Write(const std::string& path, const T& record) {
      Writer nested{out, path};
      T::VisitFields(record, nested);
    }
  };
};

}  // namespace Velmora::Testing
