/*
 * Checks the amount keypad and the picked-up keypad on a form built in SetUp: how keys turn into
 * cents or a count, when accepting is refused and what it hands over. In both, typing changes only
 * an edited value. Accepting runs the checks, commits the value and closes the panel, while
 * closing discards it; the form's footer is hidden as long as a panel is open. Some tests call the
 * keypad's methods directly, and others tap the keys by node name to check that the screen is
 * wired to them.
 */
#include "ui/forms/KitFixture.h"

namespace Velmora::Testing {
namespace {

class KeypadsTest : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    MakeForm(RequiredPhotoForm());
    // A new record is not view-only, and in view mode the keypads would not open.
    Open(-1);
  }
  // Types the keys ("C" clears) on a keypad.
  static void Type(AmountKeypad& keypad, const std::string& keys) {
    // Digits are passed as the numbers 0 to 9. Other characters are not filtered, so the strings
    // may hold only digits and "C".
    for (char key : keys) keypad.EditPriceBtnClick(key == 'C' ? AmountKeypad::kClear : key - '0');
  }
};

TEST_F(KeypadsTest, EachAmountKeypadMemberTypesItsOwnWay) {
  // The members differ in what they do when full. The sale holds four digits and a fifth starts
  // again, so 1234 and then 5 gives 00,05 €. Expense and income ignore a digit that would pass
  // 9999999 cents: of "10000000" the last zero is dropped, leaving 1000000. Close day does the
  // same at 2147483647, the largest signed 32-bit number.
  struct Case {
    const char* what;
    AmountKeypad::Member member;
    std::int64_t start;  // -1: opened on 0 with EditPrices(true)
    const char* keys;
    const char* shown;
    std::int64_t cents;
  } cases[] = {
      {"sale: cents from the right", AmountKeypad::Member::Sale(), -1, "1234", "12,34 €", 1234},
      {"sale: a fifth digit starts again", AmountKeypad::Member::Sale(), -1, "12345", "00,05 €", 5},
      {"sale: zeros are digits too", AmountKeypad::Member::Sale(), -1, "00009", "00,09 €", 9},
      {"sale: clear", AmountKeypad::Member::Sale(), -1, "56C7", "00,07 €", 7},
      {"expense: up to 99 999,99 €", AmountKeypad::Member::Expense(), -1, "99999999", "99999,99 €", 9999999},
      {"expense: the digit past it is ignored", AmountKeypad::Member::Expense(), -1, "10000000", "10000,00 €",
       1000000},
      {"income: the same limit", AmountKeypad::Member::Income(), -1, "123456789", "12345,67 €", 1234567},
      {"close day: from the current amount", AmountKeypad::Member::CloseDay(), 905, "", "09,05 €", 905},
      {"close day: appends to it", AmountKeypad::Member::CloseDay(), 9, "05", "09,05 €", 905},
      {"close day: up to 2 147 483 647 cents", AmountKeypad::Member::CloseDay(), -1, "C21474836479",
       "21474836,47 €", 2147483647},
      {"close day: full already", AmountKeypad::Member::CloseDay(), 2147483647, "0", "21474836,47 €", 2147483647},
      {"close day: an unknown key", AmountKeypad::Member::CloseDay(), 12, "", "00,12 €", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AmountKeypad* keypad = form->AddAmountKeypad(c.member);
    // EditPrices(true) opens on zero and Open on a given amount, to which digits are appended: 9
    // cents followed by "05" makes 905.
    if (c.start < 0) {
      keypad->EditPrices(true);
    } else {
      keypad->Open(c.start);
    }
    EXPECT_TRUE(keypad->IsOpen());
    EXPECT_FALSE(FormShows("FooterPanel"));
    Type(*keypad, c.keys);
    // The row is recognised by its text, so both strings must stay the same. Key 101 is neither a
    // digit nor the clear key and has to leave the 12 cents as they are.
    if (std::string(c.what) == "close day: an unknown key") keypad->EditPriceBtnClick(101);
    EXPECT_EQ(keypad->EditedPriceLabel->Text(), c.shown);
    EXPECT_EQ(keypad->EditedCents(), c.cents);
    keypad->EditPrices(false);
    EXPECT_TRUE(FormShows("FooterPanel"));
  }
}

TEST_F(KeypadsTest, AcceptingHandsTheAmountOverOrRefusesZero) {
  // An accepted amount is handed over in two forms, euros as a decimal and whole cents: "1650"
  // gives 16.50 and 1650. Zero is refused for sale, expense and income, but close day accepts it.
  // The refused sale has a dialog title of its own.
  struct Case {
    const char* what;
    AmountKeypad::Member member;
    const char* keys;
    const char* message;  // empty: accepted
    const char* title;
    const char* euros;
    std::int64_t cents;
  } cases[] = {
      {"sale", AmountKeypad::Member::Sale(), "1650", "", "", "16.50", 1650},
      {"sale at zero", AmountKeypad::Member::Sale(), "0", "El importe de venta no puede ser 0 €",
       "Indicar importe de venta", "", 0},
      {"expense at zero", AmountKeypad::Member::Expense(), "", "El importe del gasto no puede ser 0 €",
       "VENTA SIN COBRO", "", 0},
      {"income at zero", AmountKeypad::Member::Income(), "C", "El importe del ingreso no puede ser 0 €",
       "VENTA SIN COBRO", "", 0},
      {"income", AmountKeypad::Member::Income(), "2500", "", "", "25.00", 2500},
      {"close day at zero: no check", AmountKeypad::Member::CloseDay(), "C", "", "", "0", 0},
      {"close day", AmountKeypad::Member::CloseDay(), "905", "", "", "9.05", 905},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AmountKeypad* keypad = form->AddAmountKeypad(c.member);
    Decimal euros;
    // Marks that the callback has not run. Zero would not do, because close day hands over a real
    // 0.
    std::int64_t cents = -1;
    // The callback writes to locals of this turn of the loop, so this keypad must not accept
    // anything once the turn is over.
    keypad->SetOnAccepted([&](const Decimal& e, std::int64_t ct) {
      euros = e;
      cents = ct;
    });
    keypad->EditPrices(true);
    Type(*keypad, c.keys);
    keypad->EditPricesFinished();
    if (*c.message) {
      EXPECT_EQ(Said(), c.message);
      EXPECT_EQ(SaidTitle(), c.title);
      EXPECT_EQ(cents, -1);
      EXPECT_TRUE(keypad->IsOpen());
      Answer("OkBtn");
      // The refusal left the keypad open, and the check after this branch needs it closed.
      keypad->EditPrices(false);
    } else {
      EXPECT_EQ(cents, c.cents);
      // Parsed only for accepted rows, as the refused ones leave `euros` empty.
      EXPECT_EQ(euros, *Decimal::Parse(c.euros));
      EXPECT_FALSE(keypad->IsOpen());
      EXPECT_TRUE(FormShows("FooterPanel"));
    }
    // A closed keypad's accept does nothing.
    cents = -1;
    keypad->EditPricesFinished();
    EXPECT_EQ(cents, -1);
  }
}

TEST_F(KeypadsTest, TheKeysOnScreenDriveTheFormsKeypad) {
  // Closed, its keys take no taps and type nothing.
  EXPECT_FALSE(FormShows("EditPricesPanel"));
  EXPECT_FALSE(Tap("EditPricesKey4"));
  EXPECT_FALSE(Tap("EditPricesKeyAccept"));
  EXPECT_EQ(form->prices->EditedCents(), 0);
  EXPECT_EQ(form->acceptedCents, -1);
  form->prices->EditPrices(true);
  // The clear wipes the 4 and the 2; then 1, 0, 5 and 0 make 1050 cents.
  for (const char* key : {"EditPricesKey4", "EditPricesKey2", "EditPricesKeyClear", "EditPricesKey1",
                          "EditPricesKey0", "EditPricesKey5", "EditPricesKey0"}) {
    ASSERT_TRUE(Tap(key)) << key;
  }
  EXPECT_EQ(form->prices->EditedPriceLabel->Text(), "10,50 €");
  ASSERT_TRUE(Tap("EditPricesKeyAccept"));
  EXPECT_EQ(form->acceptedCents, 1050);
  EXPECT_FALSE(FormShows("EditPricesPanel"));

  // Closing discards what was typed.
  form->prices->EditPrices(true);
  ASSERT_TRUE(Tap("EditPricesKey9"));
  ASSERT_TRUE(Tap("EditPricesCloseBtn"));
  EXPECT_FALSE(FormShows("EditPricesPanel"));
  EXPECT_TRUE(FormShows("FooterPanel"));
  // Still the amount accepted before: the 9 never reached the form.
  EXPECT_EQ(form->acceptedCents, 1050);
  form->prices->EditPrices(true);
  EXPECT_EQ(form->prices->EditedPriceLabel->Text(), "00,00 €");

  // Every set-up closes it.
  Open(-1);
  EXPECT_FALSE(FormShows("EditPricesPanel"));
  EXPECT_TRUE(FormShows("FooterPanel"));
}

TEST_F(KeypadsTest, NoKeypadOpensInViewMode) {
  Cache(21, Operations::SALE, "", true);
  Open(21);
  ASSERT_TRUE(form->ViewMode());
  // Both ways of opening are tried, on zero and on a given amount.
  form->prices->EditPrices(true);
  form->prices->Open(500);
  EXPECT_FALSE(FormShows("EditPricesPanel"));
  // The button still takes the tap in view mode, where it can show a sale's stored reason; only
  // the panel stays closed.
  EXPECT_TRUE(Tap("ButtonPickedUpUnits"));
  EXPECT_FALSE(FormShows("EditPickedUpPanel"));
  EXPECT_TRUE(FormShows("FooterPanel"));
}

TEST_F(KeypadsTest, ThePickedUpCountKeepsTwoDigitsAndNeedsAReason) {
  api().currentVehicle->buta = 40;
  form->units->Units = 30;
  // Takes the units, the count picked up and the reason. Here the count equals the units.
  form->pickedUp->Reset(30, 30, "");
  form->UpdateInfo();
  ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
  EXPECT_TRUE(FormShows("EditPickedUpPanel"));
  EXPECT_FALSE(FormShows("FooterPanel"));
  EXPECT_EQ(form->pickedUp->EditedPickedUpLabel->Text(), "30");
  for (const char* key : {"EditPickedUpKeyClear", "EditPickedUpKey1", "EditPickedUpKey2", "EditPickedUpKey3"}) {
    ASSERT_TRUE(Tap(key)) << key;
  }
  // A third digit pushes out the first, unlike the amount keypads, which start again or ignore it.
  EXPECT_EQ(form->pickedUp->EditedCount(), 23);  // 12 then 3 gives 23
  EXPECT_EQ(form->pickedUp->EditedPickedUpLabel->Text(), "23");

  // Not more than the units, and never without a reason (blanks are none).
  form->pickedUp->EditPickedUpBtnClick(PickedUpKeypad::kClear);
  // 31 is one more than the 30 units, the lowest count that is refused. No reason has been typed
  // either, so the message also shows that the count is checked before the reason.
  form->pickedUp->EditPickedUpBtnClick(3);
  form->pickedUp->EditPickedUpBtnClick(1);
  ASSERT_TRUE(Tap("EditPickedUpKeyAccept"));
  EXPECT_EQ(Said(), "No se pueden recoger más unidades de las entregadas");
  EXPECT_EQ(SaidTitle(), "VENTA SIN COBRO");
  Answer("OkBtn");
  form->pickedUp->EditPickedUpBtnClick(PickedUpKeypad::kClear);
  form->pickedUp->EditPickedUpBtnClick(2);
  for (const char* blanks : {"   ", "\v\f "}) {
    form->pickedUp->CauseDescriptionEd->SetText(blanks);
    form->pickedUp->EditPickedUpFinished();
    EXPECT_EQ(Said(), "Es necesario introducir un motivo") << blanks;
    Answer("OkBtn");
  }
  EXPECT_TRUE(form->pickedUp->IsOpen());
  // The 2 is only the edited count so far; the kept one stays at 30 until accepting passes both
  // checks.
  EXPECT_EQ(form->pickedUp->PickedUp, 30);

  form->pickedUp->CauseDescriptionEd->SetText("envase roto");
  form->pickedUp->EditPickedUpFinished();
  EXPECT_FALSE(form->pickedUp->IsOpen());
  EXPECT_TRUE(FormShows("FooterPanel"));
  EXPECT_EQ(form->pickedUp->PickedUp, 2);
  EXPECT_EQ(form->pickedUp->PickedUpCause, "envase roto");
  // A count that differs from the units no longer follows them. Accepting 30 again below makes it
  // follow once more.
  EXPECT_FALSE(form->pickedUp->FollowsUnits());
  EXPECT_EQ(form->pickedUp->PickupLabel->Text(), "2");

  // Set back to the units it still asks for a reason, then keeps none.
  form->pickedUp->EditPickedUp(true);
  form->pickedUp->CauseDescriptionEd->SetText("");
  form->pickedUp->EditPickedUpBtnClick(PickedUpKeypad::kClear);
  form->pickedUp->EditPickedUpBtnClick(3);
  form->pickedUp->EditPickedUpBtnClick(0);
  form->pickedUp->EditPickedUpFinished();
  EXPECT_EQ(Said(), "Es necesario introducir un motivo");
  Answer("OkBtn");
  form->pickedUp->CauseDescriptionEd->SetText("ya está");
  form->pickedUp->EditPickedUpFinished();
  EXPECT_EQ(form->pickedUp->PickedUp, 30);
  EXPECT_EQ(form->pickedUp->PickedUpCause, "");
  EXPECT_TRUE(form->pickedUp->FollowsUnits());
}

// Opened on the count kept so far, the keypad starts afresh with the first
// digit; the next ones are appended.
TEST_F(KeypadsTest, TheFirstKeyAfterOpeningReplacesThePickedUpCount) {
  api().currentVehicle->buta = 40;
  form->units->Units = 3;
  form->pickedUp->Reset(3, 1, "");
  form->UpdateInfo();
  const auto shown = [this] { return form->pickedUp->EditedPickedUpLabel->Text(); };
  // In the fourth row the 3 replaces the 1 on show, the 2 makes 32 and the 5 pushes out the 3,
  // leaving 25. That is more than the 3 units, which matters only on accepting and not while
  // typing.
  struct Case {
    std::vector<const char*> keys;
    const char* shown;
  } cases[] = {
      {{"EditPickedUpKey2"}, "2"},
      {{"EditPickedUpKey0"}, "0"},
      {{"EditPickedUpKey1", "EditPickedUpKey2"}, "12"},
      {{"EditPickedUpKey3", "EditPickedUpKey2", "EditPickedUpKey5"}, "25"},
      {{"EditPickedUpKeyClear", "EditPickedUpKey4"}, "4"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
    EXPECT_EQ(shown(), "1") << "opens on the count kept";
    for (const char* key : c.keys) ASSERT_TRUE(Tap(key)) << key;
    EXPECT_EQ(shown(), c.shown) << c.keys.size() << " keys";
    // Closing drops the typed count, so each row opens on 1 again.
    ASSERT_TRUE(Tap("EditPickedUpCloseBtn"));
  }

  // Kept and opened again, the new count is the one replaced.
  ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
  ASSERT_TRUE(Tap("EditPickedUpKey2"));
  form->pickedUp->CauseDescriptionEd->SetText("envase roto");
  ASSERT_TRUE(Tap("EditPickedUpKeyAccept"));
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_EQ(form->pickedUp->PickedUp, 2);
  ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
  EXPECT_EQ(shown(), "2");
  ASSERT_TRUE(Tap("EditPickedUpKey3"));
  EXPECT_EQ(shown(), "3");
}

TEST_F(KeypadsTest, AViewOnlySaleShowsTheReasonForFewerEmpties) {
  auto sale = Cache(21, Operations::SALE, "", true, "envase no devuelto");
  sale->product = 1;
  // The reason comes up when saleWOPickup falls short of the units, here 2 of 3.
  sale->units = 3;
  sale->saleWOPickup = 2;
  Open(21);
  ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
  EXPECT_EQ(Said(), "envase no devuelto");
  EXPECT_EQ(SaidTitle(), "VER VENTA SIN COBRO");
  EXPECT_FALSE(FormShows("EditPickedUpPanel"));
  Answer("OkBtn");

  // Changes the cached record itself, so Open has to run again to take it in. The reason is still
  // stored, and it stays unshown because the count now equals the units.
  sale->saleWOPickup = 3;
  Open(21);
  ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
  EXPECT_EQ(Said(), "<no dialog>");
}

}  // namespace
}  // namespace Velmora::Testing
