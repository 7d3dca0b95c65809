// The comparison picture (F8 keeps the chain as it is now, Shift+F8 removes it): a faint dotted
// copy under the running chain in the view shown now (the whole chain, or the zoom view's
// stretch).
#pragma once

#include "app/extra_keys.h"
#include "sim/chain.h"

namespace app {

extern bool ComparisonOn;
// The kept chain: links 0 .. its length as they were at F8.
const sim::ChainBuffer& ComparisonChain();
int ComparisonLength();
void KeepComparison();   // the chain as it is now

bool ComparisonKey(KeyPlace place);
bool RemoveComparisonKey(KeyPlace place);

// ---- painting
void PaintComparison();
// The rows the comparison picture paints on now, {first, last}; false when none.
bool ComparisonRows(int& first, int& last);
void ResetComparison();

}  // namespace app
