#pragma once

#include <string_view>

namespace VelmoraDev {

// What a request's Accept-Encoding says of gzip.
class AcceptEncoding {
 public:
  // True when the list names gzip (or x-gzip), or "*" without naming gzip,
  // with a weight above 0; gzip with weight 0 anywhere in the list refuses
  // it. Names are case-insensitive; an element with a malformed weight
  // counts as not said.
  static bool AllowsGzip(std::string_view header);
};

}  // namespace VelmoraDev
