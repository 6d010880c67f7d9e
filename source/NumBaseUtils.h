// Radix conversion and the date-time number used for VB date literals.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

// Digits left to right, 64-bit arithmetic wrapping on overflow. The digits
// are assumed valid; the lexer passes nothing else.
int64_t HexToInt64(std::string_view digits);
int64_t OctalToInt64(std::string_view digits);

// Encodes a calendar date and time as whole days since 30 December 1899 plus
// the fraction of the day (for days before that epoch the fraction is taken
// away, so the time part is always the distance from midnight). Returns false
// when the date or time is not valid (year 1-9999, Gregorian month lengths,
// hour 0-23, minute and second 0-59, milliseconds 0-999).
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                       int millisecond, double& result);

// The inverse of TryEncodeDateTime to the second: the calendar date of the
// whole days and the time of the fraction, which counts from midnight also
// for days before the epoch (-1.25 is 29 December 1899, 06:00). The time is
// rounded to the millisecond first, so values that encode whole seconds come
// back exact. Returns false outside the years 1-9999 or for NaN and infinity.
bool DecodeDateTime(double value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second);

}  // namespace kestrel
