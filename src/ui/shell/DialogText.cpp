/*
 * Joins the parts of a dialog's text so that empty parts leave no gap.
 */
#include "ui/shell/DialogText.h"

#include "api/VelmoraApi.h"

namespace Velmora::DialogText {

std::string Paragraphs(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) {
    const std::size_t first = piece.find_first_not_of('\n');
    if (first == std::string_view::npos) continue;
    // Cuts line feeds at both ends only: "\nabc\n" has first 1 and last 3, so 3 characters stay.
    piece = piece.substr(first, piece.find_last_not_of('\n') - first + 1);
    if (!text.empty()) text += "\n\n";
    text += piece;
  }
  return text;
}

std::string Failure(ErrorCodes error, std::string_view reason) {
  const std::string text = Paragraphs({VelmoraApi::GetErrorMessage(error), reason});
  return text.empty() ? "Ha ocurrido un error. Inténtelo de nuevo." : text;
}

}  // namespace Velmora::DialogText
