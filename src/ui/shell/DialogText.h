#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/Enumerations.h"

// How the texts of the dialogs are put together.
namespace Velmora::DialogText {

// The paragraphs that say something, a blank line between two, and no line
// feeds at the start or the end (the client ends each server reason with
// one).
std::string Paragraphs(std::initializer_list<std::string_view> pieces);

// A failure: the code's text and the reason, or either alone when the other
// is empty, or the general "Ha ocurrido un error. Inténtelo de nuevo." when
// both are.
std::string Failure(ErrorCodes error, std::string_view reason);

}  // namespace Velmora::DialogText
