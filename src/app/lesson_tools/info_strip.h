// The info strip (F2): the experiment's settings, its time and, in wave mode, its energy, in two
// lines along the bottom of the simulation area (in the zoom view along its top).
#pragma once

#include <string>
#include <vector>

#include "app/extra_keys.h"

namespace app {

extern bool InfoStripOn;

// Its lines in the message language (1: the settings, 2: the time, 3: in wave mode with a
// second material inside the chain, the energy left and right of the change and their shares),
// each shown in one row or, where it does not fit the strip's width, broken between its items
// into further rows. The strip lies along the bottom of the simulation area, in the zoom view
// along the top inside the view's frame (the force diagram's box stands low in the view).
std::string InfoStripLine(int line);   // 1 or 2, whole; 3 the energy split (EnergySplitShown)
std::vector<std::string> InfoStripRows();
struct TStripRect {
  int X1, Y1, X2, Y2;
};
TStripRect InfoStripRect(int rows);    // the strip's rectangle with that many rows
int InfoStripTop();
int InfoStripBottom();
bool EnergySplitShown();
std::string EnergySplitLine();
// A number with the message language's decimal mark and `digits` significant digits.
std::string FormatDecimal(long double value, int digits);

bool InfoStripKey(KeyPlace place);
// The strip's two lines for a screen reader (the page's live region), strip shown or not.
bool SayInfoKey(KeyPlace place);
void PaintInfoStrip();

}  // namespace app
