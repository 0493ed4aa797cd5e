#pragma once

#include <string>

#include "core/DateTime.h"

// When the data on screen was fetched, said against the time now in one of
// three forms: the time of today, the time of yesterday, or the date.
namespace Velmora::DataTimeText {

enum class Form { Today, Yesterday, Earlier };

struct Said {
  Form form = Form::Today;
  std::string time;  // "HH:mm"
  std::string date;  // "dd/MM/yyyy"
};

Said Of(const DateTime& fetched, const DateTime& now);

// "Sin conexión · datos de las HH:mm", "Sin conexión · datos de ayer a las
// HH:mm", "Sin conexión · datos del dd/MM/yyyy".
std::string Offline(const DateTime& fetched, const DateTime& now);
// "Actualizado a las HH:mm", "Actualizado ayer a las HH:mm", "Actualizado el
// dd/MM/yyyy".
std::string LastUpdate(const DateTime& fetched, const DateTime& now);

}  // namespace Velmora::DataTimeText
