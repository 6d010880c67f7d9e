// Input nobody planned for: nesting far beyond real code, huge and binary
// files. Each must end with a unit or one report line, never a crash.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "driver/Driver.h"

namespace kestrel {
namespace {

// Reserving the full size up front lets the appends fill the string without reallocating.
std::string Repeat(const std::string& piece, size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) text += piece;
  return text;
}

std::string InSub(const std::string& body) { return "Sub S()\r\n" + body + "End Sub\r\n"; }

// The message part of a report line.
std::string Message(const TConversionResult& r) {
  // The message is the part after the last "): ". A report with no such marker, such as an empty
  // one, is returned whole.
  size_t colon = r.Report.rfind("): ");
  return colon == std::string::npos ? r.Report : r.Report.substr(colon + 3);
}

TEST(BoundsTest, DeepNestingIsReportedNotFollowed) {
  // 100000 levels is far beyond the 60 that the next test converts, so each case must end in the
  // given limit message.
  const size_t n = 100000;
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"parentheses", "Const C = " + Repeat("(", n) + "1" + Repeat(")", n) + "\r\n",
       "nesting too deep"},
      {"negations", "Const C = " + Repeat("-(", n) + "1" + Repeat(")", n) + "\r\n",
       "nesting too deep"},
      {"TypeOf", InSub("x = " + Repeat("TypeOf ", n) + "y Is Foo\r\n"), "nesting too deep"},
      {"If blocks", InSub(Repeat("If a Then\r\n", n)), "nesting too deep"},
      {"single-line Ifs", InSub(Repeat("If a Then ", n) + "x = 1\r\n"), "nesting too deep"},
      {"With blocks", InSub(Repeat("With a\r\n", n)), "nesting too deep"},
      {"For loops", InSub(Repeat("For i = 1 To 2\r\n", n)), "nesting too deep"},
      {"Do loops", InSub(Repeat("Do\r\n", n)), "nesting too deep"},
      {"Select blocks", InSub(Repeat("Select Case a\r\nCase 1\r\n", n)), "nesting too deep"},
      {"member chain", InSub("x = a" + Repeat(".b", n) + "\r\n"), "expression too complex"},
      {"call chain", InSub("x = a" + Repeat("(1)", n) + "\r\n"), "expression too complex"},
      {"operator chain", "Const C = 1" + Repeat(" + 1", n) + "\r\n", "expression too complex"},
      {"concatenation", InSub("s = s" + Repeat(" & s", n) + "\r\n"), "expression too complex"},
      {"Case list", InSub("Select Case a\r\nCase 1" + Repeat(", 1", n) + "\r\nEnd Select\r\n"),
       "expression too complex"},
  };
  // Each text is converted in memory under a fixed file name, and only the message part of the
  // report is compared.
  for (const Case& c : cases) {
    TConversionResult r = ConvertText("Deep.bas", c.text);
    EXPECT_EQ(Message(r), c.message) << c.what;
  }
}

TEST(BoundsTest, NestingOfRealCodeDepthConverts) {
  // 60 nested If blocks around 60 nested parentheses convert with an empty report, so both limits
  // lie above this depth.
  const size_t n = 60;
  std::string text = InSub(Repeat("If a Then\r\n", n) + "x = " + Repeat("(", n) + "1" +
                           Repeat(")", n) + "\r\n" + Repeat("End If\r\n", n));
  TConversionResult r = ConvertText("Nested.bas", text);
  EXPECT_EQ(r.Report, "");
}

TEST(BoundsTest, HugeAndHostileInputsEndWithAReport) {
  // The fixed seed makes the garbage the same on every run. Each 32-bit draw is truncated to one
  // char, so every byte value can appear.
  std::mt19937 random(12345);
  std::string garbage(1 << 20, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"100 MB string constant", "Const S = \"" + std::string(100u << 20, 'x') + "\"\r\n"},
      {"one long line of statements", InSub(Repeat("x = x + 1: ", 200000) + "\r\n")},
      {"NUL bytes", std::string(1 << 20, '\0')},
      {"binary garbage", garbage},
  };
  for (const Case& c : cases) {
    TConversionResult r = ConvertText("Big.bas", c.text);
    // The conversion may succeed with an empty report, or end in one line starting with one of the
    // two prefixes.
    EXPECT_TRUE(r.Report.empty() || r.Report.rfind("[Error] ", 0) == 0 ||
                r.Report.rfind("INTERNAL ERROR: ", 0) == 0)
        << c.what << ": " << r.Report.substr(0, 200);
    // A single report line means no newline anywhere in the report.
    EXPECT_EQ(r.Report.find('\n'), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace kestrel
