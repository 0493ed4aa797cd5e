#include "model/Vehicle.h"

#include <array>

#include "model/Json.h"
#include "model/RecordOps.h"

namespace Velmora::Models {
namespace {

using Field = std::int32_t Vehicle::*;

// Rows by group, columns by product number 1 to 7.
constexpr std::array<std::array<Field, 7>, 5> kCounters = {{
      {&Vehicle::buta, &Vehicle::pr11, &Vehicle::pr35, &Vehicle::glp, &Vehicle::c901, &Vehicle::c907, &Vehicle::c904},  // OnBoard
      {&Vehicle::butaEmpty, &Vehicle::pr11Empty, &Vehicle::pr35Empty, &Vehicle::glpEmpty, &Vehicle::c901Empty, &Vehicle::c907Empty, &Vehicle::c904Empty},  // Empty
      {&Vehicle::butaPaid, &Vehicle::pr11Paid, &Vehicle::pr35Paid, &Vehicle::glpPaid, &Vehicle::c901Paid, &Vehicle::c907Paid, &Vehicle::c904Paid},  // Paid
      {&Vehicle::butaUnpaid, &Vehicle::pr11Unpaid, &Vehicle::pr35Unpaid, &Vehicle::glpUnpaid, &Vehicle::c901Unpaid, &Vehicle::c907Unpaid, &Vehicle::c904Unpaid},  // Unpaid
      {&Vehicle::butaDamaged, &Vehicle::pr11Damaged, &Vehicle::pr35Damaged, &Vehicle::glpDamaged, &Vehicle::c901Damaged, &Vehicle::c907Damaged, &Vehicle::c904Damaged},  // Damaged
}};

}  // namespace

void Vehicle::Clear(const Clock& clock) {
  *this = Vehicle{};
  id = -1;
  site = -1;
  driver = -1;
  driverUpdated = clock.Now();
  stockUpdated = driverUpdated;
}

void Vehicle::Copy(const Vehicle* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string Vehicle::ToString() const { return ToJsonText(*this, 2); }

std::int32_t Vehicle::Counter(StockGroup group, int product) const {
  if (product < 1 || product > 7) return 0;
  return this->*kCounters[static_cast<std::size_t>(group)][static_cast<std::size_t>(product - 1)];
}

std::int32_t Vehicle::Available(int product) const {
  return Counter(StockGroup::OnBoard, product) - Counter(StockGroup::Paid, product) -
         Counter(StockGroup::Unpaid, product) - Counter(StockGroup::Damaged, product);
}

}  // namespace Velmora::Models
