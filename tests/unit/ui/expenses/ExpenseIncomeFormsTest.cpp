/*
 * Drives the expense and income forms as a driver would and checks what the form shows, what stays
 * in the settings and what JSON goes to the server. Both forms are a ConceptAmountForm, so several
 * tests loop over the two and branch only where the expense takes its amount from a preset and the
 * income from the keypad. A full save runs through Open, an amount, a concept, TakePhoto and
 * SaveBtn; LastBody then shows what was sent and AcceptOnServer answers it. The stored presets
 * hold cents, so "1250,00;4560,00;900,00;" means 12,50 €, 45,60 € and 9,00 €, and the tests write
 * them before the Open that shows them.
 */
#include "api/StorageKeys.h"
#include "ui/expenses/ConceptAmountFixture.h"
#include "ui/forms/FormColors.h"
#include "ui/shell/Manager.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;

class ExpenseIncomeForms : public ConceptAmountFixture {
 protected:
  std::string PriceShown(ConceptAmountForm& form) { return form.PriceLabel->Text(); }
  // The button is looked up by its path under the expense form, so this works for the expense
  // only: the income form has no preset buttons.
  std::string PresetText(int i) {
    return Find<Scene::Button>("RegisterExpenseForm/UnitPriceBtns" + std::to_string(i))->GetLabel()->Text();
  }
  // The raw text, with each amount in cents and closed by its own ";": 15,75 € is kept as
  // "1575,00;".
  std::string StoredPresets() { return settings.GetText(StorageKeys::kStoredExpensePrices); }
};

// ---- The amount ---------------------------------------------------------

TEST_F(ExpenseIncomeForms, AFirstExpenseShowsNoAmountUntilAPresetIsChosen) {
  Open(Expense());
  EXPECT_EQ(PriceShown(Expense()), "00,00 €");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PresetText(i), "00,00 €");
  EXPECT_EQ(StoredPresets(), "0,0;0,0;0,0;") << "a fresh installation stores its three zero presets";
  // Concept and photo are filled in, so the amount is the only thing missing.
  Expense().ConceptDescriptionEd->SetText("Gasoil");
  TakePhoto(Expense());
  ASSERT_TRUE(Press(Expense(), "SaveBtn"));
  EXPECT_EQ(Said(), "Revisa el importe, no puede estar vacío");
  EXPECT_EQ(SaidTitle(), "REGISTRAR GASTO");
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 0u);
  // A refused save must not leave the form marked as busy, because a form on an operation ignores
  // further taps on its save button.
  EXPECT_FALSE(Expense().AlreadyOnOperation());
  Answer("OkBtn");

  // Presets stored on an earlier day: still nothing until one is chosen.
  settings.SetText(StorageKeys::kStoredExpensePrices, "1250,00;4560,00;900,00;");
  Open(Expense());
  EXPECT_EQ(PresetText(1), "45,60 €");
  EXPECT_EQ(PriceShown(Expense()), "00,00 €");
  // Presets count from 0, so this is the middle one, 4560 cents.
  ASSERT_TRUE(Press(Expense(), "UnitPriceBtns1"));
  EXPECT_EQ(PriceShown(Expense()), "45,60 €");
  EXPECT_EQ(PresetShownChosen(Expense()), 1);
}

