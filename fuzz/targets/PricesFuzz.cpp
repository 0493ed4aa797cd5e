// The price texts: amounts typed or stored in either decimal format, and the
// stored price tables. Any text reads as a number or not at all, and a table
// that was read is stored and read back unchanged, whichever separator the
// device used. The input's first line is the product table text, the
// second the expense table text.

#include <memory>

#include "FuzzSupport.h"
#include "api/NumberCulture.h"
#include "api/VelmoraApi.h"
#include "core/Decimal.h"
#include "core/Money.h"
#include "core/TaskList.h"
#include "platform/fakes/FakeDevice.h"

namespace {

using namespace Velmora;

void ParseAmount(std::string_view text) {
  for (const char separator : {',', '.'}) {
    const auto value = Decimal::Parse(text, separator);
    if (!value) continue;
    const std::string written = value->ToString(separator);
    const auto again = Decimal::Parse(written, separator);
    FUZZ_CHECK(again && *again == *value && again->ToString(separator) == written, text);
    FormatMoney(*value);
  }
  const auto culture = NumberCulture::SpanishSpain();
  if (const auto value = culture.Parse(text)) FUZZ_CHECK(culture.Parse(culture.Format(*value)) == value, text);
}

// Prices a driver could have typed: a few decimals, a sane size.
bool Typable(const Decimal& price) {
  return price.Scale() <= 4 && price < Decimal::FromInteger(1'000'000'000) &&
         price > Decimal::FromInteger(-1'000'000'000);
}

bool AllTypable(const VelmoraApi& api) {
  for (const auto& slot : api.ProductPriceTables) {
    for (const auto& price : slot) {
      if (!Typable(price)) return false;
    }
  }
  for (const auto& price : api.ExpensePriceTables) {
    if (!Typable(price)) return false;
  }
  return true;
}

std::string Tables(const VelmoraApi& api) {
  std::string text;
  for (const auto& slot : api.ProductPriceTables) {
    for (const auto& price : slot) text += price.ToString() + " ";
    text += "| ";
  }
  for (const auto& price : api.ExpensePriceTables) text += price.ToString() + " ";
  return text;
}

void LoadStoredTables(std::string_view products, std::string_view expenses) {
  Fakes::FakeDevice device;
  TaskList tasks;
  device.settings.SetText("StoredPrices", std::string(products));
  device.settings.SetText("StoredExpensePrices", std::string(expenses));
  std::string loaded;
  {
    VelmoraApi api(device.services, tasks);
    api.LoadPrices();
    api.LoadExpensePrices();
    // An empty expense list is stored as the empty text, which reads as
    // nothing stored yet: the defaults come back.
    if (!AllTypable(api) || api.ExpensePriceTables.empty()) return;
    loaded = Tables(api);
    api.SavePrices();
    api.SaveExpensePrices();
  }
  for (const char separator : {',', '.'}) {
    device.appServices.decimalSeparator = separator;
    VelmoraApi api(device.services, tasks);
    api.LoadPrices();
    api.LoadExpensePrices();
    FUZZ_CHECK(Tables(api) == loaded, loaded + " became " + Tables(api));
    api.SavePrices();
    api.SaveExpensePrices();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = Fuzz::Text(data, size);
  const auto lines = Fuzz::Lines(text);
  for (const auto& line : lines) ParseAmount(line);
  LoadStoredTables(lines[0], lines.size() > 1 ? lines[1] : std::string_view());
  return 0;
}
