/*
 * Converts hex and octal digit strings to 64-bit integers, and converts between calendar dates and
 * the date number: whole days since 30 December 1899 plus the time as a fraction of a day.
 * Encoding counts days from 1 January 0001, and decoding counts from 1 March in 400-year cycles.
 */
#include "source/NumBaseUtils.h"

#include <cmath>

namespace kestrel {

namespace {

// Any byte that is not a hexadecimal digit counts as 0.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

int64_t DigitsToInt64(std::string_view digits, uint64_t base) {
  uint64_t value = 0;  // unsigned, so overflow wraps without undefined behaviour
  for (char c : digits) value = value * base + static_cast<uint64_t>(DigitValue(c));
  return static_cast<int64_t>(value);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int64_t HexToInt64(std::string_view digits) { return DigitsToInt64(digits, 16); }
int64_t OctalToInt64(std::string_view digits) { return DigitsToInt64(digits, 8); }

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                       int millisecond, double& result) {
  static constexpr int kMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                            {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  const int* days = kMonthDays[IsLeapYear(year) ? 1 : 0];
  if (day < 1 || day > days[month - 1]) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return false;

  int64_t day_number = day;
  for (int m = 0; m < month - 1; ++m) day_number += days[m];
  // Days in the whole years before `year`, leap days included. For 30 December 1899, y = 1898
  // gives 692770 + 474 - 18 + 4 = 693230; adding 334 for January to November and 30 for the day
  // gives 693594, so the date is 0.
  int64_t y = year - 1;
  day_number += y * 365 + y / 4 - y / 100 + y / 400;
  // 693594 is the day number of 30 December 1899 counted from 1 January 0001.
  double date = static_cast<double>(day_number - 693594);
  double time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
  // Before the epoch the fraction moves further from zero: 29 December 1899 06:00 is -1 - 0.25 =
  // -1.25.
  result = date < 0 ? date - time : date + time;
  return true;
}

bool DecodeDateTime(double value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second) {
  // Day numbers of 1 January 0001 and 31 December 9999; checked before any
  // conversion so that huge values cannot overflow the integer arithmetic.
  constexpr double kFirstDay = -693593.0;
  constexpr double kLastDay = 2958465.0;
  // Values at or below -693594, or at or above 2958466, lie outside the years 1 to 9999 whatever
  // their fraction.
  if (!std::isfinite(value) || value <= kFirstDay - 1.0 || value >= kLastDay + 1.0) return false;

  const double whole = std::trunc(value);
  int64_t days = static_cast<int64_t>(whole);
  // The size of the fraction counts from midnight for negative days too: -1.25 gives days -1 and
  // 21600000 ms, which is 06:00.
  int64_t ms = std::llround(std::fabs(value - whole) * 86400000.0);
  if (ms >= 86400000) {  // rounded up to the next midnight
    ms -= 86400000;
    ++days;
  }

  // Civil date from days since 1 March 0000 (proleptic Gregorian calendar);
  // 30 December 1899 is day 693899 of that count.
  const int64_t z = days + 693899;
  // Floor division into 400-year eras of 146097 days, then the day and year within the era, with
  // each year starting on 1 March. Day 0 gives z 693899, era 4, doe 109511, yoe 299, doy 304 and
  // mp 9, which is 30 December 1899.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  // Rounding up to the next midnight can still carry 31 December 9999 into year 10000, and that is
  // refused here.
  if (y < 1 || y > 9999) return false;

  year = static_cast<int>(y);
  month = static_cast<int>(m);
  day = static_cast<int>(d);
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  return true;
}

}  // namespace kestrel
