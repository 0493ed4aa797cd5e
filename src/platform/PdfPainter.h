#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/PrintDocument.h"

namespace Velmora::Platform {

// Draws laid-out pages (core/PrintLayout) into a PDF file, in the typeface
// it measures text with; its measure is the one the layout must use.
class PdfPainter : public Print::TextMeasure {
 public:
  virtual ~PdfPainter() = default;
  // False where no text can be drawn (an app without a window system has
  // no fonts).
  virtual bool CanPaint() const = 0;
  // The bytes of a PDF of `pages`, each of `size`; empty when it could not
  // be made.
  virtual std::optional<std::string> Paint(const std::string& title, const Print::PageSize& size,
                                           const std::vector<Print::Page>& pages) = 0;
};

}  // namespace Velmora::Platform
