// InlineOver gives Over's value bit for bit, whatever the divisor: around the four-decimal zero,
// for quotients that overflow and for values that are not finite numbers.

#include "uInlineOver.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

TEST(InlineOver, SameBitsAsOver) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double divisors[] = {0,    -0.0,  tiny,      1e-5,  3.99999e-5, 4e-5,   4.5e-5,
                             5e-5, -5e-5, 9.9999e-5, 1e-4,  -1e-4,      1.5e-4, 0.3,
                             -2.5, 1,     7,         1e300, inf,        -inf,   nan};
  const double dividends[] = {0, -0.0, 1, -3, 0.1, 1e308, -1e308, tiny, inf, nan};
  for (double b : divisors)
    for (double t : dividends)
      EXPECT_EQ(std::bit_cast<uint64_t>(InlineOver(t, b)), std::bit_cast<uint64_t>(Over(t, b)))
          << t << " / " << b;
}
