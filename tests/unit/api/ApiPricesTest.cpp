/*
 * Checks how product prices and expense amounts travel between the tables of the api and the text
 * kept in the settings. An amount is stored multiplied by 100 with its number of decimals kept, so
 * 12.35 becomes 1235,00 and 1.5 becomes 150,0. Product prices form seven groups of three, split by
 * bars and semicolons, while the expense list has no fixed length and ends each amount with a
 * semicolon. A load replaces the table in memory, so edits last only if they are saved first.
 */
#include "ApiFixture.h"
#include "api/StorageKeys.h"

namespace Velmora::Testing {
namespace {

class ApiPricesTest : public ApiTest {
 protected:
  static Decimal D(const char* text) { return *Decimal::Parse(text); }

  // Every price of every product, in slot order, as plain texts.
  std::vector<std::string> AllPrices() {
    std::vector<std::string> texts;
    for (const auto& slot : Api().ProductPriceTables) {
      for (const auto& price : slot) texts.push_back(price.ToString());
    }
    return texts;
  }
};

const std::string kZeroGroups = "0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0";

// The slots exist but are empty until the first load, which fills them with defaults, writes those
// to the settings and flushes once. Product prices and expense amounts do this separately, hence
// the second flush.
TEST_F(ApiPricesTest, AFreshInstallationStoresZerosWithOneDecimal) {
  for (const auto& slot : Api().ProductPriceTables) EXPECT_TRUE(slot.empty());
  EXPECT_TRUE(Api().ExpensePriceTables.empty());

  Api().LoadPrices();
  EXPECT_EQ(AllPrices(), std::vector<std::string>(21, "0.0"));
  EXPECT_EQ(settings.GetText(StorageKeys::kStoredPrices), kZeroGroups);
  EXPECT_EQ(settings.flushCount, 1);

  Api().LoadExpensePrices();
  EXPECT_EQ(Api().ExpensePriceTables.size(), 3u);
  EXPECT_EQ(settings.GetText(StorageKeys::kStoredExpensePrices), "0,0;0,0;0,0;");
  EXPECT_EQ(settings.flushCount, 2);

  Api().LoadExpensePrices();
  EXPECT_EQ(Api().ExpensePriceTables.size(), 3u);  // not six
}

TEST_F(ApiPricesTest, PricesAreStoredInTheDevicesFormatAndReadBackWhateverItIsNow) {
  // The pairs cover both separators on both sides, so reading cannot depend on the separator in
  // force when the text was written.
  struct Case {
    char writer, reader;
  } cases[] = {{',', ','}, {',', '.'}, {'.', ','}, {'.', '.'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.writer) + " then " + c.reader);
    appServices.decimalSeparator = c.writer;
    Api().LoadPrices();
    Api().ProductPriceTables[0][1] = D("12.35");
    Api().ProductPriceTables[6][2] = D("1.5");
    Api().SavePrices();
    const std::string stored = settings.GetText(StorageKeys::kStoredPrices);
    // The first group is 16 characters long with its bar and the last is 14 with the bar before
    // it, so the edited prices are checked at both ends of the text.
    EXPECT_EQ(stored.substr(0, 16), c.writer == ',' ? "0,0;1235,00;0,0|" : "0.0;1235.00;0.0|");
    EXPECT_EQ(stored.substr(stored.size() - 14), c.writer == ',' ? "|0,0;0,0;150,0" : "|0.0;0.0;150.0");

    appServices.decimalSeparator = c.reader;  // the device's language changed
    Api().LoadPrices();
    EXPECT_EQ(Api().ProductPriceTables[0][1].ToString(), "12.35");
    EXPECT_EQ(Api().ProductPriceTables[6][2].ToString(), "1.5");
    EXPECT_EQ(Api().ProductPriceTables[3][0].ToString(), "0.0");
    // Without the key the next round starts from the defaults, as a fresh installation does.
    settings.Remove(StorageKeys::kStoredPrices);
  }
}

TEST_F(ApiPricesTest, ExpenseAmountsRoundTrip) {
  Api().LoadExpensePrices();
  // Four amounts replace the three defaults, and four must come back. They differ in decimals on
  // purpose: 7.5 is stored as 750,0 and 100 as 10000.
  Api().ExpensePriceTables = {D("20.00"), D("7.5"), D("0.99"), D("100")};
  Api().SaveExpensePrices();
  EXPECT_EQ(settings.GetText(StorageKeys::kStoredExpensePrices), "2000,00;750,0;99,00;10000;");
  appServices.decimalSeparator = '.';
  Api().LoadExpensePrices();
  ASSERT_EQ(Api().ExpensePriceTables.size(), 4u);
  EXPECT_EQ(Api().ExpensePriceTables[0].ToString(','), "20,00");
  EXPECT_EQ(Api().ExpensePriceTables[2], D("0.99"));
  EXPECT_EQ(Api().ExpensePriceTables[3], D("100"));

  Api().ExpensePriceTables.clear();
  Api().SaveExpensePrices();
  // The fallback x would show up if the key were missing, so saving a cleared list must still
  // write the key.
  EXPECT_EQ(settings.GetText(StorageKeys::kStoredExpensePrices, "x"), "");
}

TEST_F(ApiPricesTest, LoadingDiscardsUnsavedEdits) {
  Api().LoadPrices();
  Api().ProductPriceTables[2][0] = D("9.99");
  Api().SavePrices();
  Api().ProductPriceTables[2][0] = D("1.00");
  Api().ProductPriceTables[2].push_back(D("4.00"));  // a fourth price is never stored
  Api().SavePrices();
  Api().ProductPriceTables[2][0] = D("2.00");
  // The stored text holds 1.00 from the second save, so both the older 9.99 and the unsaved 2.00
  // must be gone. Had the fourth price been stored, the load would have met a group of four and
  // fallen back to the defaults.
  Api().LoadPrices();
  EXPECT_EQ(Api().ProductPriceTables[2][0], D("1.00"));
  EXPECT_EQ(Api().ProductPriceTables[2].size(), 3u);
}

// One bad part rejects the whole text: in the second entry 1235,00 is readable, yet all 21 prices
// become 0.0.
TEST_F(ApiPricesTest, TextsOutsideTheFormatGiveTheDefaults) {
  const std::string eightGroups = kZeroGroups + "|0,0";
  const char* texts[] = {
      "1235,00;0,0;0,0;5,0|0,0;0,0;0,0",  // four prices in a group
      "1235,00;;0,0",                     // an empty price
      "12a5,00;0,0;0,0",                  // not a number
      "1.235,00;0,0;0,0",                 // grouped digits
  };
  std::vector<std::string> bad(std::begin(texts), std::end(texts));
  bad.push_back(eightGroups);
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    settings.SetText(StorageKeys::kStoredPrices, text);
    Api().LoadPrices();
    EXPECT_EQ(AllPrices(), std::vector<std::string>(21, "0.0"));
    EXPECT_EQ(settings.GetText(StorageKeys::kStoredPrices), text);  // left for the next save
  }
  // Fewer groups or prices than stored by the app still read what is there.
  settings.SetText(StorageKeys::kStoredPrices, "150,00;200,00");
  Api().LoadPrices();
  // 200,00 is read as 2.00, which equals 2 because decimals compare by value and not by their
  // number of digits.
  EXPECT_EQ(Api().ProductPriceTables[0][1], D("2"));
  EXPECT_EQ(Api().ProductPriceTables[0][2].ToString(), "0.0");
  EXPECT_EQ(Api().ProductPriceTables[1][0].ToString(), "0.0");

  settings.SetText(StorageKeys::kStoredExpensePrices, "500,00;x;");
  Api().LoadExpensePrices();
  EXPECT_EQ(Api().ExpensePriceTables.size(), 3u);
  for (const auto& amount : Api().ExpensePriceTables) EXPECT_EQ(amount.ToString(), "0.0");
}

TEST_F(ApiPricesTest, ProductNames) {
  const std::pair<int, const char*> names[] = {{1, "Butano"}, {2, "P-11"}, {3, "P-35"}, {4, "GLP"}, {5, "901"},
                                               {6, "907"},    {7, "904"},  {0, ""},     {8, ""},    {-1, ""}};
  // 0, 8 and -1 lie just outside the numbers 1 to 7 and probe both edges of the lookup.
  for (const auto& [number, name] : names) EXPECT_EQ(Api().GetProductName(number), name) << number;
}

}  // namespace
}  // namespace Velmora::Testing
