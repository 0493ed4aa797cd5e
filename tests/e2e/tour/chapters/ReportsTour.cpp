#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void ReportsChapter(Tour& tour) {
  tour.Visit("ReportBtn", "ReportForm", "report", "the day's activity");
  tour.Visit("HistoryBtn", "ReportForm", "history", "the history");
}

}  // namespace Velmora::Tour
