/*
 * Sets a document's blocks on pages of positioned texts and boxes, from top to bottom.
 * PrintLayout::Lay makes one Flow, which owns the pages and the current height y, and passes the
 * blocks in order to BlockFlow, which lays tables through TableFlow. Each block first works out
 * its height, asks the Flow for room, which may open a new page, then draws at y and moves y down.
 * Footers come last, once the number of pages is known. Wrapping and eliding both rest on
 * FittingPrefix, which measures text and cuts it between code points.
 */
#include "core/PrintLayout.h"

#include <algorithm>
#include <numeric>

namespace Velmora::Print {
namespace {

constexpr std::string_view kEllipsis = "…";
// Slack for comparing sums of floats, so that a block filling the page exactly is not pushed to
// the next one by rounding.
constexpr float kEpsilon = 0.01f;
constexpr float kHeadRule = 0.75f;
constexpr float kRowRule = 0.5f;
constexpr float kBandPadding = 6;

using Style = PrintLayout::Style;

// Byte offsets of the code point boundaries of a UTF-8 text, its end included.
std::vector<std::size_t> Boundaries(std::string_view text) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point. For
    // "aé", which takes three bytes, the result is 0, 1, 3.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) at.push_back(i);
  }
  at.push_back(text.size());
  return at;
}

