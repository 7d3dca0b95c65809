// Saving and loading the configuration file: the dialog, the safe replacement of the file,
// the identification test, the partial state after a short file, and every message.
#include "io/config_file.h"

#include <vector>

#include "display/chain_drawing.h"
#include "display/color_scheme.h"
#include "display/texts.h"
#include "display/zoom.h"
#include "io/file_prompts.h"
#include "platform/services.h"
#include "sim/boundaries.h"
#include "sim/chain.h"

namespace io {

std::string ConfigFormula;
std::uint16_t ReservedWordScratch = 0;
std::uint8_t ReservedByteScratch = 0;
std::uint16_t ReservedTailScratch = 0;

namespace {
std::int16_t gSpareSteps = 10;
std::uint8_t gSpareExperiment = 1;
std::uint8_t gSpareNonstop = 0;
std::int16_t* gStepsPerPicture = &gSpareSteps;
std::uint8_t* gStartInExperiment = &gSpareExperiment;
std::uint8_t* gStartNonstop = &gSpareNonstop;
bool gFormulaLoaded = false;
}  // namespace

bool ConfigFormulaLoaded() { return gFormulaLoaded; }

void BindProgramSettings(std::int16_t& stepsPerPicture, std::uint8_t& startInExperiment,
                         std::uint8_t& startNonstop) {
  gStepsPerPicture = &stepsPerPicture;
  gStartInExperiment = &startInExperiment;
  gStartNonstop = &startNonstop;
}

void InitConfigFile() {
  ConfigFormula.clear();
  gFormulaLoaded = false;
  ReservedWordScratch = 0;
  ReservedByteScratch = 0;
  ReservedTailScratch = 0;
}

namespace {

// Every single-valued program variable with its field of the record, handed to copy(variable,
// field); CaptureConfig and ApplyConfig copy in opposite directions over this one list.
template <class Values, class Copy>
void PairFields(Values& v, Copy copy) {
  copy(ReservedWordScratch, v.ReservedWord);
  copy(*gStepsPerPicture, v.StepsPerPicture);
  copy(sim::ChainLength, v.ChainLength);
  copy(sim::Diffusion, v.Diffusion);
  copy(sim::Coupling, v.Coupling);
  copy(sim::Diffusion2, v.Diffusion2);
  copy(sim::Coupling2, v.Coupling2);
  copy(sim::MaterialDeviation, v.MaterialDeviation);
  copy(sim::MaterialIndex, v.MaterialIndex);
  copy(sim::CalcMode, v.CalcMode);
  copy(sim::RightBoundary, v.RightBoundary);
  copy(sim::LeftBoundary, v.LeftBoundary);
  copy(sim::Period, v.Period);
  copy(ReservedByteScratch, v.ReservedByte);
  copy(sim::LeftPhase, v.LeftPhase);
  copy(sim::RightPhase, v.RightPhase);
  copy(display::DrawStyle, v.DrawStyle);
  copy(display::Zoomed, v.Zoomed);
  copy(display::Monochrome, v.Monochrome);
  copy(sim::LeftPulseCounter, v.LeftPulseCounter);
  copy(sim::RightPulseCounter, v.RightPulseCounter);
  copy(*gStartInExperiment, v.StartInExperiment);
  copy(*gStartNonstop, v.StartNonstop);
  copy(ReservedTailScratch, v.ReservedTail);
}

}  // namespace

ConfigValues CaptureConfig() {
  ConfigValues v;
  PairFields(v, [](const auto& variable, auto& field) { field = variable; });
  if (sim::yOlder) v.Older = *sim::yOlder;
  if (sim::yOld) v.Old = *sim::yOld;
  if (sim::yCur) v.Cur = *sim::yCur;
  if (sim::yNew) v.New = *sim::yNew;
  v.Formula = ConfigFormula;
  return v;
}

void ApplyConfig(const ConfigValues& v) {
  PairFields(v, [](auto& variable, const auto& field) { variable = field; });
  if (sim::yOlder) *sim::yOlder = v.Older;
  if (sim::yOld) *sim::yOld = v.Old;
  if (sim::yCur) *sim::yCur = v.Cur;
  if (sim::yNew) *sim::yNew = v.New;
  ConfigFormula = v.Formula;
}

int WriteConfigFile(const std::string& fileName) {
  ConfigBytes bytes;
  EncodeConfig(CaptureConfig(), bytes);
  int result = 0;
  platform::File* f = platform::FileCreateAtomic(fileName, result);
  if (f == nullptr) return result != 0 ? result : 1;
  result = platform::FileWrite(f, bytes.data(), bytes.size());
  if (result != 0) {
    platform::FileAbort(f);
    return result;
  }
  return platform::FileCommit(f);
}

void SaveConfig() {
  const std::string name = AskFileName(FileNamePrompt());
  if (name.empty()) return;
  // Written to a temporary file that replaces the old one only when every byte is on disk, so
  // a full disk or a failing device leaves the previous file whole. Whether creating, writing
  // or replacing failed, the user sees the same message.
  if (WriteConfigFile(name + ".cfg") != 0) ShowFileMessage(display::MsgFileError);
}

LoadOutcome LoadConfigFromBytes(const std::uint8_t* bytes, std::size_t size) {
  gFormulaLoaded = false;
  if (!ConfigIdentOk(bytes, size)) return LoadOutcome::WrongFormat;
  const ConfigValues previous = CaptureConfig();
  ConfigValues loaded = previous;
  const DecodeResult decoded = DecodeConfig(bytes, size, loaded);
  SanitizeConfig(loaded, previous);
  ApplyConfig(loaded);
  if (display::DrawStyle == 1) {
    display::DrawChainProc = display::DrawChainCircles;
  } else if (display::DrawStyle == 2) {
    display::DrawChainProc = display::DrawChainLine;
  }
  // The formula is the last field: only a complete record carries it.
  gFormulaLoaded = decoded == DecodeResult::Complete;
  return gFormulaLoaded ? LoadOutcome::Complete : LoadOutcome::Short;
}

namespace {

// Reads at most one record's bytes; stops at the end of the file or the first read error, so
// the bytes before it are all there is.
std::vector<std::uint8_t> ReadRecord(platform::File* f) {
  std::vector<std::uint8_t> bytes(ConfigFileSize);
  std::size_t n = 0;
  // One byte at a time: a short read reports only that it failed, not how much it delivered.
  while (n < ConfigFileSize && platform::FileRead(f, &bytes[n], 1) == 0) ++n;
  bytes.resize(n);
  return bytes;
}

// One read of the file, with its messages; the bytes read stay in `bytes`.
bool ReadConfig(const std::string& name, std::vector<std::uint8_t>& bytes) {
  int result = 0;
  bytes.clear();
  platform::File* f = platform::FileOpenRead(name, result);
  if (f == nullptr) {
    gFormulaLoaded = false;
    // The key or click that closes the box is the user's answer; the program goes on at once
    // instead of waiting, on a screen not yet drawn, for a second key.
    ShowFileMessage(display::MsgFileError);
    return false;
  }
  bytes = ReadRecord(f);
  // A file of fewer than three bytes carries no identification either.
  const LoadOutcome outcome = LoadConfigFromBytes(bytes.data(), bytes.size());
  if (outcome == LoadOutcome::WrongFormat) {
    ShowFileMessage(display::MsgWrongFileFormat);
    platform::FileClose(f);
    return false;
  }
  if (outcome == LoadOutcome::Short) ShowFileMessage(display::MsgFileError);
  platform::FileClose(f);
  return true;
}

}  // namespace

bool LoadConfig(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  return ReadConfig(name, bytes);
}

bool LoadConfig(const std::string& name, std::vector<std::uint8_t>& bytes) { return ReadConfig(name, bytes); }

}  // namespace io
