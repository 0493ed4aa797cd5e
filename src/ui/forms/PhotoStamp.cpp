#include "ui/forms/PhotoStamp.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/PrintLayout.h"
#include "scene/TextMetrics.h"
#include "ui/shell/HeaderUI.h"

namespace Velmora {
namespace {

constexpr const char* kSeparator = " · ";

// The widths the camera draws with: DejaVu Sans at `size` pixels, without
// kerning or hinting.
class StampMeasure final : public Print::TextMeasure {
 public:
  float TextWidth(std::string_view text, const Print::Font& font) const override {
    return Scene::TextMetrics::Width(text, font.size, font.bold);
  }
};

// A text from the server on one line: a control character (a line feed)
// would break the band.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// Degrees with five decimals and a decimal comma, whatever the C locale;
// no sign on a value that rounds to zero.
std::string Degrees(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 5).ptr;
  std::string out(text, end);
  std::replace(out.begin(), out.end(), '.', ',');
  if (out.front() == '-' && out.find_first_not_of("-0,") == std::string::npos) out.erase(0, 1);
  return out;
}

// The line cut to `room` pixels: the text first, the kept part only when
// even that alone does not fit.
std::string Fitted(const PhotoStamp::Line& line, float room, const Print::Font& font, const StampMeasure& measure) {
  const std::string whole = line.Whole();
  if (measure.TextWidth(whole, font) <= room) return whole;
  const float keptWidth = measure.TextWidth(line.kept, font);
  const float ellipsis = measure.TextWidth("…", font);
  std::string cut = line.kept.empty() || keptWidth + ellipsis > room
                        ? Print::PrintLayout::Elide(whole, room, font, measure)
                        : Print::PrintLayout::Elide(line.text, room - keptWidth, font, measure) + line.kept;
  // No blank left before the ellipsis.
  const std::size_t mark = cut.find("…");
  if (mark != std::string::npos) {
    std::size_t start = mark;
    while (start > 0 && cut[start - 1] == ' ') --start;
    cut.erase(start, mark - start);
  }
  return cut;
}

}  // namespace

PhotoStamp::PhotoStamp(const DateTime& taken, const Models::User* user, const Models::Vehicle* vehicle,
                       const std::optional<Platform::PositionFix>& fix) {
  _lines.push_back({FormatDate(taken, DateFormat::DisplayMinutes), ""});
  const std::string name = OneLine(HeaderUI::DriverName(user));
  const std::string plate = vehicle != nullptr ? OneLine(vehicle->plate) : std::string();
  if (!plate.empty()) {
    _lines.push_back({name, name.empty() ? plate : kSeparator + plate});
  } else if (!name.empty()) {
    _lines.push_back({name, ""});
  }
  if (fix) _lines.push_back({PlaceText(*fix), ""});
}

Platform::StampBand PhotoStamp::Fit(int width, int height) const {
  Platform::StampBand band;
  band.opacity = kBandOpacity;
  if (width <= 0 || height <= 0) return band;
  const double longer = std::max(width, height);
  band.fontPixels = std::max(kMinFontPixels, static_cast<int>(std::lround(longer * kTextShare)));
  const Print::Font font{static_cast<float>(band.fontPixels), false};
  band.lineHeight = static_cast<int>(std::ceil(Scene::TextMetrics::LineHeight(font.size)));
  band.padding = (band.lineHeight + 1) / 2;
  const StampMeasure measure;
  const float room = static_cast<float>(width - 2 * band.padding);
  float widest = 0;
  for (const Line& line : _lines) {
    band.lines.push_back(Fitted(line, room, font, measure));
    widest = std::max(widest, measure.TextWidth(band.lines.back(), font));
  }
  band.width = std::min(width, static_cast<int>(std::ceil(widest)) + 2 * band.padding);
  band.height = std::min(height, static_cast<int>(band.lines.size()) * band.lineHeight + 2 * band.padding);
  return band;
}

std::optional<Platform::PositionFix> PhotoStamp::FixFor(const Platform::PositionSource& source,
                                                        const DateTime& taken) {
  std::optional<Platform::PositionFix> fix = source.LatestFix();
  if (fix && fix->time < taken.AddSeconds(-kFixMaxAgeSeconds)) return std::nullopt;
  return fix;
}

std::string PhotoStamp::PlaceText(const Platform::PositionFix& fix) {
  std::string text = "Lat. " + Degrees(fix.latitude) + kSeparator + "Long. " + Degrees(fix.longitude);
  if (fix.accuracy && std::isfinite(*fix.accuracy) && *fix.accuracy >= 0) {
    text += kSeparator;
    text += "±" + std::to_string(std::lround(*fix.accuracy)) + " m";
  }
  return text;
}

}  // namespace Velmora
