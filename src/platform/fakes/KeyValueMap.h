#pragma once

#include <map>
#include <string>
#include <variant>

namespace Velmora::Fakes {

// The in-memory map behind the settings and secure store fakes.
class KeyValueMap {
 public:
  using Value = std::variant<int, std::string>;

  bool Has(const std::string& key) const { return _values.count(key) != 0; }
  int GetInt(const std::string& key, int fallback) const;
  std::string GetText(const std::string& key, const std::string& fallback) const;
  void Set(const std::string& key, Value value) { _values[key] = std::move(value); }
  void Remove(const std::string& key) { _values.erase(key); }
  const std::map<std::string, Value>& Values() const { return _values; }

 private:
  std::map<std::string, Value> _values;
};

}  // namespace Velmora::Fakes

namespace Velmora::Fakes {

// The get/set half shared by the settings and secure store fakes; each adds
// its own flush operation, counted in `flushCount`.
template <class Store>
class KeyValueFake : public Store {
 public:
  bool Has(const std::string& key) const override { return _map.Has(key); }
  int GetInt(const std::string& key, int fallback = 0) const override { return _map.GetInt(key, fallback); }
  std::string GetText(const std::string& key, const std::string& fallback = {}) const override {
    return _map.GetText(key, fallback);
  }
  void SetInt(const std::string& key, int value) override { _map.Set(key, value); }
  void SetText(const std::string& key, const std::string& value) override { _map.Set(key, value); }
  void Remove(const std::string& key) override { _map.Remove(key); }

  const KeyValueMap& Map() const { return _map; }
  int flushCount = 0;

 protected:
  KeyValueMap _map;
};

}  // namespace Velmora::Fakes
