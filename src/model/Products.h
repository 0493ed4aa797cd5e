#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/Vehicle.h"

namespace Velmora::Products {

// Products are numbered 1 to 7: Butano, P-11, P-35, GLP, 901, 907, 904.
// Number 6 is the 907 cylinder and 7 the 904; 0 means no product.
inline constexpr int kCount = 7;

// One of the seven numbers: a product the app knows.
constexpr bool IsProduct(int product) { return product >= 1 && product <= kCount; }

// Name of a product number; empty for 0 and every number outside 1 to 7.
std::string_view Name(int product);

// The product number of each quantity field of a day payload. The payload
// runs 901, 904, 907 while the numbering runs 901, 907, 904.
inline constexpr std::array<int, kCount> kPayloadOrder = {1, 2, 3, 4, 5, 7, 6};

// ---- The vehicle's counters of each product -------------------------------
//
// The one table that ties a product number to the vehicle counters that
// count it: the stock counter ("buta") and the ones named after it with
// "Empty", "Paid", "Unpaid" and "Damaged".

// "buta", "pr11", "pr35", "glp", "c901", "c907", "c904" for the numbers 1 to
// 7; empty for any other number.
std::string_view CounterStem(int product);

// The counter of a product number in a group; 0 for other numbers.
std::int32_t Counter(const Models::Vehicle& vehicle, Models::StockGroup group, int product);

// Cylinders of a product still available on the vehicle: on board - Paid -
// Unpaid - Damaged, in 64 bits so that no counters the server sends can
// overflow it; 0 for other numbers.
std::int64_t Available(const Models::Vehicle& vehicle, int product);

}  // namespace Velmora::Products
