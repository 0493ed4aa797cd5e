#pragma once

#include <string>

#include "scene/Image.h"
#include "scene/Node.h"
#include "ui/forms/LoadQuantities.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

class OperationForm;

// The rest of a load form's column (the begin day, the additional load):
// the load's caption, the seven quantities, the caption of the photo of the
// consignment note and the row for its buttons, on an opaque area that moves
// to the top of the body while the soft keyboard shows, over what lies
// above it, so that the lower quantities stay in sight.
struct LoadArea {
  Scene::Image* area = nullptr;
  LoadQuantities* load = nullptr;
  Scene::Node* photoButtons = nullptr;

  // Fills `column` of `form`'s body from its top down.
  static LoadArea Build(OperationForm& form, Widgets::Stack& column, const std::string& caption);
};

}  // namespace Velmora
