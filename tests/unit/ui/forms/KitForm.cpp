#include "ui/forms/KitForm.h"

#include "model/Payload.h"
#include "ui/shell/Manager.h"
#include "ui/shell/Widgets.h"

namespace Velmora::Testing {

KitForm::KitForm(Options options) : OperationForm(options.rules), _kind(options.kind) {
  NoteEd = Widgets::AddInput(Body(), "NoteEd", "Nota");
  NoteEd->StretchTop(0, 130, 48, 48);
  photo = AddPart<PhotoAttachment>(Overlays(), "Photo", options.photo);
  auto* row = Body()->AddChild<Scene::Node>("PhotoButtons");
  row->StretchTop(200, 160, 48, 48);
  photo->BuildButtons(row);
}

void KitForm::FillForm() {
  ++fills;
  NoteEd->SetText(_currentActivity ? _currentActivity->payload : "");
  NoteEd->SetReadOnly(_viewMode);
}

void KitForm::SaveBtnClick() {
  if (_alreadyOnOperation) return;
  if (Payload::NoteText(NoteEd->Text()).empty()) {
    ShowMessage("Revisa el concepto, no puede estar vacío");
    return;
  }
  if (!photo->CheckRequired(CurrentTitle())) return;
  _alreadyOnOperation = true;
  const std::string payload = photo->FormPayload(Payload::NoteText(NoteEd->Text()));
  if (_editMode) {
    Controller().UpdateOperation(*_currentActivity, payload, 0, Decimal::FromInteger(40), 1, 0);
  } else {
    Controller().RegisterOperation(_kind, payload, 0, Decimal::FromInteger(40), 1, 0);
  }
}

KitForm::Options RequiredPhotoForm() {
  KitForm::Options options;
  options.rules.sectionTitle = "VENTA SIN COBRO";
  options.rules.editTitle = "ED. VENTA SIN COBRO";
  options.rules.viewTitle = "VER VENTA SIN COBRO";
  options.rules.saveEdit = FooterButton::InEditAndView;
  options.rules.deleteButton = FooterButton::InEdit;
  options.rules.deleteQuestion = "¿Desea eliminar esta VENTA SIN COBRO?.\n\n";
  options.photo = {"VENTA SIN COBRO", true, "Debe añadir la foto del recibo"};
  options.kind = Operations::SALE_NO_PAYMENT;
  return options;
}

KitForm::Options OptionalPhotoForm() {
  KitForm::Options options;
  options.rules.sectionTitle = "CERRAR DIA";
  options.rules.editTitle = "ED. CERRAR DIA";
  options.rules.hasViewMode = false;
  options.rules.saveEdit = FooterButton::InEdit;
  options.rules.deleteButton = FooterButton::Never;
  options.rules.back = BackRule::Dashboard;
  options.photo = {"CERRAR DIA", false, ""};
  options.kind = Operations::END_DAY;
  return options;
}

}  // namespace Velmora::Testing
