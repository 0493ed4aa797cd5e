#pragma once

#include <optional>
#include <string>

#include "ServerOptions.h"

namespace VelmoraDev {

// Reads the command line into ServerOptions and writes the help text.
class CommandLine {
 public:
  // Nothing and a reason when an option is unknown, lacks its value or has a
  // value out of range.
  static std::optional<ServerOptions> Parse(int argc, char** argv, std::string& error);
  static std::string HelpText(const ServerOptions& defaults);
};

}  // namespace VelmoraDev
