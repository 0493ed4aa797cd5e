#pragma once

#include <string>

namespace Velmora::Platform {

// The device's key-value settings: integers and texts, written to disk on Save.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool Has(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual std::string GetText(const std::string& key, const std::string& fallback = {}) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetText(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual void Save() = 0;
};

}  // namespace Velmora::Platform
