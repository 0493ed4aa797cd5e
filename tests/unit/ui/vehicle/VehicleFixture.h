#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Vehicle.h"
#include "ui/forms/KitFixture.h"

namespace Velmora::Testing {

// The whole app on fakes past start-up, with the kit fixture's driver (7) on
// vehicle 4 "1234-BCD", for the screens that are not the kit's test form:
// taps by full path, and the server's vehicle replies.
class VehicleFixture : public KitFixture {
 protected:
  static std::shared_ptr<Models::Vehicle> MakeVehicle(int id, const std::string& plate, int driver,
                                                      const std::string& description = "");
  // GET vehicles (and the assignment) as the server answers them.
  static std::string VehiclesReply(const std::vector<std::shared_ptr<Models::Vehicle>>& vehicles);

  // Clicks the button at `path`; false when it is not there, not shown or
  // not interactable.
  bool Press(const std::string& path);
  // Switches the toggle at `path` on as a driver would.
  bool SwitchOn(const std::string& path);
  // Opens a section through the controller and lets it settle.
  void Go(ZidodAzuvuzaAppSections section, ZidodAzuvuzaAppSections returnSection);
  // The cached vehicles: the driver's, one of another driver, and free ones.
  void CacheVehicles(const std::vector<std::shared_ptr<Models::Vehicle>>& free);
};

}  // namespace Velmora::Testing
