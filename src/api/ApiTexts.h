#pragma once

#include <string_view>

// The client's own texts. The first group reaches the driver after the
// code's text in the error dialog.
namespace Velmora::ApiTexts {

inline constexpr std::string_view kNoUserData =
    "No se ha podido obtener la información del usuario conectado. Vuelva a intentarlo.";
inline constexpr std::string_view kAttachmentNotSaved =
    "Se guardo la operación pero no se pudo guardar cambios en los adjuntos";
inline constexpr std::string_view kAttachmentSendFailed = "Falló el envío del adjunto al servidor";

// Failures while a reply is handled.
inline constexpr std::string_view kEmptyReply = "El servidor ha enviado una respuesta vacía.";
// A reply that is not JSON, or not of the expected shape; the reader's own
// (English) text goes to the log.
inline constexpr std::string_view kUnreadableReply = "El servidor ha enviado una respuesta que no se puede leer.";
inline constexpr std::string_view kReplyWithoutData = "La respuesta del servidor no contiene datos.";
inline constexpr std::string_view kReplyWithoutUser = "La respuesta del servidor no contiene el usuario.";
inline constexpr std::string_view kNoConnectedUser = "No hay ningún usuario conectado.";
inline constexpr std::string_view kReplyWithoutActivityId =
    "La respuesta del servidor no contiene el identificador de la operación.";
inline constexpr std::string_view kInvalidActivityId =
    "El identificador de la operación devuelto por el servidor no es válido.";
inline constexpr std::string_view kUnknownOperation = "Tipo de operación no válido.";
inline constexpr std::string_view kNoSnapshot = "No hay datos guardados en el teléfono para esta sesión.";

// The first messages of a 401 that mean the access token was rejected.
inline constexpr std::string_view kInvalidAccessToken = "Invalid accesstoken";
inline constexpr std::string_view kExpiredAccessToken = "Accesstoken expirado";

}  // namespace Velmora::ApiTexts
