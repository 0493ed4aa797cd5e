/*
 * Copies the application's version text into the label on start; without a runtime or registered
 * services the text stays unchanged.
 */
#include "ui/shell/GetVersion.h"

#include "platform/Services.h"
#include "scene/Runtime.h"

namespace Velmora {

void GetVersion::Start() {
  if (GetRuntime() == nullptr) return;
  if (auto* services = GetRuntime()->Get<Platform::Services>()) SetText(services->app.VersionText());
}

}  // namespace Velmora