TEST_F(ExpenseIncomeForms, TheKeypadRewritesThePresetChosenLastForLaterExpenses) {
  settings.SetText(StorageKeys::kStoredExpensePrices, "1250,00;4560,00;900,00;");
  Open(Expense());
  // The choice has to come first: an accepted amount is written into the preset chosen last. Here
  // the 900 becomes 1575 and the other two entries keep their text.
  ASSERT_TRUE(Press(Expense(), "UnitPriceBtns2"));
  TypeAmount(Expense(), "1575");
  EXPECT_FALSE(Expense().EditPricesPanel->IsOpen());
  EXPECT_EQ(PriceShown(Expense()), "15,75 €");
  EXPECT_EQ(PresetText(2), "15,75 €");
  EXPECT_EQ(StoredPresets(), "1250,00;4560,00;1575,00;");

  // The next new expense opens on it, and so does the app after a restart
  // of the tables.
  ASSERT_TRUE(Press(Expense(), "CancelBtn"));
  Run(1.0);
  // With the tables in memory emptied, the amounts have to be read again from the stored text.
  api().ExpensePriceTables.clear();
  Open(Expense());
  EXPECT_EQ(PresetShownChosen(Expense()), 2);
  EXPECT_EQ(PriceShown(Expense()), "15,75 €");

  // Closed without accepting, or refused at zero: the preset stays.
  TypeAmount(Expense(), "99", false);
  ASSERT_TRUE(Press(Expense(), "EditPricesCloseBtn"));
  TypeAmount(Expense(), "0");
  EXPECT_EQ(Said(), "El importe del gasto no puede ser 0 €");
  EXPECT_EQ(SaidTitle(), "REGISTRAR GASTO");
  // A refused zero leaves the keypad open so the amount can be corrected; that is why it has to be
  // closed by its button before the footer comes back.
  EXPECT_TRUE(Expense().EditPricesPanel->IsOpen());
  Answer("OkBtn");
  ASSERT_TRUE(Press(Expense(), "EditPricesCloseBtn"));
  EXPECT_TRUE(Shows(Expense(), "FooterPanel"));
  EXPECT_EQ(PriceShown(Expense()), "15,75 €");
  EXPECT_EQ(StoredPresets(), "1250,00;4560,00;1575,00;");
}

TEST_F(ExpenseIncomeForms, TheAmountStopsAt99999Euros99) {
  for (ConceptAmountForm* form : {&Expense(), &Income()}) {
    SCOPED_TRACE(form->Name());
    Open(*form);
    TypeAmount(*form, "1234567890", false);
    // The first seven digits make 1234567 cents. An eighth would make 12345678, past the limit of
    // 9999999, so the 8 is dropped, and so are the 9 and the 0.
    EXPECT_EQ(form->EditPricesPanel->EditedPriceLabel->Text(), "12345,67 €") << "the digits past it are ignored";
    // The keypad is still full with the amount above, so without the clear the nines would be
    // ignored too.
    ASSERT_TRUE(Press(*form, "EditPricesKeyClear"));
    // Seven nines reach the limit exactly and the eighth must change nothing.
    for (char digit : std::string("99999999")) ASSERT_TRUE(Press(*form, std::string("EditPricesKey") + digit));
    ASSERT_TRUE(Press(*form, "EditPricesKeyAccept"));
    EXPECT_EQ(PriceShown(*form), "99999,99 €");
    form->ConceptDescriptionEd->SetText("Reparación");
    TakePhoto(*form);
    ASSERT_TRUE(Press(*form, "SaveBtn"));
    // A single-precision float keeps the cents at this size.
    EXPECT_EQ(LastBody()["price"].dump(), "99999.99");
    // Completes this save before the loop goes on to the other form.
    AcceptOnServer(60);
  }
}

