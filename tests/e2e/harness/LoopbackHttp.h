#pragma once

#include <string>

namespace Velmora::E2e {

// A JSON POST to a server on this machine ("http://127.0.0.1:PORT/"), for
// the devserver's fault switches; the status code, or 0 when it failed.
int PostJson(const std::string& root, const std::string& path, const std::string& body);

}  // namespace Velmora::E2e
