#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace VelmoraDev {

// The server's clock and its one date form, local time "yyyy-MM-dd HH:mm:ss".
class ServerTime {
 public:
  static std::int64_t Now();
  static std::string Text(std::int64_t when);
  static std::string NowText() { return Text(Now()); }
  // True for a well-formed "yyyy-MM-dd HH:mm:ss" naming a real date and time.
  static bool IsDateTimeText(std::string_view text);
  // Local midnight of the day `dayOffset` days from the day of `when`.
  static std::int64_t Midnight(std::int64_t when, int dayOffset);
};

}  // namespace VelmoraDev
