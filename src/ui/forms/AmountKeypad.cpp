#include "ui/forms/AmountKeypad.h"

#include "core/Money.h"
#include "ui/forms/OperationForm.h"

namespace Velmora {

// Keys 1, 2, 3, 4 give 12,34 €; a following 5 starts again at 0,05 €. Leading zeros count among
// the four digits.
AmountKeypad::Member AmountKeypad::Member::Sale() {
  Member member;
  member.panelTitle = "Precio de venta";
  member.restartAfterDigits = 4;
  member.maxCents = 9999;
  member.zeroMessage = "El importe de venta no puede ser 0 €";
  member.zeroTitle = "Indicar importe de venta";
  return member;
}

AmountKeypad::Member AmountKeypad::Member::Expense() {
  Member member;
  member.panelTitle = "Importe del gasto";
  member.maxCents = 9999999;
  member.zeroMessage = "El importe del gasto no puede ser 0 €";
  return member;
}

AmountKeypad::Member AmountKeypad::Member::Income() {
  Member member;
  member.panelTitle = "Importe del cobro";
  member.maxCents = 9999999;
  member.zeroMessage = "El importe del ingreso no puede ser 0 €";
  return member;
}

AmountKeypad::Member AmountKeypad::Member::CloseDay() {
  Member member;
  member.panelTitle = "Ingreso en efectivo";
  member.maxCents = 2147483647;
  return member;
}

AmountKeypad::AmountKeypad(OperationForm& form, Member member)
    : KeypadPanel({"EditPrices", "EditPricePanelTitle", "EditedPriceLabel"}, 0), _form(form), _member(std::move(member)) {
  EditPricePanelTitle = PanelTitle;
  EditedPriceLabel = Display;
  EditPricePanelTitle->SetText(_member.panelTitle);
  Keys->onKey = [this](int key) { EditPriceBtnClick(key); };
  Keys->onAccept = [this] { EditPricesFinished(); };
  CloseBtn->onClick.AddListener([this] { EditPrices(false); });
  ShowAmount();
}

void AmountKeypad::OnFormSetup() { ShowPanel(false); }

void AmountKeypad::ShowPanel(bool show) {
  SetActive(show);
  _form.FooterPanel->SetActive(!show);
}

void AmountKeypad::EditPrices(bool show) {
  if (show && _form.ViewMode()) return;
  if (show) {
    _editedPrice = 0;
    _digitsTyped = 0;
    ShowAmount();
  }
  ShowPanel(show);
}

void AmountKeypad::Open(std::int64_t startCents) {
  if (_form.ViewMode()) return;
  _editedPrice = startCents < 0 ? 0 : startCents;
  _digitsTyped = 0;
  ShowAmount();
  ShowPanel(true);
}

void AmountKeypad::EditPriceBtnClick(int btn) {
  if (btn == kClear || (_member.restartAfterDigits > 0 && _digitsTyped >= _member.restartAfterDigits)) {
    _editedPrice = 0;
    _digitsTyped = 0;
  }
  if (btn >= 0 && btn <= 9) {
    // Checked before it is typed: one more digit can never overflow.
    if (_editedPrice <= (_member.maxCents - btn) / 10) {
      _editedPrice = _editedPrice * 10 + btn;
      ++_digitsTyped;
    }
  }
  ShowAmount();
}

void AmountKeypad::EditPricesFinished() {
  if (!IsOpen()) return;
  if (!_member.zeroMessage.empty() && _editedPrice <= 0) {
    _form.ShowMessage(_member.zeroMessage, _member.zeroTitle.empty() ? _form.CurrentTitle() : _member.zeroTitle);
    return;
  }
  const Decimal euros = Decimal::FromInteger(_editedPrice) / Decimal::FromInteger(100);
  // The callback runs while the panel is still open; closing follows it.
  if (_accepted) _accepted(euros, _editedPrice);
  EditPrices(false);
}

void AmountKeypad::ShowAmount() {
  EditedPriceLabel->SetText(FormatCents(_editedPrice));
}

}  // namespace Velmora
