/*
 * Closes the day: the driver types the returned count of each product and the money handed in, and
 * the day is sent only when both agree with the vehicle's stock and the day's total. FillForm
 * prepares a new closing or shows a stored one, whose counts and amounts are locked. Typing runs
 * UpdateResult, which colours the row's result cell, and SaveBtnClick later reads those colours
 * through AllResultsGood. The total comes from a report build started in the background, so a save
 * pressed too early is remembered in _forceDailyTotalCalculation and repeated when the total is
 * known.
 */
#include "ui/closeday/CloseDayUI.h"

#include <optional>
#include <string_view>
#include <utility>

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "core/DateTime.h"
#include "core/Money.h"
#include "core/Text.h"
#include "model/Payload.h"
#include "model/Products.h"
#include "ui/dashboard/DailyReportBuild.h"
#include "ui/dashboard/ReportSharing.h"
#include "ui/forms/AmountKeypad.h"
#include "ui/forms/LoadQuantities.h"
#include "ui/forms/PhotoAttachment.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;

namespace {

constexpr const char* kSectionTitle = "CERRAR DIA";
constexpr const char* kMessageTitle = "Cerrar día";
constexpr const char* kPendingMessage = "Antes de cerrar el día envíe o descarte las operaciones pendientes.";
constexpr const char* kReturnsMessage =
    "No puede cerrar el día si no confirma la devolución correcta de cada producto";
constexpr const char* kAmountsMessage =
    "Para cerrar el día confirme que ingresa las cantidades correspondientes según el informe del día";
// The length of "yyyy-MM-dd", so that a time after the day is cut off.
constexpr std::size_t kDateLength = 10;

FormRules CloseDayRules() {
  FormRules rules;
  rules.sectionTitle = kSectionTitle;
  rules.editTitle = std::string("ED. ") + kSectionTitle;
  // A closed day is only ever shown with its photo open to change.
  rules.hasViewMode = false;
  rules.saveEdit = FooterButton::InEdit;
  rules.deleteButton = FooterButton::Never;
  rules.back = BackRule::Dashboard;
  return rules;
}

constexpr const char* kNoVehicleMessage =
    "No se puede cerrar el día: no se han podido cargar los datos del vehículo. Pulse Actualizar e inténtelo de "
    "nuevo.";

// A count as the driver typed it: digits only, as every load count, so that
// what is checked is what goes out.
std::optional<std::int32_t> ReadCount(std::string_view text) {
  if (!LoadQuantities::IsWholeNumber(text)) return std::nullopt;
  return Text::ParseInt32(text);
}

// "yyyy-MM-dd" at the start of a server date, written "dd/MM/yyyy"; empty
// when it is not such a date.
std::string DisplayDay(const std::string& activityDate) {
  const auto day = ParseDate(Text::Left(activityDate, kDateLength), DateFormat::IsoDate);
  return day ? FormatDate(*day, DateFormat::DisplayDate) : std::string();
}

std::int32_t ToInt32Cents(std::int64_t cents) {
  // Out-of-range amounts stop at the nearest limit instead of wrapping: 3,000,000,000 cents
  // becomes 2,147,483,647.
  constexpr std::int64_t kMax = 2147483647;
  constexpr std::int64_t kMin = -kMax - 1;
  return static_cast<std::int32_t>(cents > kMax ? kMax : cents < kMin ? kMin : cents);
}

}  // namespace

CloseDayUI::CloseDayUI() : OperationForm(CloseDayRules()) { BuildLayout(); }

std::array<Scene::InputField*, CloseDayUI::kRows> CloseDayUI::Inputs() const {
  // The position in this array is the row number used throughout: the table rows, the Change
  // handlers, the payload quantities and Products::kPayloadOrder must all keep this order.
  return {butanoEd, propano11Ed, propano35Ed, glpEd, camping901Ed, camping904Ed, camping907Ed};
}

// ---- Set-up ------------------------------------------------------------------

void CloseDayUI::FillForm() {
  dayLabel->SetText("");
  // Setting a text runs the Change handlers, so results may be rewritten here; the fill functions
  // below put the table in its final state.
  for (Scene::InputField* input : Inputs()) input->SetText("");
  _bankvalue = 0;
  _cashvalue = 0;
  if (_editMode) {
    FillExistingClosing();
  } else {
    FillNewClosing();
  }
  for (Scene::InputField* input : Inputs()) input->SetReadOnly(_editMode);
  InfoBtn->SetActive(!_editMode);
  StyleAmounts();
  // Every opening starts on the returns tab: that is where the driver works.
  SelectTab(true);

  // The total of an earlier opening must not be used to check this one, and a save still waiting
  // from then must not go out now, so all three are cleared before the new build starts.
  _dailyTotal = 0;
  _dailyTotalCalculated = false;
  _forceDailyTotalCalculation = false;
  StartReportBuild();
}

