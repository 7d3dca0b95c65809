// Encoding and decoding of the configuration record, one field after the other in file order.
#include "io/config_record.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/text.h"
#include "sim/boundaries.h"
#include "sim/calc_mode.h"

namespace io {
namespace {

// Writes fields one after the other into the record.
class FieldWriter {
 public:
  explicit FieldWriter(ConfigBytes& out) : out_(out) {}
  void U8(std::uint8_t v) { out_[pos_++] = v; }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v & 0xFF));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v & 0xFFFF));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void Zeros(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) U8(0);
  }
  void Block(const sim::ChainBuffer& b) {
    for (std::int32_t x : b.v) U32(static_cast<std::uint32_t>(x));
    Zeros(BufferFillerBytes);
  }
  void Formula(const std::string& text) {
    // The file holds code page 437 bytes; a character the code page lacks becomes '?'.
    std::uint8_t cells[ConfigFormulaMax] = {};
    int n = 0;
    for (char32_t c : platform::DecodeUtf8(text)) {
      if (n == ConfigFormulaMax) break;
      const int b = platform::UnicodeToCp437(c);
      cells[n++] = static_cast<std::uint8_t>(b < 0 ? '?' : b);
    }
    U8(static_cast<std::uint8_t>(n));
    for (std::uint8_t b : cells) U8(b);
  }
 private:
  ConfigBytes& out_;
  std::size_t pos_ = 0;
};

// Reads fields one after the other; once a field does not fit into the bytes at hand, it and
// every later field are left as they were.
class FieldReader {
 public:
  FieldReader(const std::uint8_t* bytes, std::size_t size, std::size_t start)
      : bytes_(bytes), size_(size), pos_(start) {}
  void U8(std::uint8_t& v) {
    if (Take(1)) v = bytes_[pos_ - 1];
  }
  void U16(std::uint16_t& v) {
    if (Take(2)) v = Word(pos_ - 2);
  }
  void I16(std::int16_t& v) {
    if (Take(2)) v = static_cast<std::int16_t>(Word(pos_ - 2));
  }
  void F32(float& v) {
    if (Take(4)) v = std::bit_cast<float>(Long(pos_ - 4));
  }
  // A byte read into a word replaces only its low byte, as a one-byte read into a word does.
  void LowByte(std::uint16_t& v) {
    if (Take(1)) v = static_cast<std::uint16_t>((v & 0xFF00) | bytes_[pos_ - 1]);
  }
  void Skip(std::size_t n) { Take(n); }
  void Block(sim::ChainBuffer& b) {
    if (Take(BufferBytes)) {
      const std::size_t at = pos_ - BufferBytes;
      for (std::size_t i = 0; i < 133; ++i) b.v[i] = static_cast<std::int32_t>(Long(at + 4 * i));
    }
    Skip(BufferFillerBytes);
  }
  void Formula(std::string& text) {
    if (!Take(1 + ConfigFormulaMax)) return;
    const std::size_t at = pos_ - ConfigFormulaMax;
    // A length above 30 cannot be the program's own; the 30 cells are all there is.
    std::size_t n = bytes_[at - 1];
    if (n > static_cast<std::size_t>(ConfigFormulaMax)) n = ConfigFormulaMax;
    std::u32string chars;
    for (std::size_t i = 0; i < n; ++i) chars.push_back(platform::Cp437ToUnicode(bytes_[at + i]));
    text = platform::EncodeUtf8(chars);
  }
  bool Failed() const { return failed_; }

 private:
  bool Take(std::size_t n) {
    if (failed_ || n > size_ || pos_ > size_ - n) {
      failed_ = true;
      return false;
    }
    pos_ += n;
    return true;
  }
  std::uint16_t Word(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  std::uint32_t Long(std::size_t at) const {
    return static_cast<std::uint32_t>(Word(at)) | (static_cast<std::uint32_t>(Word(at + 2)) << 16);
  }

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t pos_;
  bool failed_ = false;
};

std::uint8_t Flag(std::uint8_t v) { return v != 0 ? 1 : 0; }

}  // namespace

void EncodeConfig(const ConfigValues& v, ConfigBytes& out) {
  FieldWriter w(out);
  w.U8(ConfigIdent);
  w.U8(ConfigIdent);
  w.U8(ConfigIdent);
  w.U16(v.ReservedWord);
  w.I16(v.StepsPerPicture);
  w.I16(v.ChainLength);
  w.F32(v.Diffusion);
  w.F32(v.Coupling);
  w.F32(v.Diffusion2);
  w.F32(v.Coupling2);
  w.U8(v.MaterialDeviation);
  w.I16(v.MaterialIndex);
  w.I16(v.CalcMode);
  w.U8(v.RightBoundary);   // the right end's kind comes first
  w.U8(v.LeftBoundary);
  w.I16(v.Period);
  w.U8(v.ReservedByte);
  w.I16(v.LeftPhase);
  w.I16(v.RightPhase);
  w.I16(v.DrawStyle);
  w.U8(v.Zoomed);
  w.U8(v.Monochrome);
  w.I16(v.LeftPulseCounter);
  w.I16(v.RightPulseCounter);
  w.U8(v.StartInExperiment);
  w.U8(v.StartInExperiment);
  w.U8(v.StartNonstop);
  w.U8(static_cast<std::uint8_t>(v.ReservedTail & 0xFF));
  for (int i = 0; i < 4; ++i) w.U16(v.ReservedTail);
  w.Block(v.Older);
  w.Block(v.Old);
  w.Block(v.Cur);
  w.Block(v.New);
  w.Formula(v.Formula);
}

