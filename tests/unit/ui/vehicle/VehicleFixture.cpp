/*
 * Supplies the vehicle tests with data and actions: it builds vehicles and server replies, fills
 * the cache and operates controls by path. The actions return false when a control is not found or
 * does not respond, so callers can assert on them.
 */
#include "ui/vehicle/VehicleFixture.h"

#include <nlohmann/json.hpp>

#include "model/Json.h"
#include "scene/Toggle.h"

namespace Velmora::Testing {

std::shared_ptr<Models::Vehicle> VehicleFixture::MakeVehicle(int id, const std::string& plate, int driver,
                                                            const std::string& description) {
  auto vehicle = std::make_shared<Models::Vehicle>();
  vehicle->id = id;
  vehicle->plate = plate;
  vehicle->driver = driver;
  vehicle->description = description;
  return vehicle;
}

std::string VehicleFixture::VehiclesReply(const std::vector<std::shared_ptr<Models::Vehicle>>& vehicles) {
  nlohmann::json list = nlohmann::json::array();
  // Goes through the model's own serializer, so that the reply carries the field names the app
  // uses.
  for (const auto& vehicle : vehicles) list.push_back(nlohmann::json::parse(Models::ToJsonText(*vehicle)));
  nlohmann::json reply = {{"statusCode", 200}, {"success", true}, {"messages", nlohmann::json::array()}};
  reply["data"] = {{"rows_returned", vehicles.size()}, {"vehicles", list}};
  return reply.dump();
}

bool VehicleFixture::Press(const std::string& path) {
  auto* button = Find<Scene::Button>(path);
  return button != nullptr && button->Click();
}

bool VehicleFixture::SwitchOn(const std::string& path) {
  auto* toggle = Find<Scene::Toggle>(path);
  return toggle != nullptr && toggle->Switch(true);
}

void VehicleFixture::Go(ZidodAzuvuzaAppSections section, ZidodAzuvuzaAppSections returnSection) {
  manager().ChangeSection(section, returnSection);
  // Gives the section change time to finish, so that callers find the new screen shown.
  Run(1.0);
}

void VehicleFixture::CacheVehicles(const std::vector<std::shared_ptr<Models::Vehicle>>& free) {
  // Needs a current vehicle to be set already. The list shares that same object, so the change of
  // driver shows in both places.
  api().currentVehicle->driver = 7;
  auto& vehicles = api().Vehicles;
  vehicles = {api().currentVehicle, MakeVehicle(5, "5555-OTR", 3, "Furgón de Rafael")};
  vehicles.insert(vehicles.end(), free.begin(), free.end());
}

}  // namespace Velmora::Testing
