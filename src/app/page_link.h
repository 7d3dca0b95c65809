// A link to an experiment that the page could not read: the program says so as it says it of
// a damaged file, then starts as without a file.
#pragma once

namespace app {

// When ORVANTE_LINK_FAULT is set (the page sets it for a damaged or foreign link), shows the
// program's "Falsche Konfigurationsdatei!" in its message box, as loading such a file from the
// command line does; otherwise does nothing.
void ReportDamagedLink();

}  // namespace app
