#pragma once

#include "core/Log.h"

namespace Velmora::QtPlatform {

// Log lines through Qt's message handler: logcat on Android, stderr
// elsewhere.
class QtLog final : public Log {
 public:
  void Info(std::string_view line) override;
  void Warning(std::string_view line) override;
  void Error(std::string_view line) override;
};

}  // namespace Velmora::QtPlatform
