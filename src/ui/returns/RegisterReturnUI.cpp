#include "ui/returns/RegisterReturnUI.h"

#include "api/VelmoraApi.h"
#include "core/Decimal.h"
#include "model/Payload.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

FormRules ReturnRules() {
  FormRules rules;
  rules.sectionTitle = "BAJA / DEFECTUOSA";
  // The titles of an opened entry name its kind: set when it is filled in.
  rules.saveEdit = FooterButton::InEdit;
  rules.deleteButton = FooterButton::InEdit;
  rules.back = BackRule::ByMode;
  rules.deleteQuestion = "¿Desea eliminar esta BAJA / DEVOLUCIÓN?.\n\n";
  return rules;
}

}  // namespace

RegisterReturnUI::RegisterReturnUI() : ProductForm(ReturnRules(), "Esta entrada") { BuildLayout(); }

Operations RegisterReturnUI::Operation() const {
  return TypeIdx == kTermination ? Operations::TERMINATION : Operations::FAULTY_DEVOLUTION;
}

void RegisterReturnUI::FillForm() {
  FillProduct();
  const auto& entry = _currentActivity;
  if (entry) {
    TypeIdx = entry->operation == static_cast<int>(Operations::FAULTY_DEVOLUTION) ? kFaulty : kTermination;
    SetTitle(std::string(_viewMode ? "VER " : "EDITAR ") + (TypeIdx == kFaulty ? "DEFECTUOSA" : "BAJA"));
  }
  TypeButtons->SetInert(_viewMode);
  NoteEd->SetText(entry ? entry->payload : std::string());
  NoteEd->SetReadOnly(_viewMode);
}

void RegisterReturnUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  TypeButtons->Select(TypeIdx);
  ProductButtons->Select(KnownProduct() ? ProductIdx : -1);
  if (TypeIdx == kTermination) {
    UnitsPanel->ApplyMaximum(kMaxTerminationUnits);
    UnitsPanel->SetTitle(_viewMode ? "" : "RECOGIDAS");
    return;
  }
  // What a faulty entry may take: the opened entry's own units count when
  // it is a faulty one (counted as damaged already); a termination's were
  // never taken from the stock, and switching one to faulty frees nothing.
  const bool faulty =
      _editMode && _currentActivity->operation == static_cast<int>(Operations::FAULTY_DEVOLUTION);
  ApplyStock(faulty ? _currentActivity.get() : nullptr);
}

void RegisterReturnUI::SelectTypeBtnClick(int idx) {
  if (_viewMode || (idx != kFaulty && idx != kTermination)) return;
  TypeIdx = idx;
  UpdateInfo();
}

void RegisterReturnUI::SaveBtnClick() {
  if (_viewMode || _alreadyOnOperation) return;
  const int units = Units();
  if (units < 1) {
    ShowMessage("Revisa el número de unidades", _sectionTitle);
    return;
  }
  _alreadyOnOperation = true;
  const std::string note = Payload::NoteText(NoteEd->Text());
  const int product = ProductIdx + 1;
  if (_editMode) {
    // Its payload is the note itself, so that a note emptied by the driver
    // is cleared; a return picks up no empties.
    Models::Activity entry = *_currentActivity;
    entry.operation = static_cast<int>(Operation());
    entry.units = units;
    entry.product = product;
    entry.payload = note;
    entry.saleWOPickup = 0;
    SendUpdate(entry, entry.payload, Decimal());
  } else {
    Controller().RegisterOperation(Operation(), note, product, Decimal(), units, 0);
  }
}

}  // namespace Velmora
