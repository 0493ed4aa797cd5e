/*
 * Makes the pieces of the product form under the parents the layout passes in and wires their
 * callbacks back to the form: a product press goes to SelectProductBtnClick, a unit change to
 * UnitChangeBtnClick and a keypad change to UpdateInfo. BuildEmptiesCard must run before
 * BuildEmpties, which puts the keypad's button into the slot the card made.
 */
#include "ui/forms/ProductForm.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
constexpr float kEmptiesButtonWidth = 300;
}  // namespace

void ProductForm::BuildProducts(Scene::Node* parent) {
  ProductButtons = parent->AddChild<ProductPicker>("ProductButtons");
  ProductButtons->SetOnChoose([this](int idx) { SelectProductBtnClick(idx); });
}

void ProductForm::BuildUnits(Scene::Node* parent) {
  UnitsPanel = parent->AddChild<UnitStepper>("UnitsPanel");
  UnitsPanel->SetOnChanged([this](int delta) { UnitChangeBtnClick(delta); });
}

Scene::Image* ProductForm::BuildEmptiesCard(Scene::Node* parent) {
  Scene::Image* card = Widgets::AddCard(parent, "PickedUpCard");
  Widgets::AddCaption(card, "PickedUpCaption", "Envases recogidos")
      ->Stretch({Style::kMargin, 0, kEmptiesButtonWidth + Style::kGap, 0});
  _emptiesSlot = card->AddChild<Scene::Node>("PickedUpSlot");
  _emptiesSlot->SetAnchors({1, 0}, {1, 1});
  // Measured from the card's right edge, the slot is exactly 300 wide, with half a gap on each
  // side of it within the caption's right margin.
  _emptiesSlot->SetOffsets({-kEmptiesButtonWidth - Style::kGap / 2, Style::kGap / 2},
                           {-Style::kGap / 2, -Style::kGap / 2});
  return card;
}

void ProductForm::BuildEmpties() {
  EditPickedUpPanel = AddPart<PickedUpKeypad>(Overlays(), "EditPickedUpPanel");
  EditPickedUpPanel->BuildButton(_emptiesSlot);
  EditPickedUpPanel->SetOnChanged([this] { UpdateInfo(); });
}

}  // namespace Velmora
