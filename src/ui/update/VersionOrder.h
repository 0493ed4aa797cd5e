#pragma once

#include <string_view>

namespace Velmora {

// The order of two version texts: negative when `a` comes before `b`, 0 when
// they are the same version, positive after. Dotted numbers compare part by
// part as numbers ("1.9.0" before "1.10.0"), a missing part counting as 0
// ("1.9" is "1.9.0"). When either text holds a part that is not a number
// ("1.9-beta", ""), the two compare as texts.
int CompareVersionNames(std::string_view a, std::string_view b);

}  // namespace Velmora
