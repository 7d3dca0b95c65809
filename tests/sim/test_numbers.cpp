// Rounding and the saturating integer helpers the step rules rely on.
#include "sim/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using sim::Extended;

// Checks the conversion from extended precision to 32-bit integers and the helpers that stop at
// the integer limits. Ties go to the even neighbour, so 0.5 gives 0 but 1.5 gives 2, and
// -2147483647.5 still reaches INT32_MIN by plain rounding. Lap combines the helpers, and every
// partial result is limited on its own.
TEST(Round32, NearestWithTiesToEven) {
  struct Case {
    Extended x;
    std::int32_t want;
  } cases[] = {
      {0.5L, 0},          {1.5L, 2},          {2.5L, 2},        {-0.5L, 0},
      {-1.5L, -2},        {-2.5L, -2},        {2.4999999L, 2},  {-599999.98L, -600000},
      {1e9L + 0.5L, 1000000000}, {2147483646.5L, 2147483646}, {-2147483647.5L, INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(sim::Round32(c.x), c.want) << static_cast<double>(c.x);
}

TEST(Round32, SaturatesOutsideTheRangeAndMapsNaNToZero) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  // The tie would go to the even 2147483648, one above the range.
  EXPECT_EQ(sim::Round32(2147483647.5L), INT32_MAX);
  EXPECT_EQ(sim::Round32(3e9L), INT32_MAX);
  EXPECT_EQ(sim::Round32(1e30L), INT32_MAX);
  EXPECT_EQ(sim::Round32(inf), INT32_MAX);
  EXPECT_EQ(sim::Round32(-2147483648.5L), INT32_MIN);
  EXPECT_EQ(sim::Round32(-1e30L), INT32_MIN);
  EXPECT_EQ(sim::Round32(-inf), INT32_MIN);
  EXPECT_EQ(sim::Round32(std::numeric_limits<Extended>::quiet_NaN()), 0);
}

TEST(Saturation, LimitsInsteadOfWrapping) {
  EXPECT_EQ(sim::AddSat(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(sim::AddSat(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(sim::AddSat(-5, 7), 2);
  EXPECT_EQ(sim::SubSat(INT32_MIN, 1), INT32_MIN);
  EXPECT_EQ(sim::SubSat(INT32_MAX, -1), INT32_MAX);
  // The exact result 2147483648 is one too large. Negating INT32_MIN first and then adding would
  // already overflow.
  EXPECT_EQ(sim::SubSat(0, INT32_MIN), INT32_MAX);
  EXPECT_EQ(sim::SubSat(3, 10), -7);
  EXPECT_EQ(sim::TwiceSat(1 << 30), INT32_MAX);
  EXPECT_EQ(sim::TwiceSat(INT32_MIN / 2 - 1), INT32_MIN);
  EXPECT_EQ(sim::TwiceSat(-7), -14);
  EXPECT_EQ(sim::MulSat(100000000, 100), INT32_MAX);
  EXPECT_EQ(sim::MulSat(-100000000, 100), INT32_MIN);
  // 40000 fits an int but not 16 bits, so this helper stops at 32767.
  EXPECT_EQ(sim::MulSat16(400, 100), INT16_MAX);
  EXPECT_EQ(sim::MulSat16(400, -100), INT16_MIN);
  EXPECT_EQ(sim::MulSat16(400, 3), 1200);
}

// The order doubling, subtraction, addition matters once a partial result saturates.
TEST(Saturation, LaplacianKeepsItsOrder) {
  // First minus twice the middle plus last: 1 - 10 + 2. Limiting only the final sum would turn the
  // last case below from -1 into INT32_MIN.
  EXPECT_EQ(sim::Lap(1, 5, 2), -7);
  // 2 * MAX saturates to MAX; 0 - MAX; + 0.
  EXPECT_EQ(sim::Lap(0, INT32_MAX, 0), -INT32_MAX);
  // MIN - 2*0 = MIN, then + MIN stays at MIN.
  EXPECT_EQ(sim::Lap(INT32_MIN, 0, INT32_MIN), INT32_MIN);
  // MIN - (2*MAX -> MAX) saturates at MIN, + MAX gives -1.
  EXPECT_EQ(sim::Lap(INT32_MIN, INT32_MAX, INT32_MAX), -1);
}

}  // namespace
