#pragma once

#include <memory>
#include <string>

#include "core/Log.h"
#include "platform/SettingsStore.h"

class QSettings;

namespace Velmora::QtPlatform {

// The device's settings in the INI file "settings.ini" of the app's data
// directory. Values live in memory until Save writes them to disk.
class QtSettingsStore final : public Platform::SettingsStore {
 public:
  QtSettingsStore(const std::string& dataDirectory, Log& log);
  ~QtSettingsStore() override;

  bool Has(const std::string& key) const override;
  int GetInt(const std::string& key, int fallback = 0) const override;
  std::string GetText(const std::string& key, const std::string& fallback = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetText(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  void Save() override;

  std::string FilePath() const;

 private:
  Log& _log;
  std::unique_ptr<QSettings> _settings;
};

}  // namespace Velmora::QtPlatform
