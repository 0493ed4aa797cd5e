#pragma once

#include "ui/forms/ChoiceButtons.h"

namespace Velmora {

// The seven products, ProductBtn0 .. ProductBtn6 with ProductBtnBg0 ..
// ProductBtnBg6, named from the product table: button i is product number
// i + 1 (Butano, P-11, P-35, GLP, 901, 907, 904), four a row.
class ProductPicker : public ChoiceButtons {
 public:
  ProductPicker();

  // The product number of the chosen button (ProductIdx + 1), 0 for none.
  int Product() const { return Selected() + 1; }
};

}  // namespace Velmora