TEST_F(ExpenseIncomeForms, AnOpenedExpenseKeepsItsOwnAmountUntilAPresetIsChosen) {
  settings.SetText(StorageKeys::kStoredExpensePrices, "1250,00;4560,00;900,00;");
  auto opened = CacheMoney(21, Operations::EXPENSE, 12.5f, "Peaje AP-7");
  // Another expense was made with a preset since.
  Open(Expense());
  ASSERT_TRUE(Press(Expense(), "UnitPriceBtns1"));
  EXPECT_EQ(PriceShown(Expense()), "45,60 €");

  // Opened through the manager rather than with Open, because this call also carries the section
  // to return to after the save.
  manager().EditActivity(*opened, S::Report);
  Run(1.0);
  ASSERT_TRUE(Shown("RegisterExpenseForm"));
  EXPECT_EQ(Expense().TitleLabel->Text(), "ED. REGISTRAR GASTO");
  // The first two places belong to a new record and the last three to an opened one. A view-only
  // record loses the last place as well.
  EXPECT_EQ(Footer(Expense()), "- - CE SE D");
  EXPECT_EQ(PriceShown(Expense()), "12,50 €");
  // Preset 1 was chosen a moment ago on this same form. If that choice carried over, saving the
  // record untouched would replace its 12,50 € with 45,60 €.
  EXPECT_EQ(PresetShownChosen(Expense()), -1) << "an opened record's amount is its own";
  EXPECT_EQ(Expense().ConceptDescriptionEd->Text(), "Peaje AP-7");
  EXPECT_TRUE(Shows(Expense(), "ViewPhotoBtn")) << "its stored photo";

  // Saved as it is: its own amount, its concept, its photo (not sent again).
  ASSERT_TRUE(Press(Expense(), "SaveEditBtn"));
  nlohmann::json body = LastBody();
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/activities");
  // An opened record goes out under its own id, whereas a new one is sent with 0.
  EXPECT_EQ(body["id"], 21);
  EXPECT_EQ(body["operation"], 11);
  EXPECT_EQ(body["vehicle"], 4);
  EXPECT_EQ(body["product"], 0);
  // 12.5 is exact in binary, so a plain comparison holds even though the record was cached with a
  // float.
  EXPECT_EQ(body["price"], 12.5);
  EXPECT_EQ(body["units"], 1);
  EXPECT_EQ(body["saleWOPickup"], 0);
  EXPECT_EQ(body["payload"], "Peaje AP-7");
  AcceptOnServer(21);
  // Looks at every request so far, not just the last, since a photo goes up after its activity.
  for (std::size_t i = 0; i < http.SentCount(); ++i) EXPECT_FALSE(http.SentAt(i).request.file);
  EXPECT_TRUE(Shown("ReportForm")) << "back where the edit was opened from";

  // Choosing a preset replaces the amount.
  opened = CacheMoney(21, Operations::EXPENSE, 12.5f, "Peaje AP-7");
  manager().EditActivity(*opened, S::Report);
  Run(1.0);
  ASSERT_TRUE(Press(Expense(), "UnitPriceBtns2"));
  // 900 cents, with the euros padded to two digits.
  EXPECT_EQ(PriceShown(Expense()), "09,00 €");
  // Even after the tap no preset is marked: in an opened record a preset lends its amount and
  // nothing else.
  EXPECT_EQ(PresetShownChosen(Expense()), -1);
  ASSERT_TRUE(Press(Expense(), "SaveEditBtn"));
  EXPECT_EQ(LastBody()["price"], 9.0);
}

TEST_F(ExpenseIncomeForms, TheIncomeAmountIsTypedAndClosingTheKeypadKeepsIt) {
  auto opened = CacheMoney(31, Operations::INCOME, 40.0f, "Cobro factura 118");
  EXPECT_EQ(Find("RegisterIncomeForm/UnitPriceBtns0"), nullptr) << "no presets";
  Open(Income(), 31);
  EXPECT_EQ(Income().TitleLabel->Text(), "ED. OTROS COBROS");
  EXPECT_EQ(PriceShown(Income()), "40,00 €");

  // Opened and closed without accepting: the amount that was there stays,
  // through later refreshes too.
  TypeAmount(Income(), "7", false);
  // The keypad starts from zero and not from the 40,00 € on the form, so a single 7 reads as seven
  // cents.
  EXPECT_EQ(Income().EditPricesPanel->EditedPriceLabel->Text(), "00,07 €");
  ASSERT_TRUE(Press(Income(), "EditPricesCloseBtn"));
  // The refresh shows the amount the form really holds, not just a label left over from before.
  Income().UpdateInfo();
  EXPECT_EQ(PriceShown(Income()), "40,00 €");

  TypeAmount(Income(), "0");
  EXPECT_EQ(Said(), "El importe del ingreso no puede ser 0 €");
  EXPECT_EQ(SaidTitle(), "ED. OTROS COBROS");
  Answer("OkBtn");
  // The refusal left the keypad open, so the keys are pressed directly; TypeAmount would open it
  // again.
  ASSERT_TRUE(Press(Income(), "EditPricesKeyClear"));
  for (char digit : std::string("2550")) ASSERT_TRUE(Press(Income(), std::string("EditPricesKey") + digit));
  ASSERT_TRUE(Press(Income(), "EditPricesKeyAccept"));
  EXPECT_EQ(PriceShown(Income()), "25,50 €");
  EXPECT_FALSE(settings.Has(StorageKeys::kStoredExpensePrices)) << "the income stores no preset";
  ASSERT_TRUE(Press(Income(), "SaveEditBtn"));
  EXPECT_EQ(LastBody()["id"], 31);
  EXPECT_EQ(LastBody()["operation"], 17);
  EXPECT_EQ(LastBody()["price"], 25.5);

  // A new income starts from nothing.
  Open(Income());
  EXPECT_EQ(PriceShown(Income()), "00,00 €");
}