void CloseDayUI::FillExistingClosing() {
  // Needs _currentActivity to be set, which edit mode has to guarantee; there is no check here.
  const Models::Activity& activity = *_currentActivity;
  _bankvalue = ToInt32Cents(Payload::ReadEndDayCents(activity.closeDayBank));
  _cashvalue = ToInt32Cents(Payload::ReadEndDayCents(activity.closeDayCash));
  dayLabel->SetText(Text::Left(activity.activityDate, kDateLength) + " - " +
                    Api().GetVehiclePlateById(activity.vehicle));
  for (int row = 0; row < kRows; ++row) {
    // The stock columns get dashes because a stored closing shows only what was handed back, not
    // the vehicle's present counters.
    for (int column = 0; column < kResultColumn; ++column) Cell(row, column)->SetText("-");
  }
  // The handlers leave every result blank: an existing closing is not
  // checked again.
  const Payload::Quantities counts = Payload::ReadQuantities(activity.payload);
  const auto inputs = Inputs();
  for (int row = 0; row < kRows; ++row) inputs[row]->SetText(counts[row]);
}

void CloseDayUI::FillNewClosing() {
  const VelmoraApi& api = Api();
  if (api.currentDayOpen) dayLabel->SetText(DisplayDay(api.currentDayOpen->activityDate));
  // This covers the result column too, which the next loop blanks again: a zero there would look
  // like a product already checked.
  for (Scene::Label* cell : ProductsTable) cell->SetText("0");
  for (int row = 0; row < kRows; ++row) SetResult(row, "", resultNeutral);
  if (const auto& vehicle = api.currentVehicle) {
    dayLabel->SetText(dayLabel->Text() + " - " + vehicle->plate);
    using Models::StockGroup;
    // One group per stock column, in column order. The inner loop runs up to kResultColumn, so a
    // new column before the result needs its group added here, or the loop reads past the array.
    const StockGroup groups[] = {StockGroup::OnBoard, StockGroup::Paid, StockGroup::Unpaid, StockGroup::Damaged};
    for (int row = 0; row < kRows; ++row) {
      const int product = Products::kPayloadOrder[row];
      for (int column = 0; column < kResultColumn; ++column) {
        Cell(row, column)->SetText(std::to_string(Products::Counter(*vehicle, groups[column], product)));
      }
    }
  }
}

void CloseDayUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  BankValueLabel->SetText(FormatCents(_bankvalue));
  CashValueLabel->SetText(FormatCents(_cashvalue));
}

// ---- The products ----------------------------------------------------------

void CloseDayUI::ChangeButaEd(const std::string& value) { UpdateResult(0, value); }
void CloseDayUI::ChangePr11Ed(const std::string& value) { UpdateResult(1, value); }
void CloseDayUI::ChangePr35Ed(const std::string& value) { UpdateResult(2, value); }
void CloseDayUI::ChangeGlpEd(const std::string& value) { UpdateResult(3, value); }
void CloseDayUI::ChangeC901Ed(const std::string& value) { UpdateResult(4, value); }
void CloseDayUI::Changec904Ed(const std::string& value) { UpdateResult(5, value); }
void CloseDayUI::Changec907Ed(const std::string& value) { UpdateResult(6, value); }

void CloseDayUI::UpdateResult(int row, const std::string& value) {
  // Reset before anything else, so that an empty or invalid count leaves the row neutral and
  // blocks the save. A product with no stock therefore still needs a typed 0.
  SetResult(row, "", resultNeutral);
  if (_editMode) return;
  const std::optional<std::int32_t> handedBack = ReadCount(value);
  // Without the vehicle's counts there is nothing to close against.
  const auto& vehicle = Api().currentVehicle;
  if (!handedBack || !vehicle) return;
  // 64 bits: counters and a count near the 32-bit limits cannot wrap.
  const std::int64_t result = Products::Available(*vehicle, Products::kPayloadOrder[row]) - *handedBack;
  // With 12 available, handing back 12 gives 0 and the good colour; 10 gives 2 and 15 gives -3,
  // both bad.
  SetResult(row, std::to_string(result), result == 0 ? resultGood : resultBad);
}

void CloseDayUI::SetResult(int row, const std::string& text, Scene::Color color) {
  Scene::Label* cell = Cell(row, kResultColumn);
  cell->SetText(text);
  cell->SetColor(color);
}

// The result cell's colour is the product's state.
bool CloseDayUI::AllResultsGood() const {
  // Neutral rows fail as well as bad ones, so resultGood has to differ from both other colours.
  for (int row = 0; row < kRows; ++row) {
    if (Cell(row, kResultColumn)->GetColor() != resultGood) return false;
  }
  return true;
}

// ---- Tabs ------------------------------------------------------------------

void CloseDayUI::ShowTab(bool showDevolution) {
  // A stored closing has no information tab and needs no fresh total, so it stays on the returns
  // without starting a build.
  if (_editMode) {
    SelectTab(true);
    return;
  }
  StartReportBuild();
  SelectTab(showDevolution);
}

