// Where the lines of the caption screen stand on the adapter in use.
#pragma once

namespace app {

// Top row of caption line k (1..4) on a screen whose largest y is maxY. On the 480-row screen
// these are 100, 180, 260 and 320; a lower screen gets them in proportion, so that the fourth
// line stays above the start prompt at maxY - 30.
int CaptionLineTop(int k, int maxY);

}  // namespace app
