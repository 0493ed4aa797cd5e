#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void CloseDayChapter(Tour& tour) { tour.Visit("EndDayBtn", "CloseDayForm", "close-day", "the close-day screen"); }

}  // namespace Velmora::Tour
