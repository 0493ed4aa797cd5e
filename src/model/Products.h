#pragma once

#include <array>
#include <string_view>

namespace Velmora::Products {

// Products are numbered 1 to 7: Butano, P-11, P-35, GLP, 901, 907, 904.
// Number 6 is the 907 cylinder and 7 the 904; 0 means no product.
inline constexpr int kCount = 7;

// Name of a product number; empty for 0 and every number outside 1 to 7.
std::string_view Name(int product);

// The product number of each quantity field of a day payload. The payload
// runs 901, 904, 907 while the numbering runs 901, 907, 904.
inline constexpr std::array<int, kCount> kPayloadOrder = {1, 2, 3, 4, 5, 7, 6};

}  // namespace Velmora::Products
