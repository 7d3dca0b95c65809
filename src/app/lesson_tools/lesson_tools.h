// The lesson tools: info strip (F2), reference line (F3, Shift+F3), point recorder (F4,
// Shift+F4), damping levels (F5) and the hard copy (F12), one file and one header each in this
// folder; this header is what they share. All of them are off at start; while off, the screen,
// the menus, the files and every result are the program's own. What they show is laid over the
// frame when it is shown (platform/overlay.h), never drawn into the framebuffer, so switching a
// tool off leaves exactly the picture the program drew.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// ---- state (InitLessonTools restores it)
extern std::int64_t StepsSinceReset;

// ---- hooks
void LessonToolsChainReset();   // the chain was reset or loaded: time 0, empty trace
void ToolsAfterStep();
void ToolsAfterPicture();
// A text on the status line, laid over it for ms milliseconds (0: until replaced or cleared).
void ShowToolNotice(const std::string& text, int ms);
void ClearToolNotice();

// ---- painting (the overlay painter)
bool LessonToolsActive();
void PaintLessonTools();
std::uint64_t LessonToolsSerial();
int LessonToolsBands(int (*out)[2], int max);   // the rows the tools paint on

// ---- between the tools' own files
void Touched();              // what the overlay shows has changed

// Everything off, damping back to the program's own, time 0; installs the painter.
void InitLessonTools();

}  // namespace app
