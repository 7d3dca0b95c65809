// Shared start for the file and listing tests: a headless screen, every module the files read
// or write at its start values, German texts, and a fresh current folder for the files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/display_init.h"
#include "display/texts.h"
#include "io/config_file.h"
#include "platform/services.h"
#include "platform/text.h"
#include "sim/chain.h"
#include "sim/start_values.h"
#include "support/headless_fixture.h"
#include "ui/box.h"

namespace iotest {

// The program control's step count and start flags, which the files carry (start values).
inline std::int16_t StepsPerPicture = 10;
inline std::uint8_t StartInExperiment = 1;
inline std::uint8_t StartNonstop = 0;
inline void ResetProgramSettings() {
  StepsPerPicture = 10;
  StartInExperiment = 1;
  StartNonstop = 0;
  io::BindProgramSettings(StepsPerPicture, StartInExperiment, StartNonstop);
}

class IoTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    unsetenv("ORVANTE_PRINTER");
    sim::ResetForTests();
    sim::InitSimulationModule();
    sim::NewAll();
    ResetProgramSettings();
    display::ResetDisplayModules();
    display::Language = 0;
    display::FillTextSlots();
    io::InitConfigFile();
    ui::ResetBoxModule();
    platform::FailWritesAfterForTests(-1);
    oldDir_ = std::filesystem::current_path();
    char pattern[] = "/tmp/orvante-io-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }

  void TearDown() override {
    platform::FailWritesAfterForTests(-1);
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(dir_);
    HeadlessTest::TearDown();
  }

  static std::vector<std::uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string ReadText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Names of the files in the test folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
    return names;
  }

  // The right edge of the last message box tells which message it showed: 8 pixels a
  // character plus 140 from its corner at x 100. 0: no box since the test started.
  static int BoxRight() { return ui::MsgBox.X2; }
  static int BoxRightFor(const std::string& message) {
    return 100 + 8 * platform::TextLength(message) + 40;
  }

  std::filesystem::path dir_;
  std::filesystem::path oldDir_;
};

}  // namespace iotest
