/*
 * Fills the choice buttons from the product table in ascending number order, which the + 1 in
 * Product() relies on.
 */
#include "ui/forms/ProductPicker.h"

#include <string>
#include <vector>

#include "model/Products.h"

namespace Velmora {
namespace {

std::vector<std::string> ProductNames() {
  std::vector<std::string> names;
  for (int product = 1; product <= Products::kCount; ++product) names.emplace_back(Products::Name(product));
  return names;
}

}  // namespace

ProductPicker::ProductPicker() : ChoiceButtons("ProductBtn", "ProductBtnBg", ProductNames(), 4) {}

}  // namespace Velmora
