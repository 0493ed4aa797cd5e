#include "scene/TextMetrics.h"

#include <array>
#include <string>

#include "core/Text.h"

namespace Velmora::Scene::TextMetrics {
namespace {

// Advance widths in font units (2048 to the em) of U+0020 .. U+007E and
// U+00A0 .. U+00FF, read from DejaVuSans.ttf and DejaVuSans-Bold.ttf.
constexpr float kUnitsPerEm = 2048;

constexpr std::array<short, 95> kAsciiRegular = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
constexpr std::array<short, 96> kLatin1Regular = {
    651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024,
    1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087,
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,
};
constexpr std::array<short, 95> kAsciiBold = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716,
};
constexpr std::array<short, 96> kLatin1Bold = {
    713,  934,  1425, 1425, 1303, 1425, 748,  1024, 1024, 2048, 1155, 1323, 1716, 850,  2048, 1024,
    1024, 1716, 897,  897,  1024, 1507, 1303, 778,  1024, 897,  1155, 1323, 2120, 2120, 2120, 1188,
    1585, 1585, 1585, 1585, 1585, 1585, 2222, 1503, 1399, 1399, 1399, 1399, 762,  762,  762,  762,
    1716, 1714, 1741, 1741, 1741, 1741, 1741, 1716, 1741, 1663, 1663, 1663, 1663, 1483, 1511, 1473,
    1382, 1382, 1382, 1382, 1382, 1382, 2146, 1214, 1389, 1389, 1389, 1389, 702,  702,  702,  702,
    1407, 1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466, 1335,
};

// The other characters the screens show: dashes, quotes, bullet, ellipsis,
// euro, the arrows and the menu mark of the menu bar, the password dot.
struct OtherAdvance {
  char32_t code;
  short regular;
  short bold;
};
constexpr std::array<OtherAdvance, 12> kOthers = {{
    {0x2013, 1024, 1024},
    {0x2014, 2048, 2048},
    {0x2018, 651, 778},
    {0x2019, 651, 778},
    {0x201C, 1061, 1346},
    {0x201D, 1061, 1346},
    {0x2022, 1208, 1309},
    {0x2026, 2048, 2048},
    {0x20AC, 1303, 1425},
    {0x2190, 1716, 1716},
    {0x2630, 1836, 1836},
    {0x25CF, 1787, 1787},
}};
// Anything else: wider than most letters, so that an unknown character
// never makes a text seem to fit.
constexpr short kUnknown = 1600;

// The rounding of ascent and descent to whole pixels at the sizes a phone
// draws (11 to 40 pixels) makes a line 1.15 to 1.2 em high; the fonts' own
// 1.164 em would be too little.
constexpr float kLineHeightEm = 1.2f;

float Advance(char32_t c, bool bold) {
  if (c < 0x20) return 0;
  if (c < 0x7F) return (bold ? kAsciiBold : kAsciiRegular)[c - 0x20];
  if (c >= 0xA0 && c <= 0xFF) return (bold ? kLatin1Bold : kLatin1Regular)[c - 0xA0];
  for (const OtherAdvance& w : kOthers) {
    if (w.code == c) return bold ? w.bold : w.regular;
  }
  return kUnknown;
}

// Lines taken by one paragraph (no line feed in it).
int ParagraphLines(const std::u32string& text, float width, float scale, bool bold) {
  const float space = Advance(U' ', bold) * scale;
  int lines = 1;
  float line = 0;      // width of the words on the current line
  bool empty = true;   // nothing on the current line yet
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == U' ') {
      ++i;
      continue;
    }
    std::size_t end = i;
    float word = 0;
    while (end < text.size() && text[end] != U' ') word += Advance(text[end++], bold) * scale;
    // Blanks before the word: one each, as typed.
    float gap = 0;
    for (std::size_t k = i; k > 0 && text[k - 1] == U' '; --k) gap += space;
    if (!empty && line + gap + word <= width) {
      line += gap + word;
    } else {
      if (!empty) ++lines;
      if (word <= width) {
        line = word;
      } else {
        // Too wide alone: broken anywhere, as many characters to a line as fit.
        line = 0;
        for (std::size_t k = i; k < end; ++k) {
          const float c = Advance(text[k], bold) * scale;
          if (line > 0 && line + c > width) {
            ++lines;
            line = 0;
          }
          line += c;
        }
      }
      empty = false;
    }
    i = end;
  }
  return lines;
}

}  // namespace

float Width(std::string_view text, float fontSize, bool bold) {
  float units = 0;
  for (char32_t c : Text::CodePoints(text)) units += Advance(c, bold);
  return units * fontSize / kUnitsPerEm;
}

float LineHeight(float fontSize) { return kLineHeightEm * fontSize; }

int Lines(std::string_view text, float width, float fontSize, bool bold) {
  const float scale = fontSize / kUnitsPerEm;
  int lines = 0;
  for (const std::string& paragraph : Text::Split(text, "\n")) {
    lines += ParagraphLines(Text::CodePoints(paragraph), width, scale, bold);
  }
  return lines;
}

}  // namespace Velmora::Scene::TextMetrics
