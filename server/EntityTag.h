#pragma once

#include <string>
#include <string_view>

namespace VelmoraDev {

// Weak entity tags of the data lists: one tag stands for the plain and the
// compressed form of a body, so it is weak (W/"...").
class EntityTag {
 public:
  // W/"<SHA-256 of the body, hex>".
  static std::string Of(std::string_view body);
  // Whether an If-None-Match value (a list of tags, or "*") holds `tag`,
  // compared weakly: W/"x" and "x" are the same tag. A malformed list
  // matches nothing from where it stops making sense.
  static bool Matches(std::string_view ifNoneMatch, std::string_view tag);
};

}  // namespace VelmoraDev
