// The daily report as a printed document: its blocks for a day with every
// kind of row, an empty day and a closed day, the note while operations
// wait, the same figures as the screen's report, and a long day's pages.

#include <gmock/gmock.h>

#include "core/PrintLayout.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "ui/dashboard/DailyReportBuild.h"
#include "ui/dashboard/DailyReportDocument.h"
#include "ui/dashboard/DailyReportOwner.h"
#include "ui/dashboard/DailyReportScene.h"
#include "ui/dashboard/DailyReportView.h"

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The blocks as text: "# title", "## section", "label: value", "(note)",
// "label = value" for the emphasised line, "[head | ...]" then each row and
// "(empty text)", "total: caption | value", and a signature's caption.
std::vector<std::string> Describe(const Print::Document& document) {
  // Lines keep the order of the blocks, and one table yields several of them: its head, its rows
  // or its empty text, then its total. Tests that slice the result by position depend on that
  // count.
  std::vector<std::string> out;
  for (const Print::Block& block : document.blocks) {
    if (const auto* heading = std::get_if<Print::Heading>(&block)) {
      out.push_back((heading->level == Print::Heading::Level::Title ? "# " : "## ") + heading->text);
    } else if (const auto* line = std::get_if<Print::Line>(&block)) {
      switch (line->style) {
        case Print::Line::Style::Field: out.push_back(line->label + ": " + line->value); break;
        case Print::Line::Style::Note: out.push_back("(" + line->value + ")"); break;
        case Print::Line::Style::Emphasis: out.push_back(line->label + " = " + line->value); break;
      }
    } else if (const auto* table = std::get_if<Print::Table>(&block)) {
      std::string head;
      for (const Print::Column& column : table->columns) head += (head.empty() ? "" : " | ") + column.caption;
      out.push_back("[" + head + "]");
      for (const auto& row : table->rows) {
        std::string text;
        // The separator goes by the cell's position, not by whether any text came before, so a row
        // with an empty first cell still reads " | 1 | ...", the same form RowTexts gives for a
        // screen row.
        for (std::size_t i = 0; i < row.size(); ++i) text += (i == 0 ? "" : " | ") + row[i];
        out.push_back(text);
      }
      // An empty table can still have a total, so both lines may appear: "(Sin operaciones)" and
      // then "total: Total ventas | 00,00 €".
      if (table->rows.empty()) out.push_back("(" + table->emptyText + ")");
      if (table->total) out.push_back("total: " + table->total->caption + " | " + table->total->value);
    } else if (const auto* signature = std::get_if<Print::Signature>(&block)) {
      out.push_back(signature->caption);
    }
  }
  return out;
}

// Fills the cached state the document is built from: the connected user, the known vehicles and
// the current one. Tests change single fields before calling Build, which reads them at that
// moment.
class ReportDocument : public ReportScene {
 protected:
  ReportDocument() {
    auto user = std::make_shared<Models::User>();
    user->id = 7;
    user->name = "Lucía";
    user->surname = "Martín";
    user->email = "lucia@demo.velmora.es";
    user->company = "Distribuciones Velmora S.L.";
    api.connectedUser = user;
    // Two vehicles are needed so that a test can tell the current one from another that the day's
    // closing names by id.
    api.Vehicles = {Vehicle(4, "4821 KLM", "Furgón 01"), Vehicle(5, "9090 BBB", "Furgón 02")};
    api.currentVehicle = api.Vehicles[0];
  }
  static std::shared_ptr<Models::Vehicle> Vehicle(int id, std::string plate, std::string name) {
    auto vehicle = std::make_shared<Models::Vehicle>();
    vehicle->id = id;
    vehicle->plate = std::move(plate);
    vehicle->name = std::move(name);
    return vehicle;
  }
  // The time of making is fixed at 18:40, apart from the fake clock's 12:00, so the footer and the
  // day used when no day was begun can be written out as literals.
  DailyReportDocument::Report Build(bool waiting = false) {
    return DailyReportDocument::Build(api, {waiting, DateTime::FromParts(2024, 3, 5, 18, 40)});
  }
  std::vector<std::string> Blocks(bool waiting = false) { return Describe(Build(waiting).document); }
};

