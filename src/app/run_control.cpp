// Run control: calculation mode, single pictures forwards and backwards, nonstop run.
#include "app/run_control.h"

#include "app/app_state.h"
#include "app/extra_keys.h"
#include "app/overflow_message.h"
#include "app/picture.h"
#include "app/run_speed.h"
#include "display/chain_drawing.h"
#include "display/layout.h"
#include "display/texts.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "sim/calc_mode.h"
#include "sim/chain.h"
#include "sim/steps.h"
#include "ui/mouse.h"

namespace app {

std::int16_t StepsPerPicture = 10;

void SelectCalcMode(int mode) {
  sim::SelectStepRule(mode);
  switch (mode) {
    case sim::calc::Waves:
    case sim::calc::WavesBack:
      display::ModeTitle = display::TitleWaves;
      break;
    case sim::calc::HeatFlow:
      display::ModeTitle = display::TitleHeatFlow;
      break;
    case sim::calc::UserFormula:
      display::ModeTitle = display::TitleUserFunction;
      break;
    default:
      break;   // the title stays
  }
  display::DrawModeTitle();
}

void OnePicture() { ShowPictureProc(StepsPerPicture, 0); }

void PictureBack() {
  // Waves, mode 1, become 11, which has its own backward rule. Heat flow becomes 12, for which the
  // rule and the title stay as they are.
  sim::CalcMode = static_cast<std::int16_t>(sim::CalcMode + sim::calc::BackwardsOffset);
  SelectCalcMode(sim::CalcMode);
  ShowPictureProc(StepsPerPicture, 0);
  sim::CalcMode = static_cast<std::int16_t>(sim::CalcMode - sim::calc::BackwardsOffset);
  // Selecting again puts the forward rule back; restoring CalcMode alone would leave the backward
  // one installed.
  SelectCalcMode(sim::CalcMode);
  ui::ShowMouse();
}

namespace {

// A key ends the run, except one that an addition takes (it goes on running).
bool StopKeyWaiting() {
  if (!platform::KeyPressed()) return false;
  // An extended key arrives as two reads, the marker and then the code. Both are taken here, so
  // the code is not left behind to stop the run as a key of its own.
  if (platform::ReadKey() != platform::key::Extended) return true;
  return !HandleExtraKey(static_cast<std::uint8_t>(platform::ReadKey()), KeyPlace::Nonstop);
}

}  // namespace

void NonstopRun() {
  const platform::OverlaysShown tools;   // the lesson tools show while the chain runs here
  ui::HideMouse();
  // Clears the start request, so it is served once.
  StartNonstop = 0;
  display::ShowStatus(display::MsgStopHint);
  platform::SetWriteMode(platform::CopyPut);
  // Waits until the key or click that started the run is over; it would otherwise end the run at
  // once.
  ui::WaitInputIdle();
  // Row 140 lies well below the top 35 rows, where the pointer stops the run.
  ui::SetMousePos(600, 140);
  BeginRunMessages();
  BeginPacedRun();
  for (;;) {
    // At the slower speeds this can be 0 steps: the chain is redrawn unchanged and the stop checks
    // still follow.
    ShowPictureProc(static_cast<std::int16_t>(RunPictureSteps()), 0);
    int x = 0;
    int y = 0;
    ui::GetMousePos(x, y);
    PointerX = static_cast<std::int16_t>(x);
    PointerY = static_cast<std::int16_t>(y);
    if (PointerY < 35 || ui::MouseButtonDown() || StopKeyWaiting()) break;
  }
  EndRunMessages();
  ui::WaitInputIdle();
  display::ShowStatus(display::MsgContinue);
}

void InitRunControl() { StepsPerPicture = 10; }

}  // namespace app
