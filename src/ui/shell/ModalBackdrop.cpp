/*
 * Keeps the UIManager's set of shown covers in step with this node as it is enabled and disabled,
 * doing nothing without a runtime or a UIManager.
 */
#include "ui/shell/ModalBackdrop.h"

#include "scene/Runtime.h"
#include "ui/shell/Style.h"
#include "ui/shell/UIManager.h"

namespace Velmora {

ModalBackdrop::ModalBackdrop() {
  Stretch();
  SetColor(Style::kBackdrop);
}

void ModalBackdrop::OnEnable() {
  if (GetRuntime() == nullptr) return;
  if (auto* menus = GetRuntime()->Get<UIManager>()) menus->CoverShown(this, true);
}

void ModalBackdrop::OnDisable() {
  if (GetRuntime() == nullptr) return;
  if (auto* menus = GetRuntime()->Get<UIManager>()) menus->CoverShown(this, false);
}

}  // namespace Velmora
