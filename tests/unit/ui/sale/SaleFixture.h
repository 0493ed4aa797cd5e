#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "RecordBodies.h"
#include "ui/forms/KitFixture.h"
#include "ui/sale/RegisterDeliveryUI.h"
#include "ui/sale/RegisterSaleUI.h"

namespace Velmora::Testing {

// The app on fakes past start-up, with a driver, a vehicle holding stock of
// every product, and the sale and delivery forms opened as the controller
// opens them.
class SaleFixture : public KitFixture {
 protected:
  using Json = nlohmann::json;
  using S = ZidodAzuvuzaAppSections;

  void SetUp() override;

  RegisterSaleUI& Sale() { return *manager().RegisterSaleForm; }
  RegisterDeliveryUI& Delivery() { return *manager().RegisterDeliveryForm; }
  Models::Vehicle& Vehicle() { return *api().currentVehicle; }

  // A new record from the dashboard, or a cached activity from the day's
  // report; lets the form settle.
  void OpenNew(S section);
  void OpenFromReport(const Models::Activity& activity);

  // Taps a node by path (e.g. "RegisterSaleForm/ButtonPlus"); false when it
  // is not there, not shown or not interactable.
  bool TapAt(const std::string& path);
  // The text of a label or an input.
  std::string TextAt(const std::string& path);
  // The text of a button's label.
  std::string ButtonText(const std::string& path);
  // The footer of `form` as "C S CE SE D", "-" for a hidden button.
  std::string Footer(const std::string& form);
  // Types the keys ("C" clears) on the keypad `keypad` of the form `form`
  // ("RegisterSaleForm", "EditPrices") through its keys on screen.
  void Keys(const std::string& form, const std::string& keypad, const std::string& keys);

  // Answers a registration or update with the new activity's id, and every
  // refresh with empty lists.
  void AcceptActivities(int id);

  // The camera hands a picture to the form `form`; the file name it is kept
  // under in private storage.
  std::string TakePicture(const std::string& form);

  static std::string Accepted(int id);
};

}  // namespace Velmora::Testing
