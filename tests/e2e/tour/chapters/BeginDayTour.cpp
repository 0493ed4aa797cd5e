#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void BeginDayChapter(Tour& tour) {
  tour.Visit("ChangeVehicleBtn", "VehicleChangeForm", "vehicle-change", "the vehicle change");
  tour.Visit("BeginDayBtn", "BeginDayForm", "begin-day", "the begin-day form");
}

}  // namespace Velmora::Tour