// ---- Saving ---------------------------------------------------------------

TEST_F(ExpenseIncomeForms, TheThreeSaveChecksComeInTheirOrder) {
  // Rows that lack several things show which check comes first. "nothing" lacks all three and is
  // told about the amount; "no concept" lacks the photo too and is told about the concept. A
  // concept of blanks or of "[att]" alone counts as empty, even with a photo taken.
  struct Case {
    const char* what;
    bool amount;
    const char* concept_;
    bool photo;
    const char* message;
  } cases[] = {
      {"nothing", false, "", false, "Revisa el importe, no puede estar vacío"},
      {"no amount", false, "Gasoil", true, "Revisa el importe, no puede estar vacío"},
      {"no concept", true, "", false, "Revisa el concepto, no puede estar vacío"},
      {"a concept of blanks", true, "   ", true, "Revisa el concepto, no puede estar vacío"},
      {"a vertical tab and a form feed are blanks too", true, "\t\v\f", true,
       "Revisa el concepto, no puede estar vacío"},
      {"only a marker", true, "[att]", true, "Revisa el concepto, no puede estar vacío"},
      {"no photo", true, "Gasoil", false, "Debe añadir la foto del recibo"},
  };
  settings.SetText(StorageKeys::kStoredExpensePrices, "1250,00;4560,00;900,00;");
  // Opening a record forgets the expense's last choice of preset.
  CacheMoney(90, Operations::EXPENSE, 1.0f, "x");
  for (ConceptAmountForm* form : {&Expense(), &Income()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(form->Name() + ": " + c.what);
      // A new expense opens on the preset chosen last, so a choice made in one row would give the
      // next row an amount. Opening record 90 in between drops that choice, and the rows do not
      // depend on their order. The income needs no such step, as a new one starts at 00,00 €.
      if (form == &Expense()) Open(*form, 90);
      Open(*form);
      if (c.amount && form == &Expense()) {
        ASSERT_TRUE(Press(*form, "UnitPriceBtns0"));
      } else if (c.amount) {
        TypeAmount(*form, "1250");
      }
      form->ConceptDescriptionEd->SetText(c.concept_);
      if (c.photo) TakePhoto(*form);
      ASSERT_TRUE(Press(*form, "SaveBtn"));
      EXPECT_EQ(Said(), c.message);
      EXPECT_EQ(SaidTitle(), form->SectionTitle());
      EXPECT_FALSE(form->AlreadyOnOperation());
      // Closes the dialog, so that the message read in the next row is that row's own.
      Answer("OkBtn");
    }
  }
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 0u);
}

