// Program start and end.
#include "app/startup.h"

#include <cstdint>

#include "app/app_state.h"
#include "app/caption_layout.h"
#include "app/colour_notice.h"
#include "app/experiment.h"
#include "app/formula_entry.h"
#include "app/help_box.h"
#include "app/lesson_tools/lesson_tools.h"
#include "app/main_loop.h"
#include "app/menu_texts.h"
#include "app/menu_tree.h"
#include "app/overflow_message.h"
#include "app/page_link.h"
#include "app/picture.h"
#include "app/run_control.h"
#include "app/run_speed.h"
#include "app/title_screen.h"
#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/graphics_startup.h"
#include "display/layout.h"
#include "display/texts.h"
#include "display/views.h"
#include "display/zoom.h"
#include "formula/user_step.h"
#include "io/config_file.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "ui/box.h"
#include "ui/edit_form.h"
#include "ui/menu.h"
#include "ui/mouse.h"

namespace app {

std::array<std::string, MaxCaptionWords + 1> CaptionWords;
int NextCaptionWord = 1;
bool CommandLineLoaded = false;
bool CommandLineFormula = false;   // a command-line file carried a whole record, formula included
AllocateBuffersFn AllocateBuffers = sim::AllocateChainBuffers;

namespace {

constexpr int MaxCaptionWordLength = 255;

// Said in the message language when the chain buffers cannot be had.
std::string_view NoBufferMessage() {
  switch (display::Language) {
    case 1: return "ORVANTE: not enough memory for the chain buffers.";
    case 2: return "ORVANTE: mémoire insuffisante pour la chaîne.";
    default: return "ORVANTE: nicht genug Speicher für die Kettenpuffer.";
  }
}

[[noreturn]] void NoMouseStop() {
  platform::RestoreCrtMode();
  platform::GotoXY(12, 5);
  platform::WriteLine(display::MsgNoMouse);
  while (!platform::KeyPressed()) {
  }
  platform::ExitProgram(0);
}

bool IsSwitch(const std::string& arg) { return arg == "/i" || arg == "/I" || arg == "/0"; }

}  // namespace

void InitModules() {
  // Printer and console keep no state of their own here. Then, in the program's fixed order:
  // the graphics globals, the toolkit, the views, the simulation, the chain drawing (with the
  // colours, layout, texts and zoom it draws with) and the formula.
  display::InitGraphicsStartup();
  ui::ResetBoxModule();
  ui::ResetMenuModule();
  ui::ResetEditFormModule();
  ui::ResetMouseModule();
  display::InitViews();
  sim::InitSimulationModule();
  display::InitColorScheme();
  display::InitLayout();
  display::InitTextsFromEnvironment();
  // The toolkit's prompts and warnings speak the message language.
  ui::ToolkitLanguage = static_cast<std::uint8_t>(display::Language >= 0 && display::Language <= 2 ? display::Language : 0);
  display::InitZoom();
  display::InitChainDrawing();
  formula::InitFormulaModule();
  InstallOverflowMessage();
  io::InitConfigFile();
  io::BindProgramSettings(StepsPerPicture, StartInExperiment, StartNonstop);
  InitAppState();
  InitRunControl();
  InitMainLoop();
  InitMenuLanguage();
  InitFormulaEntry();
  InitStartup();
  InitTitleScreen();
  InitPicture();
  InitLessonTools();
  InitRunSpeed();
}

void ApplyArguments(const std::vector<std::string>& args, OpenPlace place) {
  for (std::string& w : CaptionWords) w.clear();
  NextCaptionWord = 1;
  for (const std::string& arg : args) {
    const bool config = arg.find(".cfg") != std::string::npos;
    if (config) {
      ShowTitle = 0;
      OpenConfiguration(arg, place);
    }
    if (arg == "/i" || arg == "/I") display::InvertColors = 1;
    if (arg == "/0") ShowTitle = 0;
    if (!config && !IsSwitch(arg) && NextCaptionWord <= MaxCaptionWords) {
      CaptionWords[static_cast<std::size_t>(NextCaptionWord)] =
          platform::TextLeft(arg, MaxCaptionWordLength);
      ++NextCaptionWord;
      ShowTitle = 0;
    }
  }
}

void ProcessCommandLine(const std::vector<std::string>& args, OpenPlace place) {
  ApplyArguments(args, place);
  if (ShowTitle != 0) {
    // The title screen is always shown in the normal colours.
    const std::uint8_t inverted = display::InvertColors;
    display::InvertColors = 0;
    TitleScreen();
    display::InvertColors = inverted;
  }
  if (NextCaptionWord > 1) CaptionScreen();
  display::SetUpViews();
  sim::InstallBoundaries();
  ui::WaitInputIdle();
  ui::SetMousePos(500, 100);
}

std::string CaptionLine(int k) {
  if (k < 1 || k > 4) return {};
  return CaptionWords[static_cast<std::size_t>(2 * k - 1)] + " " +
         CaptionWords[static_cast<std::size_t>(2 * k)];
}

int CaptionLineX(int length) {
  // Centred as the unsigned 16-bit computation gives it; a line longer than 53 characters
  // would come out far to the right, off the screen, so it starts at the left edge instead.
  if (length > 53) return 0;
  const auto width = static_cast<std::uint16_t>(640 - 12 * length);
  return width >> 1;
}

void CaptionScreen() {
  platform::SetViewPort(0, 0, display::MaxX, display::MaxY, true);
  ui::HideMouse();
  platform::ClearViewPort();
  // The graphics defaults: solid fill in the highest colour.
  platform::SetFillStyle(platform::SolidFill, platform::GetMaxColor());
  platform::Bar(5, 5, display::MaxX - 5, display::MaxY - 5);
  platform::SetColor(display::ColorScheme.ItemTextColor);
  platform::SetTextStyle(platform::SansSerifFont, platform::HorizDir, 4);
  for (int k = 1; k <= 4; ++k) {
    const std::string line = CaptionLine(k);
    platform::OutTextXY(CaptionLineX(platform::TextLength(line)),
                        CaptionLineTop(k, display::MaxY), line);
  }
  // The prompt's font was never among the linked ones; Triplex is.
  platform::SetTextStyle(platform::TriplexFont, platform::HorizDir, 1);
  platform::OutTextXY(400, display::MaxY - 30, display::MsgStartPrompt);
  while (!platform::KeyPressed() && !ui::MouseButtonDown()) {
  }
  platform::ClearViewPort();
  // Menus and status line measure their texts in the 8x8 font.
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
}

void NoBufferStop() {
  platform::RestoreCrtMode();
  platform::WriteLine(NoBufferMessage());
  platform::ExitProgram(1);
}

void EndProgram() {
  ui::HideMouse();
  platform::RestoreCrtMode();
  platform::CloseGraph();
  platform::RestoreCrtMode();
  platform::ClrScr();
  platform::ExitProgram(0);
}

void RunProgram(const std::vector<std::string>& args) {
  StartScreen(args);
  ClampX = 350;
  ClampY = 240;
  if (StartInExperiment != 0) ExperimentMode();
  if (StartNonstop != 0) NonstopRun();
  ui::ShowMouse();
  MainLoop();
}

void StartScreen(const std::vector<std::string>& args, OpenPlace place) {
  InitModules();
  platform::ClrScr();
  display::RegisterDrivers();
  display::RegisterFonts();
  display::StartGraphics();
  ui::InitMouse();
  if (ui::MousePresent == 0) NoMouseStop();
  ui::MouseService(7, 1, display::MaxX - 5);
  ui::MouseService(8, 1, display::MaxY - 30);
  ui::HideMouse();
  // The program cannot run without its four time levels.
  if (!AllocateBuffers()) NoBufferStop();
  display::InvertColors = 0;
  sim::NewAll();
  display::SetUpViews();
  ReportDamagedLink();
  if (args.empty()) {
    TitleScreen();
  } else {
    ProcessCommandLine(args, place);
  }
  BuildMenuTree();
  display::SetMessageTexts();
  AddHelpHints();
  display::ClearRegion(1);
  SelectCalcMode(sim::CalcMode);
  SetUpFormulaEntry();
  // The form was built with the default formula; a configuration from the command line brings
  // its own, as a load from the menu does.
  if (CommandLineFormula) SetFormulaText(io::ConfigFormula);
  display::DrawChain();
  ui::DrawMenuBar(MenuBar);
  TellInvertNotShown();   // /i on a screen that cannot show it
}

void InitStartup() {
  for (std::string& w : CaptionWords) w.clear();
  NextCaptionWord = 1;
  CommandLineLoaded = false;
  CommandLineFormula = false;
  // AllocateBuffers stays as a test set it.
}

}  // namespace app
