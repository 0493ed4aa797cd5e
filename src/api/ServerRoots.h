#pragma once

#include <string>

namespace Velmora {

// The roots (scheme, host, trailing slash) of the two servers the client can
// talk to. Build settings by default; the app may override them at start.
struct ServerRoots {
  std::string production;
  std::string development;

  // The roots compiled into this build.
  static ServerRoots FromBuild();
};

}  // namespace Velmora
