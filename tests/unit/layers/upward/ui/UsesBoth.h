// Allowed: screens use the client and the scene.
#include "api/VelmoraApi.h"
#include "scene/Node.h"
