#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/PdfPainter.h"

namespace Velmora::Fakes {

// Measures every character alike (half the font's size, a little more in
// bold) and keeps the pages it is asked to paint.
class FakePdfPainter final : public Platform::PdfPainter {
 public:
  float TextWidth(std::string_view text, const Print::Font& font) const override;
  bool CanPaint() const override { return canPaint; }
  std::optional<std::string> Paint(const std::string& title, const Print::PageSize& size,
                                   const std::vector<Print::Page>& pages) override;

  bool canPaint = true;
  bool fails = false;
  int paintCount = 0;
  std::string title;
  std::vector<Print::Page> pages;
};

}  // namespace Velmora::Fakes
