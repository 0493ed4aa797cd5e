/*
 * Answers requests about users, vehicles and sites by wrapping store records as JSON rows in a
 * Reply. Only Assign changes data, and it checks the vehicle first.
 */
#include "VehicleService.h"

namespace VelmoraDev {

Reply VehicleService::User(std::int64_t user) {
  Json rows = Json::array();
  // An unknown id gives an empty list, not an error.
  if (const auto found = _users.Find(user)) rows.push_back(found->ToJson());
  return Reply::Rows("users", std::move(rows));
}

Reply VehicleService::Vehicles() {
  Json rows = Json::array();
  for (const auto& v : _vehicles.List()) rows.push_back(v.ToJson());
  return Reply::Rows("vehicles", std::move(rows));
}

Reply VehicleService::Sites() {
  Json rows = Json::array();
  for (const auto& s : _sites.List()) rows.push_back(s.ToJson());
  return Reply::Rows("sites", std::move(rows));
}

Reply VehicleService::Assign(std::int64_t driver, std::int64_t vehicle) {
  const auto found = _vehicles.Find(vehicle);
  if (!found) return Reply::Error(404, "Vehículo no encontrado");
  // Driver 0 means free, and a repeat by the same driver passes.
  if (found->driver > 0 && found->driver != driver) {
    return Reply::Error(409, "El vehículo está asignado a otro conductor");
  }
  _vehicles.Assign(vehicle, driver);
  // Read again, since found still holds the old driver and driverName.
  Reply reply = Reply::Rows("vehicles", Json::array({_vehicles.Find(vehicle)->ToJson()}));
  reply.messages = {"Vehículo asignado"};
  return reply;
}

}  // namespace VelmoraDev
