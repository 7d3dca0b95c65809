// The reference line (F3 at the pointer's row, Shift+F3 removes it): a dotted line across the
// simulation area, under everything the program draws.
#pragma once

#include "app/extra_keys.h"

namespace app {

extern bool ReferenceLineOn;
extern int ReferenceRow;   // absolute screen row of the reference line

bool ReferenceLineKey(KeyPlace place);
bool RemoveReferenceLineKey(KeyPlace place);
void PaintReferenceLine();

}  // namespace app
