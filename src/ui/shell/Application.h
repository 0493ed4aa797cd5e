#pragma once

#include <memory>

#include "api/ServerRoots.h"
#include "platform/Services.h"
#include "scene/Runtime.h"

namespace Velmora {

class VelmoraApi;
class Manager;
class UIManager;

// Builds the app into a scene: the server client, every screen, the menus,
// the dialogs, the loading panel and the controller, in drawing order, and
// registers the scene's single objects. Destroy it before the runtime.
class Application {
 public:
  Application(Scene::Runtime& runtime, Platform::Services& services, ServerRoots roots = ServerRoots::FromBuild());
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  VelmoraApi& Api() { return *_api; }
  Manager& Controller() { return *_manager; }
  UIManager& Menus() { return *_menus; }

 private:
  Scene::Runtime& _runtime;
  Platform::Services& _services;
  std::unique_ptr<VelmoraApi> _api;
  Manager* _manager = nullptr;
  UIManager* _menus = nullptr;
};

}  // namespace Velmora