TEST_F(ExpenseIncomeForms, ANewExpenseAndIncomeGoToTheServerWithTheirPhoto) {
  // An empty `price` means the amount comes from preset 1 instead of the keypad. `sent` is the
  // same amount in euros: 4560 cents go out as 45.6 and 6200 as 62.0.
  struct Case {
    ConceptAmountForm& form;
    int operation;
    const char* typed;
    const char* stored;
    const char* price;
    double sent;
  } cases[] = {
      {Expense(), 11, "Gasoil; estación norte", "Gasoil, estación norte", "", 45.6},
      {Income(), 17, "Cobro factura pendiente", "Cobro factura pendiente", "6200", 62.0},
  };
  settings.SetText(StorageKeys::kStoredExpensePrices, "1250,00;4560,00;900,00;");
  int id = 70;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.Name());
    manager().ChangeSection(c.operation == 11 ? S::RegisterExpense : S::RegisterIncome, S::None);
    Run(1.0);
    ASSERT_TRUE(Shown(c.form.Name()));
    EXPECT_EQ(c.form.TitleLabel->Text(), c.form.SectionTitle());
    EXPECT_EQ(Footer(c.form), "C S - - -");
    if (*c.price) {
      TypeAmount(c.form, c.price);
    } else {
      ASSERT_TRUE(Press(c.form, "UnitPriceBtns1"));
    }
    ASSERT_TRUE(c.form.ConceptDescriptionEd->Text().empty());
    c.form.ConceptDescriptionEd->SetText(c.typed);
    const std::string photo = TakePhoto(c.form);
    ASSERT_TRUE(Press(c.form, "SaveBtn"));
    ASSERT_EQ(http.Last().request.method, "POST");
    EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/activities");
    const nlohmann::json body = LastBody();
    EXPECT_EQ(body["id"], 0);
    EXPECT_EQ(body["operation"], c.operation);
    EXPECT_EQ(body["vehicle"], 4);
    EXPECT_EQ(body["product"], 0);
    // 45.6 has no exact binary form. A float widened to double would read about 45.599998 and fail
    // here, so the price has to go out as the decimal itself.
    EXPECT_EQ(body["price"], c.sent);
    EXPECT_EQ(body["units"], 1);
    EXPECT_EQ(body["saleWOPickup"], 0);
    // The ";" typed in the expense's concept goes out as ","; in the settings ";" is what
    // separates the remembered concepts.
    EXPECT_EQ(body["payload"], c.stored);
    EXPECT_EQ(body["attachments"], "") << "the photo goes up after the activity";
    EXPECT_TRUE(c.form.AlreadyOnOperation());
    // The button still takes the second tap, so only an unchanged count of requests shows that the
    // tap was ignored.
    const std::size_t sent = http.SentCount();
    EXPECT_TRUE(Press(c.form, "SaveBtn"));
    EXPECT_EQ(http.SentCount(), sent) << "a second tap sends nothing";

    // Read before the server answers, because the photo is sent under the id that the answer
    // brings. The list must then grow by one entry, such as "70:" and the file name, and by
    // nothing else.
    std::vector<std::string> uploads = Uploads();
    AcceptOnServer(id);
    uploads.push_back(std::to_string(id) + ":" + photo);
    EXPECT_EQ(Uploads(), uploads);
    EXPECT_EQ(Said(), "<no dialog>");
    EXPECT_TRUE(Shown("DashboardForm"));
    ++id;
  }
}

// ---- Remembered concepts --------------------------------------------------

