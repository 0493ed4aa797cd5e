#pragma once

#include <cstdint>

#include "Reply.h"
#include "SiteStore.h"
#include "UserStore.h"
#include "VehicleStore.h"

namespace VelmoraDev {

// The company's vehicles and depots, and the moves of a driver to a free vehicle.
class VehicleService {
 public:
  VehicleService(VehicleStore& vehicles, SiteStore& sites, UserStore& users)
      : _vehicles(vehicles), _sites(sites), _users(users) {}

  Reply User(std::int64_t user);
  Reply Vehicles();
  Reply Sites();
  // Moves the driver to the vehicle when it is free (or already theirs) and
  // frees the one they were on.
  Reply Assign(std::int64_t driver, std::int64_t vehicle);

 private:
  VehicleStore& _vehicles;
  SiteStore& _sites;
  UserStore& _users;
};

}  // namespace VelmoraDev
