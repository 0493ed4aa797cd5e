/*
 * Paints pages of boxes and text runs, placed in points, into a PDF held in memory, and measures
 * text for the code that lays such pages out. Measuring and painting go through the same font and
 * writer setup, so a width measured here is the width drawn later. Points are multiplied into
 * device units for drawing, and measured advances are divided back by the same factor. Without a
 * window system, measuring falls back to an estimate and painting returns nothing.
 */
#include "qt/platform/QtPdfPainter.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>

#include "core/Text.h"
#include "qt/platform/QtStrings.h"
#include "qt/platform/WindowSystem.h"

namespace Velmora::QtPlatform {
namespace {

// Device units per inch: fine enough that positions in points keep their
// fractions.
constexpr int kResolution = 1200;
// A point is 1/72 inch, so one point is about 16.67 units and x = 36 points lands on unit 600.
// Dividing by 72.0 keeps the fraction; an integer division would give 16.
constexpr qreal kUnitsPerPoint = kResolution / 72.0;

QRectF Device(float x, float y, float width, float height) {
  return {x * kUnitsPerPoint, y * kUnitsPerPoint, width * kUnitsPerPoint, height * kUnitsPerPoint};
}

QColor ColorOf(const Print::Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// Gives the horizontal part only; Paint adds the vertical centring. Left shares the final return
// with any value outside the enum.
Qt::Alignment AlignmentOf(Print::Align align) {
  switch (align) {
    case Print::Align::Center: return Qt::AlignHCenter;
    case Print::Align::Right: return Qt::AlignRight;
    case Print::Align::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

QtPdfPainter::QtPdfPainter(Log& log) : _log(log) {}
QtPdfPainter::~QtPdfPainter() = default;

bool QtPdfPainter::CanPaint() const {
  return HasWindowSystem();
}

QFont QtPdfPainter::FontOf(const Print::Font& font) {
  QFont qfont(QStringLiteral("DejaVu Sans"));
  qfont.setStyleHint(QFont::SansSerif);
  // The size stays in points: Qt scales it by the resolution of the device, so it must not be
  // multiplied by kUnitsPerPoint as well.
  qfont.setPointSizeF(font.size);
  qfont.setBold(font.bold);
  // Outlines as designed: the same advances when measured and when drawn.
  qfont.setHintingPreference(QFont::PreferNoHinting);
  return qfont;
}

// Has to run before a painter begins on the writer, so that the first page already has this size.
// With zero margins the painter's origin is the corner of the page, which Device relies on.
void QtPdfPainter::Prepare(QPdfWriter& writer, const Print::PageSize& size) {
  writer.setResolution(kResolution);
  writer.setPageSize(QPageSize(QSizeF(size.width, size.height), QPageSize::Point, QString(), QPageSize::FuzzyMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// Looks the font up in a small list and adds it on a miss. The reference lasts only until the next
// new font, since the vector may move its elements as it grows.
const QFontMetricsF& QtPdfPainter::Metrics(const Print::Font& font) const {
  for (const auto& [known, metrics] : _metrics) {
    if (known == font) return metrics;
  }
  if (!_measureWriter) {
    _measureBuffer = std::make_unique<QBuffer>();
    _measureBuffer->open(QIODevice::WriteOnly);
    _measureWriter = std::make_unique<QPdfWriter>(_measureBuffer.get());
    // The default page size will do: advances depend on the resolution, and nothing is drawn on
    // this writer.
    Prepare(*_measureWriter, {});
  }
  _metrics.emplace_back(font, QFontMetricsF(FontOf(font), _measureWriter.get()));
  return _metrics.back().second;
}

float QtPdfPainter::TextWidth(std::string_view text, const Print::Font& font) const {
  // Without fonts, a wide guess; nothing is painted then anyway.
  if (!CanPaint()) return static_cast<float>(Text::Length(text)) * font.size * 0.7f;
  return static_cast<float>(Metrics(font).horizontalAdvance(ToQString(text)) / kUnitsPerPoint);
}

std::optional<std::string> QtPdfPainter::Paint(const std::string& title, const Print::PageSize& size,
                                               const std::vector<Print::Page>& pages) {
  if (!CanPaint()) {
    _log.Error("PDF not painted: the app runs without a window system");
    return std::nullopt;
  }
  // Each object writes into the one declared before it, so an early return destroys the painter,
  // the writer and the buffer in that order, before the bytes.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  Prepare(writer, size);
  writer.setTitle(ToQString(title));
  writer.setCreator(QStringLiteral("Velmora"));
  QPainter painter;
  if (!painter.begin(&writer)) {
    _log.Error("PDF not painted: the writer could not start");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The writer starts on its first page, so a new one is needed only from the second on. An
    // empty list still gives a PDF with one blank page.
    if (i > 0 && !writer.newPage()) {
      _log.Error("PDF not painted: no new page");
      painter.end();
      return std::nullopt;
    }
    // Boxes go first so that the page's texts lie on top of them.
    for (const Print::Box& box : pages[i].boxes) {
      painter.fillRect(Device(box.x, box.y, box.width, box.height), ColorOf(box.color));
    }
    for (const Print::TextRun& run : pages[i].texts) {
      painter.setFont(FontOf(run.font));
      painter.setPen(ColorOf(run.color));
      painter.drawText(Device(run.x, run.y, run.width, run.height),
                       AlignmentOf(run.align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                       ToQString(run.text));
    }
  }
  // Ending the painter writes the closing part of the PDF, so the bytes are complete only after
  // it.
  if (!painter.end()) {
    _log.Error("PDF not painted: the writer could not finish");
    return std::nullopt;
  }
  return FromBytes(bytes);
}

}  // namespace Velmora::QtPlatform
