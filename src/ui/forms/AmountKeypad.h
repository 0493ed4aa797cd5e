#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Decimal.h"
#include "scene/Label.h"
#include "ui/forms/FormPart.h"
#include "ui/forms/KeypadPanel.h"

namespace Velmora {

class OperationForm;

// The amount keypad (EditPricesPanel, with EditPricePanelTitle and
// EditedPriceLabel; keys EditPricesKey0 .. 9, EditPricesKeyClear,
// EditPricesKeyAccept, EditPricesCloseBtn). The digits type an amount in
// cents from the right; the display shows it as "00,00 €". What differs
// between the forms that use it is a Member: the limit on the digits, the
// accept and its zero check. The result goes to the form's callback; the
// keypad then closes. While it shows, the form's footer is hidden; in view
// mode it does not open.
class AmountKeypad : public KeypadPanel, public FormPart {
 public:
  struct Member {
    // The panel's title when it opens (a form may set another: SetPanelTitle).
    std::string panelTitle;
    // After that many digits the next digit starts a new amount; 0: never.
    int restartAfterDigits = 0;
    // A digit that would take the amount past this many cents is ignored.
    std::int64_t maxCents = 0;
    // An amount of 0 or less is refused with this message (empty: accepted)
    // and its title (empty: the form's current title); the panel stays.
    std::string zeroMessage;
    std::string zeroTitle;

    // The four members.
    static Member Sale();      // 4 digits then restart; the price of the preset
    static Member Expense();   // up to 99 999,99 €; the expense preset
    static Member Income();    // up to 99 999,99 €; the income's amount
    static Member CloseDay();  // whole cents up to 2 147 483 647, no zero check
  };
  // The accepted amount, in euros (cents / 100: the sale, expense and income
  // take it) and in whole cents (the close day takes those).
  using Accepted = std::function<void(const Decimal& euros, std::int64_t cents)>;

  static constexpr int kClear = KeypadGrid::kClear;

  AmountKeypad(OperationForm& form, Member member);

  void SetOnAccepted(Accepted accepted) { _accepted = std::move(accepted); }
  void SetPanelTitle(const std::string& title) { EditPricePanelTitle->SetText(title); }

  // Shows the panel with the amount at 0, or hides it (discarding it).
  void EditPrices(bool show);
  // Shows the panel on an amount in cents (the close-day bank and cash).
  void Open(std::int64_t startCents);
  // A key: 0 to 9 a digit, 100 clears.
  void EditPriceBtnClick(int btn);
  // The accept key; nothing while the panel is hidden.
  void EditPricesFinished();

  bool IsOpen() const { return ActiveSelf(); }
  std::int64_t EditedCents() const { return _editedPrice; }
  int DigitsTyped() const { return _digitsTyped; }

  // Hidden at every set-up.
  void OnFormSetup() override;

  Scene::Label* EditPricePanelTitle = nullptr;
  Scene::Label* EditedPriceLabel = nullptr;

 private:
  void ShowPanel(bool show);
  void ShowAmount();

  OperationForm& _form;
  const Member _member;
  Accepted _accepted;
  std::int64_t _editedPrice = 0;
  int _digitsTyped = 0;
};

}  // namespace Velmora
