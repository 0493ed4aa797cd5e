/*
 * Builds one failed response after another and compares the sentence shown to the driver with the
 * one expected. The table rows come from the fake client, either as a transport failure of some
 * kind or as a reply with a status and an empty body. Each row is asked for two texts: ErrorText
 * for the screen, and LogText for the log. A final response is filled in by hand to cover a
 * failure with no kind set.
 */
#include <gtest/gtest.h>

#include "platform/HttpFailureText.h"
#include "platform/fakes/FakeHttpClient.h"

namespace Velmora::Platform {
namespace {

// What the driver reads of a failed request: Spanish, by kind or status,
// never the HTTP stack's text or a status line.
TEST(HttpFailureText, EveryKindAndStatusHasItsSpanishText) {
  using Fakes::FakeHttpClient;
  // Known kinds and statuses have a fixed sentence, and 500 and 503 share one. The rest fall back
  // to a general sentence that carries the number when there is one: 409 ends in "(código 409)",
  // Other with 99 ends in "(código 99)", and Other without a number has no parenthesis at all.
  struct Case {
    const char* what;
    HttpResponse response;
    const char* text;
  } cases[] = {
      {"refused", FakeHttpClient::TransportFailed(TransportFailure::ConnectionRefused),
       "El servidor no acepta la conexión."},
      {"closed", FakeHttpClient::TransportFailed(TransportFailure::ConnectionClosed),
       "El servidor ha cerrado la conexión."},
      {"host not found", FakeHttpClient::TransportFailed(TransportFailure::HostNotFound),
       "No se encuentra el servidor. Compruebe la conexión a Internet."},
      {"timeout", FakeHttpClient::TransportFailed(TransportFailure::Timeout),
       "El servidor no responde. Compruebe la conexión e inténtelo de nuevo."},
      {"TLS", FakeHttpClient::TransportFailed(TransportFailure::Tls),
       "No se ha podido establecer una conexión segura con el servidor."},
      {"file not written", FakeHttpClient::TransportFailed(TransportFailure::FileNotWritten),
       "No se ha podido guardar el archivo descargado."},
      {"another kind, with the stack's number", FakeHttpClient::TransportFailed(TransportFailure::Other, 99),
       "Error de comunicación con el servidor (código 99)."},
      {"another kind, without one", FakeHttpClient::TransportFailed(TransportFailure::Other),
       "Error de comunicación con el servidor."},
      {"401", FakeHttpClient::Reply(401, ""), "El servidor no ha aceptado el usuario o la contraseña."},
      {"403", FakeHttpClient::Reply(403, ""), "No tiene permiso para esta operación."},
      {"404", FakeHttpClient::Reply(404, ""), "El servidor no encuentra lo que se ha pedido."},
      {"500", FakeHttpClient::Reply(500, ""), "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
      {"503", FakeHttpClient::Reply(503, ""), "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
      {"409", FakeHttpClient::Reply(409, ""), "Error de comunicación con el servidor (código 409)."},
      {"429", FakeHttpClient::Reply(429, ""), "Error de comunicación con el servidor (código 429)."},
  };
  for (const auto& c : cases) {
    // Every row runs the same two checks, so the trace is what tells which one failed.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.response.ErrorText(), c.text);
    // The log keeps what the HTTP stack said, or the status line.
    EXPECT_EQ(c.response.LogText(),
              c.response.IsTransportFailure() ? c.response.transportError : c.response.StatusLine());
  }
  // A failure whose client gave no kind reads as one of another kind.
  HttpResponse untold;
  // Only the message is set here. It must reach the log word for word, and must not leak into the
  // Spanish sentence.
  untold.transportError = "Network unreachable";
  EXPECT_EQ(untold.ErrorText(), "Error de comunicación con el servidor.");
  EXPECT_EQ(untold.LogText(), "Network unreachable");
}

}  // namespace
}  // namespace Velmora::Platform
