#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void SaleChapter(Tour& tour) {
  tour.Visit("RegisterSaleBtn", "RegisterSaleForm", "sale", "the sale form");
  tour.Visit("RegisterDeliveryBtn", "RegisterDeliveryForm", "delivery", "the sale without payment");
}

}  // namespace Velmora::Tour
