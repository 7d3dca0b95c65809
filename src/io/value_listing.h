// The displacements of links 1..ChainLength of yNew as an ASCII value file or on the printer.
#pragma once

#include <string>

namespace io {

// The value file's text: per link two blanks, the value right-aligned in 12, a comma; no line end.
std::string ValueFileText();
// The printer listing's text: per link eleven blanks, value div 100 right-aligned in 9, CR LF.
// The form feed is not included.
std::string PrinterLine(int link);

// Asks for a name (".dat" appended) and writes the value file; replaced only when complete.
void WriteValueFile();
// Waits until the printer is ready (Esc in the message cancels) and prints the listing.
void PrintValues();
// Sends one bell character; true when the printer took it.
bool PrinterReady();

}  // namespace io
