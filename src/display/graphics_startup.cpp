// Graphics start-up and the only fatal graphics errors of the program.
#include "display/graphics_startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/texts.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace display {

std::int16_t GraphDriver = 0;
std::int16_t GraphMode = 0;
std::uint16_t MaxX = 639;
std::uint16_t MaxY = 479;
platform::ExitProc SavedExitProc = nullptr;
ConsoleLineProc WriteConsoleLine = platform::WriteLine;

namespace {

[[noreturn]] void FailRegistration(const char* resourceName) {
  WriteConsoleLine(std::string(resourceName) + ": " +
                   platform::GraphErrorMsg(platform::GraphResult()));
  platform::ExitProgram(1);
}

}  // namespace

void RegisterDrivers() {
  if (platform::RegisterBGIdriver(platform::EgaVgaDriverImage()) < 0) FailRegistration("EGA/VGA");
  if (platform::RegisterBGIdriver(platform::HercDriverImage()) < 0) FailRegistration("Herc");
}

void RegisterFonts() {
  if (platform::RegisterBGIfont(platform::SansSerifFontImage()) < 0) FailRegistration("SansSerif");
  if (platform::RegisterBGIfont(platform::SmallFontImage()) < 0) FailRegistration("Small");
  if (platform::RegisterBGIfont(platform::TriplexFontImage()) < 0) FailRegistration("Triplex");
}

void StartGraphics() {
  // A setting that names no adapter is a typing slip, not a missing driver file: it is named on
  // stderr, and the program starts on the default adapter.
  const char* adapter = std::getenv("ORVANTE_ADAPTER");
  if (!platform::AdapterSettingKnown(adapter)) {
    constexpr const char* Texts[3] = {"ist nicht vga, ega oder herc: es gilt vga",
                                      "is not vga, ega or herc: the adapter is vga",
                                      "n'est pas vga, ega ou herc : l'adaptateur est vga"};
    const int l = Language >= 0 && Language <= 2 ? Language : 0;
    std::fprintf(stderr, "ORVANTE_ADAPTER=%s %s.\n", platform::EscapeControls(adapter).c_str(), Texts[l]);
    OpenGraphics(platform::VGA, platform::VGAHi);
  } else {
    OpenGraphics(platform::Detect, 0);
  }
  platform::SetGraphMode(GraphMode);
  // The DOS program wrote video mode 6 into the BIOS data area here when it ran on a Hercules
  // card, so that the BIOS would know the card was in graphics mode. There is no BIOS data
  // area behind our graphics library, and nothing afterwards reads the byte, so there is
  // nothing to write.
}

void OpenGraphics(int driver, int mode) {
  // Console text goes to stdout and never into the framebuffer, so the switch from direct
  // video writes to BIOS output that the DOS program made here has no counterpart.
  // Chain our handler in front of the one installed before (once: a second call must not make
  // the handler its own successor).
  if (platform::GetExitProc() != GraphicsExitHandler) {
    SavedExitProc = platform::GetExitProc();
    platform::SetExitProc(GraphicsExitHandler);
  }
  GraphDriver = static_cast<std::int16_t>(driver);
  GraphMode = static_cast<std::int16_t>(mode);
  int d = GraphDriver;
  int m = GraphMode;
  platform::InitGraph(d, m, "");
  GraphDriver = static_cast<std::int16_t>(d);
  GraphMode = static_cast<std::int16_t>(m);
  const int result = platform::GraphResult();
  if (result != platform::grOk) {
    WriteConsoleLine("Graphics error: " + platform::GraphErrorMsg(result));
    if (result == platform::grFileNotFound) {
      // Always German, whatever the message language.
      WriteConsoleLine("Falscher BGI-Pfad.");
      WriteConsoleLine("BGI-Dateien ins aktuelle Verzeichnis legen!");
    }
    platform::ExitProgram(1);
  }
  MaxX = static_cast<std::uint16_t>(platform::GetMaxX());
  MaxY = static_cast<std::uint16_t>(platform::GetMaxY());
}

void GraphicsExitHandler() {
  platform::SetExitProc(SavedExitProc);
  platform::RestoreCrtMode();
  platform::CloseGraph();
}

void InitGraphicsStartup() {
  GraphDriver = 0;
  GraphMode = 0;
  MaxX = 639;
  MaxY = 479;
  SavedExitProc = nullptr;
  WriteConsoleLine = platform::WriteLine;
}

}  // namespace display
