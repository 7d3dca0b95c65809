// The real stack-overflow message on the headless backend: tone, text row, one key.
#include <string>
#include <utility>
#include <vector>

#include "formula/formula_fixture.h"
#include "platform/headless.h"
#include "platform/services.h"

namespace formula_test {
namespace {

using namespace formula;

// Drives the evaluator into a stack overflow with the real message in place of the counter, then
// checks on the headless backend what was printed, which tone sounded and which scripted keys are
// left.
class OverflowMessageTest : public FormulaTest {
 protected:
  void SetUp() override {
    FormulaTest::SetUp();
    // Must follow the base set-up, which installs the counter.
    StackOverflowMessage = ShowStackOverflowMessage;
  }
};

TEST_F(OverflowMessageTest, ToneTextAndOneKey) {
  // Two keys are queued: the message takes x, and z must still be waiting afterwards.
  platform::headless::Install("type xz\n");
  testing::internal::CaptureStdout();
  std::int16_t status = -1;
  EvaluateFormula(std::string(19, '(') + "1", status);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown, "Stack-Überlauf bei der Formelauswertung.  Jeder Tastendruck -> Weiter\n");
  const std::vector<std::pair<int, int>> tones = platform::headless::Tones();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0], std::make_pair(1000, 500));
  ASSERT_TRUE(platform::KeyPressed());   // only the first key was taken
  EXPECT_EQ(platform::ReadKey(), 'z');
}

TEST_F(OverflowMessageTest, AnExtendedKeyIsReadWhole) {
  // If the message took just part of the extended key, the rest would be read before z.
  platform::headless::Install("key f1\ntype z\n");
  testing::internal::CaptureStdout();
  std::int16_t status = -1;
  EvaluateFormula(std::string(19, '(') + "1", status);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'z');
}

}  // namespace
}  // namespace formula_test
