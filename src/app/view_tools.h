// The lesson tools that show more of the chain than its picture: the modes panel (F7, Shift+F7),
// the comparison picture (F8, Shift+F8) and the moving pictures the program records
// (Shift+F12). Like the other lesson tools they are off at start and laid over the shown frame
// (platform/overlay.h), never drawn into the framebuffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/extra_keys.h"
#include "sim/chain.h"
#include "sim/chain_modes.h"

namespace app {

// ---- texts in the message language
struct TViewToolTexts {
  std::string_view Modes;            // panel title
  std::string_view ComparisonKept;   // status notice after F8
  std::string_view FilmStarted;      // status notice, the file name and the stop key follow
  std::string_view FilmStopKey;
  std::string_view FilmSaved;        // status notice, the file name follows
  std::string_view Frames;           // "(123 Bilder)"
  std::string_view FilmFailed;       // status notice, the reason follows
  std::string_view EnergyLeft;       // info strip: the energy left of the material change
  std::string_view EnergyRight;
};
const TViewToolTexts& ViewToolTexts();

// ---- modes panel
extern bool ModesOn;
extern int ModesX;                 // panel's top-left corner, absolute pixels
extern int ModesY;
constexpr int ModesWidth = 176;
constexpr int ModesHeight = 104;
// The amplitudes the panel shows, in W1 (element n - 1 for mode n).
std::array<double, sim::ModeCount> ModeAmplitudesW1();
// The panel's scale in tenths of W1: the smallest of 0.1, 0.2, 0.5, 1, 2, 5, ... W1 that holds
// the largest amplitude (within a thousandth of W1).
std::int64_t ModesScaleTenths(const std::array<double, sim::ModeCount>& a);
// The period line: "T3 = 308,1 Schr." for the largest mode when the sine modes are the chain's
// standing waves, else empty.
std::string ModesPeriodText(const std::array<double, sim::ModeCount>& a);
void PlaceModesPanel();
void PaintModesPanel();
bool ModesKey(KeyPlace place);
bool RemoveModesKey(KeyPlace place);

// ---- comparison picture
extern bool ComparisonOn;
// The kept chain: links 0 .. its length as they were at F8.
const sim::ChainBuffer& ComparisonChain();
int ComparisonLength();
void KeepComparison();   // the chain as it is now
void PaintComparison();
// The rows the comparison picture paints on now, {first, last}; false when none.
bool ComparisonRows(int& first, int& last);
bool ComparisonKey(KeyPlace place);
bool RemoveComparisonKey(KeyPlace place);

// ---- moving pictures of the screen as shown: the next free ORV0001.gif, ORV0002.gif, ...
bool FilmRecording();
std::string NextFilmName();
bool StartFilm(std::string& name, std::string& error);
bool StopFilm(std::string& name, int& frames, std::string& error);
void FilmFrameShown();   // a frame was shown: it goes into the film when it changed
bool FilmKey(KeyPlace place);
// While the film takes a frame, the tools' status notices are left out of it.
bool FilmCapturing();

// ---- the info strip's split of the energy at a material change
bool EnergySplitShown();   // wave mode with a second material inside the chain
std::string EnergySplitLine();

// Everything off (InitLessonTools calls it); a running film is dropped.
void InitViewTools();

}  // namespace app
