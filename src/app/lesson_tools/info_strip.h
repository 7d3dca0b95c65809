// The info strip (F2): the experiment's settings, its time and, in wave mode, its energy, in two
// lines along the bottom of the simulation area.
#pragma once

#include <string>

#include "app/extra_keys.h"

namespace app {

extern bool InfoStripOn;

// Its two lines in the message language and its top row.
std::string InfoStripLine(int line);   // 1 or 2; 3 the energy split (EnergySplitShown)
int InfoStripTop();
// The third line: in wave mode with a second material inside the chain, the energy left and
// right of the change and their shares.
bool EnergySplitShown();
std::string EnergySplitLine();
// A number with the message language's decimal mark and `digits` significant digits.
std::string FormatDecimal(long double value, int digits);

bool InfoStripKey(KeyPlace place);
// The strip's two lines for a screen reader (the page's live region), strip shown or not.
bool SayInfoKey(KeyPlace place);
void PaintInfoStrip();

}  // namespace app
