/*
 * Keeps a date-time as one count of milliseconds since 0001-01-01 and derives every calendar field
 * from it through std::chrono. FromParts packs fields into the count, the getters unpack them, and
 * the Add methods work on the count directly. FormatDate and ParseDate turn values into
 * fixed-width texts and back; each has its own switch over DateFormat, and the two must agree for
 * a written text to be readable again.
 */
#include "core/DateTime.h"

#include <fmt/format.h>

namespace Velmora {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86400 * kMsPerSecond;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
const std::int64_t kEpochOffsetDays = []() {
  using namespace std::chrono;
  // The epoch of sys_days is 1970, so year 1 gives a negative count; negated, it is 719162.
  return -static_cast<std::int64_t>(sys_days(year(1) / January / 1).time_since_epoch().count());
}();

// Expects a real calendar date, which ParseDate checks beforehand. 0001-01-01 gives 0 and
// 1970-01-01 gives 719162.
std::int64_t DaysFromCivil(int y, int m, int d) {
  using namespace std::chrono;
  auto days = sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)));
  return days.time_since_epoch().count() + kEpochOffsetDays;
}

std::chrono::year_month_day CivilFromMs(std::int64_t ms) {
  using namespace std::chrono;
  // Integer division rounds toward zero, so this finds the right day only for counts of zero or
  // more; AddMilliseconds keeps to that by clamping.
  std::int64_t days = ms / kMsPerDay;
  return year_month_day(sys_days(std::chrono::days(days - kEpochOffsetDays)));
}

std::int64_t MsOfDay(std::int64_t ms) { return ms % kMsPerDay; }

bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  // On failure out keeps its former value.
  if (pos + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

// The offsets must point at the digit runs of the pattern, and the pattern's length is also the
// exact length a text must have.
struct Layout {
  // Positions of each field in the text; -1 when the form lacks it.
  int year, month, day, hour, minute, second;
  std::string_view pattern;  // separators at their places, 'd' for digits
};

Layout LayoutOf(DateFormat format) {
  switch (format) {
    case DateFormat::ServerDateTime: return {0, 5, 8, 11, 14, 17, "dddd-dd-dd dd:dd:dd"};
    case DateFormat::IsoDate: return {0, 5, 8, -1, -1, -1, "dddd-dd-dd"};
    case DateFormat::DisplayDate: return {6, 3, 0, -1, -1, -1, "dd/dd/dddd"};
    case DateFormat::DisplayMinutes: return {6, 3, 0, 11, 14, -1, "dd/dd/dddd dd:dd"};
    case DateFormat::DisplaySeconds: return {6, 3, 0, 11, 14, 17, "dd/dd/dddd dd:dd:dd"};
    case DateFormat::StoredExpiry: return {0, 5, 8, 11, 14, 17, "dddd/dd/dd dd:dd:dd"};
    case DateFormat::FileStamp: return {0, 4, 6, 9, 11, 13, "dddddddd_dddddd"};
  }
  return {0, 5, 8, 11, 14, 17, "dddd-dd-dd dd:dd:dd"};
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  std::int64_t ms = DaysFromCivil(year, month, day) * kMsPerDay;
  // Widening the hour first makes the whole sum 64-bit. 01:02:03.004 becomes ((1 * 60 + 2) * 60 +
  // 3) * 1000 + 4 = 3723004.
  ms += ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kMsPerSecond + millisecond;
  return DateTime(ms);
}

DateTime DateTime::Min() { return DateTime(); }

int DateTime::Year() const { return static_cast<int>(CivilFromMs(_ms).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilFromMs(_ms).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilFromMs(_ms).day())); }
int DateTime::Hour() const { return static_cast<int>(MsOfDay(_ms) / (3600 * kMsPerSecond)); }
// For 13:45 the division gives 825 minutes since midnight, and 825 % 60 is 45.
int DateTime::Minute() const { return static_cast<int>(MsOfDay(_ms) / (60 * kMsPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(MsOfDay(_ms) / kMsPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(_ms % kMsPerSecond); }

DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
  std::int64_t result = _ms + ms;
  // A result before the minimum date becomes the minimum date.
  return DateTime(result < 0 ? 0 : result);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // The cast truncates, so half a millisecond is added away from zero to round to the nearest:
  // 0.0016 s gives 2 ms and -0.0016 s gives -2 ms.
  return AddMilliseconds(static_cast<std::int64_t>(seconds * 1000.0 + (seconds < 0 ? -0.5 : 0.5)));
}

// The constant is 64-bit, which matters because 30 days are already 2592000000 ms, more than a
// 32-bit int holds.
DateTime DateTime::AddDays(int days) const { return AddMilliseconds(days * kMsPerDay); }

DateTime DateTime::DateOnly() const { return DateTime(_ms - MsOfDay(_ms)); }

std::string FormatDate(const DateTime& v, DateFormat format) {
  switch (format) {
    case DateFormat::ServerDateTime:
      return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", v.Year(), v.Month(), v.Day(), v.Hour(), v.Minute(),
                         v.Second());
    case DateFormat::IsoDate: return fmt::format("{:04}-{:02}-{:02}", v.Year(), v.Month(), v.Day());
    case DateFormat::DisplayDate: return fmt::format("{:02}/{:02}/{:04}", v.Day(), v.Month(), v.Year());
    case DateFormat::DisplayMinutes:
      return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", v.Day(), v.Month(), v.Year(), v.Hour(), v.Minute());
    case DateFormat::DisplaySeconds:
      return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", v.Day(), v.Month(), v.Year(), v.Hour(), v.Minute(),
                         v.Second());
    case DateFormat::StoredExpiry:
      return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", v.Year(), v.Month(), v.Day(), v.Hour(), v.Minute(),
                         v.Second());
    case DateFormat::FileStamp:
      return fmt::format("{:04}{:02}{:02}_{:02}{:02}{:02}", v.Year(), v.Month(), v.Day(), v.Hour(), v.Minute(),
                         v.Second());
  }
  return {};
}

std::optional<DateTime> ParseDate(std::string_view text, DateFormat format) {
  const Layout layout = LayoutOf(format);
  // Equal lengths make every index in the loop below valid for both strings.
  if (text.size() != layout.pattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char p = layout.pattern[i];
    if (p == 'd') {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
    } else if (text[i] != p) {
      return std::nullopt;
    }
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The results can be ignored because the loop has already proved that these places hold digits.
  // Fields the format lacks stay 0, so a plain date parses as midnight.
  ReadDigits(text, static_cast<std::size_t>(layout.year), 4, y);
  ReadDigits(text, static_cast<std::size_t>(layout.month), 2, mo);
  ReadDigits(text, static_cast<std::size_t>(layout.day), 2, d);
  if (layout.hour >= 0) ReadDigits(text, static_cast<std::size_t>(layout.hour), 2, h);
  if (layout.minute >= 0) ReadDigits(text, static_cast<std::size_t>(layout.minute), 2, mi);
  if (layout.second >= 0) ReadDigits(text, static_cast<std::size_t>(layout.second), 2, s);
  using namespace std::chrono;
  year_month_day ymd(year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d)));
  // ok() refuses dates such as 2023-02-29 but accepts year 0, which lies before the minimum date
  // and so needs its own test.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return DateTime::FromParts(y, mo, d, h, mi, s);
}

}  // namespace Velmora
