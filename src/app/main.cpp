// TEMPORARY first screen: starts the platform, graphics and the mouse, draws a test picture and
// marks the pointer while a button is held; Esc ends. Replaced by the program's real start-up.
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/mouse.h"

int main() {
#ifdef ORVANTE_HAVE_SDL
  platform::RegisterSdlFactory(&platform::MakeSdlBackend);
#endif
  if (!platform::StartPlatform()) return 1;
  using namespace platform;
  ClrScr();
  RegisterBGIdriver(EgaVgaDriverImage());
  RegisterBGIdriver(HercDriverImage());
  RegisterBGIfont(SansSerifFontImage());
  RegisterBGIfont(SmallFontImage());
  RegisterBGIfont(TriplexFontImage());
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  int result = GraphResult();
  if (result != grOk) {
    WriteLine("Graphics error: " + GraphErrorMsg(result));
    ExitProgram(1);
  }
  ui::InitMouse();
  if (ui::MousePresent == 0) {
    RestoreCrtMode();
    GotoXY(12, 5);
    WriteLine("Keine Maus gefunden.");
    while (!KeyPressed()) {
    }
    ExitProgram(0);
  }
  int maxX = GetMaxX(), maxY = GetMaxY();
  ui::HideMouse();
  SetColor(GetMaxColor());
  Rectangle(0, 0, maxX, maxY);
  Rectangle(0, 0, maxX, 17);
  OutTextXY(8, 5, "ORVANTE");
  OutTextXY(8, 30, "Esc beendet; eine Maustaste markiert die Zeigerstelle.");
  Circle(maxX / 2, maxY / 2, 60);
  ui::ShowMouse();
  for (;;) {
    if (KeyPressed()) {
      char c = ReadKey();
      if (c == 27) break;
      if (c == 0) ReadKey();
    }
    ui::PollMouse();
    if (ui::MouseState.Buttons != 0) {
      int x = ui::MouseState.X, y = ui::MouseState.Y;
      ui::HideMouse();
      SetFillStyle(SolidFill, (ui::MouseState.Buttons & 1) != 0 ? 14 % (GetMaxColor() + 1) : 1);
      Bar(x - 2, y - 2, x + 2, y + 2);
      ui::ShowMouse();
      Sound(440);
      Delay(20);
      NoSound();
    }
    PresentIfDue();
  }
  ui::HideMouse();
  RestoreCrtMode();
  CloseGraph();
  ClrScr();
  ExitProgram(0);
}
