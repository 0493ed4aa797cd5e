#pragma once

#include "scene/Node.h"

namespace Velmora {

class VelmoraApi;
class Outbox;
class Manager;
class UIManager;
namespace Platform {
struct Services;
}

// The scene's single objects, reached from any node of that scene. Each
// scene has its own: nothing is shared between scenes (or tests).
namespace Instance {

VelmoraApi& Api(const Scene::Node& from);
Velmora::Outbox& Outbox(const Scene::Node& from);
Manager& Controller(const Scene::Node& from);
UIManager& Menus(const Scene::Node& from);
Platform::Services& Services(const Scene::Node& from);

}  // namespace Instance
}  // namespace Velmora
