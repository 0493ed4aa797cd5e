// The PDF painter with a window system (offscreen): a laid-out document
// read back with poppler's tools: its text, its pages, its embedded
// typeface, and measures that match what is drawn.

#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <regex>

#include "TestSupport.h"
#include "core/PrintLayout.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtPdfPainter.h"

namespace Velmora::QtPlatformTests {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using QtPlatform::QtPdfPainter;

// A poppler tool's output for the file; fails the test when it did not run.
std::string Poppler(const QString& tool, const QStringList& arguments) {
  // Covers a tool that cannot start, runs past 30 seconds, crashes or exits with a nonzero code.
  // ADD_FAILURE is used because the fatal ASSERT macros need a function returning void; the caller
  // goes on with an empty string.
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " did not run (poppler-utils): "
                  << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}

// Builds a report with a title, a detail line, a table and a signature. `rows` controls its
// length: a few rows for a short document, 100 to run past one page.
Print::Document Sample(int rows) {
  Print::Document document;
  document.title = "Informe del día 03/01/2027";
  Print::Table sales;
  sales.columns = {{"Producto", 0.5f, Print::Align::Left}, {"Total", 0.5f, Print::Align::Right}};
  for (int i = 1; i <= rows; ++i) sales.rows.push_back({"Butano " + std::to_string(i), "16,50 €"});
  sales.total = Print::Table::Total{"Total ventas", "1.234,50 €"};
  document.blocks = {Print::Heading{"Informe del día", Print::Heading::Level::Title},
                     Print::Line{"Conductor", "Lucía Martín Núñez · lucia@demo.velmora.es"},
                     Print::Heading{"Ventas"}, sales, Print::Signature{"Firma del conductor:"}};
  // The footer is a function because its text depends on the page number and the page total.
  document.footer = [](int page, int pages) {
    return "Página " + std::to_string(page) + " de " + std::to_string(pages) + " · Generado el 03/01/2027 18:40";
  };
  return document;
}

// The same painter measures text for the layout and then draws the pages, so the tests cover both
// halves together. Member order matters: the log is built before the painter that uses it, and the
// folder before the path inside it.
class PdfPainter : public ::testing::Test {
 protected:
  std::string PaintToFile(const Print::Document& document, std::size_t* pageCount = nullptr) {
    const std::vector<Print::Page> pages = Print::PrintLayout::Lay(document, painter);
    if (pageCount != nullptr) *pageCount = pages.size();
    const auto bytes = painter.Paint(document.title, {}, pages);
    // A failed paint is recorded here and an empty file is written, so the caller continues and
    // its own checks fail too.
    EXPECT_TRUE(bytes.has_value()) << log.All();
    WriteFile(file, bytes.value_or(""));
    return bytes.value_or("");
  }

  Fakes::CapturingLog log;
  QtPdfPainter painter{log};
  QTemporaryDir dir;
  QString file = dir.filePath("informe.pdf");
};

TEST_F(PdfPainter, WritesAnA4PdfWhoseTextReadsBack) {
  ASSERT_TRUE(painter.CanPaint());
  std::size_t pages = 0;
  const std::string bytes = PaintToFile(Sample(100), &pages);
  ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
  // The check of the repeated table head further down reads page 2, so the sample has to fill at
  // least two pages.
  ASSERT_GE(pages, 2u);

  const std::string info = Poppler("pdfinfo", {file});
  EXPECT_THAT(info, ContainsRegex("Pages: +" + std::to_string(pages) + "\n"));
  EXPECT_THAT(info, ContainsRegex("Page size: +595 x 842 pts \\(A4\\)"));
  EXPECT_THAT(info, ContainsRegex("Title: +Informe del día 03/01/2027"));

  // The final "-" sends the text to standard output, where Poppler collects it. In the list below,
  // the space after "Butano 1" keeps "Butano 10" or "Butano 100" from matching in its place.
  const std::string text = Poppler("pdftotext", {"-layout", file, "-"});
  for (const std::string& expected :
       {std::string("Informe del día"), std::string("Lucía Martín Núñez · lucia@demo.velmora.es"),
        std::string("Butano 1 "), std::string("Butano 100"), std::string("Total ventas"),
        std::string("1.234,50 €"), std::string("Firma del conductor:"),
        "Página " + std::to_string(pages) + " de " + std::to_string(pages) + " · Generado el 03/01/2027 18:40"}) {
    EXPECT_THAT(text, HasSubstr(expected));
  }
  // The second page starts with the table's head again.
  const std::string second = Poppler("pdftotext", {"-f", "2", "-l", "2", "-layout", file, "-"});
  EXPECT_THAT(second.substr(0, second.find('\n')), ::testing::MatchesRegex(" *Producto +Total *"));
}

TEST_F(PdfPainter, EmbedsDejaVuSans) {
  PaintToFile(Sample(3));
  const std::string fonts = Poppler("pdffonts", {file});
  // Name, type, encoding, then "emb": embedded.
  EXPECT_THAT(fonts, ContainsRegex("\nDejaVuSans +CID TrueType +Identity-H +yes "));
  // The bold face is a font of its own in the PDF, so it needs its own embedded entry. The leading
  // newline ties the name to the start of its row.
  EXPECT_THAT(fonts, ContainsRegex("\nDejaVuSans-Bold +CID TrueType +Identity-H +yes "));
}

TEST_F(PdfPainter, MeasuresAsItDraws) {
  const Print::Font regular{10, false};
  const Print::Font bold{10, true};
  const float width = painter.TextWidth("Total del día 1.234,50 €", regular);
  // The bounds are wide on purpose: they catch a wrong unit or scale without fixing the exact
  // width.
  EXPECT_GT(width, 60);
  EXPECT_LT(width, 140);
  EXPECT_GT(painter.TextWidth("Total del día 1.234,50 €", bold), width);
  // Width must grow in proportion to font size: going from 10 to 20 doubles it, with 1% allowed
  // for rounding.
  EXPECT_NEAR(painter.TextWidth("Total del día 1.234,50 €", {20, false}), 2 * width, 0.01 * width);
  EXPECT_EQ(painter.TextWidth("", regular), 0);

  // A word drawn where the layout put it is as wide as it was measured.
  Print::Page page;
  // Left alignment at x = 100 means the word's left edge should be found at 100 in the finished
  // file.
  page.texts.push_back({100, 100, 300, 20, "Distribuciones", {12, true}, {}, Print::Align::Left});
  WriteFile(file, painter.Paint("medida", {}, {page}).value_or(""));
  // With -bbox, pdftotext writes each word with the edges of its box. The pattern captures xMin
  // and xMax for this word, and their difference is the drawn width.
  const std::string boxes = Poppler("pdftotext", {"-bbox", file, "-"});
  std::smatch word;
  ASSERT_TRUE(std::regex_search(boxes, word,
                                std::regex(R"re(xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>Distribuciones<)re")))
      << boxes;
  EXPECT_NEAR(std::stod(word[1]), 100, 0.5);
  // Layout relies on TextWidth to place text, so a gap of more than half a point between measured
  // and drawn width would show as misplaced text.
  EXPECT_NEAR(std::stod(word[2]) - std::stod(word[1]), painter.TextWidth("Distribuciones", {12, true}), 0.5);
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
