/*
 * Turns an activity into what a list row shows: a one-line Spanish title and a colour. Text and
 * KindColor each cast the stored operation number to Operations and switch on it, so a kind added
 * to one usually needs a case in the other. Text hands begin-day rows to BeginDay, and passes
 * typed payloads through OneLine. Nothing is kept between calls: names come from the VelmoraApi
 * passed in, colours from the Manager.
 */
#include "ui/reports/ActivityTitle.h"

#include "api/VelmoraApi.h"
#include "core/Money.h"
#include "core/Text.h"
#include "model/Enumerations.h"
#include "model/Payload.h"
#include "ui/shell/Manager.h"

namespace Velmora::ActivityTitle {
namespace {

// Typed texts are cut to this many characters in a title.
constexpr std::size_t kTextLength = 30;

// The start of a typed text on one line (a line break would push the rest
// of the title out of the row), with "…" when it goes on.
std::string OneLine(const std::string& typed) {
  // Pairs go first, so "a\r\nb" becomes "a b" with one space; the loop below would give two. It
  // also catches a "\r" whose "\n" was cut off.
  std::string text = Text::ReplaceAll(Text::Left(typed, kTextLength), "\r\n", " ");
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  // Measured on the typed text, as the cut one never exceeds the limit: 30 characters stay bare,
  // 31 get the "…".
  if (Text::Length(typed) > kTextLength) text += "…";
  return text;
}

std::string BeginDay(const Models::Activity& a, const VelmoraApi& api) {
  const auto vehicle = api.GetLocalVehicle(a.vehicle);
  std::string depot;
  // The depot recorded in the payload wins; the vehicle's own is used only when that gives no
  // name.
  if (const auto site = Payload::ReadBeginDaySite(a.payload)) depot = api.GetSiteNameById(*site);
  if (depot.empty() && vehicle) depot = vehicle->siteName;
  if (vehicle) return "INICIO DÍA " + vehicle->name + " (" + depot + ")";
  // A vehicle no longer in the list: the depot alone, when there is one.
  return depot.empty() ? "INICIO DÍA" : "INICIO DÍA (" + depot + ")";
}

}  // namespace

std::string IncidenceStateCode(int incidenceState) {
  switch (static_cast<IncidenceState>(incidenceState)) {
    case IncidenceState::OPEN: return "AB";
    case IncidenceState::IN_PROCESS: return "PR";
    case IncidenceState::PENDING: return "PE";
    case IncidenceState::CLOSED: return "CE";
    case IncidenceState::CANCELLED: return "CA";
  }
  return "";
}

std::string Text(const Models::Activity& a, const VelmoraApi& api) {
  const std::string units = std::to_string(a.units);
  switch (static_cast<Operations>(a.operation)) {
    case Operations::BEGIN_DAY: return BeginDay(a, api);
    case Operations::END_DAY: return "CIERRE DÍA";
    case Operations::SALE: return api.GetProductName(a.product) + " [" + units + "x" + FormatMoney(a.price) + "]";
    case Operations::SALE_NO_PAYMENT: return api.GetProductName(a.product) + " [" + units + "]";
    case Operations::TERMINATION: return "BAJA " + api.GetProductName(a.product) + " [" + units + "]";
    case Operations::FAULTY_DEVOLUTION: return "DEF: " + api.GetProductName(a.product) + " [" + units + "]";
    case Operations::INCIDENCE: return "[" + IncidenceStateCode(a.incidenceState) + "] " + OneLine(a.payload);
    case Operations::OTHER: return "OTROS";
    case Operations::ADITIONAL_LOAD: return "CARGA ADICIONAL";
    case Operations::EXPENSE:
    // The amount is added after the cut, so a long text never pushes it out of the title.
    case Operations::INCOME: return OneLine(a.payload) + " [" + FormatMoney(a.price) + "]";
    case Operations::CHANGE_VEHICLE: return "CAMBIO DE VEHÍCULO";
    default: return "OPERACIÓN";
  }
}

Scene::Color KindColor(int operation, const Manager& m) {
  switch (static_cast<Operations>(operation)) {
    case Operations::BEGIN_DAY: return m.BeginDayColor;
    case Operations::END_DAY: return m.EndDayColor;
    case Operations::SALE: return m.SaleColor;
    case Operations::SALE_NO_PAYMENT: return m.SaleNoPaymentColor;
    case Operations::TERMINATION: return m.DevolutionColor;
    case Operations::FAULTY_DEVOLUTION: return m.FaultyDevolutionColor;
    case Operations::INCIDENCE: return m.IncidenceColor;
    case Operations::ADITIONAL_LOAD: return m.AditionalLoadColor;
    case Operations::EXPENSE: return m.ExpenseColor;
    case Operations::INCOME: return m.IncomeColor;
    // Takes OTHER, CHANGE_VEHICLE and numbers that match no enumerator.
    default: return m.OtherColor;
  }
}

}  // namespace Velmora::ActivityTitle
