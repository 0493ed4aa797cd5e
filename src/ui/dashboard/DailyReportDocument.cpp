/*
 * Turns the cached activities into a printable report of the working day, with a day and a plate
 * beside the document. Build gathers the records through DailyReportRules in one call, settles
 * vehicle and date, then appends blocks from top to bottom, so the order of its calls is the order
 * on paper. The small helpers above it only shape text and tables; sums come ready from the
 * collected totals. Nothing is kept between calls, and a missing user, vehicle or date leads to a
 * dash or a fallback.
 */
#include "ui/dashboard/DailyReportDocument.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "api/VelmoraApi.h"
#include "core/Money.h"
#include "core/Text.h"
#include "model/Payload.h"
#include "model/Products.h"
#include "ui/dashboard/DailyReportRules.h"
#include "ui/shell/HeaderUI.h"

namespace Velmora {
namespace {

using Print::Align;
using Print::Column;
using Print::Heading;
using Print::Line;
using Print::Table;
using Rules = DailyReportRules;

constexpr const char* kNoRows = "Sin operaciones";

Print::Block Section(std::string caption) { return Heading{std::move(caption), Heading::Level::Section}; }

// An empty value becomes a dash, so callers can pass an empty string for whatever is unknown.
Print::Block Field(std::string label, std::string value) {
  return Line{std::move(label), value.empty() ? "-" : std::move(value), Line::Style::Field};
}

// The pieces that are there, joined by `separator`.
std::string Joined(std::initializer_list<std::string> pieces, std::string_view separator = " · ") {
  std::string text;
  for (const std::string& piece : pieces) {
    // Skipped before the separator is added: an empty name with a plate gives just the plate, and
    // all pieces empty give an empty string, which Field prints as a dash.
    if (piece.empty()) continue;
    if (!text.empty()) text += separator;
    text += piece;
  }
  return text;
}

Table Sales(const Rules::Day& day) {
  Table table;
  // The screen's columns, in the same shares.
  table.columns = {{"Producto", 0.34f, Align::Left},
                   {"Uds.", 0.12f, Align::Right},
                   {"Precio", 0.26f, Align::Right},
                   {"Total", 0.28f, Align::Right}};
  for (const Rules::SaleRow& row : day.sales) {
    // Cells follow the order of the columns above, whose shares add up to 1 (0.34 + 0.12 + 0.26 +
    // 0.28).
    table.rows.push_back({row.product, std::to_string(row.quantity), FormatMoney(row.price), FormatMoney(row.total)});
  }
  table.emptyText = kNoRows;
  table.total = Table::Total{"Total ventas", FormatMoney(day.totals.Sales())};
  return table;
}

Table Concepts(const std::vector<Rules::ConceptRow>& rows, std::string totalCaption, const Decimal& total) {
  Table table;
  table.columns = {{"Concepto", 0.68f, Align::Left}, {"Importe", 0.32f, Align::Right}};
  for (const Rules::ConceptRow& row : rows) table.rows.push_back({row.concept_, FormatMoney(row.total)});
  table.emptyText = kNoRows;
  // Set even when there are no rows. The caller passes the sum, so caption, rows and total must
  // belong to the same list.
  table.total = Table::Total{std::move(totalCaption), FormatMoney(total)};
  return table;
}

// Product, units and the payload text (a place for deliveries, a note for
// returns).
Table Places(const std::vector<Rules::PlaceRow>& rows, std::string textCaption) {
  Table table;
  table.columns = {{"Producto", 0.24f, Align::Left},
                   {"Uds.", 0.14f, Align::Right},
                   {std::move(textCaption), 0.62f, Align::Left}};
  for (const Rules::PlaceRow& row : rows) table.rows.push_back({row.product, std::to_string(row.quantity), row.place});
  table.emptyText = kNoRows;
  // No total here: these rows carry units but no money.
  return table;
}

// The float is turned into cents before formatting, so the text is made from the cents and not
// from the raw float.
std::string Amount(float euros) { return FormatCents(Payload::ReadEndDayCents(euros)); }

// What a closed day's END_DAY says was handed back, as the close-day screen
// shows an existing closing.
void AddClosing(const Models::Activity& endDay, std::vector<Print::Block>& blocks) {
  blocks.push_back(Section("Cierre del día"));
  Table counts;
  counts.columns = {{"Producto", 0.5f, Align::Left}, {"Devueltas", 0.5f, Align::Right}};
  const Payload::Quantities quantities = Payload::ReadQuantities(endDay.payload);
  // One index serves both the quantities and the product names, so the two must stay in payload
  // order. The quantities are already text and go in as read.
  for (std::size_t row = 0; row < quantities.size(); ++row) {
    counts.rows.push_back({std::string(Products::Name(Products::kPayloadOrder[row])), quantities[row]});
  }
  blocks.push_back(std::move(counts));
  blocks.push_back(Field("Ingreso en efectivo", Amount(endDay.closeDayCash)));
  blocks.push_back(Field("Ingreso en banco", Amount(endDay.closeDayBank)));
}

// The vehicle of the day: a closed day's closing names it; an open day is
// on the current vehicle.
std::shared_ptr<Models::Vehicle> VehicleOf(const VelmoraApi& api, const Rules::Day& day) {
  if (day.endDay) {
    // A closing whose vehicle is not found locally falls through to the choices for an open day.
    if (auto vehicle = api.GetLocalVehicle(day.endDay->vehicle)) return vehicle;
  }
  if (api.currentVehicle) return api.currentVehicle;
  // May be null; Build then prints a dash and leaves the plate empty.
  return day.beginDay ? api.GetLocalVehicle(day.beginDay->vehicle) : nullptr;
}

}  // namespace

DailyReportDocument::Report DailyReportDocument::Build(const VelmoraApi& api, const Inputs& inputs) {
  const Rules::Day day = Rules::Collect(api.Activities, api);
  const Models::User* user = api.connectedUser.get();
  const std::shared_ptr<Models::Vehicle> vehicle = VehicleOf(api, day);

  Report report;
  // The day's date from its begin-day; without a readable one, the date it
  // is made on.
  const auto begun =
      day.beginDay ? ParseDate(Text::Left(day.beginDay->activityDate, 10), DateFormat::IsoDate) : std::nullopt;
  // Only the first ten characters are parsed, so "2024-03-05T07:40" gives 2024-03-05. The fallback
  // drops its time too, and either way the title, the date field and the report's day share this
  // one date.
  const DateTime date = begun ? *begun : inputs.generatedAt.DateOnly();
  report.day = FormatDate(date, DateFormat::IsoDate);
  report.plate = vehicle ? vehicle->plate : std::string();

  Print::Document& document = report.document;
  document.title = std::string(kTitle) + " " + FormatDate(date, DateFormat::DisplayDate);
  // A reference into the report, so each block added below lands in the returned document.
  std::vector<Print::Block>& blocks = document.blocks;
  if (user != nullptr && !user->company.empty()) blocks.push_back(Line{"", user->company, Line::Style::Note});
  blocks.push_back(Heading{kTitle, Heading::Level::Title});
  if (inputs.operationsWaiting) blocks.push_back(Line{"", "Incluye solo lo enviado", Line::Style::Note});
  blocks.push_back(Field(
      "Conductor", user != nullptr ? Joined({HeaderUI::DriverName(user), user->email}) : std::string()));
  blocks.push_back(Field("Vehículo", vehicle ? Joined({vehicle->plate, vehicle->name}) : std::string()));
  blocks.push_back(Field("Fecha", FormatDate(date, DateFormat::DisplayDate)));
  blocks.push_back(Field("Inicio del día", Rules::DateText(day.beginDay.get())));
  // Null while the day is open; DateText is given the null record as it is.
  blocks.push_back(Field("Fin del día", Rules::DateText(day.endDay.get())));

  blocks.push_back(Section("Ventas"));
  blocks.push_back(Sales(day));
  blocks.push_back(Section("Gastos"));
  blocks.push_back(Concepts(day.expenses, "Total gastos", day.totals.Expenses()));
  blocks.push_back(Section("Otros cobros"));
  blocks.push_back(Concepts(day.incomes, "Total otros cobros", day.totals.Incomes()));
  blocks.push_back(Section("Ventas sin cobro"));
  blocks.push_back(Places(day.salesWithoutPayment, "Lugar"));
  blocks.push_back(Section("Bajas"));
  blocks.push_back(Places(day.terminations, "Nota"));
  blocks.push_back(Section("Defectuosas"));
  blocks.push_back(Places(day.faulty, "Nota"));
  blocks.push_back(Line{"Total del día", FormatMoney(day.totals.Day()), Line::Style::Emphasis});
  // Only a closed day has this section, and the check is also what allows the dereference.
  if (day.endDay) AddClosing(*day.endDay, blocks);
  blocks.push_back(Print::Signature{"Firma del conductor:"});

  // Formatted now and captured by value, because the footer is called after Build has returned,
  // when the inputs may be gone.
  const std::string generated = FormatDate(inputs.generatedAt, DateFormat::DisplayMinutes);
  document.footer = [generated](int page, int pages) {
    return "Página " + std::to_string(page) + " de " + std::to_string(pages) + " · Generado el " + generated;
  };
  return report;
}

}  // namespace Velmora
