/*
 * Supplies the es-ES culture, whose amounts use a decimal comma.
 */
#include "api/NumberCulture.h"

namespace Velmora {

NumberCulture NumberCulture::SpanishSpain() { return {"es-ES", ','}; }

}  // namespace Velmora
