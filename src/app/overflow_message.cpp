// The formula's stack-overflow message on the text row, and its once-per-run rule.
#include "app/overflow_message.h"

#include <string>

#include "display/texts.h"
#include "formula/formula.h"
#include "platform/keys.h"
#include "platform/services.h"

namespace app {
namespace {

// Shows the overflow message when formula evaluation reports one, by way of the hook that
// InstallOverflowMessage sets. Outside a nonstop run each report beeps and waits for a key.
// Between BeginRunMessages and EndRunMessages only the first one does, so a formula that overflows
// at every point cannot stop the run again and again.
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
  static constexpr const char* Texts[3][2] = {
      {"Stack-Überlauf bei der Formelauswertung.", "Jeder Tastendruck -> Weiter"},
      {"Stack overflow while evaluating the formula.", "Any key -> continue"},
      {"Débordement de pile dans la formule.", "Une touche -> continuer"}};
  const auto& t = Texts[display::Language >= 0 && display::Language <= 2 ? display::Language : 0];
  platform::ShowTextRow(25, std::string(t[0]) + "  " + t[1]);
  if (platform::ReadKey() == platform::key::Extended) platform::ReadKey();   // an extended key's second byte too
  platform::RestoreTextRow();
}

// Clears the run state first, so the hook starts with every overflow being shown.
void InstallOverflowMessage() {
  EndRunMessages();
  formula::StackOverflowMessage = ReportOverflow;
}

// Clearing the shown flag gives each new run one message of its own.
void BeginRunMessages() {
  RunMessages = true;
  RunMessageShown = false;
}

void EndRunMessages() {
  RunMessages = false;
  RunMessageShown = false;
}

}  // namespace app