void CloseDayUI::SelectTab(bool showDevolution) {
  DevolutionBtnBg->SetColor(showDevolution ? TabActiveColor : TabInactiveColor);
  InfoBtnBg->SetColor(showDevolution ? TabInactiveColor : TabActiveColor);
  // The texts take the opposite colour of their background, which keeps the caption readable on
  // both tabs.
  _devolutionTabText->SetColor(showDevolution ? TabInactiveColor : TabActiveColor);
  _infoTabText->SetColor(showDevolution ? TabActiveColor : TabInactiveColor);
  DevolutionPanel->SetActive(showDevolution);
  InfoPanel->SetActive(!showDevolution);
}

void CloseDayUI::ChangeVehicle() { Controller().ChangeSection(Sections::VehicleChange, Sections::BeginDay); }

// ---- Amounts ---------------------------------------------------------------

void CloseDayUI::EditBankValueClick() {
  if (_editMode) return;
  // Set before EditPrices, which uses it to choose the keypad's title and the amount it starts
  // from.
  _editsBank = true;
  EditPrices(true);
}

void CloseDayUI::EditCashValueClick() {
  if (_editMode) return;
  _editsBank = false;
  EditPrices(true);
}

void CloseDayUI::EditPrices(bool show) {
  if (!show) {
    _keypad->EditPrices(false);
    return;
  }
  _keypad->SetPanelTitle(_editsBank ? "Ingreso en banco" : "Ingreso en efectivo");
  _keypad->Open(_editsBank ? _bankvalue : _cashvalue);
}

void CloseDayUI::EditPriceBtnClick(int btn) { _keypad->EditPriceBtnClick(btn); }

void CloseDayUI::EditPricesFinished() { _keypad->EditPricesFinished(); }

// ---- The report ------------------------------------------------------------

void CloseDayUI::ShareReportBtnClick() { ReportSharing::ShareFrom(*this); }

Task CloseDayUI::UpdateDailyReport() { return DailyReportBuild::CreateForDayClose(*this); }

// The build runs on the screen, not on the information tab: a save waiting
// for the day total on the returns tab still gets it.
void CloseDayUI::StartReportBuild() { StartTask(UpdateDailyReport()); }

void CloseDayUI::SetDailyTotal(std::int32_t cents) {
  // The flag below, not the amount, says that the total is known, since a day's total can be 0.
  _dailyTotal = cents;
  _dailyTotalCalculated = true;
}

// Reading the request also clears it, so one press of save is repeated at most once.
bool CloseDayUI::TakeForcedDailyTotalCalculation() { return std::exchange(_forceDailyTotalCalculation, false); }

// ---- Saving ----------------------------------------------------------------

void CloseDayUI::SaveBtnClick() {
  if (_alreadyOnOperation) return;
  if (!_editMode) {
    // The day's figures are the server's: a day closed with operations still
    // on the phone, or refused ones not looked at, would not add up.
    if (!Instance::Outbox(*this).Empty()) {
      ShowMessage(kPendingMessage, kMessageTitle);
      return;
    }
    // Checked on its own because without a vehicle UpdateResult leaves every row neutral, and the
    // driver would be told that the returns are wrong.
    if (!Api().currentVehicle) {
      ShowMessage(kNoVehicleMessage, kMessageTitle);
      return;
    }
    // Leaves before _alreadyOnOperation is set; otherwise the repeated call would stop at the
    // first line of this method.
    if (!_dailyTotalCalculated) {
      // The build runs this again once it knows the total.
      _forceDailyTotalCalculation = true;
      StartReportBuild();
      return;
    }
    if (!AllResultsGood()) {
      ShowMessage(kReturnsMessage, kMessageTitle);
      return;
    }
    // Widened before adding, as two large 32-bit amounts can exceed the limit: 2,000,000,000 and
    // 500,000,000 make 2,500,000,000.
    const std::int64_t handedIn = static_cast<std::int64_t>(_bankvalue) + _cashvalue;
    // Only the sum has to match: a total of 12500 cents accepts 10000 in the bank and 2500 in
    // cash, or any other split. A total of zero or less is not compared.
    if (_dailyTotal > 0 && _dailyTotal != handedIn) {
      ShowMessage(kAmountsMessage, kMessageTitle);
      return;
    }
  }
  // From here a second press is ignored; every refusal above returns earlier and leaves the form
  // usable.
  _alreadyOnOperation = true;
  Payload::Quantities counts;
  const auto inputs = Inputs();
  for (int row = 0; row < kRows; ++row) counts[row] = inputs[row]->Text();
  // Cash goes before bank here, the reverse of the sum above; both are plain cent amounts, so a
  // swap would compile unnoticed.
  const std::string typed = Payload::WriteEndDay(counts, _cashvalue, _bankvalue);
  if (_editMode) {
    SaveDayRecord(Operations::END_DAY, typed);
  } else {
    // A new closing goes through the controller with the photo joined to the payload. The callback
    // holds this screen, which must still exist if it is called.
    Controller().EndDay(Photo()->FormPayload(typed), [this] { EndDayCancel(); });
  }
}

// Only lifts the lock: the counts, amounts and total stay, so save can be pressed again at once.
void CloseDayUI::EndDayCancel() { _alreadyOnOperation = false; }

}  // namespace Velmora
