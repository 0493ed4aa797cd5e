#pragma once

#include <QString>
#include <memory>

#include "core/Log.h"
#include "qt/platform/DeviceModule.h"

class QLibrary;

namespace Velmora::QtPlatform {

// Loads the device library the first time it is asked for, and keeps it
// loaded: nothing of it (nor of the system libraries it needs) is in the
// process before that.
class DeviceLibrary {
 public:
  // The library beside the executable, or by its name where the system
  // keeps the app's libraries elsewhere (Android).
  explicit DeviceLibrary(Log& log, QString path = DefaultPath());
  ~DeviceLibrary();
  DeviceLibrary(const DeviceLibrary&) = delete;
  DeviceLibrary& operator=(const DeviceLibrary&) = delete;

  // Null (logged once) when the library cannot be loaded.
  DeviceModule* Module();
  bool IsLoaded() const { return _module != nullptr; }

  static QString DefaultPath();

 private:
  Log& _log;
  QString _path;
  std::unique_ptr<QLibrary> _library;
  DeviceModule* _module = nullptr;
  bool _tried = false;
};

}  // namespace Velmora::QtPlatform
