// The lesson tools: info strip (F2), reference line (F3, Shift+F3), point recorder (F4,
// Shift+F4), damping levels (F5) and the hard copy (F12). All of them are off at start; while
// off, the screen, the menus, the files and every result are the program's own. What they show
// is laid over the frame when it is shown (platform/overlay.h), never drawn into the
// framebuffer, so switching a tool off leaves exactly the picture the program drew.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/extra_keys.h"

namespace app {

// ---- state (InitLessonTools restores it)
extern bool InfoStripOn;
extern bool ReferenceLineOn;
extern int ReferenceRow;             // absolute screen row of the reference line
extern bool RecorderOn;
extern int RecorderLink;
extern int RecorderX;                // panel's top-left corner, absolute pixels
extern int RecorderY;
constexpr int RecorderSteps = 320;   // time steps the trace holds
constexpr int RecorderWidth = 176;   // panel size in pixels (two steps a pixel column)
constexpr int RecorderHeight = 96;
extern int DampingLevel;             // 0 none (the program's own factor), 1 weak, 2 medium, 3 strong
extern std::int64_t StepsSinceReset;

// ---- damping: the friction of the wave and formula steps (sim::Friction). Level 0 is none (the
// program's own rules); at the others every standing wave keeps sqrt(d) of its swing a step.
constexpr std::array<double, 4> DampingFactors = {1.0, 0.9999, 0.999, 0.99};
void SetDampingLevel(int level);   // 0..3; other values are ignored

// ---- the recorder's trace: the link's displacement after each of the last time steps
int RecorderCount();                        // samples held, up to RecorderSteps
std::int32_t RecorderSample(int age);       // age 0 the newest, RecorderCount() - 1 the oldest
void RecordLink(int link);                  // starts a new trace of that link
// The scale of the panel: the smallest of 0.1, 0.2, 0.5, 1, 2, 5, ... times W1 that holds the
// largest magnitude of the trace (tenths of W1, so 10 is W1).
std::int64_t RecorderScaleTenths();

// ---- the info strip: its two lines in the message language and its top row
std::string InfoStripLine(int line);   // 1 or 2
int InfoStripTop();
// A number with the message language's decimal mark and `digits` significant digits.
std::string FormatDecimal(long double value, int digits);

// ---- hard copy: the next free name ORV0001.png, ORV0002.png, ... in the working folder
std::string NextHardCopyName();
bool MakeHardCopy(std::string& name, std::string& error);

// ---- key handlers (rows of the extra-keys table)
bool InfoStripKey(KeyPlace place);
bool ReferenceLineKey(KeyPlace place);
bool RemoveReferenceLineKey(KeyPlace place);
bool RecorderKey(KeyPlace place);
bool RemoveRecorderKey(KeyPlace place);
bool DampingKey(KeyPlace place);
bool HardCopyKey(KeyPlace place);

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
void PaintInfoStrip();
void PaintReferenceLine();
void PaintRecorder();
// Where the panel covers fewest of the links drawn now (one of the corners of the chain's area).
void PlaceRecorderPanel();

// ---- between the tools' own files
void Touched();              // what the overlay shows has changed
void RecorderStep();         // after a time step: the link's new value
void RecorderPictureEnd();   // after a picture's clamp: the newest value as it is drawn
void ResetRecorder();

// Everything off, damping back to the program's own, time 0; installs the hooks and the painter.
void InitLessonTools();

}  // namespace app
