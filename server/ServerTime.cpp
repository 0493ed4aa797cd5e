/*
 * Converts between seconds since the epoch and local date text, and checks such text from outside.
 * Text and Midnight depend on the time zone of the process, while IsDateTimeText works on the
 * characters alone.
 */
#include "ServerTime.h"

#include <cctype>

#include <fmt/format.h>

namespace VelmoraDev {

std::int64_t ServerTime::Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string ServerTime::Text(std::int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  // Fills a local struct, so threads don't share the static buffer of localtime.
  localtime_r(&t, &local);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

bool ServerTime::IsDateTimeText(std::string_view text) {
  static constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  // Relies on the shape check above: the positions exist and hold digits.
  auto field = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  // The month is checked before it indexes `days`.
  if (year < 1970 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year, 2100 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = days[month - 1] + (month == 2 && leap ? 1 : 0);
  return day >= 1 && day <= last;
}

std::int64_t ServerTime::Midnight(std::int64_t when, int dayOffset) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  // mktime carries the overflow: 31 January plus 1 becomes day 32, which is 1 February.
  local.tm_mday += dayOffset;
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // Lets mktime work out daylight saving for the target day; the flag of `when` could shift the
  // result by an hour across a change.
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace VelmoraDev
