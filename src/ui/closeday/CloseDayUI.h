#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Task.h"
#include "scene/Button.h"
#include "scene/Color.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/dashboard/DailyReportView.h"
#include "ui/dashboard/DailyTotalOwner.h"
#include "ui/forms/OperationForm.h"

namespace Velmora {

class AmountKeypad;

// The close-day screen. For each product the driver enters the cylinders
// handed back and sees at once whether that closes the vehicle's account
// for it; the cash and bank amounts handed in must make up the day total of
// the daily report, which this screen builds itself (its information tab
// shows it). A new closing goes to the controller's end-of-day question; an
// existing one opens read-only, and only its photo can change.
//
// The two tabs: the returns tab (the products table, the amounts and the
// photo), shown at every opening, and the information tab (the day's
// report), not offered for an existing closing.
class CloseDayUI : public OperationForm, public DailyTotalOwner {
 public:
  // ProductsTable cells: row x 5 + column; rows in payload order (butane,
  // P-11, P-35, GLP, 901, 904, 907); columns stock, paid, unpaid, damaged
  // and the result.
  static constexpr int kRows = 7;
  static constexpr int kColumns = 5;
  static constexpr int kResultColumn = 4;

  CloseDayUI();

  // Refreshes the header, the two amounts and the photo buttons.
  void UpdateInfo() override;

  // The product inputs' change handlers (also when the screen sets them).
  void ChangeButaEd(const std::string& value);
  void ChangePr11Ed(const std::string& value);
  void ChangePr35Ed(const std::string& value);
  void ChangeGlpEd(const std::string& value);
  void ChangeC901Ed(const std::string& value);
  void Changec904Ed(const std::string& value);
  void Changec907Ed(const std::string& value);

  // The returns tab (true) or the information tab; outside edit mode it also
  // starts a new report build.
  void ShowTab(bool showDevolution);
  // To the vehicle change, then the begin-day form. No control of this
  // screen leads there: the day being closed belongs to this vehicle.
  void ChangeVehicle();

  // The amount keypad on the bank or the cash amount (not in edit mode).
  void EditBankValueClick();
  void EditCashValueClick();
  // Shows the keypad (titled by the amount it edits) or closes it, which
  // discards what was typed.
  void EditPrices(bool show);
  // Keys: 0 to 9 a digit, 100 clears.
  void EditPriceBtnClick(int btn);
  // Accept: the typed amount becomes the bank or the cash amount.
  void EditPricesFinished();

  // Save and Save-edit, and the report build once it knows the day total.
  void SaveBtnClick() override;
  // The end-of-day question was cancelled: the driver may correct and save
  // again.
  void EndDayCancel();

  // A new report build bound to this screen, not started.
  Task UpdateDailyReport();
  // "Compartir" on the information tab: the day's report as a PDF, handed
  // to the system.
  void ShareReportBtnClick();

  // ---- DailyTotalOwner ------------------------------------------------------
  DailyReportView& ReportView() override { return DailyReport; }
  bool ReportEditMode() const override { return _editMode; }
  void SetDailyTotal(std::int32_t cents) override;
  bool TakeForcedDailyTotalCalculation() override;

  // ---- State, for the tests --------------------------------------------------
  std::int32_t BankValue() const { return _bankvalue; }
  std::int32_t CashValue() const { return _cashvalue; }
  std::int32_t DailyTotal() const { return _dailyTotal; }
  bool DailyTotalCalculated() const { return _dailyTotalCalculated; }
  bool ForceDailyTotalCalculation() const { return _forceDailyTotalCalculation; }
  // The keypad edits the bank amount (otherwise the cash amount).
  bool EditsBank() const { return _editsBank; }
  AmountKeypad& Keypad() const { return *_keypad; }

  Scene::Label* dayLabel = nullptr;
  Scene::InputField* butanoEd = nullptr;
  Scene::InputField* propano11Ed = nullptr;
  Scene::InputField* propano35Ed = nullptr;
  Scene::InputField* glpEd = nullptr;
  Scene::InputField* camping901Ed = nullptr;
  Scene::InputField* camping904Ed = nullptr;
  Scene::InputField* camping907Ed = nullptr;
  std::array<Scene::Label*, kRows * kColumns> ProductsTable{};
  Scene::Button* DevolutionBtn = nullptr;
  Scene::Button* InfoBtn = nullptr;
  Scene::Image* DevolutionBtnBg = nullptr;
  Scene::Image* InfoBtnBg = nullptr;
  Scene::Node* DevolutionPanel = nullptr;
  Scene::Node* InfoPanel = nullptr;
  Scene::Color TabActiveColor;
  Scene::Color TabInactiveColor;
  // The fields' own defaults; the layout gives them the look's colours.
  Scene::Color resultGood{0, 1, 0, 1};
  Scene::Color resultBad{1, 0, 0, 1};
  Scene::Color resultNeutral{0, 0, 0, 1};
  Scene::Button* EditBankValueBtn = nullptr;
  Scene::Button* EditCashValueBtn = nullptr;
  Scene::Label* BankValueLabel = nullptr;
  Scene::Label* CashValueLabel = nullptr;
  Scene::Label* EditPricePanelTitle = nullptr;
  Scene::Label* EditedPriceLabel = nullptr;
  DailyReportView DailyReport;

 protected:
  void FillForm() override;

 private:
  void BuildLayout();
  void BuildTabs(Scene::Node* row);
  // The returns page's pieces, made in `panel`; the layout places them.
  Scene::Node* BuildProductsTable(Scene::Node* panel);
  Scene::Node* BuildAmounts(Scene::Node* panel);
  void BuildInfoPanel(Scene::Node* body, float top);
  Scene::Button* AddTabButton(Scene::Node* row, const std::string& name, const std::string& text,
                              Scene::Image*& background);

  // The rows' inputs in payload order.
  std::array<Scene::InputField*, kRows> Inputs() const;
  Scene::Label* Cell(int row, int column) const { return ProductsTable[row * kColumns + column]; }
  // A product's result from its input: neutral, good or bad.
  void UpdateResult(int row, const std::string& value);
  void SetResult(int row, const std::string& text, Scene::Color color);
  bool AllResultsGood() const;
  void FillNewClosing();
  void FillExistingClosing();
  // Which page shows; no report build.
  void SelectTab(bool showDevolution);
  void StartReportBuild();
  void StyleAmounts();

  std::int32_t _bankvalue = 0;
  std::int32_t _cashvalue = 0;
  // Which amount the keypad edits: the bank's or the cash.
  bool _editsBank = false;
  std::int32_t _dailyTotal = 0;
  bool _dailyTotalCalculated = false;
  bool _forceDailyTotalCalculation = false;
  AmountKeypad* _keypad = nullptr;
  Scene::Label* _devolutionTabText = nullptr;
  Scene::Label* _infoTabText = nullptr;
};

}  // namespace Velmora
