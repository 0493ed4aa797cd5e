#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/PrintDocument.h"

namespace Velmora::Print {

// Sets a document's blocks on pages, top to bottom: a heading stays with
// what follows it, a table row is never split (its cells wrap within their
// column, up to a few lines, the last one cut with "…"), a table that runs
// over a page repeats its head on the next, and every page gets its footer.
// Text is measured with the painter's own measure, so what is laid out here
// is what is drawn.
class PrintLayout {
 public:
  struct Style {
    PageSize page;
    float marginX = 48;
    float marginTop = 48;
    float marginBottom = 56;  // the footer sits in it
    Font title{18, true};
    Font section{12, true};
    Font body{9.5f, false};
    Font head{8.5f, true};
    Font total{10, true};
    Font emphasis{13, true};
    Font footer{8, false};
    float lineHeight = 1.3f;  // of the font's size
    float cellPadding = 4;    // left and right of a cell's text
    float rowPadding = 3;     // above and below a row's text
    float labelWidth = 110;   // the label column of field lines
    float gap = 10;           // after a block
    float signatureRoom = 44;
    float signatureLine = 220;
    int maxCellLines = 6;
    Rgb text{0x1B, 0x24, 0x30};
    Rgb secondary{0x5B, 0x66, 0x73};
    Rgb rule{0xD9, 0xDE, 0xE3};
    Rgb primary{0x0B, 0x5C, 0xAD};
    Rgb onPrimary{0xFF, 0xFF, 0xFF};
  };

  static std::vector<Page> Lay(const Document& document, const TextMeasure& measure);
  static std::vector<Page> Lay(const Document& document, const TextMeasure& measure, const Style& style);

  // `text` in lines no wider than `width`: a line break starts a new line,
  // lines break between words, a word wider than a line is broken where it
  // must; beyond `maxLines` the last line ends in "…". Never empty.
  static std::vector<std::string> Wrap(std::string_view text, float width, const Font& font,
                                       const TextMeasure& measure, int maxLines);
  // `text` as is when it fits `width`, otherwise cut to fit with "…".
  static std::string Elide(std::string_view text, float width, const Font& font, const TextMeasure& measure);
};

}  // namespace Velmora::Print