bool ConfigIdentOk(const std::uint8_t* bytes, std::size_t size) {
  return size >= ConfigIdentSize && bytes[0] == ConfigIdent && bytes[2] == ConfigIdent;
}

DecodeResult DecodeConfig(const std::uint8_t* bytes, std::size_t size, ConfigValues& v) {
  FieldReader r(bytes, size, ConfigIdentSize);
  r.U16(v.ReservedWord);
  r.I16(v.StepsPerPicture);
  r.I16(v.ChainLength);
  r.F32(v.Diffusion);
  r.F32(v.Coupling);
  r.F32(v.Diffusion2);
  r.F32(v.Coupling2);
  r.U8(v.MaterialDeviation);
  r.I16(v.MaterialIndex);
  r.I16(v.CalcMode);
  r.U8(v.RightBoundary);
  r.U8(v.LeftBoundary);
  r.I16(v.Period);
  r.U8(v.ReservedByte);
  r.I16(v.LeftPhase);
  r.I16(v.RightPhase);
  r.I16(v.DrawStyle);
  r.U8(v.Zoomed);
  r.U8(v.Monochrome);
  r.I16(v.LeftPulseCounter);
  r.I16(v.RightPulseCounter);
  r.U8(v.StartInExperiment);
  r.U8(v.StartInExperiment);   // the second copy overwrites the first
  r.U8(v.StartNonstop);
  r.LowByte(v.ReservedTail);
  for (int i = 0; i < 4; ++i) r.U16(v.ReservedTail);
  r.Block(v.Older);
  r.Block(v.Old);
  r.Block(v.Cur);
  r.Block(v.New);
  r.Formula(v.Formula);
  return r.Failed() ? DecodeResult::Short : DecodeResult::Complete;
}

// What a damaged file may bring, and what the program does with it. The program itself only
// writes values it can run with; a field outside them falls back to the value in force before
// the load where using it could index outside a buffer, divide by zero or leave an end without
// its procedure. Everything else is kept exactly as loaded, so old files (a chain of 32 links,
// say) still load.
void SanitizeConfig(ConfigValues& v, const ConfigValues& prev) {
  // The step rules reach links -1..N+1 and the drawing keeps points 1..130; the views divide
  // by the length.
  if (v.ChainLength < 1 || v.ChainLength > sim::MaxChainLength) v.ChainLength = prev.ChainLength;
  // A picture runs StepsPerPicture steps without looking at the input; far beyond the menu's
  // 100 the program would seem to hang. Zero or less means pictures without steps, harmless.
  if (v.StepsPerPicture > MaxStepsPerPicture) v.StepsPerPicture = prev.StepsPerPicture;
  // Constants that are not numbers cannot be turned into screen positions or displacements.
  if (!std::isfinite(v.Diffusion)) v.Diffusion = prev.Diffusion;
  if (!std::isfinite(v.Coupling)) v.Coupling = prev.Coupling;
  if (!std::isfinite(v.Diffusion2)) v.Diffusion2 = prev.Diffusion2;
  if (!std::isfinite(v.Coupling2)) v.Coupling2 = prev.Coupling2;
  // Only 1..3 select a step rule and a mode title; 11..13 exist only inside a backward picture.
  if (v.CalcMode < sim::calc::Waves || v.CalcMode > sim::calc::UserFormula) v.CalcMode = prev.CalcMode;
  // An end must always have a procedure: numbers that are no kind install none.
  if (!sim::boundary::IsKind(v.LeftBoundary)) v.LeftBoundary = prev.LeftBoundary;
  if (!sim::boundary::IsKind(v.RightBoundary)) v.RightBoundary = prev.RightBoundary;
  // The drive divides by the period and wraps the phase by it.
  if (v.Period <= 0) v.Period = prev.Period;
  // Flags other than 0 and 1 would survive a toggle unchanged.
  v.Zoomed = Flag(v.Zoomed);
  v.Monochrome = Flag(v.Monochrome);
  v.StartInExperiment = Flag(v.StartInExperiment);
  v.StartNonstop = Flag(v.StartNonstop);
  // Kept as loaded: MaterialDeviation and MaterialIndex (only compared), DrawStyle (only 1 and
  // 2 switch the drawing), the phases (the drive wraps them into 1..Period) and the pulse
  // counters (any count runs down or up to its end), the buffers (the steps saturate) and the
  // formula (a faulty formula only makes links 0).
}

}  // namespace io
