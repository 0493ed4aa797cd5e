#pragma once

#include <string>

namespace Velmora::Platform {

// The platform's protected credential storage: the session keys and the last
// password. Values never reach a log or a plain file.
class SecureStore {
 public:
  virtual ~SecureStore() = default;
  virtual bool Has(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual std::string GetText(const std::string& key, const std::string& fallback = {}) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetText(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  // Hands every pending write to the key store now.
  virtual void Commit() = 0;
  // False when the key store could not be reached: values then live in
  // memory for this run only (never in plain text), so a session does not
  // outlast the app.
  virtual bool IsAvailable() const = 0;
};

}  // namespace Velmora::Platform