// The kinds are mixed on purpose: the document has to gather them into sections whatever their
// order. Sales give 5 x 16,50 + 1 x 15,00 = 97,50, expenses 20,00 + 2,50 = 22,50 and other income
// 5,00, so the day comes to 97,50 - 22,50 + 5,00 = 80,00. Unpaid sales, terminations and faulty
// units add no money, and the incidence and the additional load leave no line at all.
TEST_F(ReportDocument, ADayWithEveryKindOfRow) {
  SetDay({BeginDay("2024-03-05 08:15:42"), Sale(1, 3, 16.5f), NoPayment(1, 2, "Bar Central[recogida]Cliente ausente"),
          Termination(3, 1, "Cambio de titular"), Sale(1, 2, 16.5f), Faulty(2, 1, "Válvula rota"),
          Expense("Gasoil", 20), Other(Operations::INCIDENCE), Income("Portes", 5), Sale(1, 1, 15.0f),
          Other(Operations::ADITIONAL_LOAD), Expense("Peaje", 2.5f)});
  const DailyReportDocument::Report report = Build();
  EXPECT_EQ(report.day, "2024-03-05");
  EXPECT_EQ(report.plate, "4821 KLM");
  EXPECT_EQ(report.document.title, "Informe del día 05/03/2024");
  EXPECT_THAT(Describe(report.document),
              ElementsAre("(Distribuciones Velmora S.L.)", "# Informe del día",
                          "Conductor: Lucía Martín · lucia@demo.velmora.es", "Vehículo: 4821 KLM · Furgón 01",
                          "Fecha: 05/03/2024", "Inicio del día: 2024-03-05 08:15", "Fin del día: -",
                          "## Ventas", "[Producto | Uds. | Precio | Total]", "Butano | 5 | 16,50 € | 82,50 €",
                          "Butano | 1 | 15,00 € | 15,00 €", "total: Total ventas | 97,50 €",
                          "## Gastos", "[Concepto | Importe]", "Gasoil | 20,00 €", "Peaje | 02,50 €",
                          "total: Total gastos | 22,50 €",
                          "## Otros cobros", "[Concepto | Importe]", "Portes | 05,00 €",
                          "total: Total otros cobros | 05,00 €",
                          "## Ventas sin cobro", "[Producto | Uds. | Lugar]",
                          "Butano | 2 | Bar Central[recogida]Cliente ausente",
                          "## Bajas", "[Producto | Uds. | Nota]", "P-35 | 1 | Cambio de titular",
                          "## Defectuosas", "[Producto | Uds. | Nota]", "P-11 | 1 | Válvula rota",
                          "Total del día = 80,00 €", "Firma del conductor:"));
  // The footer is a callable taking the page and the page count, so it can be checked with made-up
  // numbers and no layout.
  Print::Document document = report.document;
  EXPECT_EQ(document.footer(2, 3), "Página 2 de 3 · Generado el 05/03/2024 18:40");
}

TEST_F(ReportDocument, AnEmptyDayShowsItsSectionsWithoutRows) {
  // The two gaps are treated differently: without a company its line disappears, so the title
  // comes first, while without a vehicle the line stays and shows "-".
  api.connectedUser->company.clear();
  api.currentVehicle = nullptr;
  // The sale of 33,00 € and the end of day must both be ignored: the totals stay at zero and "Fin
  // del día" shows "-".
  SetDay({Sale(1, 2, 16.5f), EndDay()});  // no begin of day: no day
  const DailyReportDocument::Report report = Build();
  // Named after the day it is made on.
  EXPECT_EQ(report.day, "2024-03-05");
  EXPECT_EQ(report.plate, "");
  // All six tables stay in place with their heads and the empty text. Only sales, expenses and
  // other income carry a total, here zero.
  EXPECT_THAT(Describe(report.document),
              ElementsAre("# Informe del día", "Conductor: Lucía Martín · lucia@demo.velmora.es", "Vehículo: -",
                          "Fecha: 05/03/2024", "Inicio del día: -", "Fin del día: -",
                          "## Ventas", "[Producto | Uds. | Precio | Total]", "(Sin operaciones)",
                          "total: Total ventas | 00,00 €",
                          "## Gastos", "[Concepto | Importe]", "(Sin operaciones)", "total: Total gastos | 00,00 €",
                          "## Otros cobros", "[Concepto | Importe]", "(Sin operaciones)",
                          "total: Total otros cobros | 00,00 €",
                          "## Ventas sin cobro", "[Producto | Uds. | Lugar]", "(Sin operaciones)",
                          "## Bajas", "[Producto | Uds. | Nota]", "(Sin operaciones)",
                          "## Defectuosas", "[Producto | Uds. | Nota]", "(Sin operaciones)",
                          "Total del día = 00,00 €", "Firma del conductor:"));
}

