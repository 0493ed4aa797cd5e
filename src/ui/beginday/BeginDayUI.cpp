#include "ui/beginday/BeginDayUI.h"

#include <vector>

#include "api/VelmoraApi.h"
#include "core/DateTime.h"
#include "model/Payload.h"
#include "platform/Services.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;

namespace {

constexpr const char* kTitle = "INICIAR DIA";
constexpr const char* kMessageTitle = "Iniciar día";
constexpr const char* kIncomplete = "Compruebe que ha indicado la carga, vehículo y almacén desde donde opera";

FormRules BeginDayRules() {
  FormRules rules;
  rules.sectionTitle = kTitle;
  rules.editTitle = std::string("ED. ") + kTitle;
  // Photo-only keeps the plain title.
  rules.viewTitle = kTitle;
  // A new photo can be saved in photo-only mode too.
  rules.saveEdit = FooterButton::InEditAndView;
  // Only while nothing was registered after it.
  rules.deleteButton = FooterButton::InEditAndViewWhileNewest;
  rules.back = BackRule::Dashboard;
  rules.deleteQuestion = "¿Desea eliminar el INICIO DEL DÍA?.\n\n";
  return rules;
}

}  // namespace

BeginDayUI::BeginDayUI() : OperationForm(BeginDayRules()) { BuildLayout(); }

void BeginDayUI::FillForm() {
  PlateLabel->SetText("");
  _load->SetAll("0");
  _load->SetReadOnly(false);
  siteEd->SetInteractable(true);
  FillDepots();

  VelmoraApi& api = Api();
  if (_currentActivity) {
    DayLabel->SetText(_currentActivity->activityDate);
    if (auto vehicle = api.GetLocalVehicle(_currentActivity->vehicle)) PlateLabel->SetText(vehicle->plate);
    _load->Set(Payload::ReadQuantities(_currentActivity->payload));
    _load->SetReadOnly(_viewMode);
    SelectStoredDepot(_currentActivity->payload);
    siteEd->SetInteractable(!_viewMode);
  } else {
    DayLabel->SetText(FormatDate(Instance::Services(*this).clock.Now(), DateFormat::DisplayDate));
    if (api.currentVehicle) PlateLabel->SetText(api.currentVehicle->plate);
  }
  ChangeVehicleBtn->SetInteractable(!_viewMode);
}

void BeginDayUI::FillDepots() {
  std::vector<std::string> options = {kNoDepotOption};
  for (const auto& site : Api().Sites) {
    if (site) options.push_back(site->name);
  }
  siteEd->SetOptions(std::move(options));
  siteEd->SetValueWithoutNotify(0);
}

void BeginDayUI::SelectStoredDepot(const std::string& stored) {
  const std::optional<int> siteId = Payload::ReadBeginDaySite(stored);
  if (!siteId) return;
  const std::string name = Api().GetSiteNameById(*siteId);
  // An unknown depot has no name; it must not pick a depot listed without one.
  if (name.empty()) return;
  const auto& options = siteEd->Options();
  for (std::size_t i = 1; i < options.size(); ++i) {
    if (options[i] == name) {
      siteEd->SetValueWithoutNotify(static_cast<int>(i));
      return;
    }
  }
}

void BeginDayUI::SaveBtnClick() {
  if (_alreadyOnOperation) return;
  // Whole numbers only: a negative or broken quantity would reach the
  // vehicle's stock on the server.
  const bool complete = _viewMode || (_load->AllWholeNumbers() && siteEd->Value() > 0 && Api().currentVehicle);
  if (!complete) {
    ShowMessage(kIncomplete, kMessageTitle);
    return;
  }
  if (!Photo()->CheckRequired(kMessageTitle)) return;
  _alreadyOnOperation = true;
  // In photo-only mode the stored text goes back, which keeps its depot even
  // when this device does not know that depot.
  SaveDayRecord(Operations::BEGIN_DAY,
                Payload::WriteBeginDay(_load->Read(), Api().GetSiteIdByName(siteEd->CaptionText())));
}

void BeginDayUI::ChangeVehicle() {
  if (_viewMode) return;
  Controller().ChangeSection(Sections::VehicleChange, Sections::BeginDay);
}

}  // namespace Velmora
