/*
 * Measures the time between clicks to detect a double click.
 */
#include "ui/shell/DoubleClickHandler.h"

#include "scene/Runtime.h"

namespace Velmora {

DoubleClickHandler::DoubleClickHandler() {
  onClick.AddListener([this] { OnClicked(); });
}

void DoubleClickHandler::OnClicked() {
  const double t = GetRuntime() != nullptr ? GetRuntime()->UnscaledTime() : 0;
  if (t - lastClickTime <= maxDelay) {
    // Far enough back that the next click starts a new pair with the default delay.
    lastClickTime = -1;
    onDoubleClick.Invoke();
  } else {
    lastClickTime = t;
  }
}

}  // namespace Velmora
