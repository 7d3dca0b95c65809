// The 2810-byte configuration record: every value it carries, and its little-endian encoding
// field by field (never a memory dump, so the layout does not depend on the compiler).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/chain.h"

namespace io {

constexpr std::size_t ConfigFileSize = 2810;
constexpr std::uint8_t ConfigIdent = 11;       // bytes 0, 1 and 2
constexpr std::size_t ConfigIdentSize = 3;
constexpr int ConfigFormulaMax = 30;           // characters of ConfigFormula
constexpr std::size_t BufferBytes = 532;       // one ChainBuffer
constexpr std::size_t BufferBlockBytes = 680;  // a buffer and its filler
constexpr std::size_t BufferFillerBytes = BufferBlockBytes - BufferBytes;
// Largest StepsPerPicture a loaded file may set (the menu offers up to 100).
constexpr std::int16_t MaxStepsPerPicture = 10000;

// Offsets of the fields in the file.
namespace offset {
constexpr std::size_t Ident = 0;
constexpr std::size_t ReservedWord = 3;
constexpr std::size_t StepsPerPicture = 5;
constexpr std::size_t ChainLength = 7;
constexpr std::size_t Diffusion = 9;
constexpr std::size_t Coupling = 13;
constexpr std::size_t Diffusion2 = 17;
constexpr std::size_t Coupling2 = 21;
constexpr std::size_t MaterialDeviation = 25;
constexpr std::size_t MaterialIndex = 26;
constexpr std::size_t CalcMode = 28;
constexpr std::size_t RightBoundary = 30;
constexpr std::size_t LeftBoundary = 31;
constexpr std::size_t Period = 32;
constexpr std::size_t ReservedByte = 34;
constexpr std::size_t LeftPhase = 35;
constexpr std::size_t RightPhase = 37;
constexpr std::size_t DrawStyle = 39;
constexpr std::size_t Zoomed = 41;
constexpr std::size_t Monochrome = 42;
constexpr std::size_t LeftPulseCounter = 43;
constexpr std::size_t RightPulseCounter = 45;
constexpr std::size_t StartInExperiment = 47;
constexpr std::size_t StartInExperiment2 = 48;
constexpr std::size_t StartNonstop = 49;
constexpr std::size_t ReservedTail = 50;   // one byte, then four 16-bit words
constexpr std::size_t Older = 59;
constexpr std::size_t Old = 739;
constexpr std::size_t Cur = 1419;
constexpr std::size_t New = 2099;
constexpr std::size_t Formula = 2779;
}  // namespace offset

// The values of one configuration, in their memory types. The three scratch words carry the
// reserved fields from a loaded file on to the next file saved.
struct ConfigValues {
  std::uint16_t ReservedWord = 0;
  std::int16_t StepsPerPicture = 0;
  std::int16_t ChainLength = 0;
  float Diffusion = 0;
  float Coupling = 0;
  float Diffusion2 = 0;
  float Coupling2 = 0;
  std::uint8_t MaterialDeviation = 0;
  std::int16_t MaterialIndex = 0;
  std::int16_t CalcMode = 0;
  std::uint8_t RightBoundary = 0;
  std::uint8_t LeftBoundary = 0;
  std::int16_t Period = 0;
  std::uint8_t ReservedByte = 0;
  std::int16_t LeftPhase = 0;
  std::int16_t RightPhase = 0;
  std::int16_t DrawStyle = 0;
  std::uint8_t Zoomed = 0;
  std::uint8_t Monochrome = 0;
  std::int16_t LeftPulseCounter = 0;
  std::int16_t RightPulseCounter = 0;
  std::uint8_t StartInExperiment = 0;   // written twice; the second copy read wins
  std::uint8_t StartNonstop = 0;
  std::uint16_t ReservedTail = 0;       // the nine bytes at 50..58 share this word
  sim::ChainBuffer Older{};
  sim::ChainBuffer Old{};
  sim::ChainBuffer Cur{};
  sim::ChainBuffer New{};
  std::string Formula;                  // UTF-8; stored as up to 30 code page 437 bytes
};

using ConfigBytes = std::array<std::uint8_t, ConfigFileSize>;

// The whole record as the writer puts it into the file (filler bytes are zero).
void EncodeConfig(const ConfigValues& values, ConfigBytes& out);

// True when bytes 0 and 2 carry the identification (byte 1 is not looked at). `size` is how
// many bytes there are; fewer than three cannot carry it.
bool ConfigIdentOk(const std::uint8_t* bytes, std::size_t size);

enum class DecodeResult { Complete, Short };
// Reads the fields after the identification, in file order, from the first `size` bytes into
// `values`. A field not wholly inside those bytes, and every field after it, keeps the value
// `values` held before; the result then is Short.
DecodeResult DecodeConfig(const std::uint8_t* bytes, std::size_t size, ConfigValues& values);

// Replaces loaded values that the program cannot run with by the previous ones (see the .cpp
// for the rules per field). Values the program can work with are kept as loaded.
void SanitizeConfig(ConfigValues& loaded, const ConfigValues& previous);

}  // namespace io
