/*
 * Prepares the cached data for the report tests and turns what the screen shows into plain values.
 * SetUp starts the app with a driver and then fills the client's cache; the tests replace the
 * activities and open a list. The readers walk the active rows, so their results follow list
 * order.
 */
#include "ui/reports/ReportFixture.h"

#include "model/Site.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "scene/Button.h"
#include "scene/Label.h"

namespace Velmora::Testing {

// Vehicle 4 is the one SetUp caches, so titles can resolve it.
ActivityPtr Act(int id, Operations kind, const std::string& date, const std::string& payload) {
  auto a = std::make_shared<Models::Activity>();
  a->id = id;
  a->operation = static_cast<int>(kind);
  a->activityDate = date;
  a->vehicle = 4;
  a->payload = payload;
  return a;
}

// The app has to be started first, since the rest writes into its client.
void ReportFixture::SetUp() {
  StartWithADriver();
  auto vehicle = std::make_shared<Models::Vehicle>();
  vehicle->id = 4;
  vehicle->name = "Furgón 01";
  vehicle->siteName = "Depósito Central";
  api().Vehicles = {vehicle};
  api().currentVehicle = vehicle;
  auto site = std::make_shared<Models::Site>();
  site->id = 12;
  site->name = "Depósito Norte";
  api().Sites = {site};
  api().currentDriverState = DriverState::DAY_ACTIVE;
}

void ReportFixture::OpenDay() {
  manager().ChangeSection(ZidodAzuvuzaAppSections::Report, ZidodAzuvuzaAppSections::Report);
  Run(2.0);
}

void ReportFixture::OpenHistory() {
  manager().ChangeSection(ZidodAzuvuzaAppSections::History, ZidodAzuvuzaAppSections::History);
  Run(2.0);
}

// False means either no such button or a click that was refused.
bool ReportFixture::Tap(const std::string& path) {
  auto* button = Find<Scene::Button>(path);
  return button != nullptr && button->Click();
}

// A row without a record gives -1 and keeps its place.
std::vector<int> ReportFixture::Ids() {
  std::vector<int> ids;
  for (ActivityItemUI* row : Rows()) ids.push_back(row->currentActivity ? row->currentActivity->id : -1);
  return ids;
}

std::vector<std::string> ReportFixture::Titles() {
  std::vector<std::string> titles;
  for (ActivityItemUI* row : Rows()) titles.push_back(row->ActivityOperation->Text());
  return titles;
}

std::string ReportFixture::Modes() {
  std::string modes;
  for (ActivityItemUI* row : Rows()) modes += row->OnlyEditPhoto() ? 'P' : 'E';
  return modes;
}

std::string ReportFixture::Filter() { return FormatDate(api().DateFilter, DateFormat::IsoDate); }

// A missing label returns its path, so the comparison fails with a readable text.
std::string ReportFixture::Text(const std::string& path) {
  auto* label = Find<Scene::Label>(path);
  return label != nullptr ? label->Text() : "<no label " + path + ">";
}

}  // namespace Velmora::Testing
