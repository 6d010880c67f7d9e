/*
 * Checks that DecodeDateTime turns a day-count value back into year, month, day, hour, minute and
 * second: each round trip through TryEncodeDateTime must match to the second, negative days keep a
 * forward fraction, near-midnight values round up, and values off the calendar are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "source/NumBaseUtils.h"

namespace kestrel {
namespace {

struct DateTime {
  int y, mo, d, h, mi, s;
};

TEST(DecodeDateTimeTest, InvertsEncodingToTheSecond) {
  // Cases cover day zero and the day before it, leap days in 2000 and 1600, the turn from February
  // to March 1900, and the first and last seconds of years 1 and 9999.
  const DateTime cases[] = {
      {1899, 12, 30, 0, 0, 0}, {1899, 12, 29, 6, 0, 0},    {1899, 12, 30, 23, 59, 59},
      {1900, 1, 1, 12, 0, 0},  {2008, 12, 25, 22, 30, 0},  {2000, 2, 29, 0, 0, 1},
      {1900, 2, 28, 0, 0, 0},  {1900, 3, 1, 0, 0, 0},      {1, 1, 1, 0, 0, 0},
      {1, 1, 1, 23, 59, 59},   {9999, 12, 31, 23, 59, 59}, {1600, 2, 29, 13, 14, 15},
      {1752, 9, 2, 1, 2, 3},
  };
  for (const DateTime& c : cases) {
    double value = 0;
    ASSERT_TRUE(TryEncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, 0, value));
    DateTime got{};
    ASSERT_TRUE(DecodeDateTime(value, got.y, got.mo, got.d, got.h, got.mi, got.s)) << value;
    EXPECT_EQ(got.y, c.y) << value;
    EXPECT_EQ(got.mo, c.mo) << value;
    EXPECT_EQ(got.d, c.d) << value;
    EXPECT_EQ(got.h, c.h) << value;
    EXPECT_EQ(got.mi, c.mi) << value;
    EXPECT_EQ(got.s, c.s) << value;
  }
}

TEST(DecodeDateTimeTest, NegativeFractionCountsFromMidnight) {
  DateTime got{};
  // -1.25 is day -1 plus a quarter day counted forward from its midnight, giving 6 AM on 29
  // December 1899.
  ASSERT_TRUE(DecodeDateTime(-1.25, got.y, got.mo, got.d, got.h, got.mi, got.s));
  EXPECT_EQ(got.y, 1899);
  EXPECT_EQ(got.mo, 12);
  EXPECT_EQ(got.d, 29);
  EXPECT_EQ(got.h, 6);
}

TEST(DecodeDateTimeTest, AlmostMidnightRoundsToTheNextDay) {
  DateTime got{};
  ASSERT_TRUE(DecodeDateTime(39807.9999999999, got.y, got.mo, got.d, got.h, got.mi, got.s));
  EXPECT_EQ(got.d, 26);
  EXPECT_EQ(got.h, 0);
  // The fraction .9999999999 of day -1 rounds up to the next midnight, which is day 0, 30 December
  // 1899.
  ASSERT_TRUE(DecodeDateTime(-1.9999999999, got.y, got.mo, got.d, got.h, got.mi, got.s));
  EXPECT_EQ(got.mo, 12);
  EXPECT_EQ(got.d, 30);
  EXPECT_EQ(got.h, 0);
}

TEST(DecodeDateTimeTest, RejectsValuesOutsideTheCalendar) {
  DateTime got{};
  for (double v :
       {-693594.0, 2958466.0, 1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(DecodeDateTime(v, got.y, got.mo, got.d, got.h, got.mi, got.s)) << v;
}

}  // namespace
}  // namespace kestrel
