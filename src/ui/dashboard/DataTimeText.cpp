#include "ui/dashboard/DataTimeText.h"

namespace Velmora::DataTimeText {

Said Of(const DateTime& fetched, const DateTime& now) {
  Said said;
  const std::string minutes = FormatDate(fetched, DateFormat::DisplayMinutes);  // dd/MM/yyyy HH:mm
  said.date = minutes.substr(0, 10);
  said.time = minutes.substr(11);
  const DateTime day = fetched.DateOnly();
  if (day == now.DateOnly()) {
    said.form = Form::Today;
  } else if (day == now.DateOnly().AddDays(-1)) {
    said.form = Form::Yesterday;
  } else {
    said.form = Form::Earlier;  // a clock put back shows the date too
  }
  return said;
}

std::string Offline(const DateTime& fetched, const DateTime& now) {
  const Said said = Of(fetched, now);
  switch (said.form) {
    case Form::Today: return "Sin conexión · datos de las " + said.time;
    case Form::Yesterday: return "Sin conexión · datos de ayer a las " + said.time;
    case Form::Earlier: break;
  }
  return "Sin conexión · datos del " + said.date;
}

std::string LastUpdate(const DateTime& fetched, const DateTime& now) {
  const Said said = Of(fetched, now);
  switch (said.form) {
    case Form::Today: return "Actualizado a las " + said.time;
    case Form::Yesterday: return "Actualizado ayer a las " + said.time;
    case Form::Earlier: break;
  }
  return "Actualizado el " + said.date;
}

}  // namespace Velmora::DataTimeText
