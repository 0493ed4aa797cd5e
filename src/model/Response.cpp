/*
 * Prints the envelope's own fields as indented JSON, without a derived reply's `data`.
 */
#include "model/Response.h"

#include "model/Json.h"

namespace Velmora::Models {

std::string Response::ToString() const { return ToJsonText(*this, 2); }

}  // namespace Velmora::Models