TEST_F(ExpenseIncomeForms, ConceptsAreOfferedAndRememberedFromTheLastToTheFirst) {
  struct Case {
    ConceptAmountForm& form;
    const char* key;
    const char* other;
  } cases[] = {
      {Expense(), StorageKeys::kStoredExpenseConcepts, StorageKeys::kStoredIncomeConcepts},
      {Income(), StorageKeys::kStoredIncomeConcepts, StorageKeys::kStoredExpenseConcepts},
  };
  settings.SetText(StorageKeys::kStoredExpensePrices, "1250,00;4560,00;900,00;");
  int id = 80;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.Name());
    settings.SetText(c.key, "Peaje;Gasoil");
    // The other form's list is emptied, so that any concept written to the wrong key shows up in
    // the check below.
    settings.SetText(c.other, "");
    Open(c.form);
    EXPECT_EQ(c.form.ConceptsList(), (std::vector<std::string>{"Peaje", "Gasoil"}));
    const std::string rows = c.form.Name() + "/ConceptItem";
    EXPECT_EQ(Find<Scene::Label>(rows + "0/ConceptDescription")->Text(), "Peaje");
    EXPECT_EQ(Find<Scene::Label>(rows + "1/ConceptDescription")->Text(), "Gasoil");
    EXPECT_FALSE(Shown(rows + "2"));
    ASSERT_TRUE(Find<Scene::Button>(rows + "1")->Click());
    EXPECT_EQ(c.form.ConceptDescriptionEd->Text(), "Gasoil");

    // A new one, typed with ";": stored with ",", the last one first.
    if (&c.form == &Expense()) {
      ASSERT_TRUE(Press(c.form, "UnitPriceBtns0"));
    } else {
      TypeAmount(c.form, "500");
    }
    c.form.ConceptDescriptionEd->SetText("Lavado; furgoneta");
    TakePhoto(c.form);
    ASSERT_TRUE(Press(c.form, "SaveBtn"));
    EXPECT_EQ(LastBody()["payload"], "Lavado, furgoneta");
    // Written when the save is pressed, before the server has answered. Adding a concept turns the
    // whole list round: "Peaje;Gasoil" becomes the new one, then Gasoil, then Peaje, so the two
    // older ones change places as well.
    EXPECT_EQ(settings.GetText(c.key), "Lavado, furgoneta;Gasoil;Peaje");
    EXPECT_EQ(settings.GetText(c.other), "") << "each form its own concepts";
    AcceptOnServer(id++);

    // One remembered already is not stored again.
    Open(c.form);
    EXPECT_EQ(c.form.ConceptsList(), (std::vector<std::string>{"Lavado, furgoneta", "Gasoil", "Peaje"}));
    // Only the income needs an amount here: the new expense opens on preset 0, chosen for the save
    // before.
    if (&c.form == &Income()) TypeAmount(c.form, "500");
    ASSERT_TRUE(Find<Scene::Button>(rows + "2")->Click());
    TakePhoto(c.form);
    ASSERT_TRUE(Press(c.form, "SaveBtn"));
    EXPECT_EQ(LastBody()["payload"], "Peaje");
    // Saving a concept that is already in the list neither moves it to the front nor turns the
    // list round again.
    EXPECT_EQ(settings.GetText(c.key), "Lavado, furgoneta;Gasoil;Peaje");
    AcceptOnServer(id++);
  }
}

// ---- Modes ------------------------------------------------------------------

