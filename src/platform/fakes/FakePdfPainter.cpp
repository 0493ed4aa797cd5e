/*
 * Records what it is asked to paint and returns a short marker text, with widths estimated from
 * length, size and weight.
 */
#include "platform/fakes/FakePdfPainter.h"

#include "core/Text.h"

namespace Velmora::Fakes {

float FakePdfPainter::TextWidth(std::string_view text, const Print::Font& font) const {
  // A length of 10 at size 12 measures 60, or 72 in bold.
  return static_cast<float>(Text::Length(text)) * font.size * (font.bold ? 0.6f : 0.5f);
}

std::optional<std::string> FakePdfPainter::Paint(const std::string& documentTitle, const Print::PageSize&,
                                                 const std::vector<Print::Page>& painted) {
  ++paintCount;
  title = documentTitle;
  pages = painted;
  if (fails) return std::nullopt;
  return "%PDF-fake " + std::to_string(painted.size()) + " pages";
}

}  // namespace Velmora::Fakes
