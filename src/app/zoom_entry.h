// Entering the zoom view: the user picks a stretch of 21 links with the pointer.
#pragma once

namespace app {

// First link of the zoom stretch for a picked link: 10 links before it, moved inwards where
// the stretch would reach past either end of the chain.
int ZoomStartFor(int pickedLink);

// Lets the user pick the stretch (the caller has put the pointer at (400, 240)) and, when the
// user confirms, switches the zoom view on and draws it.
void EnterZoom();

}  // namespace app
