/*
 * Checks how documents are laid out into pages and how their texts are wrapped or cut. A fixed
 * measure makes each character equally wide, so the expected breaks follow from counting
 * characters. LinesOf turns the positioned runs of a page back into lines of text, which lets the
 * page tests compare whole table rows, headings and footers. Heights and margins are taken from
 * PrintLayout::Style, so those expectations move with the style.
 */
#include "core/PrintLayout.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Text.h"

namespace Velmora::Print {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Every character half the font's size wide: at size 10, 5 points each.
class EvenMeasure final : public TextMeasure {
 public:
  float TextWidth(std::string_view text, const Font& font) const override {
    // Counts characters rather than bytes, so "ñ" is as wide as "n", and "Dist…" takes 25 points
    // at size 10.
    return static_cast<float>(Text::Length(text)) * font.size * 0.5f;
  }
};
const EvenMeasure kMeasure;
const Font kTen{10, false};

// A page's texts as lines, top to bottom, the runs of a line joined by " | ".
std::vector<std::string> LinesOf(const Page& page) {
  // Keyed by the top in tenths of a point, so that runs whose tops differ only by float noise
  // share a line; the map's order then gives the lines from top to bottom. The pointers refer into
  // the page, which must outlive them.
  std::map<long, std::vector<const TextRun*>> byTop;
  for (const TextRun& run : page.texts) byTop[std::lround(run.y * 10)].push_back(&run);
  std::vector<std::string> lines;
  for (auto& [top, runs] : byTop) {
    // Runs may be stored in another order than they are read, so the columns are put from left to
    // right here.
    std::sort(runs.begin(), runs.end(), [](const TextRun* a, const TextRun* b) { return a->x < b->x; });
    std::string line;
    for (const TextRun* run : runs) line += (line.empty() ? "" : " | ") + run->text;
    lines.push_back(line);
  }
  return lines;
}

// Row i reads "Fila i | i,00 €", counted from 1, so a lost, repeated or misplaced row shows in its
// text. With 0 rows only the head and the total "x" remain.
Table Numbered(int rows) {
  Table table;
  table.columns = {{"Producto", 0.5f, Align::Left}, {"Total", 0.5f, Align::Right}};
  for (int i = 1; i <= rows; ++i) table.rows.push_back({"Fila " + std::to_string(i), std::to_string(i) + ",00 €"});
  table.total = Table::Total{"Total", "x"};
  return table;
}

TEST(PrintLayoutWrap, BreaksBetweenWordsAtLineBreaksAndInsideWordsTooLong) {
  struct Case {
    const char* text;
    float characters;  // the width, in characters at size 10
    int maxLines;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"uno dos tres", 7, 9, {"uno dos", "tres"}},
      {"uno  dos", 20, 9, {"uno dos"}},
      {"Peaje\nAP-7", 20, 9, {"Peaje", "AP-7"}},
      {"abcdefghij", 4, 9, {"abcd", "efgh", "ij"}},
      {"", 10, 9, {""}},
      // Characters, not bytes: a multi-byte one is never cut.
      {"ñññññ", 2, 9, {"ññ", "ññ", "ñ"}},
      // Past the last line allowed, what is left ends in "…".
      {"a b c d e f", 3, 2, {"a b", "c…"}},
      {"calle mayor tres", 11, 1, {"calle mayo…"}},
  };
  for (const Case& c : cases) {
    // Five points per character turn the width of a case into points. In the last case 11
    // characters are 55 points: ten of the text and one for "…".
    EXPECT_THAT(PrintLayout::Wrap(c.text, c.characters * 5, kTen, kMeasure, c.maxLines), ElementsAreArray(c.lines))
        << c.text;
  }
}

