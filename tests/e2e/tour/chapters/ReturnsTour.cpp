#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void ReturnsChapter(Tour& tour) {
  tour.Visit("RegisterFaultyBtn", "RegisterReturnForm", "return", "the return form");
  tour.Visit("AditionalLoadBtn", "AditionalLoadForm", "additional-load", "the additional load");
}

}  // namespace Velmora::Tour
