#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/expenses/ConceptAmountForm.h"
#include "ui/forms/KitFixture.h"

namespace Velmora::Testing {

// The whole app on fakes with its expense and income forms, past start-up,
// a driver and a vehicle (4) in the client's cache.
class ConceptAmountFixture : public KitFixture {
 protected:
  ConceptAmountForm& Expense();
  ConceptAmountForm& Income();

  // Shows the form for a new record (-1) or a cached activity, and lets it
  // settle.
  void Open(ConceptAmountForm& form, int activityId = -1);
  // A cached expense or income (newest), with its amount.
  std::shared_ptr<Models::Activity> CacheMoney(int id, Operations kind, float price, const std::string& payload,
                                               const std::string& attachments = "31;photo_20240301_101500.jpg",
                                               bool viewOnly = false);

  // Taps a node of the form by name; false when it is not there, not shown
  // or not interactable.
  bool Press(ConceptAmountForm& form, const std::string& name);
  bool Shows(ConceptAmountForm& form, const std::string& name);
  // Opens the keypad, types the digits and, unless told not to, accepts.
  void TypeAmount(ConceptAmountForm& form, const std::string& digits, bool accept = true);
  // The camera takes a picture for the form; the chosen photo's file name.
  std::string TakePhoto(ConceptAmountForm& form);
  // The footer as "C S CE SE D", "-" for a hidden button.
  std::string Footer(ConceptAmountForm& form);
  // Which preset shows as chosen, -1 for none.
  int PresetShownChosen(ConceptAmountForm& form);

  // The JSON body of the last request.
  nlohmann::json LastBody() const;
  // Answers the registration or update with `id`, the upload and the
  // synchronisation, and lets the app route on.
  void AcceptOnServer(int id);
};

}  // namespace Velmora::Testing
