#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void MessagesChapter(Tour& tour) {
  tour.Visit("RegisterIncidenceBtn", "RegisterIncidenceForm", "incidence", "the incidence form");
  tour.Visit("MessagesBtn", "MessagesForm", "messages", "the messages");
}

}  // namespace Velmora::Tour
