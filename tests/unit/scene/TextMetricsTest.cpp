/*
 * Checks the width of a string at a font size, the number of lines it takes in a given width, and
 * the height of a line. Expected widths are sums of advances in 2048ths of an em, scaled by the
 * size, while the wrapping cases take their widths from Width itself.
 */
#include <gtest/gtest.h>

#include "scene/TextMetrics.h"

namespace Velmora::Scene {
namespace {

TEST(TextMetrics, WidthsComeFromEachWeightsAdvances) {
  struct Case {
    // UTF-8: "ñ€…" is eight bytes but counts three advances, and a line break adds no width.
    const char* text;
    bool bold;
    float emWidth;  // the advances' sum, in em
  } cases[] = {
      {"", false, 0},
      {"0", false, 1303 / 2048.0f},
      {"0", true, 1425 / 2048.0f},
      {"ñ€…", false, (1298 + 1303 + 2048) / 2048.0f},
      {"iiii", false, 4 * 569 / 2048.0f},
      {"WWWW", false, 4 * 2025 / 2048.0f},
      {"a\nb", false, (1255 + 1300) / 2048.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TextMetrics::Width(c.text, 44, c.bold), c.emWidth * 44, 1e-3) << c.text;
  }
  EXPECT_GT(TextMetrics::Width("\xE4\xB8\x80", 44), TextMetrics::Width("a", 44)) << "an unknown character counts wide";
}

TEST(TextMetrics, LinesWrapAtBlanksAndBreakWordsTooWideAlone) {
  // At 2 * word + space two words fit exactly; one unit less sends the second to the next line.
  const float word = TextMetrics::Width("abcd", 40);  // each word below is that wide
  const float space = TextMetrics::Width(" ", 40);
  struct Case {
    const char* text;
    float width;
    int lines;
  } cases[] = {
      {"", word, 1},
      {"abcd", word, 1},
      {"abcd abcd", 2 * word + space, 1},
      {"abcd abcd", 2 * word + space - 1, 2},
      {"abcd abcd abcd", 2 * word + space, 2},
      {"abcd\nabcd", 10 * word, 2},
      {"abcd\n\nabcd", 10 * word, 3},
      {"abcdabcdabcd", word, 3},  // broken anywhere
      {"ab abcdabcd", word, 3},   // the long word starts a line, then breaks
  };
  for (const Case& c : cases) EXPECT_EQ(TextMetrics::Lines(c.text, c.width, 40), c.lines) << c.text;
  EXPECT_FLOAT_EQ(TextMetrics::LineHeight(50), 60);
}

}  // namespace
}  // namespace Velmora::Scene
