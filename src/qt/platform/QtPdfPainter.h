#pragma once

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/PdfPainter.h"

namespace Velmora::QtPlatform {

// Pages into a PDF with Qt's own writer and painter, in DejaVu Sans (the
// app's typeface), embedded in the file. Text needs a window system: in an
// app without one (QCoreApplication) nothing can be painted. Nothing is made
// before the first measure or painting is asked for.
class QtPdfPainter final : public Platform::PdfPainter {
 public:
  explicit QtPdfPainter(Log& log);
  ~QtPdfPainter() override;

  float TextWidth(std::string_view text, const Print::Font& font) const override;
  bool CanPaint() const override;
  std::optional<std::string> Paint(const std::string& title, const Print::PageSize& size,
                                   const std::vector<Print::Page>& pages) override;

 private:
  static QFont FontOf(const Print::Font& font);
  static void Prepare(QPdfWriter& writer, const Print::PageSize& size);
  const QFontMetricsF& Metrics(const Print::Font& font) const;

  Log& _log;
  // Text is measured on a writer like the one that paints, so that the
  // measures are those of the drawing.
  mutable std::unique_ptr<QBuffer> _measureBuffer;
  mutable std::unique_ptr<QPdfWriter> _measureWriter;
  mutable std::vector<std::pair<Print::Font, QFontMetricsF>> _metrics;
};

}  // namespace Velmora::QtPlatform
