/*
 * Forwards Show(int) to the plain Section::Show, ignoring the number.
 */
#include "ui/shell/FormSection.h"

namespace Velmora {

void FormSection::Show(int) { Section::Show(); }

}  // namespace Velmora
