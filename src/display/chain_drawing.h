// Drawing of the chain: circles or a polyline in ChainView, erased by redrawing the previous
// picture in the background colour; the zoom view with the force diagram of its middle link.
// (The picture procedures that step the chain and draw it are the program's: app/picture.h.)
#pragma once

#include <cstdint>

namespace display {

struct ScreenPoint {
  std::int16_t x, y;   // viewport-relative pixels
};

constexpr int MaxPoints = 130;
// Indexed 1..130 (entry 0 is unused): where link i is drawn now and where it was drawn before.
extern ScreenPoint NewPoints[MaxPoints + 1];
extern ScreenPoint OldPoints[MaxPoints + 1];

using DrawChainFn = void (*)();
extern DrawChainFn DrawChainProc;   // DrawChainCircles or DrawChainLine
extern std::int16_t DrawStyle;      // 1 circles, 2 line

extern std::int16_t ZoomCentre;   // middle link of the zoom range, set by DrawZoom

void DrawChain();
void DrawChainCircles();
void DrawChainLine();
void ClearChainView();
void RedrawChain();
void DrawZoom(int first, int last);
void DrawForceDiagram();
// The force diagram's box on the screen (absolute pixels, its raised edge included), as
// DrawForceDiagram draws it in the zoom view now.
struct TBoxRect {
  int X1, Y1, X2, Y2;
};
TBoxRect ForceDiagramBox();

// Program start: DrawChainProc := DrawChainCircles, DrawStyle := 1, points at 0; also gives
// the simulation its DrawChain.
void InitChainDrawing();

}  // namespace display
