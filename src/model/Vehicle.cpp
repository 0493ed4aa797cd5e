/*
 * Resets, copies and prints a vehicle, and passes stock questions to Products, which works on the
 * record itself.
 */
#include "model/Vehicle.h"

#include "model/Json.h"
#include "model/Products.h"
#include "model/RecordOps.h"

namespace Velmora::Models {

void Vehicle::Clear(const Clock& clock) {
  *this = Vehicle{};
  id = -1;
  site = -1;
  driver = -1;
  // The clock is read once, so both date-times are equal after a Clear.
  driverUpdated = clock.Now();
  stockUpdated = driverUpdated;
}

void Vehicle::Copy(const Vehicle* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string Vehicle::ToString() const { return ToJsonText(*this, 2); }

std::int32_t Vehicle::Counter(StockGroup group, int product) const { return Products::Counter(*this, group, product); }

std::int64_t Vehicle::Available(int product) const { return Products::Available(*this, product); }

}  // namespace Velmora::Models
