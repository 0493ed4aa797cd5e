#pragma once

#include <cstdint>

#include "model/Activity.h"
#include "model/Vehicle.h"

namespace Velmora {

// The units of `product` (1 to 7) a form may take from the current vehicle:
// those available on it, less what the operations waiting on the phone take
// (`pendingTaken`, Outbox::PendingTaken; they are as good as done), plus the
// opened activity's own units when they came from that same product's stock
// (they are counted as gone already). Without a vehicle nothing is
// available; `openedWithoutVehicle` still counts the opened activity's units
// then. `opened` is null for a new record, or when the opened activity took
// nothing from this stock.
std::int64_t StockLimit(const Models::Vehicle* vehicle, int product, const Models::Activity* opened,
                        std::int64_t pendingTaken, bool openedWithoutVehicle = false);

}  // namespace Velmora
