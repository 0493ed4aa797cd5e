// The rows of the activity list: titles, colours, marks and the way into the
// activity's own form.

#include <gmock/gmock.h>

#include "core/Text.h"
#include "model/Site.h"
#include "model/Vehicle.h"
#include "ui/reports/ActivityTitle.h"
#include "ui/reports/ReportFixture.h"

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using S = ZidodAzuvuzaAppSections;
using O = Operations;
using Scene::Color;

// Two kinds of row meet in these tests. The single row made in SetUp is configured directly
// through Show, while RowOf looks among the rows that the report screen builds for itself once
// OpenDay or OpenHistory has run.
class ActivityItem : public ReportFixture {
 protected:
  void SetUp() override {
    // The base goes first because the manager and the runtime used below belong to the app it
    // starts.
    ReportFixture::SetUp();
    // Every kind its own colour, so that a row shows which one it took.
    Manager& m = manager();
    // These point at the manager's own fields, so writing through them changes the colours the
    // rows are later compared with.
    Color* colours[] = {&m.BeginDayColor,  &m.EndDayColor,     &m.SaleColor,          &m.SaleNoPaymentColor,
                        &m.DevolutionColor, &m.FaultyDevolutionColor, &m.ChangeVehicleColor, &m.AditionalLoadColor,
                        &m.IncidenceColor,  &m.OtherColor,      &m.ExpenseColor,       &m.IncomeColor};
    float shade = 0.05f;
    for (Color* colour : colours) {
      *colour = Color{shade, 0.5f, 1 - shade, 1};
      // Twelve steps run from 0.05 to about 0.82, so the red part and its mirrored blue part both
      // stay between 0 and 1 and no two colours coincide.
      shade += 0.07f;
    }
    row = runtime.Root().AddChild<ActivityItemUI>("Row");
  }
  // The row configured for `a`.
  ActivityItemUI& Show(const ActivityPtr& a, bool onlyEditPhoto = false) {
    row->Config(a, onlyEditPhoto, S::Report);
    return *row;
  }
  // Configures the shared row before reading its label, so successive calls also exercise one row
  // being reused.
  std::string TitleOf(const ActivityPtr& a) { return Show(a).ActivityOperation->Text(); }
  // The list's row that shows `a`; null when none does.
  ActivityItemUI* RowOf(const ActivityPtr& a) {
    // Matches by shared pointer, not by id: the row must hold the very record placed in the api's
    // Activities, and a copy with equal fields would not be found.
    for (ActivityItemUI* r : Rows()) {
      if (r->currentActivity == a) return r;
    }
    return nullptr;
  }

  ActivityItemUI* row = nullptr;
};

// Fills the record in place and hands the same pointer back, so that a complete activity can be
// built inside a case table. The plain function pointer accepts only lambdas without captures.
ActivityPtr With(ActivityPtr a, void (*fill)(Models::Activity&)) {
  fill(*a);
  return a;
}

