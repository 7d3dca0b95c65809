// The message that tells the user the print spooler refused a listing, in the message language.
#pragma once

#include <string>

#include "platform/services.h"

namespace io {

// The widest message the box holds at (100, 100) on a 640-pixel screen: 8 pixels a character
// plus 40 of margins must end by x 639.
constexpr int MaxMessageLength = 62;

// "Drucker: " (English "Printer: ", French "Imprimante : ") and the spooler's own words, or,
// when it said nothing, that it ended with its status. Characters the screen font lacks become
// '?'; the whole is cut to MaxMessageLength characters.
std::string SpoolerMessage(const platform::SpoolerFailure& failure);

}  // namespace io
