/*
 * Picks the Spanish sentence for a failed request: a transport failure is looked up by its kind,
 * anything else by its status. Both lookups end in the same general sentence when they have no
 * closer one.
 */
#include "platform/HttpFailureText.h"

namespace Velmora::Platform {
namespace {

// Zero means there is no number to show; 418 ends the sentence with "(código 418)".
std::string CommunicationError(int code) {
  if (code == 0) return "Error de comunicación con el servidor.";
  return "Error de comunicación con el servidor (código " + std::to_string(code) + ").";
}

}  // namespace

std::string TransportFailureText(TransportFailure kind, int code) {
  switch (kind) {
    case TransportFailure::ConnectionRefused: return "El servidor no acepta la conexión.";
    case TransportFailure::ConnectionClosed: return "El servidor ha cerrado la conexión.";
    case TransportFailure::HostNotFound: return "No se encuentra el servidor. Compruebe la conexión a Internet.";
    case TransportFailure::Timeout: return "El servidor no responde. Compruebe la conexión e inténtelo de nuevo.";
    case TransportFailure::Tls: return "No se ha podido establecer una conexión segura con el servidor.";
    case TransportFailure::FileNotWritten: return "No se ha podido guardar el archivo descargado.";
    // None can arrive here with a real failure, because a transport failure is recognised by its
    // text and not by its kind.
    case TransportFailure::None:
    case TransportFailure::Other: break;
  }
  return CommunicationError(code);
}

std::string HttpStatusText(int status) {
  if (status == 401) return "El servidor no ha aceptado el usuario o la contraseña.";
  if (status == 403) return "No tiene permiso para esta operación.";
  if (status == 404) return "El servidor no encuentra lo que se ha pedido.";
  if (status >= 500 && status < 600) return "El servidor ha tenido un error. Inténtelo de nuevo más tarde.";
  // Statuses without a sentence of their own, such as 408 or 429, show their number.
  return CommunicationError(status);
}

std::string HttpFailureText(const HttpResponse& response) {
  if (response.IsTransportFailure()) return TransportFailureText(response.failure, response.failureCode);
  return HttpStatusText(response.statusCode);
}

}  // namespace Velmora::Platform
