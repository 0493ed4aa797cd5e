#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

// A local calendar date and time with millisecond resolution. It carries no
// time zone: it is what the device's wall clock shows.
class DateTime {
 public:
  DateTime() = default;  // the minimum date-time, 0001-01-01 00:00:00.000

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static DateTime Min();

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  DateTime AddMilliseconds(std::int64_t ms) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const;
  DateTime DateOnly() const;

  // Milliseconds since 0001-01-01 00:00:00 local.
  std::int64_t Ticks() const { return _ms; }

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(std::int64_t ms) : _ms(ms) {}
  std::int64_t _ms = 0;
};

// The fixed text forms the app writes and reads. Separators never follow the
// device's language.
enum class DateFormat {
  ServerDateTime,   // yyyy-MM-dd HH:mm:ss
  IsoDate,          // yyyy-MM-dd
  DisplayDate,      // dd/MM/yyyy
  DisplayMinutes,   // dd/MM/yyyy HH:mm
  DisplaySeconds,   // dd/MM/yyyy HH:mm:ss
  StoredExpiry,     // yyyy/MM/dd HH:mm:ss
  FileStamp,        // yyyyMMdd_HHmmss
};

std::string FormatDate(const DateTime& value, DateFormat format);

// Strict parsing of one form: every digit and separator in place, a real
// calendar date, hours 0-23, minutes and seconds 0-59.
std::optional<DateTime> ParseDate(std::string_view text, DateFormat format);

}  // namespace Velmora
