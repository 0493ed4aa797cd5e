#pragma once

#include <functional>
#include <string>

#include "model/Enumerations.h"

namespace Velmora {

// The completion of every asynchronous operation of the server client: a
// result code and a message text. An empty function drops the result.
using ApiCallback = std::function<void(ErrorCodes, const std::string&)>;

}  // namespace Velmora
