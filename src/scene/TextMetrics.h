#pragma once

#include <string_view>

// How much room a text takes in the app's one typeface, DejaVu Sans (regular
// and bold), in scene units: from the fonts' own advance widths, without
// kerning, as the front end draws it (within the rounding of the font to
// whole pixels). Layouts use it to size what must show whole, and the layout
// checks to tell a text that fits from one that is cut.
namespace Velmora::Scene::TextMetrics {

// The width of `text` on one line (a line feed counts as nothing).
float Width(std::string_view text, float fontSize, bool bold = false);

// The height of one line of text: DejaVu Sans's ascent and descent, as the
// front end rounds them at phone sizes.
float LineHeight(float fontSize);

// The lines `text` takes in a box `width` wide, wrapped as the front end
// wraps a label: at blanks, a word wider than the box broken anywhere, a
// new line at every line feed; an empty text is one line.
int Lines(std::string_view text, float width, float fontSize, bool bold = false);

}  // namespace Velmora::Scene::TextMetrics
