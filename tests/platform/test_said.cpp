// The program's texts for a screen reader and the text field: they reach the current backend
// (the page's) as they were written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/services.h"

namespace platform {
namespace {

// Keeps what a page would be handed.
class ReaderBackend final : public Backend {
 public:
  bool Start() override { return true; }
  void Poll() override {}
  void Delay(int) override {}
  void EndOfPicture() override {}
  void PresentIfDue() override {}
  std::uint64_t NowMs() override { return 0; }
  void Tone(int) override {}
  void WarpPointer(int, int) override {}
  void Close() override {}
  // The view is copied into a string because the test looks at it after the call, when the
  // caller's text may be gone.
  void Say(Said kind, std::string_view text) override { said.emplace_back(kind, std::string(text)); }
  void WantText(bool on, std::string_view prompt) override { wanted.emplace_back(on, std::string(prompt)); }

  // Both lists keep the order of the calls, which the tests rely on when they index them.
  std::vector<std::pair<Said, std::string>> said;
  std::vector<std::pair<bool, std::string>> wanted;
};

TEST(SaidTexts, ReachTheBackendAsWritten) {
  ReaderBackend reader;
  // The backend is set as a bare pointer to a local object, so it has to be taken back before the
  // reader goes out of scope.
  SetBackend(&reader);
  Say(Said::Status, "       W E L L E N      ");
  Say(Said::MenuEntry, "Konfiguration laden");
  Say(Said::MenuHelp, "Werte und Randbedingungen einer gespeicherten Konfiguration laden.");
  SetBackend(nullptr);
  ASSERT_EQ(reader.said.size(), 3u);
  EXPECT_EQ(reader.said[0], std::make_pair(Said::Status, std::string("       W E L L E N      ")));
  EXPECT_EQ(reader.said[1].first, Said::MenuEntry);
  EXPECT_EQ(reader.said[2].first, Said::MenuHelp);
}

TEST(SaidTexts, TextIsWantedWhileTheGuardLives) {
  ReaderBackend reader;
  SetBackend(&reader);
  {
    // The constructor reports true with the prompt at once, and the destructor reports false at
    // the closing brace. The block must end before SetBackend(nullptr), or the second report would
    // not reach this reader.
    const TextWanted typing("Bitte Dateinamen angeben");
    ASSERT_EQ(reader.wanted.size(), 1u);
    EXPECT_EQ(reader.wanted[0], std::make_pair(true, std::string("Bitte Dateinamen angeben")));
  }
  SetBackend(nullptr);
  ASSERT_EQ(reader.wanted.size(), 2u);
  EXPECT_FALSE(reader.wanted[1].first);
}

}  // namespace
}  // namespace platform