TEST_F(ExpenseIncomeForms, AViewOnlyRecordIsInertButTakesANewPhotoKeepingItsAmount) {
  // Presets and concepts are stored so that the controls have something to offer; without them the
  // checks that nothing changes would prove little.
  settings.SetText(StorageKeys::kStoredExpensePrices, "1250,00;4560,00;900,00;");
  settings.SetText(StorageKeys::kStoredExpenseConcepts, "Peaje");
  settings.SetText(StorageKeys::kStoredIncomeConcepts, "Peaje");
  struct Case {
    ConceptAmountForm& form;
    Operations kind;
    int id;
  } cases[] = {{Expense(), Operations::EXPENSE, 41}, {Income(), Operations::INCOME, 51}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.Name());
    CacheMoney(c.id, c.kind, 62.0f, "Cobro factura 118", "12;photo_20240301_101500.jpg", true);
    Open(c.form, c.id);
    EXPECT_TRUE(c.form.ViewMode());
    EXPECT_EQ(c.form.TitleLabel->Text(), "ED. " + c.form.SectionTitle());
    EXPECT_EQ(Footer(c.form), "- - CE SE -");
    EXPECT_EQ(PriceShown(c.form), "62,00 €");
    EXPECT_TRUE(c.form.ConceptDescriptionEd->ReadOnly());
    EXPECT_FALSE(Shown(c.form.Name() + "/ConceptItem0")) << "no remembered concepts to choose";
    EXPECT_EQ(c.form.ButtonEdit->GetColor(), FormColors::kViewMode);

    // Nothing changes the amount.
    ASSERT_TRUE(Press(c.form, "ButtonEdit"));
    // The button does take the tap in view mode, so it is the keypad that has to refuse to open.
    EXPECT_FALSE(c.form.EditPricesPanel->IsOpen());
    if (&c.form == &Expense()) {
      ASSERT_TRUE(Press(c.form, "UnitPriceBtns1"));
      EXPECT_EQ(PresetShownChosen(c.form), -1);
    }
    // Called directly, because a view-only record shows no concept rows to tap.
    c.form.ChooseConcept("Peaje");
    EXPECT_EQ(c.form.ConceptDescriptionEd->Text(), "Cobro factura 118");
    EXPECT_EQ(PriceShown(c.form), "62,00 €");

    const std::string photo = TakePhoto(c.form);
    // The text is a number and a file name. The stored photo came with 12, while one just taken
    // carries 0.
    EXPECT_EQ(c.form.Photo()->UploadPhoto(), "0;" + photo);
    ASSERT_TRUE(Press(c.form, "SaveEditBtn"));
    const nlohmann::json body = LastBody();
    EXPECT_EQ(body["id"], c.id);
    EXPECT_EQ(body["operation"], static_cast<int>(c.kind));
    EXPECT_EQ(body["price"], 62.0);
    EXPECT_EQ(body["payload"], "Cobro factura 118");
    // Has to be set before the server's answer, since that is when the app routes on.
    manager().GoBackToThisSection = S::History;
    std::vector<std::string> uploads = Uploads();
    AcceptOnServer(c.id);
    // The new photo, once, for this record.
    uploads.push_back(std::to_string(c.id) + ":" + photo);
    EXPECT_EQ(Uploads(), uploads);
    EXPECT_TRUE(Shown("ReportForm"));
  }
}

TEST_F(ExpenseIncomeForms, BackLeadsByMode) {
  // Both forms must lead back the same way, whatever kind of record they hold.
  struct Case {
    ConceptAmountForm& form;
    Operations kind;
  } cases[] = {{Expense(), Operations::EXPENSE}, {Income(), Operations::INCOME}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.Name());
    CacheMoney(61, c.kind, 5.0f, "Café", "", true);
    CacheMoney(62, c.kind, 5.0f, "Café");
    // A new record goes back to the dashboard, an opened one to the list it
    // was opened from, view-only or not.
    struct Back {
      int id;
      ZidodAzuvuzaAppSections from;
      const char* button;
      const char* lands;
      const char* list;
    } backs[] = {{-1, S::Dashboard, "CancelBtn", "DashboardForm", ""},
                 {62, S::Report, "CancelEditBtn", "ReportForm", "ACTIVIDAD"},
                 {61, S::Report, "CancelEditBtn", "ReportForm", "ACTIVIDAD"},
                 {61, S::History, "CancelEditBtn", "ReportForm", "HISTORICO"}};
    for (const auto& back : backs) {
      // Set before Open, as the section an opened record was reached from. A new record is checked
      // with the dashboard.
      manager().GoBackToThisSection = back.from;
      Open(c.form, back.id);
      ASSERT_TRUE(Press(c.form, back.button));
      Run(1.0);
      EXPECT_TRUE(Shown(back.lands)) << back.id;
      // The report and the history both land on ReportForm, so only its title tells them apart.
      // The dashboard row leaves `list` empty and skips this check.
      if (*back.list != 0) {
        EXPECT_EQ(Find<Scene::Label>("ReportForm/TitleLabel")->Text(), back.list) << back.id;
      }
    }
    // Ids 61 and 62 are used again for the other kind in the next turn, so the cache must not
    // still hold this turn's records.
    api().Activities.clear();
  }
}

}  // namespace
}  // namespace Velmora::Testing