// A closing adds a section after the day's total, and its vehicle takes the place of the current
// one in both the plate and the vehicle line.
TEST_F(ReportDocument, AClosedDayShowsWhatWasHandedBackOnItsVehicle) {
  auto endDay = EndDay("2024-03-05 19:02:10");
  endDay->vehicle = 5;  // the day was closed on the other van
  // The counts go by position to products 1 to 7: 12 for Butano, 3 for P-11, 1 for P-35, 0 for
  // GLP, then 2, 1 and 7 for 901, 904 and 907. A zero count still prints its row.
  endDay->payload = "12;3;1;0;2;1;7";
  endDay->closeDayCash = 9.5f;
  endDay->closeDayBank = 150.5f;
  // The sale makes the day's total 10 x 10,00 = 100,00 €. The cash and bank amounts of the closing
  // are printed below it and do not change it.
  SetDay({BeginDay("2024-03-05 08:15:42"), Sale(4, 10, 10.0f), endDay});
  const DailyReportDocument::Report report = Build();
  EXPECT_EQ(report.plate, "9090 BBB");
  const std::vector<std::string> blocks = Describe(report.document);
  // Skips the company, the title and the driver, then takes four lines. The offsets hold only
  // without the waiting note, which would push everything after the title down by one.
  EXPECT_THAT(std::vector<std::string>(blocks.begin() + 3, blocks.begin() + 7),
              ElementsAre("Vehículo: 9090 BBB · Furgón 02", "Fecha: 05/03/2024", "Inicio del día: 2024-03-05 08:15",
                          "Fin del día: 2024-03-05 19:02"));
  // Counts in the close-day screen's order (901, 904, 907), amounts as it
  // shows an existing closing.
  EXPECT_THAT(std::vector<std::string>(blocks.end() - 13, blocks.end()),
              ElementsAre("Total del día = 100,00 €", "## Cierre del día", "[Producto | Devueltas]", "Butano | 12",
                          "P-11 | 3", "P-35 | 1", "GLP | 0", "901 | 2", "904 | 1", "907 | 7",
                          "Ingreso en efectivo: 09,50 €", "Ingreso en banco: 150,50 €", "Firma del conductor:"))
      << ::testing::PrintToString(blocks);
}

TEST_F(ReportDocument, SaysItHoldsOnlyWhatWasSentWhileOperationsWait) {
  SetDay({BeginDay()});
  for (const bool waiting : {false, true}) {
    const std::vector<std::string> blocks = Blocks(waiting);
    // Stops the test before blocks[1] and blocks[2] are read from a shorter list.
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[1], "# Informe del día");
    // Comparing with the flag checks both directions: the note directly follows the title when
    // operations wait, and another line stands there when none do.
    EXPECT_EQ(blocks[2] == "(Incluye solo lo enviado)", waiting) << blocks[2];
  }
}

// A screen's report, to compare with the printed one.
class ScreenReport : public Scene::Node, public DailyReportOwner {
 public:
  // The view is built under this node, so the build task fills the same labels and lists that the
  // test reads afterwards through `view`.
  ScreenReport() { view = DailyReportView::Build(this); }
  DailyReportView& ReportView() override { return view; }
  DailyReportView view;
};

