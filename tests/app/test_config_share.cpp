// The page's link: the record of a save variant taken from the running program, and the link
// made of a record (compressed, base64url, in the fragment; the settings in the query).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/config_link.h"
#include "app/config_share.h"
#include "app/formula_entry.h"
#include "app/run_control.h"
#include "app/startup.h"
#include "io/config_file.h"
#include "sim/chain.h"
#include "sim/start_values.h"

namespace {

// The length stops at the terminating zero, which is left out; an empty text gives an empty
// vector.
std::vector<std::uint8_t> Bytes(const char* text) {
  return std::vector<std::uint8_t>(text, text + std::char_traits<char>::length(text));
}

// The alphabet's last two letters and no padding: RFC 4648's vectors with '+', '/' and '='
// replaced as its section 5 says.
TEST(Base64Url, EncodesTheStandardVectorsWithoutPadding) {
  const struct { const char* in; const char* out; } cases[] = {
      {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"},
      {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) EXPECT_EQ(app::Base64Url(Bytes(c.in)), c.out) << c.in;
  // These bytes reach the two letters that differ from plain base64: fb ff splits into 111110,
  // 111111 and 1111 filled up with two zero bits, which are 62, 63 and 60, so "-", "_" and "8".
  EXPECT_EQ(app::Base64Url({0xfb, 0xff}), "-_8");
  EXPECT_EQ(app::Base64Url({0xff, 0xff, 0xfe}), "___-");
}

// Decodes without the program's own code, so that an error in the encoder cannot cancel itself out
// in the round trip. Each letter adds six bits and a byte leaves as soon as eight are pending. For
// "Zg", 25 and 32 make 1632 in twelve bits; shifted right by four that is 102, the letter f, and
// the four filler bits left over are dropped.
std::vector<std::uint8_t> FromBase64Url(const std::string& s) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::vector<std::uint8_t> out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : s) {
    const auto v = alphabet.find(c);
    if (v == std::string::npos) ADD_FAILURE() << "not base64url: " << c;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  return out;
}

std::vector<std::uint8_t> RawInflate(const std::vector<std::uint8_t>& in) {
  z_stream z{};
  // Negative window bits tell zlib to expect a bare deflate stream, with no header and no
  // checksum; a link packed with the usual zlib wrapper would fail here.
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  // The output space is fixed at 64 KiB and does not grow. The lesson's 2810 bytes fit easily, but
  // a record beyond that size would not reach Z_STREAM_END.
  std::vector<std::uint8_t> out(1 << 16);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

// A file that cannot be opened gives an empty vector and no error, which is why the caller checks
// the size before using it.
std::vector<std::uint8_t> Lesson(const char* name) {
  std::ifstream in(std::string(ORVANTE_TEST_DATA) + "/../lessons/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(ConfigLink, CarriesTheRecordInTheFragmentAndTheSettingsInTheQuery) {
  const std::vector<std::uint8_t> lesson = Lesson("12rand.cfg");
  ASSERT_EQ(lesson.size(), 2810u);
  // The cases differ in how the settings join the base: "?" where there is no query yet, "&" after
  // an existing one, and nothing extra where the base already ends in "?". Empty settings leave no
  // trace, and a fragment already there is replaced.
  const struct { const char* base; app::TLinkSettings settings; const char* front; } cases[] = {
      {"https://school.example/orvante/index.html", {}, "https://school.example/orvante/index.html#cfg="},
      {"https://s.example/o/", {"en", "en", "ega", true}, "https://s.example/o/?lang=en&menus=en&adapter=ega&/i#cfg="},
      {"https://s.example/o/index.html?/0", {"fr", "", "", false}, "https://s.example/o/index.html?/0&lang=fr#cfg="},
      {"https://s.example/o/index.html?", {"", "", "herc", false}, "https://s.example/o/index.html?adapter=herc#cfg="},
      {"https://s.example/o/index.html#cfg=old", {}, "https://s.example/o/index.html#cfg="},
  };
  for (const auto& c : cases) {
    const std::string link = app::ConfigLink(c.base, lesson.data(), lesson.size(), c.settings);
    const std::string front = c.front;
    ASSERT_EQ(link.substr(0, front.size()), front) << c.base;
    const std::string packed = link.substr(front.size());
    // With just these letters the fragment needs no escaping; padding or plain base64's "+" and
    // "/" would show up here.
    EXPECT_EQ(packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(RawInflate(FromBase64Url(packed)), lesson) << c.base;
  }
  // Level 9 of zlib: the link is shorter than the record's 2810 bytes by far.
  EXPECT_LT(app::ConfigLink("x", lesson.data(), lesson.size(), {}).size(), 200u);
}

class ConfigShare : public ::testing::Test {
 protected:
  void SetUp() override {
    app::InitModules();
    sim::ResetForTests();
    sim::NewAll();
    // Hands io the program's own variables, the same ones that Saved sets before it writes a file.
    io::BindProgramSettings(app::StepsPerPicture, app::StartInExperiment, app::StartNonstop);
    // Each level follows its own formula over all 133 links, so blocks swapped with each other or
    // shifted by one link would change the bytes of the record.
    for (int i = -1; i <= 131; ++i) {
      (*sim::yOlder)[i] = 11 * i;
      (*sim::yOld)[i] = -7 * i;
      (*sim::yCur)[i] = 1000003 * i;
      (*sim::yNew)[i] = i * i - 5;
    }
    app::SetFormulaText("y + 0.5*(dr-dl)");
    // Deliberately not the text in the form: the shared record has to carry the form's formula
    // while this variable keeps its old one.
    io::ConfigFormula = "an older formula";
  }
  // What the Datei menu's save writes with the flags it sets around it.
  static std::vector<std::uint8_t> Saved(std::uint8_t experiment, std::uint8_t nonstop) {
    // The flags and the formula stay changed after the call, so a test has to set them again
    // before each case and make its checks on them before calling this.
    app::StartInExperiment = experiment;
    app::StartNonstop = nonstop;
    io::ConfigFormula = app::FormulaTextUtf8();
    const std::string name = testing::TempDir() + "share.cfg";
    EXPECT_EQ(io::WriteConfigFile(name), 0);
    std::ifstream in(name, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::remove(name.c_str());
    return bytes;
  }
};

TEST_F(ConfigShare, EachVariantIsTheRecordItsSaveCommandWrites) {
  // Variants 1 and 7 clear both flags even when both were set. Variant 2 sets the experiment flag
  // and keeps the nonstop flag as it was, hence its two rows. Variant 3 clears the first and sets
  // the second.
  const struct { int variant; std::uint8_t experimentBefore, nonstopBefore, experiment, nonstop; } cases[] = {
      {1, 1, 1, 0, 0}, {2, 0, 0, 1, 0}, {2, 0, 1, 1, 1}, {3, 1, 0, 0, 1}, {7, 1, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    app::StartInExperiment = c.experimentBefore;
    app::StartNonstop = c.nonstopBefore;
    io::ConfigFormula = "an older formula";
    const io::ConfigBytes shared = app::ConfigAsSaved(c.variant);
    // Nothing of the program changed.
    EXPECT_EQ(app::StartInExperiment, c.experimentBefore);
    EXPECT_EQ(app::StartNonstop, c.nonstopBefore);
    EXPECT_EQ(io::ConfigFormula, "an older formula");
    EXPECT_EQ(shared[io::offset::StartInExperiment], c.experiment);
    // The record holds the experiment flag in two places, and both must agree.
    EXPECT_EQ(shared[io::offset::StartInExperiment2], c.experiment);
    EXPECT_EQ(shared[io::offset::StartNonstop], c.nonstop);
    const std::vector<std::uint8_t> saved = Saved(c.experiment, c.nonstop);
    EXPECT_EQ(std::vector<std::uint8_t>(shared.begin(), shared.end()), saved);
  }
  const io::ConfigBytes r = app::ConfigAsSaved(1);
  // The formula as the form holds it: its 30 cells, blanks after the text.
  EXPECT_EQ(r[io::offset::Formula], 30);
  EXPECT_EQ(std::string(r.begin() + io::offset::Formula + 1, r.begin() + io::offset::Formula + 31),
            "y + 0.5*(dr-dl)               ");
  // Four entries of four bytes lie between links -1 and 3. The value 4 fits in one byte, and
  // finding it in the first shows that the low byte comes first.
  EXPECT_EQ(orv_share_config(1)[io::offset::New + 4 * 4], 9 - 5);   // yNew[3] (the block starts at -1)
}

}  // namespace
