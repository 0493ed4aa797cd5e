/*
 * Typed reads that give the fallback both for an absent key and for a value held as the other
 * type.
 */
#include "platform/fakes/KeyValueMap.h"

namespace Velmora::Fakes {

int KeyValueMap::GetInt(const std::string& key, int fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  // Nothing is converted: a stored text "7" gives the fallback.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

std::string KeyValueMap::GetText(const std::string& key, const std::string& fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

}  // namespace Velmora::Fakes
