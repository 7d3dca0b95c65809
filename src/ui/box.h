// Popup boxes: the box record, its frame and fill, the save-under of the screen it covers with
// its memory check, and the message box that waits for a key or a click.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ui {

// A popup's rectangle, colours and saved screen area. The menu records extend it.
struct TBox {
  std::int16_t TextColor = 0;
  std::int16_t FrameColor = 0;
  std::int16_t FillColor = 0;
  std::uint16_t Width = 0;   // X2 - X1 for every box the program builds
  std::uint16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  // Bytes of the saved rectangle. 32 bits: a full-screen image does not fit 16, and a
  // truncated size would let the save write past its block.
  std::uint32_t ImageSize = 0;
  bool NoMemory = false;                     // the last SaveUnder was refused
  std::unique_ptr<std::uint8_t[]> SavedImage;   // exactly ImageSize bytes while open
  std::int16_t HighlightColor = 0;           // menus only
  std::int16_t ItemTextColor = 0;            // menus only
  std::uint8_t ItemCount = 0;                // menus only
  // After a refused save: what the warning text covered, to be put back when the box closes.
  std::unique_ptr<std::uint8_t[]> WarningUnder;
  std::int16_t WarningX = 0, WarningY = 0;   // its corner on the screen
};

// The box the file operations hand to MessageBox; zero-filled, so its frame is colour 0.
extern TBox MsgBox;

// Language of the toolkit's own texts: 0 German, 1 English, 2 French. The program sets it to
// its message language at start; the toolkit's initial value is German.
extern std::uint8_t ToolkitLanguage;

inline constexpr std::array<std::string_view, 3> NoMemoryTexts = {
    "   S p e i c h e r p l a t z   nicht  ausreichend   !",
    " N o t  e n o u g h   m e m o r y !",
    " place-mémoire insuffisante !"};
inline constexpr std::array<std::string_view, 3> ContinueTexts = {
    "Weiter: Taste!", "Press button to continue!", "Suite: Touche! "};
// The caption strip above a pull-down reports a lack of memory with these.
inline constexpr std::array<std::string_view, 3> CaptionNoMemoryTexts = {
    "   S p e i c h e r p l a t z   nicht  ausreichend   !",
    "   N o t   e n o u g h   m e m o r y  !",
    " place-mémoire insuffisante !"};

void BoxViewport(TBox& box);   // viewport = the box, clipping on
void BoxFrame(TBox& box);      // rectangle of the whole box in FrameColor
void BoxFill(TBox& box);       // solid bar (0,0)-(Width, Y2-Y1) in FillColor
// Saves the box's area of the current viewport (the caller has set it with BoxViewport).
// Refused (beep, message, NoMemory) unless ImageSize < LargestFreeBlock(). The warning stands
// at (100, 100) of the box, moved left or up only as far as it takes to show it whole.
void SaveUnder(TBox& box);
// Puts the saved area back and frees it. After a refused save only the strip under the
// warning text is put back (the rest of the box was never drawn by the box itself).
void RestoreUnder(TBox& box);
// Shows message in a box at (x, y) until a key or a click; returns the key, or ' ' for a click.
// The box is as wide as the longer of the message and the continue prompt.
char MessageBox(TBox& box, int x, int y, int textColor, int fillColor, std::string_view message);

// Speaker: the three tones of a refused save (220, 440, 220 Hz, 200 ms each).
void MemoryBeep();

void ResetBoxModule();   // initial values (tests)

}  // namespace ui
