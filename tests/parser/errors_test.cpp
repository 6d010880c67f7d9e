/*
 * Checks the parser's diagnostics by passing source text to ReportOf and comparing the one report
 * line it returns. Each expected line holds a file label, a (line:column) position and a message.
 * An empty report means the source parsed without error. The tables cover standard modules, class
 * headers and files whose last line has no line break. The limit tests probe the largest accepted
 * depth or size and then one step past it, so they fail if a limit moves in either direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/parser/parser_test_support.h"

namespace kestrel {
namespace {

using parser_test::ReportOf;

// One table row: the module text and the expected tail of the report, from the parenthesised
// position on. The test prepends the file label to that tail.
struct ErrorCase {
  const char* source;
  const char* report;  // the driver's line for M.bas
};

// Messages the parser raises, with the position the driver reports: the read
// position of the lexer, just after the last token it has scanned. The
// modules of tests/golden/errors and tests/golden/structure check further
// constructs through the whole program; none is repeated here.
TEST(ParserErrors, MessagesAndPositions) {
  // The column counts the characters consumed on the line so far. For example, "Dim 5" reports
  // (1:5) after its five characters. "DefInt A-" reports (1:10) because the peek at the line break
  // consumes a tenth character. An error found after the final line break of "Function F()" falls
  // at (2:0).
  const ErrorCase cases[] = {
      // Module structure and declarations.
      {"x = 1\n", "(1:1): invalid declaration"},
      {"DefInt A-\n", "(1:10): identifier expected"},
      // Only PtrSafe may come between Declare and Sub or Function.
      {"Declare Foo Lib \"k\"\n", "(1:11): \"Sub\" or \"Function\" expected"},
      {"Declare Sub X Lob \"k\"\n", "(1:17): expected \"Lib\""},
      // "End" peeks at the line break, so the position lies past it.
      {"Enum E\n  A\nEnd\n", "(3:4): identifier expected"},
      {"Dim 5\n", "(1:5): invalid declaration"},
      {"Sub S()\nDim 5\nEnd Sub\n", "(2:5): identifier expected"},
      {"Dim a(1 2)\n", "(1:9): expected \")\""},
      {"Sub S(Optional f As Boolean = x y)\nEnd Sub\n", "(1:33): expected \")\""},
      {"Sub S(ParamArray p)\nEnd Sub\n", "(1:19): expected \"(\""},
      {"Function F(a) As\nEnd Function\n", "(1:17): name expected"},
      {"Sub S() x\nEnd Sub\n", "(1:9): expected \"end-of-line\""},
      // Bodies.
      {"Function F()\n", "(2:0): expected \"End Function\""},
      {"Property Get P()\n", "(2:0): expected \"End Property\""},
      {"Sub S()\nAttribute S.VB_UserMemId = 0", "(2:28): expected \"End Sub\""},
      {"Sub S()\nImplements IFoo\nEnd Sub\n", "(2:10): invalid statement"},
      {"Sub S()\nNext\nEnd Sub\n", "(2:4): invalid statement"},
      {"Sub S()\nWend\nEnd Sub\n", "(2:4): invalid statement"},
      {"Sub S()\nElse\nEnd Sub\n", "(2:4): invalid statement"},
      {"Sub S()\nDim x$ As String\nEnd Sub\n", "(2:9): invalid statement"},
      {"Sub S()\nDo While a\nLoop Until b\nEnd Sub\n", "(3:10): invalid statement"},
      {"Sub S()\nOn Error Resume\nEnd Sub\n", "(2:16): expected \"Next\""},
      {"Sub S()\nDebug Print\nEnd Sub\n", "(2:11): expected \".\""},
      {"Sub S()\nName a b\nEnd Sub\n", "(2:8): expected \"As\""},
      {"Sub S()\nDate 5\nEnd Sub\n", "(2:6): expected \"=\""},
      {"Sub S()\nSet o Nothing\nEnd Sub\n", "(2:13): expected \"=\""},
      {"Sub S()\nMid(s, 1) \"x\"\nEnd Sub\n", "(2:13): expected \"=\""},
      // Compound statements.
      {"Sub S()\nIf a\nEnd Sub\n", "(2:5): expected \"Then\""},
      {"Sub S()\nIf a Then\n", "(3:0): expected \"End If\""},
      {"Sub S()\nIf a Then\nElse\n", "(4:0): expected \"End If\""},
      {"Sub S()\nSelect x\n", "(2:8): expected \"Case\""},
      {"Sub S()\nSelect Case x\nCase 1\n", "(4:0): expected \"Case\""},
      {"Sub S()\nSelect Case x\nCase Else\n", "(4:0): expected \"End Select\""},
      {"Sub S()\nSelect Case x y\n", "(2:15): expected \"end-of-line\""},
      {"Sub S()\nFor i 1 To 2\nNext\nEnd Sub\n", "(2:7): expected \"=\""},
      // Expressions.
      {"Sub S()\nx = ()\nEnd Sub\n", "(2:6): expression expected"},
      {"Sub S()\nx = - -\nEnd Sub\n", "(2:8): expression expected"},
      {"Sub S()\nx = a * Not\nEnd Sub\n", "(2:12): expression expected"},
      {"Sub S()\nx = a +\nEnd Sub\n", "(2:8): expression expected"},
      {"Sub S()\nFoo 1,\nEnd Sub\n", "(2:7): expression expected"},
      {"Sub S()\nx = (1 + 2\nEnd Sub\n", "(2:11): expected \")\""},
      {"Sub S()\nx = LBound(a, 2, 3)\nEnd Sub\n", "(2:16): expected \")\""},
      {"Sub S()\nx = Abs 1\nEnd Sub\n", "(2:9): expected \"(\""},
      {"Sub S()\nx = a.\nEnd Sub\n", "(2:7): identifier expected"},
      {"Sub S()\nx = !5\nEnd Sub\n", "(2:6): identifier expected"},
      {"Sub S()\nx = AddressOf 5\nEnd Sub\n", "(2:15): name expected"},
      {"Sub S()\nIf TypeOf o Is 5 Then\nEnd If\nEnd Sub\n", "(2:16): name expected"},
      {"Sub S()\nIf TypeOf o Then\nEnd If\nEnd Sub\n", "(2:16): expected \"Is\""},
      {"Sub S()\nx = String(3)\nEnd Sub\n", "(2:13): expected \",\""},
      {"Sub S()\nLine (0, 0) (1, 1)\nEnd Sub\n", "(2:13): expected \"-\""},
      {"Sub S()\nCircle (1, 2)\nEnd Sub\n", "(2:14): expected \",\""},
      // Conditional compilation: the position is the end of the directive.
      {"#End If\n", "(1:7): \"#End If\" without \"#If\""},
      {"#If 0 Then\n#If 1 Then\n#End If\n", "(4:0): \"#If\" without \"#End If\""},
      {"#If 1 Then\n#Else\n#Else\n#End If\n", "(3:5): \"#Else\" after \"#Else\""},
      {"#If 1 +\n#End If\n", "(1:7): invalid conditional-compilation expression"},
      {"#If 1 / 0 Then\n#End If\n", "(1:14): invalid conditional-compilation expression"},
      {"#If \"yes\" Then\n#End If\n", "(1:14): invalid conditional-compilation expression"},
      {"#If (1 Then\n#End If\n", "(1:11): invalid conditional-compilation expression"},
      {"#If a Like b Then\n#End If\n", "(1:17): invalid conditional-compilation expression"},
      {"#If Win32 Then x\n#End If\n", "(1:16): invalid conditional-compilation expression"},
      {"#Const A 1\n", "(1:10): invalid \"#Const\""},
      {"#Const A = 1 2\n", "(1:14): invalid conditional-compilation expression"},
      // File statements.
      {"Sub S()\nOpen f For Input\nEnd Sub\n", "(2:17): expected \"As\""},
      {"Sub S()\nOpen f As 1 Len 5\nEnd Sub\n", "(2:17): expected \"=\""},
      {"Sub S()\nWrite 1, x\nEnd Sub\n", "(2:7): expected \"#\""},
      {"Sub S()\nInput #1 a\nEnd Sub\n", "(2:10): expected \",\""},
      {"Sub S()\nGet #1, 2\nEnd Sub\n", "(2:10): expected \",\""},
      {"Sub S()\nPrint #1, Spc 3\nEnd Sub\n", "(2:15): expected \"(\""},
      // The end of the file ends a statement's operand lists.
      {"Sub S()\nPrint #1, a;", "(2:12): expected \"End Sub\""},
      {"Sub S()\nFoo 1, 2", "(2:8): expected \"End Sub\""},
      {"Sub S()\nWrite #1, a", "(2:11): expected \"End Sub\""},
      {"Sub S()\nClose", "(2:5): expected \"End Sub\""},
      {"Sub S()\nDebug.Print a,", "(2:14): expected \"End Sub\""},
      {"Sub S()\nFor i = 1 To 2\nNext i", "(3:6): expected \"End Sub\""},
  };
  // EXPECT_EQ keeps going after a mismatch, so every row is checked in one run.
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the row's source to any failure, so a failing row can be found among
    // dozens.
    SCOPED_TRACE(c.source);
    // With one argument ReportOf reports under M.bas. The whole line must match exactly, so extra
    // text or a second report line also fails.
    EXPECT_EQ(ReportOf(c.source), std::string("[Error] M.bas") + c.report);
  }
}

// Class sources are passed under the name C.cls and begin with a VERSION header. A wrong keyword,
// a missing BEGIN, or a version that is not a floating constant each stops the parse. For example,
// "VERSION 1.0 KLASS" is seventeen characters, giving (1:17).
TEST(ParserErrors, ClassHeader) {
  const ErrorCase cases[] = {
      {"VERSION 1.0 CLASS\nFOO\n", "(2:3): expected \"BEGIN\""},
      {"VERSION 1.0 KLASS\n", "(1:17): expected \"CLASS\""},
      {"VERSION x CLASS\n", "(1:9): expected \"floating constant\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // The file label in the report follows the name given to ReportOf, not the default M.bas.
    EXPECT_EQ(ReportOf(c.source, "C.cls"), std::string("[Error] C.cls") + c.report);
  }
}

// The end of the file closes a final line that has no line break, both in standard modules and in
// a class header ending at END. Each of these sources must give an empty report.
TEST(ParserErrors, TruncatedLinesEndTheModule) {
  EXPECT_EQ(ReportOf("Dim a\nAttribute VB_Name = \"M\""), "");
  EXPECT_EQ(ReportOf("Option Explicit"), "");
  EXPECT_EQ(ReportOf("DefInt A-Z"), "");
  EXPECT_EQ(ReportOf("Sub S()\nEnd Sub"), "");
  EXPECT_EQ(ReportOf("VERSION 1.0 CLASS\nBEGIN\nEND", "C.cls"), "");
}

// Concatenates n copies of s, so an n of zero or less gives an empty string. It builds deep or
// long inputs without writing them out.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Deep input is refused with an error instead of exhausting the stack.
TEST(ParserErrors, NestingAndExpressionLimits) {
  // The report lands at column 206, long before the 300th parenthesis. The parser stops soon after
  // the depth limit is passed instead of reading the whole expression.
  EXPECT_EQ(ReportOf("Sub S()\nx = " + Repeat("(", 300) + "1" + Repeat(")", 300) + "\nEnd Sub\n"),
            "[Error] M.bas(2:206): nesting too deep");
  // A prefix operator nests its operand as a parenthesis does: "-(" is two levels.
  EXPECT_EQ(ReportOf("Sub S()\nx = " + Repeat("-(", 300) + "1" + Repeat(")", 300) + "\nEnd Sub\n"),
            "[Error] M.bas(2:206): nesting too deep");
  // A run of unary minus signs nests without any parentheses. Each "- " takes two columns, and "x
  // = " takes four. Column 407 therefore lies just past the two-hundredth sign.
  EXPECT_EQ(ReportOf("Sub S()\nx = " + Repeat("- ", 300) + "1\nEnd Sub\n"),
            "[Error] M.bas(2:407): nesting too deep");
  EXPECT_EQ(
      ReportOf("Sub S()\n" + Repeat("If a Then\n", 250) + Repeat("End If\n", 250) + "End Sub\n"),
      "[Error] M.bas(203:2): nesting too deep");
  // "x = 1" is five columns and each " + 1" group adds four. After 2001 groups the position is 5 +
  // 4 × 2001 = 8009, and the next space and plus sign bring it to 8011. The parse therefore ends
  // shortly after 2000 operators.
  EXPECT_EQ(ReportOf("Sub S()\nx = 1" + Repeat(" + 1", 2999) + "\nEnd Sub\n"),
            "[Error] M.bas(2:8011): expression too complex");
  // Member accesses count like operators. 5 + 2 × 2001 = 4007 puts the report just after the
  // 2002nd dot, at 4008.
  EXPECT_EQ(ReportOf("Sub S()\nx = a" + Repeat(".b", 3000) + "\nEnd Sub\n"),
            "[Error] M.bas(2:4008): expression too complex");

  // Well below the limits everything parses.
  EXPECT_EQ(ReportOf("Sub S()\nx = " + Repeat("(", 150) + "1" + Repeat(")", 150) + "\nEnd Sub\n"),
            "");
  // 150 nested If blocks, well under the limit of 200, parse with an empty report.
  EXPECT_EQ(
      ReportOf("Sub S()\n" + Repeat("If a Then\n", 150) + Repeat("End If\n", 150) + "End Sub\n"),
      "");
  // 1500 additions, under the 2000-operator limit, also give an empty report.
  EXPECT_EQ(ReportOf("Sub S()\nx = 1" + Repeat(" + 1", 1500) + "\nEnd Sub\n"), "");
}

// The limits are exactly the documented ones: 200 levels of parentheses or
// blocks (together), 2000 operators in one expression.
TEST(ParserErrors, LimitsAreExact) {
  // Each row names the construct, builds a source with n levels or items, and gives the largest n
  // that must still parse. Plain function pointers hold the lambdas because none of them captures
  // anything.
  struct Case {
    const char* what;
    std::string (*text)(int n);
    int limit;
  } cases[] = {
      {"parentheses in a routine",
       [](int n) {
         // Parentheses inside a routine body and inside a module-level Const are checked as
         // separate rows.
         return "Sub S()\nx = " + Repeat("(", n) + "1" + Repeat(")", n) + "\nEnd Sub\n";
       },
       200},
      {"parentheses in a constant",
       [](int n) { return "Const C = " + Repeat("(", n) + "1" + Repeat(")", n) + "\n"; }, 200},
      {"calls",
       [](int n) {
         // Each "f(" call opens a level just as a bare parenthesis does.
         return "Sub S()\nx = " + Repeat("f(", n) + "1" + Repeat(")", n) + "\nEnd Sub\n";
       },
       200},
      {"blocks",
       [](int n) {
         // The x = 1 statement sits in the innermost block, so the n Ifs wrap a real statement
         // rather than an empty body.
         return "Sub S()\n" + Repeat("If a Then\n", n) + "x = 1\n" + Repeat("End If\n", n) +
                "End Sub\n";
       },
       200},
      {"blocks and parentheses",
       [](int n) {
         // Loops and parentheses share one depth count. 100 Do blocks plus n − 100 parentheses
         // come to n levels. At n = 200 the source parses, and at 201 it must not.
         return "Sub S()\n" + Repeat("Do\n", 100) + "x = " + Repeat("(", n - 100) + "1" +
                Repeat(")", n - 100) + "\n" + Repeat("Loop\n", 100) + "End Sub\n";
       },
       200},
      {"operators", [](int n) { return "Sub S()\nx = 1" + Repeat(" + 1", n) + "\nEnd Sub\n"; },
       2000},
      {"members", [](int n) { return "Sub S()\nx = a" + Repeat(".b", n) + "\nEnd Sub\n"; }, 2000},
  };
  for (const Case& c : cases) {
    // The limit itself must give an empty report.
    EXPECT_EQ(ReportOf(c.text(c.limit)), "") << c.what;
    // One step past the limit must give some report. Its text isn't checked here, only that it
    // isn't empty.
    EXPECT_NE(ReportOf(c.text(c.limit + 1)), "") << c.what;
  }
}

}  // namespace
}  // namespace kestrel
