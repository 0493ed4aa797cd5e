#pragma once

#include <string>

#include "model/Activity.h"
#include "scene/Color.h"

namespace Velmora {

class Manager;
class VelmoraApi;

// How an activity reads in a list row: its one-line title and the colour of
// its kind.
namespace ActivityTitle {

// The title from the activity and the client's cached vehicles, depots and
// product names. A kind without a title of its own still gets one, so that
// a reused row never keeps the text of the activity it showed before.
std::string Text(const Models::Activity& activity, const VelmoraApi& api);

// The controller's colour of the activity's kind; OtherColor for a kind
// without a colour of its own.
Scene::Color KindColor(int operation, const Manager& controller);

// "AB", "PR", "PE", "CE", "CA"; empty for any other state.
std::string IncidenceStateCode(int incidenceState);

}  // namespace ActivityTitle
}  // namespace Velmora
