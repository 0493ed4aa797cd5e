#pragma once

#include <clocale>
#include <string>

namespace Velmora::Testing {

// Switches the C library's number format to one with a decimal comma, as
// the Qt front end does on a Spanish desktop (it takes the user's locale),
// and back when it goes. Available() is false on a machine without such a
// locale.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale() : _previous(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"es_ES.UTF-8", "es_ES.utf8", "es_ES", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr) {
        _available = true;
        return;
      }
    }
  }
  ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, _previous.c_str()); }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  bool Available() const { return _available; }

 private:
  std::string _previous;
  bool _available = false;
};

}  // namespace Velmora::Testing
