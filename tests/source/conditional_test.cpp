#include <gtest/gtest.h>

#include "source/vbConditional.h"

namespace kestrel {
namespace {

struct Case {
  const char* text;
  double value;
};

// Values as VB's compiler computes them: True is -1, And/Or/Not are bitwise,
// "^" binds tighter than unary minus, comparisons bind tighter than Not.
TEST(ConditionalTest, EvaluatesWithVbRules) {
  TvbConditional c;
  c.Reset();
  const Case cases[] = {
      {"Win32", -1},
      {"Win64 Or Win16 Or Mac Or VBA6 Or VBA7", 0},
      {"Undefined", 0},
      {"Undefined = 0", -1},
      {"Not 0", -1},
      {"Not 1", -2},
      {"Not Win32 = Mac", -1},  // Not (Win32 = Mac)
      {"1 + 2 * 3", 7},
      {"-2 ^ 2", -4},
      {"7 \\ 2 Mod 3", 0},  // \ binds tighter than Mod: (7 \ 2) Mod 3
      {"5 And 3 Or 8", 9},
      {"6 Xor 3", 5},
      {"0 Eqv 0", -1},
      {"-1 Imp 0", 0},
      {"&HFFFF", -1},
      {"&HFFFF&", 65535},
      {"2.5 \\ 1", 2},  // whole numbers round to even first
      {"\"b\" > \"a\"", -1},
      {"\"10\" + 1", 11},
      {"(1 + 2) * 3", 9},
      {"1 < 2 = True", -1},
      // The parser's rules: every level left-associative, a prefix operator
      // at the start of any operand, the longest operator that fits.
      {"2 ^ 3 ^ 2", 64},
      {"2 ^ -1", 0.5},
      {"1 + Not 0", 0},
      {"2 <= 2 And 1 <> 2", -1},
      // Type characters, as the lexer knows them (a number takes no "$").
      {"2% * 3@ + Win32& + Undefined$", 5},
      // VB's conversion functions: whole numbers round a half to even.
      {"CLng(2.5)", 2},
      {"CInt(3.5)", 4},
      {"CBool(5)", -1},
      {"CLng(\"12\") + CDbl(Win32)", 11},
      {"Int(-1.5) + Fix(-1.5)", -3},
      {"Abs(-2) * Sgn(-3)", -2},
      {"CLng (Undefined)", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    TvbCondValue value;
    std::string message;
    ASSERT_TRUE(c.Evaluate(k.text, value, message)) << message;
    // A name never defined is Empty, which counts as 0.
    EXPECT_NE(value.kind, TvbCondValue::String);
    EXPECT_EQ(value.kind == TvbCondValue::Number ? value.number : 0.0, k.value);
  }
}

TEST(ConditionalTest, RefusesWhatCannotBeEvaluated) {
  TvbConditional c;
  c.Reset();
  for (const char* text : {"1 +", "(1", "1 / 0", "1 Mod 0", "\"a\" * 2", "a Like b", "x Is y",
                           "1 2", "Then", "CLng(1", "Unknown(1)", "CStr(1)", "2$"}) {
    SCOPED_TRACE(text);
    TvbCondValue value;
    std::string message;
    EXPECT_FALSE(c.Evaluate(text, value, message));
    EXPECT_EQ(message, "invalid conditional-compilation expression");
  }
}

// #Const values apply in source order, and only in active code.
TEST(ConditionalTest, ConstantsAndBranches) {
  TvbConditional c;
  c.Reset();
  TvbConditional::LineKind kind;
  std::string message;
  auto line = [&](const char* text) {
    EXPECT_TRUE(c.ProcessLine(text, kind, message)) << text << ": " << message;
    return kind;
  };
  EXPECT_EQ(line("#Const A = 2"), TvbConditional::lkDirective);
  EXPECT_EQ(line("#If A = 2 Then ' two"), TvbConditional::lkDirective);
  EXPECT_EQ(line("x = 1"), TvbConditional::lkCode);
  EXPECT_EQ(line("#Else"), TvbConditional::lkDirective);
  EXPECT_EQ(line("#Const A = 3"), TvbConditional::lkDirective);  // inactive: ignored
  EXPECT_EQ(line("not VB ("), TvbConditional::lkInactive);
  EXPECT_EQ(line("#end if"), TvbConditional::lkDirective);
  EXPECT_TRUE(c.Closed());
  TvbCondValue value;
  ASSERT_TRUE(c.Evaluate("A", value, message));
  EXPECT_EQ(value.number, 2);
  // A nested #If in an inactive branch is not evaluated, only counted.
  EXPECT_EQ(line("#If 0 Then"), TvbConditional::lkDirective);
  EXPECT_EQ(line("#If 1 / 0 Then"), TvbConditional::lkDirective);
  EXPECT_EQ(line("#End If"), TvbConditional::lkDirective);
  EXPECT_FALSE(c.Closed());
  EXPECT_EQ(line("#ElseIf 1 Then"), TvbConditional::lkDirective);
  EXPECT_EQ(line("y = 2"), TvbConditional::lkCode);
  EXPECT_EQ(line("#ElseIf 1 / 0 Then"), TvbConditional::lkDirective);  // a branch was taken
  EXPECT_EQ(line("z = 3"), TvbConditional::lkInactive);
  EXPECT_EQ(line("#EndIf"), TvbConditional::lkDirective);
  EXPECT_TRUE(c.Closed());
  EXPECT_EQ(line("#Region"), TvbConditional::lkCode);  // not a directive
}

}  // namespace
}  // namespace kestrel
