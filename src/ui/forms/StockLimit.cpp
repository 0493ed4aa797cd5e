/*
 * Works out the unit limit from stock, pending operations and the opened activity; the result is
 * not held at 0, so more pending than available gives a negative limit.
 */
#include "ui/forms/StockLimit.h"

#include "model/Products.h"

namespace Velmora {

std::int64_t StockLimit(const Models::Vehicle* vehicle, int product, const Models::Activity* opened,
                        std::int64_t pendingTaken, bool openedWithoutVehicle) {
  if (!Products::IsProduct(product)) return 0;
  std::int64_t limit = vehicle != nullptr ? Products::Available(*vehicle, product) - pendingTaken : 0;
  if (opened != nullptr && opened->product == product && (vehicle != nullptr || openedWithoutVehicle)) {
    // With 10 available, 3 pending and 5 opened, the limit is 12.
    limit += opened->units;
  }
  return limit;
}

}  // namespace Velmora