// Runs one day through both the screen's build and the document and compares the texts, so that a
// change to grouping, rounding or formatting in only one of them fails here. Each of the six
// sections gets at least one row, otherwise its comparison would prove nothing.
TEST_F(ReportDocument, ShowsTheScreensRowsAndTotals) {
  SetDay({BeginDay(), Sale(2, 1, 13.99f), Expense("Gasoil", 30.1f), Sale(1, 2, 15.0f), NoPayment(5, 1, "Kiosco"),
          Sale(2, 4, 13.99f), Income("Portes", 7.25f), Termination(1, 2), Faulty(6, 1, "Golpe"), Sale(7, 1, 9.9f),
          Expense("Comida", 11.95f), NoPayment(9, 3, "Sin nombre")});
  auto* screen = runtime.Root().AddChild<ScreenReport>("Screen");
  ASSERT_TRUE(screen->StartTask(DailyReportBuild::Create(*screen)));
  // The screen fills its rows over many frames, so its task has to finish before its lists and
  // labels are compared.
  FramesUntilIdle(screen);

  const std::vector<std::string> printed = Blocks();
  // Returns the table head followed by the rows, so callers that want rows alone drop the first
  // element. The section title passed in must be among the printed lines, as the walk starts one
  // past it.
  const auto rowsAfter = [&printed](const std::string& head) {
    std::vector<std::string> rows;
    // The section's head and rows: up to its total, its empty text, the
    // next section or the day's total.
    for (auto it = std::find(printed.begin(), printed.end(), head) + 1;
         it != printed.end() && it->front() != '#' && it->rfind("total:", 0) != 0 && it->front() != '(' &&
         it->rfind("Total del día", 0) != 0;
         ++it) {
      rows.push_back(*it);
    }
    return rows;
  };
  EXPECT_EQ(rowsAfter("## Ventas")[0], "[Producto | Uds. | Precio | Total]");
  const DailyReportView& view = screen->view;
  const std::pair<const char*, const Scene::VerticalList*> sections[] = {
      {"## Ventas", view.SalesList},          {"## Gastos", view.ExpensesList},
      {"## Otros cobros", view.IncomesList},  {"## Ventas sin cobro", view.SalesWithoutPaymentList},
      {"## Bajas", view.TerminationsList},    {"## Defectuosas", view.FaultyList}};
  for (const auto& [section, list] : sections) {
    std::vector<std::string> rows = rowsAfter(section);
    rows.erase(rows.begin());  // the head
    // Both sides join their cells with " | ", so the printed rows must match the screen's in text,
    // number and order.
    EXPECT_EQ(rows, RowTexts(list)) << section;
  }
  for (const auto& [caption, label] :
       {std::pair{"total: Total ventas | ", view.DailyReportSalesTotal},
        std::pair{"total: Total gastos | ", view.DailyReportExpensesTotal},
        std::pair{"total: Total otros cobros | ", view.DailyReportIncomesTotal},
        std::pair{"Total del día = ", view.DailyReportTotal}}) {
    // The caption carries the separator Describe uses, " | " for a table's total and " = " for the
    // emphasised line. With the label's text added, it must equal a whole printed line.
    EXPECT_NE(std::find(printed.begin(), printed.end(), caption + label->Text()), printed.end()) << caption;
  }
}

TEST_F(ReportDocument, ALongDayRunsOverPagesWithTheTableHeadsRepeated) {
  // Built as a vector because SetDay takes a fixed list, so the newest-first order of the cache
  // has to be made by hand below.
  std::vector<ActivityPtr> day{BeginDay()};
  // 300 sales at 300 prices (10,00 € to 12,99 €; totals from 20,00 €): 300 rows.
  for (int i = 0; i < 300; ++i) day.push_back(Sale(1 + i % 7, 2, 10.0f + 0.01f * static_cast<float>(i)));
  api.Activities.assign(day.rbegin(), day.rend());
  const DailyReportDocument::Report report = Build();
  const std::vector<Print::Page> pages = Print::PrintLayout::Lay(report.document, pdf);
  // Enough pages that the loop below has several between the first and the last to check for
  // repeated heads.
  ASSERT_GE(pages.size(), 7u);
  int salesRows = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> texts;
    for (const Print::TextRun& run : pages[p].texts) texts.push_back(run.text);
    // Only price cells can start with 10, 11 or 12: the units are 2 and the row totals run from
    // 20,00 to 25,98. Counting them over all pages shows a row lost or doubled at a page break.
    for (const std::string& text : texts) salesRows += text.rfind("10,", 0) == 0 || text.rfind("11,", 0) == 0 ||
                                                       text.rfind("12,", 0) == 0;
    // The footer is expected as the last text of every page, numbered from 1 and with the final
    // page count.
    EXPECT_EQ(texts.back(), "Página " + std::to_string(p + 1) + " de " + std::to_string(pages.size()) +
                                " · Generado el 05/03/2024 18:40");
    // A page the sales run onto starts with their head.
    if (p > 0 && p + 1 < pages.size()) {
      EXPECT_THAT(std::vector<std::string>(texts.begin(), texts.begin() + 4),
                  ElementsAre("Producto", "Uds.", "Precio", "Total"))
          << "page " << p + 1;
    }
  }
  EXPECT_EQ(salesRows, 300) << "each row's price once";
}

}  // namespace
}  // namespace Velmora::Testing
