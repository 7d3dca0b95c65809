// The word on the status line when inverted colours cannot show: the two-colour adapter and the
// monochrome scheme have no inverted form, so "Farben invertieren" and /i would do nothing.
#pragma once

#include <string>

namespace app {

// What the status line says, in the message language; empty when the inversion shows.
std::string InvertNotShownText();
// Shows that text on the status line for a few seconds (nothing when the inversion shows).
void TellInvertNotShown();

}  // namespace app
