// The point recorder (F4 picks a link, Shift+F4 removes it): a running trace of one link's
// displacement over the last time steps, in a small panel.
#pragma once

#include <cstdint>

#include "app/extra_keys.h"

namespace app {

extern bool RecorderOn;
extern int RecorderLink;
extern int RecorderX;                // panel's top-left corner, absolute pixels
extern int RecorderY;
constexpr int RecorderSteps = 320;   // time steps the trace holds
constexpr int RecorderWidth = 176;   // panel size in pixels (two steps a pixel column)
constexpr int RecorderHeight = 96;

// ---- the trace: the link's displacement after each of the last time steps
int RecorderCount();                        // samples held, up to RecorderSteps
std::int32_t RecorderSample(int age);       // age 0 the newest, RecorderCount() - 1 the oldest
void RecordLink(int link);                  // starts a new trace of that link
// The scale of the panel: the smallest of 0.1, 0.2, 0.5, 1, 2, 5, ... times W1 that holds the
// largest magnitude of the trace (tenths of W1, so 10 is W1).
std::int64_t RecorderScaleTenths();

bool RecorderKey(KeyPlace place);
bool RemoveRecorderKey(KeyPlace place);

// ---- painting
void PaintRecorder();
// Where the panel covers fewest of the links drawn now (one of the corners of the chain's area).
void PlaceRecorderPanel();
// How many of the links drawn now (the chain, or the zoom view's stretch) lie in the rectangle
// of absolute pixels x1..x2, y1..y2.
int DrawnLinksIn(int x1, int y1, int x2, int y2);
// The corner of the chain's area where a panel of w x h pixels covers fewest of the links drawn
// now; a corner on `avoid` (another panel; W = 0: none) is the last choice.
struct TPanelRect {
  int X = 0, Y = 0, W = 0, H = 0;
};
void FewestLinksCorner(int w, int h, const TPanelRect& avoid, int& x, int& y);

// ---- from the shared hooks
void RecorderStep();         // after a time step: the link's new value
void RecorderPictureEnd();   // after a picture's clamp: the newest value as it is drawn
void ResetRecorder();

}  // namespace app
