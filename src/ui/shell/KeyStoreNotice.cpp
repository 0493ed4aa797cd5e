/*
 * Shows the warning at most once per object; an available store leaves the flag unset, so a later
 * failure can still be announced.
 */
#include "ui/shell/KeyStoreNotice.h"

#include "platform/SecureStore.h"
#include "ui/shell/DialogUI.h"

namespace Velmora {

bool KeyStoreNotice::ShowIfNeeded(const Platform::SecureStore& store, DialogUI& dialog) {
  if (_shown || store.IsAvailable()) return false;
  _shown = true;
  dialog.ShowDialog(kMessage, kTitle);
  return true;
}

}  // namespace Velmora
