// A sideways include: the model may not use the platform.
#include "platform/Files.h"