// A text from the server may be huge: only what the lines kept need is
// measured, not the whole text once per try.
TEST(PrintLayoutWrap, AHugeTextCostsAboutWhatItsLinesShow) {
  class CountingMeasure final : public TextMeasure {
   public:
    float TextWidth(std::string_view text, const Font& font) const override {
      // Adds up the bytes of each call, so measuring the same text twice counts twice.
      measured += text.size();
      return kMeasure.TextWidth(text, font);
    }
    mutable std::size_t measured = 0;
  };
  const std::string word(200000, 'x');
  for (const std::string& text : {word, "calle " + word, word + " " + word}) {
    CountingMeasure counting;
    // 250 points hold 50 characters, so six lines show at most 300 of the 200000 or more.
    const std::vector<std::string> lines = PrintLayout::Wrap(text, 250, kTen, counting, 6);
    ASSERT_EQ(lines.size(), 6u);
    // "…" is three bytes in UTF-8, hence the last three bytes of the line.
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "…");
    // The limit grows in step with the text; measuring the whole text again for each character
    // tried would go far beyond it.
    EXPECT_LT(counting.measured, 10 * text.size());
    // Starts the count afresh, so that Elide is held to its own, tighter limit.
    counting.measured = 0;
    EXPECT_EQ(PrintLayout::Elide(text, 250, kTen, counting), std::string(text, 0, 49) + "…");
    EXPECT_LT(counting.measured, 2 * text.size());
  }
}

TEST(PrintLayoutWrap, ElidesOnlyWhatDoesNotFit) {
  // 14 characters need exactly 70 points: a text that just fits stays whole.
  EXPECT_EQ(PrintLayout::Elide("Distribuciones", 70, kTen, kMeasure), "Distribuciones");
  EXPECT_EQ(PrintLayout::Elide("Distribuciones", 25, kTen, kMeasure), "Dist…");
  // Even "…" needs 5 points, yet it is what remains when nothing fits.
  EXPECT_EQ(PrintLayout::Elide("Distribuciones", 2, kTen, kMeasure), "…");
}

TEST(PrintLayout, ALongTableRunsOverPagesWithItsHeadOnEach) {
  Document document;
  document.blocks = {Heading{"Informe", Heading::Level::Title}, Heading{"Ventas"}, Numbered(300)};
  document.footer = [](int page, int pages) { return std::to_string(page) + "/" + std::to_string(pages); };
  const PrintLayout::Style style;
  const std::vector<Page> pages = PrintLayout::Lay(document, kMeasure, style);
  ASSERT_GT(pages.size(), 3u);

  int next = 1;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string> lines = LinesOf(pages[p]);
    const std::size_t head = p == 0 ? 2 : 0;  // the first page starts with the title and the section
    // Makes sure the column head and at least one line after it exist before they are read by
    // index.
    ASSERT_GT(lines.size(), head + 1) << "page " << p + 1;
    EXPECT_EQ(lines[head], "Producto | Total") << "page " << p + 1;
    // The rows follow on in order, none lost or repeated; the footer is last.
    for (std::size_t i = head + 1; i + 1 < lines.size(); ++i) {
      // The prefix picks out the table's rows and passes over the total, which has no number to
      // follow.
      if (lines[i].rfind("Fila", 0) == 0) {
        EXPECT_EQ(lines[i], "Fila " + std::to_string(next) + " | " + std::to_string(next) + ",00 €");
        ++next;
      }
    }
    EXPECT_EQ(lines.back(), std::to_string(p + 1) + "/" + std::to_string(pages.size()));
    // Nothing but the footer reaches into the bottom margin.
    for (std::size_t t = 0; t + 1 < pages[p].texts.size(); ++t) {
      const TextRun& run = pages[p].texts[t];
      EXPECT_LE(run.y + run.height, style.page.height - style.marginBottom + 0.01f) << run.text;
    }
  }
  // The counter stands one past the 300 rows once each has been met in order.
  EXPECT_EQ(next, 301);
  EXPECT_EQ(LinesOf(pages.back()).rbegin()[1], "Total | x");
}