// The longest prefix of `text` (in code points, from `least`) whose width
// with `suffix` is within `width`. The search widens from the start, so a
// long text costs what the prefix found does, not what the whole text does.
std::size_t FittingPrefix(std::string_view text, std::string_view suffix, float width, const Font& font,
                          const TextMeasure& measure, std::size_t least) {
  // Returns a byte offset, though the search counts code points. It relies on the width not
  // shrinking as the prefix grows. The first `least` code points are taken without being measured.
  const std::vector<std::size_t> at = Boundaries(text);
  const std::size_t count = at.size() - 1;  // code points in the text
  const auto fits = [&](std::size_t points) {
    std::string candidate(text.substr(0, at[points]));
    candidate += suffix;
    return measure.TextWidth(candidate, font) <= width;
  };
  std::size_t low = std::min(least, count);  // fits, or is the least taken
  std::size_t high = count;                  // the most that may fit
  // Doubling steps bracket the answer. If 6 of 20 code points fit, 1 and 3 fit and 7 does not,
  // which leaves low 3 and high 6 for the halving below.
  for (std::size_t step = 1; low + step < count; step *= 2) {
    if (!fits(low + step)) {
      high = low + step - 1;
      break;
    }
    low += step;
  }
  while (low < high) {
    // Rounded up, so that middle is above low. Rounded down, low 5 and high 6 would give 5 again
    // and the loop would not end.
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return at[low];
}

// The words of a paragraph: runs of anything but blanks.
std::vector<std::string_view> Words(std::string_view paragraph) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    while (i < paragraph.size() && (paragraph[i] == ' ' || paragraph[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < paragraph.size() && paragraph[i] != ' ' && paragraph[i] != '\t') ++i;
    if (i > start) words.push_back(paragraph.substr(start, i - start));
  }
  return words;
}

// Adds the paragraph's lines, stopping once there are `limit`.
void WrapParagraph(std::string_view paragraph, float width, const Font& font, const TextMeasure& measure,
                   std::size_t limit, std::vector<std::string>& lines) {
  // The line being filled; it is added only when the next word does not fit or the paragraph ends.
  // Words are joined by single spaces, so runs of blanks shrink to one and leading blanks go.
  std::string line;
  for (std::string_view word : Words(paragraph)) {
    if (lines.size() >= limit) return;
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (measure.TextWidth(candidate, font) <= width) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // A moved-from string has no specified content, so it is cleared before it is used again.
    line.clear();
    // A word wider than the line: as much of it per line as fits, at least
    // one character, so that every line makes progress.
    while (lines.size() < limit && measure.TextWidth(word, font) > width) {
      const std::size_t cut = FittingPrefix(word, "", width, font, measure, 1);
      // What remains is a single character wider than the line. It cannot be cut further, so it
      // stays whole and takes a line of its own width.
      if (cut >= word.size()) break;
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    // The rest of a cut word opens the next line, and the following words may still join it.
    line = std::string(word);
  }
  // An empty paragraph also ends here and adds one empty line, which keeps blank lines in the
  // text.
  if (lines.size() < limit) lines.push_back(std::move(line));
}

// Where the page's contents go, and how far down they have come.
class Flow {
 public:
  // The first page is opened at once, so Text and Fill have a page to draw on. The measure and the
  // style are held by reference and must outlive the Flow.
  Flow(const TextMeasure& measure, const Style& style) : _measure(measure), _style(style) { NewPage(); }

  const Style& S() const { return _style; }
  const TextMeasure& Measure() const { return _measure; }
  float Left() const { return _style.marginX; }
  float Width() const { return _style.page.width - 2 * _style.marginX; }
  float LineHeight(const Font& font) const { return font.size * _style.lineHeight; }
  // Distance from the page's top to where the next content goes. The block classes advance it
  // themselves; Text and Fill leave it alone.
  float y = 0;

  void NewPage() {
    _pages.emplace_back();
    y = _style.marginTop;
  }
  bool Fits(float height) const { return y + height <= _style.page.height - _style.marginBottom + kEpsilon; }
  bool AtTop() const { return y <= _style.marginTop + kEpsilon; }
  // Room for a block `height` high after `space`: a new page when it does
  // not fit here (and this page has something on it already).
  void Begin(float space, float height) {
    // At the top of a page the space before a block is dropped, and a block too tall for a page is
    // laid here rather than leaving an empty page behind.
    if (AtTop()) return;
    if (Fits(space + height)) {
      y += space;
    } else {
      NewPage();
    }
  }

  void Text(float x, float top, float width, float height, std::string text, const Font& font, Rgb color,
            Align align) {
    _pages.back().texts.push_back({x, top, width, height, std::move(text), font, color, align});
  }
  void Fill(float x, float top, float width, float height, Rgb color) {
    _pages.back().boxes.push_back({x, top, width, height, color});
  }
  std::vector<std::string> Wrap(std::string_view text, float width, const Font& font, int maxLines) const {
    return PrintLayout::Wrap(text, width, font, _measure, maxLines);
  }
  std::string Elide(std::string_view text, float width, const Font& font) const {
    return PrintLayout::Elide(text, width, font, _measure);
  }

  // Moves the pages out, so nothing may be drawn through this Flow afterwards.
  std::vector<Page> Take() { return std::move(_pages); }

 private:
  const TextMeasure& _measure;
  const Style& _style;
  std::vector<Page> _pages;
};

// ---- Tables ------------------------------------------------------------------

struct RowLines {
  // Wrapped lines by column, one entry for each column of the table.
  std::vector<std::vector<std::string>> cells;
  float height = 0;
};

// Lays one table. Column positions are fixed on construction from the shares, which count relative
// to their sum: shares 2, 1, 1 on a width of 400 give 200, 100 and 100. BlockFlow creates it only
// for tables that have columns, which Total needs in order to find the last one.
class TableFlow {
 public:
  TableFlow(Flow& flow, const Table& table) : _flow(flow), _table(table) {
    const float total = std::accumulate(table.columns.begin(), table.columns.end(), 0.0f,
                                        [](float sum, const Column& column) { return sum + column.share; });
    float x = flow.Left();
    for (const Column& column : table.columns) {
      const float width = total > 0 ? flow.Width() * column.share / total : 0;
      _x.push_back(x);
      _widths.push_back(width);
      x += width;
    }
  }

  float HeadHeight() const { return Band(_flow.S().head); }
  float TotalHeight() const { return Band(_flow.S().total); }
  // The smallest start of the table worth placing: the head with the first row, or, for a table
  // without rows, the head with the empty text and the total.
  float LeadHeight() const {
    if (!_table.rows.empty()) return HeadHeight() + Lines(_table.rows.front()).height;
    return HeadHeight() + (_table.emptyText.empty() ? 0 : Band(_flow.S().body)) +
           (_table.total ? TotalHeight() : 0);
  }

  void Lay() {
    // Asking for the lead height at once keeps the head from standing alone at the foot of a page.
    _flow.Begin(_flow.S().gap / 2, LeadHeight());
    Head();
    for (const std::vector<std::string>& row : _table.rows) {
      const RowLines lines = Lines(row);
      // The room is secured before the row is drawn, so a row is not split between pages.
      Room(lines.height);
      Row(lines);
    }
    if (_table.rows.empty() && !_table.emptyText.empty()) {
      const float height = Band(_flow.S().body);
      Room(height);
      const float pad = _flow.S().cellPadding;
      _flow.Text(_flow.Left() + pad, _flow.y + _flow.S().rowPadding, _flow.Width() - 2 * pad,
                 _flow.LineHeight(_flow.S().body),
                 _flow.Elide(_table.emptyText, _flow.Width() - 2 * pad, _flow.S().body), _flow.S().body,
                 _flow.S().secondary, Align::Left);
      _flow.y += height;
    }
    if (_table.total) Total(*_table.total);
    _flow.y += _flow.S().gap / 2;
  }

 private:
  float Band(const Font& font) const { return _flow.LineHeight(font) + 2 * _flow.S().rowPadding; }
  float TextWidth(std::size_t column) const { return std::max(0.0f, _widths[column] - 2 * _flow.S().cellPadding); }
  float TextX(std::size_t column) const { return _x[column] + _flow.S().cellPadding; }

  RowLines Lines(const std::vector<std::string>& row) const {
    RowLines lines;
    std::size_t most = 1;
    for (std::size_t column = 0; column < _widths.size(); ++column) {
      // A row with fewer cells than columns is filled up with empty ones, and cells beyond the
      // last column are ignored.
      const std::string_view text = column < row.size() ? std::string_view(row[column]) : std::string_view();
      lines.cells.push_back(_flow.Wrap(text, TextWidth(column), _flow.S().body, _flow.S().maxCellLines));
      most = std::max(most, lines.cells.back().size());
    }
    // The tallest cell sets the row's height. With two lines in one cell and one in the others,
    // every column takes two lines plus the padding above and below.
    lines.height = static_cast<float>(most) * _flow.LineHeight(_flow.S().body) + 2 * _flow.S().rowPadding;
    return lines;
  }

  // A new page, with the head again, when `height` does not fit here.
  void Room(float height) {
    if (_flow.Fits(height)) return;
    _flow.NewPage();
    // NewPage puts y back at the top margin, so the captions are drawn again before the caller
    // goes on below them.
    Head();
  }

  void Head() {
    const Style& s = _flow.S();
    const float line = _flow.LineHeight(s.head);
    for (std::size_t column = 0; column < _widths.size(); ++column) {
      const Column& head = _table.columns[column];
      _flow.Text(TextX(column), _flow.y + s.rowPadding, TextWidth(column), line,
                 _flow.Elide(head.caption, TextWidth(column), s.head), s.head, s.secondary, head.align);
    }
    _flow.y += HeadHeight();
    // The rule lies inside the head's own height, along its bottom edge, so it needs no extra room
    // and y is already right for the first row.
    _flow.Fill(_flow.Left(), _flow.y - kHeadRule, _flow.Width(), kHeadRule, s.secondary);
  }

  void Row(const RowLines& lines) {
    const Style& s = _flow.S();
    const float line = _flow.LineHeight(s.body);
    for (std::size_t column = 0; column < lines.cells.size(); ++column) {
      float top = _flow.y + s.rowPadding;
      for (const std::string& text : lines.cells[column]) {
        _flow.Text(TextX(column), top, TextWidth(column), line, text, s.body, s.text, _table.columns[column].align);
        top += line;
      }
    }
    _flow.y += lines.height;
    _flow.Fill(_flow.Left(), _flow.y - kRowRule, _flow.Width(), kRowRule, s.rule);
  }

  void Total(const Table::Total& total) {
    const Style& s = _flow.S();
    // Must come before anything is drawn, since it may change the page and y. On a new page the
    // total follows a repeated head.
    Room(TotalHeight());
    const float line = _flow.LineHeight(s.total);
    const std::size_t last = _widths.size() - 1;
    // The caption may run across all the columns before the last, less the padding on both sides,
    // while the value stays within the last column.
    const float captionWidth = std::max(0.0f, _x[last] - _flow.Left() - 2 * s.cellPadding);
    _flow.Fill(_flow.Left(), _flow.y, _flow.Width(), kHeadRule, s.text);
    _flow.Text(_flow.Left() + s.cellPadding, _flow.y + s.rowPadding, captionWidth, line,
               _flow.Elide(total.caption, captionWidth, s.total), s.total, s.text, Align::Left);
    _flow.Text(TextX(last), _flow.y + s.rowPadding, TextWidth(last), line,
               _flow.Elide(total.value, TextWidth(last), s.total), s.total, s.text, Align::Right);
    _flow.y += TotalHeight();
  }

  Flow& _flow;
  const Table& _table;
  std::vector<float> _x;
  std::vector<float> _widths;
};

// ---- The other blocks ------------------------------------------------------

class BlockFlow {
 public:
  explicit BlockFlow(Flow& flow) : _flow(flow) {}

  // The least of a block that must come on the same page as a heading
  // before it.
  float LeadHeight(const Block& block) const {
    return std::visit(
        [this](const auto& b) -> float {
          using B = std::decay_t<decltype(b)>;
          if constexpr (std::is_same_v<B, Table>) {
            // A table without columns takes no room, which matches Lay below, where it is skipped.
            return b.columns.empty() ? 0 : TableFlow(_flow, b).LeadHeight();
          } else {
            return Height(b);
          }
        },
        block);
  }

  void Lay(const Block& block, const Block* next) {
    std::visit(
        [this, next](const auto& b) {
          using B = std::decay_t<decltype(b)>;
          if constexpr (std::is_same_v<B, Table>) {
            if (!b.columns.empty()) TableFlow(_flow, b).Lay();
          } else {
            LayBlock(b, next);
          }
        },
        block);
  }

 private:
  const Style& S() const { return _flow.S(); }
  const Font& FontOf(const Heading& heading) const {
    return heading.level == Heading::Level::Title ? S().title : S().section;
  }
  std::vector<std::string> HeadingLines(const Heading& heading) const {
    return _flow.Wrap(heading.text, _flow.Width(), FontOf(heading), 3);
  }
  float ValueWidth() const { return _flow.Width() - S().labelWidth; }
  std::vector<std::string> LabelLines(const Line& line) const {
    // The cell padding is taken off the label's width to leave a gap before the value column.
    return _flow.Wrap(line.label, S().labelWidth - S().cellPadding, S().body, 3);
  }
  std::vector<std::string> ValueLines(const Line& line) const {
    const float width = line.style == Line::Style::Field ? ValueWidth() : _flow.Width();
    return _flow.Wrap(line.value, width, S().body, 4);
  }

  float Height(const Heading& heading) const {
    return static_cast<float>(HeadingLines(heading).size()) * _flow.LineHeight(FontOf(heading));
  }
  float Height(const Line& line) const {
    // A band holds one line however long its texts are, since they are elided instead of wrapped.
    if (line.style == Line::Style::Emphasis) return _flow.LineHeight(S().emphasis) + 2 * kBandPadding;
    std::size_t lines = ValueLines(line).size();
    // Label and value stand side by side, so the longer of the two decides the height.
    if (line.style == Line::Style::Field) lines = std::max(lines, LabelLines(line).size());
    return static_cast<float>(lines) * _flow.LineHeight(S().body);
  }
  float Height(const Signature&) const { return _flow.LineHeight(S().body) + S().signatureRoom; }

  void LayBlock(const Heading& heading, const Block* next) {
    const Font& font = FontOf(heading);
    const float line = _flow.LineHeight(font);
    const std::vector<std::string> lines = HeadingLines(heading);
    const bool section = heading.level == Heading::Level::Section;
    // A section's heading never ends a page: the start of the section
    // comes with it.
    const float lead = section && next != nullptr ? LeadHeight(*next) : 0;
    // The lead only takes part in choosing the page; y then advances by the heading's own lines. A
    // title asks for no space before it and no lead, and gets its space afterwards instead.
    _flow.Begin(section ? S().gap : 0, static_cast<float>(lines.size()) * line + lead);
    for (const std::string& text : lines) {
      _flow.Text(_flow.Left(), _flow.y, _flow.Width(), line, text, font, section ? S().primary : S().text,
                 Align::Left);
      _flow.y += line;
    }
    if (!section) _flow.y += S().gap / 2;
  }

  void LayBlock(const Line& line, const Block*) {
    const float height = Height(line);
    const float bodyLine = _flow.LineHeight(S().body);
    switch (line.style) {
      case Line::Style::Field: {
        _flow.Begin(1, height);
        // Read after Begin, which may have moved y or opened a page.
        float top = _flow.y;
        for (const std::string& text : LabelLines(line)) {
          _flow.Text(_flow.Left(), top, S().labelWidth - S().cellPadding, bodyLine, text, S().body, S().secondary,
                     Align::Left);
          top += bodyLine;
        }
        // Back to the block's top, so that the value starts level with its label. y itself moves
        // once, after the switch, by the height of the taller one.
        top = _flow.y;
        for (const std::string& text : ValueLines(line)) {
          _flow.Text(_flow.Left() + S().labelWidth, top, ValueWidth(), bodyLine, text, S().body, S().text,
                     Align::Left);
          top += bodyLine;
        }
        break;
      }
      case Line::Style::Note: {
        _flow.Begin(S().gap / 2, height);
        float top = _flow.y;
        for (const std::string& text : ValueLines(line)) {
          _flow.Text(_flow.Left(), top, _flow.Width(), bodyLine, text, S().body, S().secondary, Align::Left);
          top += bodyLine;
        }
        break;
      }
      case Line::Style::Emphasis: {
        _flow.Begin(S().gap * 1.5f, height);
        // The width inside the padding is shared 60 to 40 between label and value. The band is
        // filled over the full width, and since a page's boxes are drawn first, the texts appear
        // on top of it.
        const float width = _flow.Width() - 2 * kBandPadding;
        const float lineHeight = _flow.LineHeight(S().emphasis);
        _flow.Fill(_flow.Left(), _flow.y, _flow.Width(), height, S().primary);
        _flow.Text(_flow.Left() + kBandPadding, _flow.y + kBandPadding, width * 0.6f, lineHeight,
                   _flow.Elide(line.label, width * 0.6f, S().emphasis), S().emphasis, S().onPrimary, Align::Left);
        _flow.Text(_flow.Left() + kBandPadding + width * 0.6f, _flow.y + kBandPadding, width * 0.4f, lineHeight,
                   _flow.Elide(line.value, width * 0.4f, S().emphasis), S().emphasis, S().onPrimary, Align::Right);
        break;
      }
    }
    _flow.y += height;
  }

  void LayBlock(const Signature& signature, const Block*) {
    const float height = Height(signature);
    _flow.Begin(S().gap * 2, height);
    const float line = _flow.LineHeight(S().body);
    _flow.Text(_flow.Left(), _flow.y, _flow.Width(), line, _flow.Elide(signature.caption, _flow.Width(), S().body),
               S().body, S().text, Align::Left);
    // The signing line lies on the bottom edge of the reserved height, leaving the room between
    // the caption and the line free. It is shortened when the page is narrower than the style's
    // line.
    _flow.Fill(_flow.Left(), _flow.y + height - kHeadRule, std::min(S().signatureLine, _flow.Width()), kHeadRule,
               S().text);
    _flow.y += height;
  }

  Flow& _flow;
};

}  // namespace

std::vector<Page> PrintLayout::Lay(const Document& document, const TextMeasure& measure) {
  // The temporary style lives until this full expression ends, which is long enough: the pages
  // returned hold copies of fonts and colours, not references to it.
  return Lay(document, measure, Style{});
}

std::vector<Page> PrintLayout::Lay(const Document& document, const TextMeasure& measure, const Style& style) {
  Flow flow(measure, style);
  BlockFlow blocks(flow);
  for (std::size_t i = 0; i < document.blocks.size(); ++i) {
    // The next block is passed along so that a section heading can reserve room for its start; the
    // last block gets null.
    blocks.Lay(document.blocks[i], i + 1 < document.blocks.size() ? &document.blocks[i + 1] : nullptr);
  }
  std::vector<Page> pages = flow.Take();
  if (document.footer) {
    const int count = static_cast<int>(pages.size());
    const float line = style.footer.size * style.lineHeight;
    const float width = style.page.width - 2 * style.marginX;
    // Centres the footer line in the bottom margin, which Flow::Fits keeps free of blocks. With a
    // margin of 40 and a line of 12 it starts 14 below the margin's upper edge.
    const float top = style.page.height - style.marginBottom + (style.marginBottom - line) / 2;
    for (int i = 0; i < count; ++i) {
      pages[i].texts.push_back({style.marginX, top, width, line,
                                Elide(document.footer(i + 1, count), width, style.footer, measure), style.footer,
                                style.secondary, Align::Center});
    }
  }
  return pages;
}

std::vector<std::string> PrintLayout::Wrap(std::string_view text, float width, const Font& font,
                                           const TextMeasure& measure, int maxLines) {
  // At least one line is kept, even when maxLines is zero or negative.
  const std::size_t most = static_cast<std::size_t>(std::max(1, maxLines));
  // One line more than is kept says that the text goes on.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() <= most) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Drops the carriage return of a CRLF line end, which would otherwise be measured and drawn as
    // part of the text.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    WrapParagraph(paragraph, width, font, measure, most + 1, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // With maxLines 3, up to four lines are collected; a fourth means text was left over, so three
  // are kept and the third is shortened to make room for the ellipsis.
  if (lines.size() > most) {
    lines.resize(most);
    std::string& last = lines.back();
    last.resize(FittingPrefix(last, kEllipsis, width, font, measure, 0));
    while (!last.empty() && last.back() == ' ') last.pop_back();
    // Trailing blanks were removed first, so the ellipsis follows the last word directly.
    last += kEllipsis;
  }
  return lines;
}

std::string PrintLayout::Elide(std::string_view text, float width, const Font& font, const TextMeasure& measure) {
  // Text that fits is returned unchanged. Otherwise the prefix is chosen with the ellipsis counted
  // in its width, and when no character fits beside it, the ellipsis stands alone.
  if (measure.TextWidth(text, font) <= width) return std::string(text);
  return std::string(text.substr(0, FittingPrefix(text, kEllipsis, width, font, measure, 0))) +
         std::string(kEllipsis);
}

}  // namespace Velmora::Print
