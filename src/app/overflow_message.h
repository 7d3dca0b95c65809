// The formula's stack-overflow message as the program shows it. The formula module only reports
// an overflow (formula::StackOverflowMessage); the program installs this message there.
#pragma once

namespace app {

// Tone of 1000 Hz for 500 ms, the text on the last text row, one key (an extended key whole),
// then the row put back.
void ShowStackOverflowMessage();

// Makes ShowStackOverflowMessage the formula's overflow report (start-up).
void InstallOverflowMessage();

// A nonstop run: the message shows at the run's first overflow only, so that the keys and
// clicks that follow stop the run instead of answering the same message step after step.
void BeginRunMessages();
void EndRunMessages();

}  // namespace app
