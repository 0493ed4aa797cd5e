#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A printed document as the app decides it: blocks in reading order
// (headings, lines, tables, a place to sign) that PrintLayout sets on pages
// of positioned texts and boxes. A platform's painter only draws the pages.
// Measures are in points (1/72 inch) from the page's top-left corner.
namespace Velmora::Print {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Font {
  float size = 10;  // points
  bool bold = false;
  bool operator==(const Font&) const = default;
};

// Widths of text as the painter will draw it, in points.
class TextMeasure {
 public:
  virtual float TextWidth(std::string_view text, const Font& font) const = 0;

 protected:
  ~TextMeasure() = default;
};

enum class Align { Left, Center, Right };

// ---- Blocks ------------------------------------------------------------------

struct Heading {
  enum class Level { Title, Section };
  std::string text;
  Level level = Level::Section;
};

struct Line {
  enum class Style {
    Field,     // the label in a column of its own, then the value
    Note,      // secondary text across the page
    Emphasis,  // label and value on a coloured band, large (a grand total)
  };
  std::string label;
  std::string value;
  Style style = Style::Field;
};

struct Column {
  std::string caption;
  float share = 1;  // of the page's width
  Align align = Align::Left;
};

// Rows of cells under a head of column captions; the head is repeated on
// every page the table runs over. Long cells wrap within their column.
struct Table {
  struct Total {
    std::string caption;
    std::string value;  // in the last column
  };
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;
  std::string emptyText;  // the one row of a table without rows
  std::optional<Total> total;
};

// A caption and room to sign under it.
struct Signature {
  std::string caption;
};

using Block = std::variant<Heading, Line, Table, Signature>;

struct Document {
  std::string title;  // the file's own title
  std::vector<Block> blocks;
  // The footer of page `page` (from 1) of `pages`.
  std::function<std::string(int page, int pages)> footer;
};

// ---- Pages -------------------------------------------------------------------

// One line of text, already fitted to its width: drawn in the box, aligned
// in it horizontally and centred vertically.
struct TextRun {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  std::string text;
  Font font;
  Rgb color;
  Align align = Align::Left;
};

// A filled rectangle: a rule or a band.
struct Box {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Rgb color;
};

struct Page {
  std::vector<Box> boxes;  // drawn first
  std::vector<TextRun> texts;
};

struct PageSize {
  float width = 595.276f;  // A4
  float height = 841.89f;
};

}  // namespace Velmora::Print
