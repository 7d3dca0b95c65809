// The formula's stack-overflow message on the text row, and its once-per-run rule.
#include "app/overflow_message.h"

#include <string>

#include "formula/formula.h"
#include "platform/keys.h"
#include "platform/services.h"

namespace app {
namespace {

bool RunMessages = false;      // inside a nonstop run
bool RunMessageShown = false;

void ReportOverflow() {
  if (RunMessages) {
    if (RunMessageShown) return;
    RunMessageShown = true;
  }
  ShowStackOverflowMessage();
}

}  // namespace

void ShowStackOverflowMessage() {
  platform::Sound(1000);
  platform::Delay(500);
  platform::NoSound();
  platform::ShowTextRow(25, std::string("Stack-Überlauf bei der Formelauswertung.") + "  " +
                                "Jeder Tastendruck -> Weiter");
  if (platform::ReadKey() == platform::key::Extended) platform::ReadKey();   // an extended key's second byte too
  platform::RestoreTextRow();
}

void InstallOverflowMessage() {
  EndRunMessages();
  formula::StackOverflowMessage = ReportOverflow;
}

void BeginRunMessages() {
  RunMessages = true;
  RunMessageShown = false;
}

void EndRunMessages() {
  RunMessages = false;
  RunMessageShown = false;
}

}  // namespace app
