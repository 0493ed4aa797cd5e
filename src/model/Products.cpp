/*
 * Answers questions about a product number from one constant table that links it to its name, its
 * counter stem and its five vehicle counters. Each lookup goes through RowOf, which gives null
 * outside 1 to 7, and the callers turn that into an empty text or 0. Available builds on Counter,
 * so it inherits the same handling of unknown numbers.
 */
#include "model/Products.h"

namespace Velmora::Products {
namespace {

using Models::StockGroup;
using Models::Vehicle;
using Field = std::int32_t Vehicle::*;

// One product's row. The counters are member pointers, so the constant table needs no vehicle;
// Counter applies the chosen one to the vehicle it is given.
struct ProductRow {
  std::string_view name;
  std::string_view stem;
  // By StockGroup: on board, Empty, Paid, Unpaid, Damaged.
  std::array<Field, 5> counters;
};

// By product number 1 to 7.
constexpr std::array<ProductRow, kCount> kProducts = {{
    {"Butano", "buta", {&Vehicle::buta, &Vehicle::butaEmpty, &Vehicle::butaPaid, &Vehicle::butaUnpaid, &Vehicle::butaDamaged}},
    {"P-11", "pr11", {&Vehicle::pr11, &Vehicle::pr11Empty, &Vehicle::pr11Paid, &Vehicle::pr11Unpaid, &Vehicle::pr11Damaged}},
    {"P-35", "pr35", {&Vehicle::pr35, &Vehicle::pr35Empty, &Vehicle::pr35Paid, &Vehicle::pr35Unpaid, &Vehicle::pr35Damaged}},
    {"GLP", "glp", {&Vehicle::glp, &Vehicle::glpEmpty, &Vehicle::glpPaid, &Vehicle::glpUnpaid, &Vehicle::glpDamaged}},
    {"901", "c901", {&Vehicle::c901, &Vehicle::c901Empty, &Vehicle::c901Paid, &Vehicle::c901Unpaid, &Vehicle::c901Damaged}},
    {"907", "c907", {&Vehicle::c907, &Vehicle::c907Empty, &Vehicle::c907Paid, &Vehicle::c907Unpaid, &Vehicle::c907Damaged}},
    {"904", "c904", {&Vehicle::c904, &Vehicle::c904Empty, &Vehicle::c904Paid, &Vehicle::c904Unpaid, &Vehicle::c904Damaged}},
}};

const ProductRow* RowOf(int product) {
  if (product < 1 || product > kCount) return nullptr;
  // Rows start at 0 and products at 1: product 6 is row 5, the 907, so the table must stay in
  // numbering order, not payload order.
  return &kProducts[static_cast<std::size_t>(product - 1)];
}

}  // namespace

std::string_view Name(int product) {
  const ProductRow* row = RowOf(product);
  return row != nullptr ? row->name : std::string_view();
}

std::string_view CounterStem(int product) {
  const ProductRow* row = RowOf(product);
  return row != nullptr ? row->stem : std::string_view();
}

std::int32_t Counter(const Vehicle& vehicle, StockGroup group, int product) {
  const ProductRow* row = RowOf(product);
  if (row == nullptr) return 0;
  // The group's value is the index, so the order of `counters` must match the order of StockGroup.
  return vehicle.*row->counters[static_cast<std::size_t>(group)];
}

std::int64_t Available(const Vehicle& vehicle, int product) {
  // Widened before subtracting. With 20 on board, 3 paid, 2 unpaid and 1 damaged, 14 are
  // available; empty ones are not subtracted.
  const auto count = [&](StockGroup group) { return static_cast<std::int64_t>(Counter(vehicle, group, product)); };
  return count(StockGroup::OnBoard) - count(StockGroup::Paid) - count(StockGroup::Unpaid) - count(StockGroup::Damaged);
}

}  // namespace Velmora::Products