// Wherever the previous block ends, a section's heading comes on the same
// page as the head and first row of its table.
TEST(PrintLayout, AHeadingNeverEndsAPage) {
  // Each further row pushes the heading down a little, so it meets many different distances from
  // the page's end.
  for (int rows = 1; rows <= 90; ++rows) {
    Document document;
    document.blocks = {Numbered(rows), Heading{"Gastos"}, Numbered(3)};
    for (const Page& page : PrintLayout::Lay(document, kMeasure)) {
      const std::vector<std::string> lines = LinesOf(page);
      const auto heading = std::find(lines.begin(), lines.end(), "Gastos");
      if (heading == lines.end()) continue;
      // The two lines below the heading must exist before heading[1] and heading[2] read them.
      ASSERT_LT(heading - lines.begin() + 2, static_cast<long>(lines.size())) << rows << " rows before";
      EXPECT_EQ(heading[1], "Producto | Total") << rows;
      EXPECT_EQ(heading[2], "Fila 1 | 1,00 €") << rows;
    }
  }
}

TEST(PrintLayout, CellsWrapWithinTheirColumnAndTheRowGrowsForThem) {
  Table table;
  table.columns = {{"Producto", 0.2f, Align::Left}, {"Uds.", 0.1f, Align::Right}, {"Lugar", 0.7f, Align::Left}};
  // The place column is 0.7 of 499.3 points less 8 of padding: 68 characters.
  const std::string place = std::string(60, 'a') + " " + std::string(30, 'b') + " " + std::string(600, 'c');
  // The 60 a's and 30 b's can't share a line of 68 characters, and the 600 c's alone would need
  // nine lines, so the cell runs into the limit on its lines.
  table.rows = {{"Butano", "2", place}, {"P-11", "1", "Bar"}};
  Document document;
  document.blocks = {table};
  const std::vector<Page> pages = PrintLayout::Lay(document, kMeasure);
  ASSERT_EQ(pages.size(), 1u);
  const PrintLayout::Style style;
  const float line = style.body.size * style.lineHeight;
  std::vector<const TextRun*> placeLines;
  const TextRun* next = nullptr;
  for (const TextRun& run : pages[0].texts) {
    // The lower-case first letter tells the pieces of the place from the other cells: "Butano" and
    // "Bar" start with a capital.
    if (run.text[0] == 'a' || run.text[0] == 'b' || run.text[0] == 'c') placeLines.push_back(&run);
    if (run.text == "P-11") next = &run;
  }
  ASSERT_EQ(placeLines.size(), static_cast<std::size_t>(style.maxCellLines));
  EXPECT_EQ(placeLines[0]->text, std::string(60, 'a'));
  EXPECT_EQ(placeLines[1]->text, std::string(30, 'b'));
  EXPECT_EQ(placeLines.back()->text.substr(placeLines.back()->text.size() - 3), "…");
  for (const TextRun* run : placeLines) EXPECT_LE(kMeasure.TextWidth(run->text, run->font), run->width) << run->text;
  ASSERT_NE(next, nullptr);
  // The distance between the tops of the two rows is the height of the first: its tallest cell
  // plus the padding above and below.
  EXPECT_NEAR(next->y - placeLines[0]->y, style.maxCellLines * line + 2 * style.rowPadding, 0.01f);
}

TEST(PrintLayout, AnEmptyTableShowsItsHeadAndItsEmptyText) {
  Table table = Numbered(0);
  table.emptyText = "Sin operaciones";
  Document document;
  document.blocks = {Heading{"Gastos"}, table, Signature{"Firma del conductor:"}};
  const std::vector<Page> pages = PrintLayout::Lay(document, kMeasure);
  ASSERT_EQ(pages.size(), 1u);
  // No footer is set, so the signature's text is the last line. The empty text takes the place of
  // the rows, between the head and the total.
  EXPECT_THAT(LinesOf(pages[0]),
              ElementsAre("Gastos", "Producto | Total", "Sin operaciones", "Total | x", "Firma del conductor:"));
  // The line to sign on is recognised by its width alone.
  EXPECT_TRUE(std::any_of(pages[0].boxes.begin(), pages[0].boxes.end(),
                          [](const Box& box) { return box.width == PrintLayout::Style{}.signatureLine; }))
      << "a line to sign on";
}

}  // namespace
}  // namespace Velmora::Print
