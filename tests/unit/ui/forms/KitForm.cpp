/*
 * Assembles an operation form from the kit's pieces and wires them together. The constructor
 * builds the pieces and their callbacks; FillForm then loads them from _currentActivity, or with
 * defaults when it is null. Changes of product, units, empties or price come back through
 * callbacks that end in UpdateInfo, which applies the stock limit again. SaveBtnClick checks the
 * note and photo, sets _alreadyOnOperation and hands the record to the controller.
 */
#include "ui/forms/KitForm.h"

#include "api/VelmoraApi.h"
#include "model/Payload.h"
#include "model/Products.h"
#include "api/Outbox.h"
#include "ui/forms/DeliverySiteItemUI.h"
#include "ui/forms/StockLimit.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"
#include "ui/shell/Widgets.h"

namespace Velmora::Testing {

KitForm::KitForm(Options options) : OperationForm(options.rules), _kind(options.kind) {
  // The body, top to bottom: note, photo buttons, products, units with the
  // empties, the load, and the remembered places.
  NoteEd = Widgets::AddInput(Body(), "NoteEd", "Nota");
  NoteEd->StretchTop(0, 130, 48, 48);
  auto* photoRow = Body()->AddChild<Scene::Node>("PhotoButtons");
  photoRow->StretchTop(150, 130, 48, 48);
  products = Body()->AddChild<ProductPicker>("Products");
  products->StretchTop(300, 260, 48, 48);
  products->SetOnChoose([this](int idx) { SelectProductBtnClick(idx); });
  units = Body()->AddChild<UnitStepper>("Units");
  units->StretchTop(580, 200, 48, 300);
  units->SetOnChanged([this](int delta) { UnitChangeBtnClick(delta); });
  auto* pickedUpSlot = Body()->AddChild<Scene::Node>("PickedUpSlot");
  pickedUpSlot->StretchTop(650, 130, 800, 48);
  quantities = Body()->AddChild<LoadQuantities>("Quantities");
  quantities->StretchTop(800, 400, 48, 48);
  PlacesRT = Body()->AddChild<Scene::Node>("PlacesRT");
  PlacesRT->Stretch({48, 850, 48, 0});
  places = AddPart<RememberedTexts>(PlacesRT, "SiteNamesSR", options.places);
  places->Stretch();
  places->UseRows<DeliverySiteItemUI>("DeliverySiteItem");
  // The remembered texts work on the note field, which therefore has to exist by now.
  places->SetTarget(NoteEd);
  AddChild<KeyboardAdjust>("KeyboardAdjust", TitleLabel, PlacesRT);

  // Over the form.
  prices = AddPart<AmountKeypad>(Overlays(), "EditPricesPanel", options.prices);
  // The accepted amount is only kept for tests to read; acceptedCents stays at -1 until then, and
  // saving sends a fixed amount.
  prices->SetOnAccepted([this](const Decimal& euros, std::int64_t cents) {
    acceptedEuros = euros;
    acceptedCents = cents;
    UpdateInfo();
  });
  pickedUp = AddPart<PickedUpKeypad>(Overlays(), "EditPickedUpPanel");
  // The keypad lies over the form, but the button for it sits in the body, in the slot beside the
  // stepper.
  pickedUp->BuildButton(pickedUpSlot);
  pickedUp->SetOnChanged([this] { UpdateInfo(); });
  AddPhoto(photoRow, options.photo);
}

// No callback is set, so what this keypad accepts does not reach acceptedEuros unless the caller
// wires it.
AmountKeypad* KitForm::AddAmountKeypad(AmountKeypad::Member member) {
  return AddPart<AmountKeypad>(Overlays(), "OtherPricesPanel", std::move(member));
}

void KitForm::FillForm() {
  ++fills;
  const auto& activity = _currentActivity;
  NoteEd->SetText(activity ? activity->payload : "");
  NoteEd->SetReadOnly(_viewMode);
  // Products are numbered from 1 and ProductIdx from 0, so product 3 gives index 2. An activity
  // without a product, number 0, gives -1.
  ProductIdx = activity ? activity->product - 1 : 0;
  units->Units = activity ? activity->units : 1;
  units->SetViewMode(_viewMode);
  products->SetInert(_viewMode);
  // Reset takes the unit count, so the stepper must have been filled first.
  pickedUp->Reset(units->Units, activity ? activity->saleWOPickup : 1, activity ? activity->payload : "");
  quantities->SetAll("0");
  quantities->SetReadOnly(_viewMode);
}

bool KitForm::CanShow(const Models::Activity& activity) const {
  // Zero is let through for activities that have no product, and the upper bound is inclusive.
  return activity.product >= 0 && activity.product <= Products::kCount;
}

// The kit's own stock rule, as the forms on a product have it.
void KitForm::UpdateInfo() {
  OperationForm::UpdateInfo();
  products->Select(ProductIdx);
  // Only a real edit passes its activity to the stock limit; a new or view-only record passes
  // null.
  const Models::Activity* opened = _editMode && !_viewMode ? _currentActivity.get() : nullptr;
  units->ApplyAvailable(StockLimit(Api().currentVehicle.get(), ProductIdx + 1, opened,
                                   Instance::Outbox(*this).PendingTaken(ProductIdx + 1)));
  // Read after the limit is applied, so the empties follow the unit count as the limit leaves it.
  pickedUp->Follow(units->Units);
}

void KitForm::UnitChangeBtnClick(int) {
  // The delta is ignored because the stepper already holds the new count.
  pickedUp->UnitsLowered(units->Units);
  UpdateInfo();
}

void KitForm::SelectProductBtnClick(int idx) {
  ProductIdx = idx;
  UpdateInfo();
}

void KitForm::SaveBtnClick() {
  if (_alreadyOnOperation) return;
  if (Payload::NoteText(NoteEd->Text()).empty()) {
    ShowMessage("Revisa el concepto, no puede estar vacío");
    return;
  }
  if (!Photo()->CheckRequired(CurrentTitle())) return;
  // Set only after both checks, so a rejected note or missing photo leaves the form ready for
  // another tap. After a failed save it stays set until the form is opened again.
  _alreadyOnOperation = true;
  places->Remember(NoteEd->Text());
  const std::string payload = Photo()->FormPayload(Payload::NoteText(NoteEd->Text()));
  if (_editMode) {
    Controller().UpdateOperation(*_currentActivity, payload, 0, Decimal::FromInteger(40), 1, 0);
  } else {
    Controller().RegisterOperation(_kind, payload, 0, Decimal::FromInteger(40), 1, 0);
  }
}

KitForm::Options Like(const OperationForm& real, bool requiredPhoto, Operations kind) {
  KitForm::Options options;
  options.rules = real.Rules();
  // This refers into options.rules, so the rules have to be copied in first.
  const std::string& title = options.rules.sectionTitle;
  options.photo = requiredPhoto ? PhotoAttachment::Member::Receipt(title) : PhotoAttachment::Member::Optional(title);
  options.kind = kind;
  return options;
}

}  // namespace Velmora::Testing
