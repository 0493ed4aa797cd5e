#include "ui/returns/RegisterReturnUI.h"

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "core/Decimal.h"
#include "model/Payload.h"
#include "model/Products.h"
#include "ui/forms/StockLimit.h"
#include "ui/shell/Instance.h"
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

RegisterReturnUI::RegisterReturnUI() : OperationForm(ReturnRules()) { BuildLayout(); }

Operations RegisterReturnUI::Operation() const {
  return TypeIdx == kTermination ? Operations::TERMINATION : Operations::FAULTY_DEVOLUTION;
}

bool RegisterReturnUI::CanShow(const Models::Activity& activity) const {
  return activity.product >= 1 && activity.product <= Products::kCount;
}

bool RegisterReturnUI::KnownProduct() const { return ProductIdx >= 0 && ProductIdx < Products::kCount; }

void RegisterReturnUI::FillForm() {
  ProductIdx = 0;
  int units = 1;
  std::string note;
  ProductNoteLabel->SetActive(false);
  if (const auto& entry = _currentActivity) {
    TypeIdx = entry->operation == static_cast<int>(Operations::FAULTY_DEVOLUTION) ? kFaulty : kTermination;
    SetTitle(std::string(_viewMode ? "VER " : "EDITAR ") + (TypeIdx == kFaulty ? "DEFECTUOSA" : "BAJA"));
    units = entry->units;
    note = entry->payload;
    if (_inspectOnly) {
      ProductIdx = -1;
      ProductNoteLabel->SetText("Esta entrada es de un producto que la aplicación no conoce (n.º " +
                                std::to_string(entry->product) + "). Solo se puede consultar.");
      ProductNoteLabel->SetActive(true);
    } else {
      ProductIdx = entry->product - 1;
    }
  }
  UnitsPanel->Units = units;
  UnitsPanel->SetViewMode(_viewMode);
  TypeButtons->SetInert(_viewMode);
  ProductButtons->SetInert(_viewMode);
  NoteEd->SetText(note);
  NoteEd->SetReadOnly(_viewMode);
}

std::int64_t RegisterReturnUI::FaultyLimit() const {
  // A termination's units were never taken from the stock: switching one
  // to faulty frees nothing.
  const bool faulty =
      _editMode && _currentActivity->operation == static_cast<int>(Operations::FAULTY_DEVOLUTION);
  return StockLimit(Instance::Api(*this).currentVehicle.get(), ProductIdx + 1,
                    faulty ? _currentActivity.get() : nullptr, Instance::Outbox(*this).PendingTaken(ProductIdx + 1));
}

void RegisterReturnUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  TypeButtons->Select(TypeIdx);
  ProductButtons->Select(KnownProduct() ? ProductIdx : -1);
  if (TypeIdx == kTermination) {
    UnitsPanel->ApplyMaximum(kMaxTerminationUnits);
    UnitsPanel->SetTitle(_viewMode ? "" : "RECOGIDAS");
  } else {
    UnitsPanel->ApplyAvailable(FaultyLimit());
  }
}

void RegisterReturnUI::SelectTypeBtnClick(int idx) {
  if (_viewMode || (idx != kFaulty && idx != kTermination)) return;
  TypeIdx = idx;
  UpdateInfo();
}

void RegisterReturnUI::SelectProductBtnClick(int idx) {
  if (_viewMode || idx < 0 || idx >= Products::kCount) return;
  ProductIdx = idx;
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
    // The update carries the entry as it is to become; the cached one stays
    // as the server has it until the refresh after a success, so that a
    // refused update shows nothing the server does not hold. Its payload is
    // the note itself, so that a note emptied by the driver is cleared.
    Models::Activity entry = *_currentActivity;
    entry.operation = static_cast<int>(Operation());
    entry.units = units;
    entry.product = product;
    entry.payload = note;
    Controller().UpdateOperation(entry, entry.payload, entry.product, Decimal(), entry.units, 0);
  } else {
    Controller().RegisterOperation(Operation(), note, product, Decimal(), units, 0);
  }
}

}  // namespace Velmora
