#include "model/Products.h"

namespace Velmora::Products {

std::string_view Name(int product) {
  static constexpr std::array<std::string_view, kCount> names = {"Butano", "P-11", "P-35", "GLP",
                                                                 "901",    "907",  "904"};
  if (product < 1 || product > kCount) return {};
  return names[static_cast<std::size_t>(product - 1)];
}

}  // namespace Velmora::Products
