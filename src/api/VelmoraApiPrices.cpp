#include "api/StorageKeys.h"
#include "api/VelmoraApi.h"
#include "core/Text.h"
#include "model/Products.h"

namespace Velmora {
namespace {

constexpr const char* kStoredPricesKey = StorageKeys::kStoredPrices;
constexpr const char* kStoredExpensePricesKey = StorageKeys::kStoredExpensePrices;
constexpr std::size_t kPricesPerProduct = 3;

// The default price: a zero with one decimal place, stored as "0,0" (or
// "0.0") after the multiplication by 100.
Decimal DefaultPrice() { return *Decimal::FromParts(0, 1); }

std::vector<Decimal> DefaultPrices() { return std::vector<Decimal>(kPricesPerProduct, DefaultPrice()); }

// A price as stored: × 100 in the device's number format, scale kept.
std::string StoredValue(const Decimal& price, char decimalSeparator) {
  const auto cents = price.TryMultiply(Decimal::FromInteger(100));
  return cents ? cents->ToString(decimalSeparator) : DefaultPrice().ToString(decimalSeparator);
}

// Reads a stored value whichever decimal separator wrote it: the device's
// language may have changed since, and the writer never groups digits.
std::optional<Decimal> ReadStoredValue(std::string_view field) {
  const bool comma = field.find(',') != std::string_view::npos;
  const bool point = field.find('.') != std::string_view::npos;
  if (comma && point) return std::nullopt;
  const auto value = Decimal::Parse(field, comma ? ',' : '.');
  if (!value) return std::nullopt;
  return value->TryDivide(Decimal::FromInteger(100));
}

}  // namespace

std::string VelmoraApi::GetProductName(int productId) const { return std::string(Products::Name(productId)); }

void VelmoraApi::LoadPrices() {
  for (auto& slot : ProductPriceTables) slot = DefaultPrices();
  const std::string stored = _services.settings.GetText(kStoredPricesKey);
  if (stored.empty()) {
    SavePrices();
    return;
  }
  // A text outside the format (extra groups or prices, a value that does not
  // read) leaves the defaults in place.
  const auto groups = Text::Split(stored, "|");
  if (groups.size() > ProductPriceTables.size()) return;
  auto tables = ProductPriceTables;
  for (std::size_t j = 0; j < groups.size(); ++j) {
    const auto fields = Text::Split(groups[j], ";");
    if (fields.size() > kPricesPerProduct) return;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const auto value = ReadStoredValue(fields[k]);
      if (!value) return;
      tables[j][k] = *value;
    }
  }
  ProductPriceTables = std::move(tables);
}

void VelmoraApi::SavePrices() {
  const char separator = _services.app.DecimalSeparator();
  std::vector<std::string> groups;
  for (const auto& slot : ProductPriceTables) {
    std::vector<std::string> fields;
    for (std::size_t k = 0; k < kPricesPerProduct; ++k) {
      fields.push_back(StoredValue(k < slot.size() ? slot[k] : DefaultPrice(), separator));
    }
    groups.push_back(Text::Join(fields, ";"));
  }
  _services.settings.SetText(kStoredPricesKey, Text::Join(groups, "|"));
  _services.settings.Save();
}

void VelmoraApi::LoadExpensePrices() {
  for (std::size_t i = 0; i < kPricesPerProduct; ++i) ExpensePriceTables.push_back(DefaultPrice());
  const std::string stored = _services.settings.GetText(kStoredExpensePricesKey);
  if (stored.empty()) {
    SaveExpensePrices();
    return;
  }
  std::vector<Decimal> amounts;
  for (const auto& field : Text::Split(stored, ";")) {
    if (field.empty()) continue;
    const auto value = ReadStoredValue(field);
    if (!value) {
      ExpensePriceTables = DefaultPrices();
      return;
    }
    amounts.push_back(*value);
  }
  ExpensePriceTables = std::move(amounts);
}

void VelmoraApi::SaveExpensePrices() {
  const char separator = _services.app.DecimalSeparator();
  std::string text;
  for (const auto& amount : ExpensePriceTables) {
    text += StoredValue(amount, separator);
    text += ";";
  }
  _services.settings.SetText(kStoredExpensePricesKey, text);
  _services.settings.Save();
}

}  // namespace Velmora
