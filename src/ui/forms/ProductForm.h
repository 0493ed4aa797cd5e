#pragma once

#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "model/Activity.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/PickedUpKeypad.h"
#include "ui/forms/ProductPicker.h"
#include "ui/forms/UnitStepper.h"

namespace Velmora {

// An operation form on one of the seven products: the sale, the delivery and
// the return. It holds the product buttons, the units within what the
// vehicle allows and, on the sale and the delivery, the empties picked up,
// and the one rule for an opened activity of a product number the app does
// not know (outside 1 to 7): it opens only to be looked at (CanShow), with
// no product chosen (ProductIdx -1), and ProductNoteLabel says why.
//
// The form's layout makes the pieces with BuildProducts, BuildUnits and,
// with empties, BuildEmptiesCard and BuildEmpties, and places them; its
// FillForm starts with FillProduct, its UpdateInfo calls ApplyStock.
class ProductForm : public OperationForm {
 public:
  // Unless in view mode: the product chosen (ProductChosen), then UpdateInfo.
  void SelectProductBtnClick(int idx);
  // After the unit buttons changed the units by `delta`: the empties never
  // stay above them; then UpdateInfo.
  void UnitChangeBtnClick(int delta);

  int Units() const { return UnitsPanel->Units; }
  // The empties, on the forms that have them.
  int PickedUp() const { return EditPickedUpPanel->PickedUp; }
  const std::string& PickedUpCause() const { return EditPickedUpPanel->PickedUpCause; }

  // Product number - 1, or -1 for an opened activity whose product is unknown.
  int ProductIdx = 0;

  ProductPicker* ProductButtons = nullptr;
  UnitStepper* UnitsPanel = nullptr;
  // Says why an opened activity can only be looked at.
  Scene::Label* ProductNoteLabel = nullptr;
  // Null on a form without empties (the return).
  PickedUpKeypad* EditPickedUpPanel = nullptr;

 protected:
  // `subject` opens the note of an unknown product ("Esta venta").
  ProductForm(FormRules rules, std::string subject);

  // A product number outside 1 to 7 has no button to show it with.
  bool CanShow(const Models::Activity& activity) const final;
  bool KnownProduct() const;

  // FillForm's first step: the opened activity's product, units and
  // empties (the reason is the form's `cause`), or the first product, one
  // unit and one empty for a new record; the unknown product's note; the
  // buttons inert in view mode.
  void FillProduct(const std::string& cause = {});
  // The form's reaction to another product (the sale goes back to the
  // first price).
  virtual void ProductChosen() {}
  // The units the chosen product allows (StockLimit, with what waits on the
  // phone; `opened` and `openedWithoutVehicle` as there), titled; units
  // brought down to them take the empties with them (not in view mode), and
  // the empties follow the units while they are set to.
  void ApplyStock(const Models::Activity* opened, bool openedWithoutVehicle = false);
  // The opened activity while it can be changed, for ApplyStock.
  const Models::Activity* Editing() const;
  // The update of the opened entry: `edited` is a copy of it as it is to
  // become, sent with `payload` and `price`, its product, units and empties.
  // The cached entry stays as the server has it until the refresh after a
  // success, so that a refused update shows nothing the server does not
  // hold.
  void SendUpdate(const Models::Activity& edited, const std::string& payload, const Decimal& price);

  // The layout's pieces, made in `parent` and placed by the layout.
  void BuildProducts(Scene::Node* parent);
  void BuildUnits(Scene::Node* parent);
  // The card of the empties, with its caption and the place of the button
  // that opens their keypad.
  Scene::Image* BuildEmptiesCard(Scene::Node* parent);
  // The empties' keypad over the form, and its button on the card.
  void BuildEmpties();

 private:
  const std::string _subject;
  Scene::Node* _emptiesSlot = nullptr;
};

}  // namespace Velmora
