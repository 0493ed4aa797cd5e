/*
 * Finds the scene's single objects through the runtime of the node that asks. They come back as
 * references, so callers need no null test: a detached node or an unregistered object throws
 * std::logic_error.
 */
#include "ui/shell/Instance.h"

#include <stdexcept>

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "platform/Services.h"
#include "scene/Runtime.h"
#include "ui/shell/Manager.h"
#include "ui/shell/UIManager.h"

namespace Velmora::Instance {
namespace {

Scene::Runtime& RuntimeOf(const Scene::Node& from) {
  Scene::Runtime* runtime = from.GetRuntime();
  // Screens only run inside a scene; a detached node asking is a programming error.
  if (runtime == nullptr) throw std::logic_error("node is not in a scene");
  return *runtime;
}

template <class T>
T& Registered(const Scene::Node& from) {
  T* object = RuntimeOf(from).Get<T>();
  // Also reached once Application's destructor has cleared the client or the outbox.
  if (object == nullptr) throw std::logic_error("scene has no such object");
  return *object;
}

}  // namespace

VelmoraApi& Api(const Scene::Node& from) { return Registered<VelmoraApi>(from); }
Velmora::Outbox& Outbox(const Scene::Node& from) { return Registered<Velmora::Outbox>(from); }
// Manager and UIManager are fetched through their own Instance functions; only the runtime check
// is shared.
Manager& Controller(const Scene::Node& from) { return Manager::Instance(RuntimeOf(from)); }
UIManager& Menus(const Scene::Node& from) { return UIManager::Instance(RuntimeOf(from)); }
Platform::Services& Services(const Scene::Node& from) { return Registered<Platform::Services>(from); }

}  // namespace Velmora::Instance
