#include "qt/platform/DeviceLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

DeviceLibrary::DeviceLibrary(Log& log, QString path) : _log(log), _path(std::move(path)) {}

// The library stays loaded for the rest of the process: the objects it made
// may outlive this one.
DeviceLibrary::~DeviceLibrary() = default;

QString DeviceLibrary::DefaultPath() {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/libvelmora_devices.so");
  return QFileInfo::exists(beside) ? beside : QStringLiteral("velmora_devices");
}

DeviceModule* DeviceLibrary::Module() {
  if (_tried) return _module;
  _tried = true;
  _library = std::make_unique<QLibrary>(_path);
  auto entry = reinterpret_cast<DeviceModuleEntry>(_library->resolve(kDeviceModuleEntry));
  if (entry != nullptr) _module = entry();
  if (_module == nullptr) {
    _log.Error("The device library could not be loaded: " + ToStd(_library->errorString()));
  }
  return _module;
}

}  // namespace Velmora::QtPlatform