TEST_F(ActivityItem, EachKindHasItsTitleAndItsColour) {
  Manager& m = manager();
  // The colours are copied out of the manager when the table is built, which works because SetUp
  // has already given them their distinct values. Amounts are expected with a decimal comma, two
  // decimals and no thousands separator: 1234.5 becomes "1234,50 €". A vehicle change is expected
  // in OtherColor although ChangeVehicleColor holds a shade of its own, so a row that took the
  // latter would fail.
  struct Case {
    ActivityPtr activity;
    std::string title;
    Color colour;
  } cases[] = {
      {With(Act(1, O::SALE), [](Models::Activity& a) { a.product = 1, a.units = 3, a.price = 16.5f; }),
       "Butano [3x16,50 €]", m.SaleColor},
      {With(Act(2, O::TERMINATION), [](Models::Activity& a) { a.product = 2, a.units = 2; }), "BAJA P-11 [2]",
       m.DevolutionColor},
      {With(Act(3, O::EXPENSE, "2024-03-12 08:30:00", "Gasoil"), [](Models::Activity& a) { a.price = 45.2f; }),
       "Gasoil [45,20 €]", m.ExpenseColor},
      {With(Act(4, O::INCIDENCE, "2024-03-12 08:30:00", "Rueda pinchada"),
            [](Models::Activity& a) { a.incidenceState = 2; }),
       "[PR] Rueda pinchada", m.IncidenceColor},
      {With(Act(5, O::SALE_NO_PAYMENT, "2024-03-12 08:30:00", "Bar Central"),
            [](Models::Activity& a) { a.product = 6, a.units = 2; }),
       "907 [2]", m.SaleNoPaymentColor},
      {With(Act(6, O::FAULTY_DEVOLUTION), [](Models::Activity& a) { a.product = 7, a.units = 1; }), "DEF: 904 [1]",
       m.FaultyDevolutionColor},
      {With(Act(7, O::INCOME, "2024-03-12 08:30:00", "Cobro factura"), [](Models::Activity& a) { a.price = 1234.5f; }),
       "Cobro factura [1234,50 €]", m.IncomeColor},
      {Act(8, O::END_DAY, "2024-03-12 08:30:00", "12;3;1;0;2;1;0;950;300"), "CIERRE DÍA", m.EndDayColor},
      {Act(9, O::ADITIONAL_LOAD, "2024-03-12 08:30:00", "10;0;2;0;0;0;0;"), "CARGA ADICIONAL", m.AditionalLoadColor},
      {Act(10, O::OTHER), "OTROS", m.OtherColor},
      {Act(11, O::BEGIN_DAY, "2024-03-12 08:30:00", "40;12;4;0;6;2;0;S12"), "INICIO DÍA Furgón 01 (Depósito Norte)",
       m.BeginDayColor},
      // Kinds without a title of their own.
      {Act(12, O::CHANGE_VEHICLE), "CAMBIO DE VEHÍCULO", m.OtherColor},
      {Act(13, O::EDIT_SALE), "OPERACIÓN", m.OtherColor},
      {Act(14, static_cast<O>(42)), "OPERACIÓN", m.OtherColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Each row shown over the previous one: nothing of it may stay.
    ActivityItemUI& shown = Show(c.activity);
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(shown.ActivityOperation->Text(), c.title);
    // Holds the kind to its own colour; with equal colours in the manager a mix-up between two
    // kinds would pass unnoticed.
    EXPECT_EQ(shown.OperationBG->GetColor(), c.colour);
    EXPECT_EQ(shown.currentActivity, c.activity) << "the cached record itself";
  }
}

// A title says that the typed text goes on past its thirty characters.
TEST_F(ActivityItem, TypedTextsAreCutToThirtyCharactersOnOneLineWithAMark) {
  const std::string long45 = "Rueda trasera derecha con poca presión otra v";
  // Guards the sample itself. The length counts characters, not bytes: the "ó" takes two bytes in
  // UTF-8 but counts once.
  ASSERT_EQ(Velmora::Text::Length(long45), 45u);
  // The boundary: a text of exactly thirty characters stays whole and gets no ellipsis.
  const std::string exactly30 = "Rueda trasera derecha con poca";
  // The limit applies to the typed text alone; the state prefix, the ellipsis and the amount come
  // on top. Line breaks, "\r\n" included, turn into one space before the cut: "Gasoil estación
  // norte, surtido" is thirty characters with that space counted. States outside 1 to 5 leave the
  // brackets empty, and a zero price reads "00,00".
  struct Case {
    O kind;
    int state;
    std::string payload;
    std::string title;
  } cases[] = {
      {O::INCIDENCE, 1, long45, "[AB] Rueda trasera derecha con poca…"},
      {O::INCIDENCE, 2, exactly30, "[PR] Rueda trasera derecha con poca"},
      {O::INCIDENCE, 3, "Sin\nllave\r\ndel almacén", "[PE] Sin llave del almacén"},
      {O::INCIDENCE, 4, "Cerrada", "[CE] Cerrada"},
      {O::INCIDENCE, 5, "Anulada", "[CA] Anulada"},
      {O::INCIDENCE, 0, "Sin estado", "[] Sin estado"},
      {O::INCIDENCE, 9, "Otro estado", "[] Otro estado"},
      {O::EXPENSE, 0, "Gasoil\nestación norte, surtidor número 4", "Gasoil estación norte, surtido… [00,00 €]"},
      {O::INCOME, 0, "Cobro\npendiente", "Cobro pendiente [00,00 €]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto a = Act(1, c.kind, "2024-03-12 08:30:00", c.payload);
    a->incidenceState = c.state;
    EXPECT_EQ(TitleOf(a), c.title);
  }
}

TEST_F(ActivityItem, TheBeginDayNamesTheVehicleAndItsDepot) {
  // A depot that is cached but has no name, which is a different case from S99, a depot that is
  // not cached at all.
  auto unnamed = std::make_shared<Models::Site>();
  unnamed->id = 13;
  api().Sites.push_back(unnamed);
  // The depot comes from the eighth field of the payload, an "S" followed by the id, so "S12"
  // gives Depósito Norte. Whenever that field is missing, malformed or leads to no name, the depot
  // of the vehicle is used instead. "S1x" must not be read as depot 1. With vehicle 77 there is no
  // vehicle to fall back on, so the title drops whatever part it cannot name.
  struct Case {
    const char* what;
    std::string payload;
    int vehicle;
    std::string title;
  } cases[] = {
      {"the payload's depot", "40;12;4;0;6;2;0;S12", 4, "INICIO DÍA Furgón 01 (Depósito Norte)"},
      {"a depot not cached", "40;12;4;0;6;2;0;S99", 4, "INICIO DÍA Furgón 01 (Depósito Central)"},
      {"a depot without a name", "40;12;4;0;6;2;0;S13", 4, "INICIO DÍA Furgón 01 (Depósito Central)"},
      {"seven fields only", "40;12;4;0;6;2;0", 4, "INICIO DÍA Furgón 01 (Depósito Central)"},
      {"the prefix alone", "40;12;4;0;6;2;0;S", 4, "INICIO DÍA Furgón 01 (Depósito Central)"},
      {"no prefix", "40;12;4;0;6;2;0;12", 4, "INICIO DÍA Furgón 01 (Depósito Central)"},
      {"not a number", "40;12;4;0;6;2;0;S1x", 4, "INICIO DÍA Furgón 01 (Depósito Central)"},
      {"a vehicle not cached, a known depot", "40;12;4;0;6;2;0;S12", 77, "INICIO DÍA (Depósito Norte)"},
      {"a vehicle not cached, no depot", "40;12;4;0;6;2;0;S99", 77, "INICIO DÍA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = Act(1, O::BEGIN_DAY, "2024-03-12 07:30:00", c.payload);
    // The vehicle is set for each case, since the fallback depot depends on it.
    a->vehicle = c.vehicle;
    EXPECT_EQ(TitleOf(a), c.title);
  }
}

TEST_F(ActivityItem, DateMarkAndEditButton) {
  auto a = Act(1, O::SALE, "2024-03-05 08:15:42");
  ActivityItemUI& shown = Show(a);
  // The seconds are dropped: nineteen characters come down to the first sixteen.
  EXPECT_EQ(shown.ActivityDate->Text(), "2024-03-05 08:15");
  EXPECT_FALSE(shown.attachmentImg->ActiveSelf());
  EXPECT_TRUE(shown.EditBtn->ActiveSelf());
  EXPECT_TRUE(Shown("Row/EditBtn/FullEditIcon"));
  EXPECT_FALSE(Shown("Row/EditBtn/PhotoEditIcon"));

  a->activityDate = "2024-03-05";
  // Even a bare "0" brings up the mark, with no file name needed. Both rounds also pass
  // onlyEditPhoto, which swaps the icon on the edit button.
  for (const char* attachments : {"0", "31;photo_20240305_081500.jpg"}) {
    a->attachments = attachments;
    Show(a, true);
    EXPECT_EQ(shown.ActivityDate->Text(), "2024-03-05") << "a shorter date whole";
    EXPECT_TRUE(shown.attachmentImg->ActiveSelf()) << attachments;
    EXPECT_FALSE(Shown("Row/EditBtn/FullEditIcon"));
    EXPECT_TRUE(Shown("Row/EditBtn/PhotoEditIcon"));
  }
  a->attachments = "";
  Show(a);
  EXPECT_FALSE(shown.attachmentImg->ActiveSelf()) << "a reused row drops the mark";

  // A long title takes a second line and the row grows for it.
  const float oneLine = shown.Size().y;
  // The sale's height was taken just before as the baseline, so the check below does not depend on
  // the absolute size of a row.
  auto begin = Act(2, O::BEGIN_DAY, "2024-03-12 07:30:00", "40;12;4;0;6;2;0;S12");
  Show(begin);
  EXPECT_FLOAT_EQ(shown.Size().y, oneLine + ActivityItemUI::kLineHeight);

  // Configuring with null hides the row instead of leaving the previous activity on it.
  row->Config(nullptr, false, S::Report);
  EXPECT_FALSE(row->ActiveSelf());
}

// ---- Opening a row ----------------------------------------------------------

TEST_F(ActivityItem, EditingOpensTheKindsFormAndComesBackToTheSameList) {
  struct Case {
    const char* what;
    bool history;
    ActivityPtr activity;
    const char* screen;
    S returnSection;
  } cases[] = {
      {"a sale of the day", false, Act(21, O::SALE), "RegisterSaleForm", S::Report},
      {"a begin-day of the day", false, Act(22, O::BEGIN_DAY), "BeginDayForm", S::Report},
      {"a sale of the history", true, Act(23, O::SALE, "2024-03-11 10:00:00"), "RegisterSaleForm", S::History},
      {"an expense of the history", true, Act(24, O::EXPENSE, "2024-03-11 10:00:00"), "RegisterExpenseForm",
       S::History},
      {"an end of day of the history", true, Act(25, O::END_DAY, "2024-03-11 19:00:00"), "CloseDayForm",
       S::History},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.history) {
      // The end of day at 19:30 is later than every history case, the latest being 19:00, so the
      // list stays newest first. The begin-day carries the date of the 12th and lies outside the
      // day the history opens on.
      api().Activities = {Act(1, O::BEGIN_DAY), Act(2, O::END_DAY, "2024-03-11 19:30:00"), c.activity};
      OpenHistory();
    } else {
      api().Activities = {c.activity, Act(1, O::BEGIN_DAY)};
      OpenDay();
    }
    // Taken before the edit, so that the list after coming back can be compared in content and in
    // order.
    const std::vector<int> before = Ids();
    ActivityItemUI* item = RowOf(c.activity);
    // Stops the test here, because the next line dereferences the row.
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->EditBtn->Click());
    Run(2.0);
    EXPECT_TRUE(Shown(c.screen));
    EXPECT_FALSE(Shown("ReportForm"));
    EXPECT_EQ(manager().ActivityId(), c.activity->id);
    EXPECT_EQ(manager().GoBackToThisSection, c.returnSection);

    // As a saved edit does: back to the list it was opened from.
    manager().ChangeSection(manager().GoBackToThisSection, S::None);
    Run(2.0);
    EXPECT_TRUE(Shown("ReportForm"));
    // Both lists share ReportForm, so the title is what tells the history from the day.
    EXPECT_EQ(Text("ReportForm/TitleLabel"), c.history ? "HISTORICO" : "ACTIVIDAD");
    EXPECT_EQ(Ids(), before);
  }

  // A vehicle change has no form: nothing opens, the list stays.
  auto change = Act(30, O::CHANGE_VEHICLE);
  api().Activities = {change, Act(1, O::BEGIN_DAY)};
  OpenDay();
  ASSERT_TRUE(Tap("ReportForm/ActivityItem0/EditBtn"));
  Run(2.0);
  EXPECT_TRUE(Shown("ReportForm"));
  // The tap still registers the activity with the manager, even though no form follows.
  EXPECT_EQ(manager().ActivityId(), 30);
}

// An entry that can only be looked at comes back to the list it was opened
// from, on the same date: the day's list, or the history on the day picked.
TEST_F(ActivityItem, BackFromAnEntryThatCanOnlyBeLookedAtReturnsToItsList) {
  // Product 9 is what makes this sale view-only. At 08:30 it comes after the 08:00 end of day in
  // the list below, so the closing is not the reason.
  auto unknown = With(Act(21, O::SALE), [](Models::Activity& a) { a.product = 9, a.units = 1, a.price = 10; });
  // At 07:00 this sale precedes the 08:00 end of day, which limits it to its photo although its
  // product is known.
  auto afterClosing = With(Act(22, O::SALE, "2024-03-12 07:00:00"),
                           [](Models::Activity& a) { a.product = 1, a.units = 1, a.price = 16.5f; });
  auto older = With(Act(23, O::SALE, "2024-03-10 10:00:00"),
                    [](Models::Activity& a) { a.product = 1, a.units = 2, a.price = 16.5f; });
  struct Case {
    const char* what;
    bool history;
    ActivityPtr activity;
    S list;
    const char* title;
  } cases[] = {
      {"a sale of an unknown product of the day", false, unknown, S::Report, "ACTIVIDAD"},
      {"a photo-only sale of the day, before an end of day", false, afterClosing, S::Report, "ACTIVIDAD"},
      {"a sale of the history, two days back", true, older, S::History, "HISTORICO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The three cases share one list, newest first. It has nothing on 2024-03-11, the day the
    // history opens on.
    api().Activities = {unknown, Act(2, O::END_DAY, "2024-03-12 08:00:00"), afterClosing,
                        Act(1, O::BEGIN_DAY, "2024-03-12 06:00:00"), Act(3, O::END_DAY, "2024-03-10 19:00:00"), older};
    if (c.history) {
      OpenHistory();
      // One step back from 2024-03-11 reaches 2024-03-10, where the older sale lies.
      ASSERT_TRUE(Tap("ReportForm/NavigatorPrevBtn"));
      Run(1.0);
    } else {
      OpenDay();
    }
    const std::vector<int> before = Ids();
    // Remembered because the history must return to the day picked, not to the day it opens on by
    // default.
    const std::string day = Text("ReportForm/NavDayLabel");
    ActivityItemUI* item = RowOf(c.activity);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->EditBtn->Click());
    Run(2.0);
    ASSERT_TRUE(Shown("RegisterSaleForm"));
    // The title proves the form is in its viewing mode; without this check the way back could be
    // tested from an ordinary edit.
    EXPECT_EQ(Text("RegisterSaleForm/TitleLabel"), "VER VENTA");
    EXPECT_EQ(manager().GoBackToThisSection, c.list) << "where a saved edit comes back to";

    ASSERT_TRUE(Tap("RegisterSaleForm/CancelEditBtn"));
    Run(2.0);
    EXPECT_TRUE(Shown("ReportForm"));
    EXPECT_EQ(Text("ReportForm/TitleLabel"), c.title);
    EXPECT_EQ(Ids(), before);
    EXPECT_EQ(Text("ReportForm/NavDayLabel"), day);
  }
}

TEST_F(ActivityItem, AReusedRowNeverShowsTheActivityItShowedBefore) {
  auto sale = Act(1, O::SALE);
  sale->product = 1;
  sale->units = 3;
  sale->price = 16.5f;
  sale->attachments = "31;photo.jpg";
  // Three records now and three in the second list, so each position gets a new activity over an
  // old one. The first row starts with an amount and an attachment mark, the two things most
  // easily left behind.
  api().Activities = {sale, Act(2, O::INCIDENCE, "2024-03-12 08:00:00", "Rueda pinchada"), Act(3, O::BEGIN_DAY)};
  OpenDay();
  // Makes sure the first list was really shown, as otherwise the second would prove nothing about
  // reuse.
  ASSERT_EQ(Titles().front(), "Butano [3x16,50 €]");

  // Vehicle 99 is not cached, so the title must shrink to the bare "INICIO DÍA" without a vehicle
  // or depot.
  auto unknownVehicle = Act(5, O::BEGIN_DAY);
  unknownVehicle->vehicle = 99;
  api().Activities = {Act(4, O::CHANGE_VEHICLE), Act(6, O::EDIT_INCOME), unknownVehicle};
  OpenDay();
  EXPECT_THAT(Titles(), ElementsAre("CAMBIO DE VEHÍCULO", "OPERACIÓN", "INICIO DÍA"));
  const auto rows = Rows();
  EXPECT_EQ(rows[0]->OperationBG->GetColor(), manager().OtherColor);
  EXPECT_EQ(rows[1]->OperationBG->GetColor(), manager().OtherColor);
  EXPECT_EQ(rows[2]->OperationBG->GetColor(), manager().BeginDayColor);
  // This position showed the sale with its photo a moment ago.
  EXPECT_FALSE(rows[0]->attachmentImg->ActiveSelf());
  EXPECT_EQ(rows[0]->currentActivity->id, 4);
}

}  // namespace
}  // namespace Velmora::Testing
