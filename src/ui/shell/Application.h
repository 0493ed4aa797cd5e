#pragma once

#include <memory>

#include "api/ServerRoots.h"
#include "platform/Services.h"
#include "scene/Runtime.h"

namespace Velmora {

class VelmoraApi;
class Outbox;
class Manager;
class UIManager;

// Which server the app starts on: the stored mode, or the development
// server (stored as the login screen's switch would).
enum class StartServer { Stored, Development };

// Builds the app into a scene: the server client, every screen, the menus,
// the dialogs, the loading panel and the controller, in drawing order, and
// registers the scene's single objects. Destroy it before the runtime.
class Application {
 public:
  Application(Scene::Runtime& runtime, Platform::Services& services, ServerRoots roots = ServerRoots::FromBuild(),
              StartServer server = StartServer::Stored);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  VelmoraApi& Api() { return *_api; }
  Velmora::Outbox& Outbox() { return *_outbox; }
  Manager& Controller() { return *_manager; }
  UIManager& Menus() { return *_menus; }

 private:
  Scene::Runtime& _runtime;
  Platform::Services& _services;
  std::unique_ptr<VelmoraApi> _api;
  std::unique_ptr<Velmora::Outbox> _outbox;
  Manager* _manager = nullptr;
  UIManager* _menus = nullptr;
};

}  // namespace Velmora
