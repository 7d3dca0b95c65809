// The printer in the browser: a listing is collected as text and, when it ends, handed to the
// page, which opens the browser's print dialog with it. The browser is always "ready"; a print
// dialog the user cancels leaves the program just where a printer that was not ready and Esc
// would (back in the program, nothing printed).
#include <emscripten.h>

#include <string>

#include "platform/services.h"

namespace platform {
namespace {

std::string gListing;

// The page may be missing (the benchmark runs in Node.js): then the listing is dropped.
EM_JS(void, orv_print_listing, (const char* text, int length), {
  if (typeof Module.orvPrintListing === 'function') Module.orvPrintListing(UTF8ToString(text, length));
});

}  // namespace

int SpoolerWaitMs = 0;

bool PrinterWrite(std::string_view text) {
  for (char c : text) {
    if (c != '\x07') gListing.push_back(c);   // the readiness bell rings nowhere
  }
  return true;
}

PrinterEnd PrinterFinish(int) {
  if (!gListing.empty()) orv_print_listing(gListing.data(), static_cast<int>(gListing.size()));
  gListing.clear();
  return PrinterEnd::Printed;
}

const SpoolerFailure& LastSpoolerFailure() {
  static const SpoolerFailure none;
  return none;
}

void PrinterCancel() { gListing.clear(); }

void PrinterFlush() { PrinterFinish(0); }

// No pipes in the browser.
void IgnoreBrokenPipes() {}

}  // namespace platform
