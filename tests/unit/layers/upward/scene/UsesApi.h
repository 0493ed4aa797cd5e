// An upward include: the scene may not use the server client.
#include "api/VelmoraApi.h"
