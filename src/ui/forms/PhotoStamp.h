#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "platform/PictureStamp.h"
#include "platform/PositionSource.h"

namespace Velmora {

// The stamp a photo taken for an operation carries in its bottom-left
// corner, three lines: when the picture came back ("03/01/2027 10:42"),
// who took it on which vehicle ("Ana García · 4821 KLM"; the name alone
// without a vehicle), and where, when the device gave a recent fix ("Lat.
// 39,47028 · Long. -0,37681 · ±12 m"). Every text is decided here; the
// camera only draws the band Fit gives for its picture.
class PhotoStamp final : public Platform::PictureStamp {
 public:
  // A line: `text`, cut with "…" where the band is too narrow for it, then
  // `kept` whole (the plate stays readable after a long name).
  struct Line {
    std::string text;
    std::string kept;
    std::string Whole() const { return text + kept; }
  };

  // A fix older than this when the picture comes back says nothing of
  // where it was taken.
  static constexpr double kFixMaxAgeSeconds = 120;
  // How long a picture waits for a fix the device is still looking for.
  static constexpr double kFixWaitSeconds = 3;
  // The text's size: a share of the picture's longer side, never below a
  // readable floor; half a line of padding around it.
  static constexpr float kTextShare = 0.025f;
  static constexpr int kMinFontPixels = 16;
  static constexpr float kBandOpacity = 0.55f;

  PhotoStamp(const DateTime& taken, const Models::User* user, const Models::Vehicle* vehicle,
             const std::optional<Platform::PositionFix>& fix);

  const std::vector<Line>& Lines() const { return _lines; }
  Platform::StampBand Fit(int width, int height) const override;

  // The source's latest fix when it is recent enough for a picture that
  // came back at `taken`.
  static std::optional<Platform::PositionFix> FixFor(const Platform::PositionSource& source, const DateTime& taken);
  // "Lat. 39,47028 · Long. -0,37681 · ±12 m" (no accuracy part without one).
  static std::string PlaceText(const Platform::PositionFix& fix);

 private:
  std::vector<Line> _lines;
};

}  // namespace Velmora
