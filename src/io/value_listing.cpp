// The value listing: one line of fixed-width records in a ".dat" file, or one line a link on
// the printer followed by a form feed.
#include "io/value_listing.h"

#include <cstdio>

#include "display/texts.h"
#include "io/file_prompts.h"
#include "io/spooler_message.h"
#include "platform/keys.h"
#include "platform/services.h"
#include "sim/chain.h"

namespace io {
namespace {


// Widths 12 and 9 hold every 32-bit value (and its hundredth) with its sign.
std::string Field(std::int32_t value, int width) {
  char cell[16];
  std::snprintf(cell, sizeof cell, "%*d", width, static_cast<int>(value));
  return cell;
}

}  // namespace

std::string ValueFileText() {
  const int n = sim::ActiveLength();
  std::string text;
  text.reserve(static_cast<std::size_t>(15 * n));
  for (int i = 1; i <= n; ++i) {
    text += "  ";
    text += Field((*sim::yNew)[i], 12);
    text += ',';
  }
  return text;
}

std::string PrinterLine(int link) {
  // Integer division truncates toward zero: -150 prints as -1, -99 as 0.
  return std::string(11, ' ') + Field((*sim::yNew)[link] / 100, 9) + "\r\n";
}

void WriteValueFile() {
  // This prompt is German in every language.
  const std::string name = AskFileName(FileNamePrompt());
  if (name.empty()) return;
  const std::string text = ValueFileText();
  int result = 0;
  // As with the configuration: the old file is replaced only by a complete new one.
  platform::File* f = platform::FileCreateAtomic(name + ".dat", result);
  if (f == nullptr) {
    ShowFileMessage(display::MsgFileError);
    return;
  }
  if (platform::FileWrite(f, text.data(), text.size()) != 0) {
    platform::FileAbort(f);
    ShowFileMessage(display::MsgFileError);
    return;
  }
  if (platform::FileCommit(f) != 0) ShowFileMessage(display::MsgFileError);
}

bool PrinterReady() { return platform::PrinterWrite("\x07"); }

namespace {

// The box of a printer that did not take the listing: the spooler's refusal when it gave one,
// otherwise "not ready". Returns the key that closed it.
char ShowNotReady(platform::PrinterEnd end) {
  if (end == platform::PrinterEnd::Failed) return ShowFileMessage(SpoolerMessage(platform::LastSpoolerFailure()));
  return ShowFileMessage(display::MsgPrinterNotReady);
}

// Ends the listing. A spooler gets a bounded time to answer; while it keeps silent the "not
// ready" box offers to wait again, and its Esc gives the job up.
void FinishListing(bool written) {
  platform::PrinterEnd end = platform::PrinterFinish(platform::SpoolerWaitMs);
  while (end == platform::PrinterEnd::Waiting) {
    if (ShowFileMessage(display::MsgPrinterNotReady) == platform::key::Esc) {
      platform::PrinterCancel();
      return;
    }
    end = platform::PrinterFinish(platform::SpoolerWaitMs);
  }
  if (end == platform::PrinterEnd::Failed || !written) ShowNotReady(end);
}

}  // namespace

void PrintValues() {
  // The readiness test before the message and the loop's own test each send a bell. A spooler
  // that took the bell and then refused the job has its say in the box instead of "not ready".
  do {
    if (!PrinterReady()) {
      const platform::PrinterEnd end = platform::PrinterFinish(platform::SpoolerWaitMs);
      if (ShowNotReady(end) == platform::key::Esc) {
        platform::PrinterCancel();
        return;
      }
    }
  } while (!PrinterReady());
  const int n = sim::ActiveLength();
  // A printer that fails in the middle ends the listing: the message once, then back to the
  // program; what the device took stays with it.
  bool ok = true;
  for (int i = 1; i <= n && ok; ++i) ok = platform::PrinterWrite(PrinterLine(i));
  if (ok) ok = platform::PrinterWrite("\f");
  FinishListing(ok);
}

}  // namespace io
