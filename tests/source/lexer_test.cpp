#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/vbError.h"
#include "source/vbLexer.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;
namespace {

// Kinds print as their display names when a check fails.
::testing::AssertionResult IsKind(const TvbToken& t, TvbTokenKind kind) {
  if (t.Kind == kind) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "token is \"" << TokenName(t.Kind) << "\", expected \"" << TokenName(kind) << "\"";
}

// A buffer over in-memory text; the lexer may rewrite bytes of it (D exponents).
std::unique_ptr<TvbSourceBuffer> MakeBuffer(const std::string& text) {
  auto buffer = std::make_unique<TvbSourceBuffer>();
  buffer->SetText(text.data(), text.size());
  return buffer;
}

std::string FormatNumber(double value) {
  char s[40];
  std::snprintf(s, sizeof s, "%.15g", value);
  return s;
}

// One token as a short readable line, so a whole scan compares as one vector
// and a mismatch shows both sequences. Layout flags (line start, blank before)
// are left out here and checked on their own below.
std::string Describe(const TvbToken& t) {
  std::string s;
  switch (t.Kind) {
    case tkUnknown:
      s = "?";
      break;
    case tkEndOfFile:
      s = "EOF";
      break;
    case tkEndOfLine:
      s = "EOL";
      break;
    case tkDateLit:
      s = "date " + FormatNumber(t.FloatValue);
      break;
    case tkFloatLit:
      s = "flt " + FormatNumber(t.FloatValue);
      break;
    case tkIntegerLit:
      s = "int " + std::to_string(t.IntValue);
      break;
    case tkStringLit:
      s = "str <" + std::string(t.Text) + ">";
      break;
    case tkIdentifier:
      s = "id <" + std::string(t.Text) + ">";
      break;
    case tkComment:
      s = "rem <" + std::string(t.Text) + ">";
      break;
    default:
      s = TokenName(t.Kind);
      if (IsKeyword(t.Kind)) s += " <" + std::string(t.Text) + ">";
      break;
  }
  // Text only belongs to words, strings and comments.
  if (!t.Text.empty() && t.Kind != tkStringLit && t.Kind != tkIdentifier && t.Kind != tkComment &&
      !IsKeyword(t.Kind))
    s += " text=<" + std::string(t.Text) + ">";
  static const struct {
    TvbTokenFlags flag;
    const char* name;
  } kFlags[] = {
      {tfDecimal, "dec"},
      {tfHex, "hex"},
      {tfOctal, "oct"},
      {tfInteger, "%"},
      {tfLong, "&"},
      {tfSingle, "!"},
      {tfDouble, "#"},
      {tfString, "$"},
      {tfCurrency, "@"},
      {tfBracketed, "[]"},
      {tfEndable, "endable"},
      {tfExitable, "exitable"},
      {tfTypeName, "typename"},
      {TvbTokenFlags::FromBits(0x8000), "bit15"},
  };
  for (const auto& f : kFlags)
    if (t.Flags & f.flag) s += std::string(" ") + f.name;
  return s;
}

std::vector<std::string> Lex(const std::string& text) {
  auto buffer = MakeBuffer(text);
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  std::vector<std::string> out;
  TvbToken t;
  do {
    lexer.NextToken(t);
    out.push_back(Describe(t));
  } while (t.Kind != tkEndOfFile && out.size() < 1000);
  return out;
}

struct LexCase {
  std::string text;
  std::vector<std::string> tokens;
};

void CheckCases(const std::vector<LexCase>& cases) {
  for (const LexCase& c : cases) EXPECT_EQ(Lex(c.text), c.tokens) << "source: " << c.text;
}

TEST(LexerTest, LineContinuations) {
  CheckCases({
      {"x = 1 _\r\n+ 2\r\n", {"id <x>", "=", "int 1 dec", "+", "int 2 dec", "EOL", "EOF"}},
      {"x = 1 _\n    + 2", {"id <x>", "=", "int 1 dec", "+", "int 2 dec", "EOF"}},
      {"x = 1 _\r+ 2", {"id <x>", "=", "int 1 dec", "+", "int 2 dec", "EOF"}},
      // Blanks may stand between the underscore and the line break.
      {"x _ \t\r\n y", {"id <x>", "id <y>", "EOF"}},
      {"x _\r\n_\r\ny", {"id <x>", "id <y>", "EOF"}},
      // An underscore that does not end the line begins or continues a word.
      {"a_\n", {"id <a_>", "EOL", "EOF"}},
      {"_x _y", {"id <_x>", "id <_y>", "EOF"}},
      // A continuation that ends the text ends the token stream.
      {"x _", {"id <x>", "EOF"}},
      // Here the break is text, so the sentinel after it is read as a line end.
      {"x _\r\n", {"id <x>", "EOL", "EOF"}},
      {"x _  \r\n\r\ny", {"id <x>", "EOL", "id <y>", "EOF"}},
      // A comment that ends in " _" goes on on the next line, as in VB, and
      // keeps its line breaks.
      {"' a _\r\nb", {"rem < a _\r\nb>", "EOF"}},
      {"Rem a _  \nb _\rc\r\nd", {"rem < a _  \nb _\rc>", "EOL", "id <d>", "EOF"}},
      {"x ' a _", {"id <x>", "rem < a _>", "EOF"}},
      {"' a _\r\n", {"rem < a _>", "EOL", "EOF"}},
      {"' a _\r\n\r\nb", {"rem < a _\r\n>", "EOL", "id <b>", "EOF"}},
      // Without a blank before it the underscore is text.
      {"' a_\r\nb", {"rem < a_>", "EOL", "id <b>", "EOF"}},
  });
}

TEST(LexerTest, TypeCharactersAndBang) {
  CheckCases({
      {"Dim s$", {"Dim <Dim>", "id <s> $", "EOF"}},
      {"a% b& c@ d# e$ f!",
       {"id <a> %", "id <b> &", "id <c> @", "id <d> #", "id <e> $", "id <f> !", "EOF"}},
      {"x!\r\n", {"id <x> !", "EOL", "EOF"}},
      {"x! = 1", {"id <x> !", "=", "int 1 dec", "EOF"}},
      {"rs!Name", {"id <rs>", "!", "id <Name>", "EOF"}},
      {"rs!_x", {"id <rs>", "!", "id <_x>", "EOF"}},
      {"rs![Last Name]", {"id <rs>", "!", "id <Last Name> []", "EOF"}},
      // Only one type character is taken.
      {"a$$", {"id <a> $", "?", "EOF"}},
      {"a!!b", {"id <a> !", "!", "id <b>", "EOF"}},
      // Keywords take type characters too and keep their own flags.
      {"String$(3)", {"String <String> $ typename", "(", "int 3 dec", ")", "EOF"}},
  });
}

TEST(LexerTest, BracketedNames) {
  CheckCases({
      {"[Dim]", {"id <Dim> []", "EOF"}},
      {"[a]", {"id <a> []", "EOF"}},
      {"[_a1]", {"id <_a1> []", "EOF"}},
      // No type character is taken after a bracketed name.
      {"[x]$", {"id <x> []", "?", "EOF"}},
      // A bracket holds anything up to "]" on its line.
      // As a name Delphi can take: "_" for each other character.
      {"[x$]", {"id <x_> []", "EOF"}},
      {"sb.[a b  ] = 1", {"id <sb>", ".", "id <a_b__> []", "=", "int 1 dec", "EOF"}},
      // Without a closing bracket the name just ends.
      {"[abc", {"id <abc> []", "EOF"}},
      // Whatever it starts with ([(n)] names an enumeration's member).
      {"[1]", {"id <_1> []", "EOF"}},
      {"[ a]", {"id <_a> []", "EOF"}},
      {"[(n)] = 0", {"id <_n_> []", "=", "int 0 dec", "EOF"}},
      {"[1 2", {"id <_1> []", "int 2 dec", "EOF"}},
      {"[", {"?", "EOF"}},
  });
}

TEST(LexerTest, DecimalNumbers) {
  CheckCases({
      {"0", {"int 0 dec", "EOF"}},
      {"1.5", {"flt 1.5", "EOF"}},
      {".5", {"flt 0.5", "EOF"}},
      {"1.", {"int 1 dec", ".", "EOF"}},
      {"1.E5", {"int 1 dec", ".", "id <E5>", "EOF"}},
      {"1.2.3", {"flt 1.2", "flt 0.3", "EOF"}},
      {"1E3", {"flt 1000", "EOF"}},
      {"1e-3", {"flt 0.001", "EOF"}},
      {"2.5E+2", {"flt 250", "EOF"}},
      {"2D3", {"flt 2000 #", "EOF"}},
      {"2d-1", {"flt 0.2 #", "EOF"}},
      // An exponent without digits leaves the mantissa.
      {"1e", {"flt 1", "EOF"}},
      {"1.5e-", {"flt 1.5", "EOF"}},
      {"3D", {"flt 3 #", "EOF"}},
      {"1e-999", {"flt 0", "EOF"}},
      // Beyond the Long range a whole number is a Double of its full value.
      {"2147483647", {"int 2147483647 dec", "EOF"}},
      {"2147483648", {"flt 2147483648", "EOF"}},
      {"4294967297", {"flt 4294967297", "EOF"}},
      {"9223372036854775807", {"flt 9.22337203685478e+18", "EOF"}},
      {"99999999999999999999", {"flt 1e+20", "EOF"}},
      {"007", {"int 7 dec", "EOF"}},
      // Type characters.
      {"7#", {"flt 7 #", "EOF"}},
      {"7!", {"flt 7 !", "EOF"}},
      {"7@", {"flt 7 @", "EOF"}},
      {"7&", {"int 7 dec &", "EOF"}},
      {"7%", {"int 7 dec", "?", "EOF"}},
      {"7$", {"int 7 dec", "?", "EOF"}},
      {"1.5#", {"flt 1.5 #", "EOF"}},
      {"1.5!", {"flt 1.5 !", "EOF"}},
      {"1.5&", {"flt 1.5", "&", "EOF"}},
      {"2D3!", {"flt 2000 ! #", "EOF"}},
      {"7&&", {"int 7 dec &", "&", "EOF"}},
      // A type character keeps the full value too.
      {"2147483648#", {"flt 2147483648 #", "EOF"}},
      {"4294967296!", {"flt 4294967296 !", "EOF"}},
      {"x=-1", {"id <x>", "=", "-", "int 1 dec", "EOF"}},
  });
}

TEST(LexerTest, HexAndOctalNumbers) {
  CheckCases({
      {"&H1F", {"int 31 hex", "EOF"}},
      {"&h1f", {"int 31 hex", "EOF"}},
      {"&HFFFF", {"int 65535 hex", "EOF"}},
      {"&HFFFFFFFF", {"int -1 hex", "EOF"}},
      {"&H80000000", {"int -2147483648 hex", "EOF"}},
      {"&H00000000FFFFFFFF", {"int -1 hex", "EOF"}},
      {"&O37777777777", {"int -1 oct", "EOF"}},
      {"&H", {"int 0 hex", "EOF"}},
      {"&HFF&", {"int 255 hex &", "EOF"}},
      {"&O17&", {"int 15 oct &", "EOF"}},
      {"&o17", {"int 15 oct", "EOF"}},
      {"&O18", {"int 1 oct", "int 8 dec", "EOF"}},
      {"&HFG", {"int 15 hex", "id <G>", "EOF"}},
      // No other type character belongs to a radix literal.
      {"&H10#", {"int 16 hex", "#", "EOF"}},
      {"&H10!", {"int 16 hex", "!", "EOF"}},
      {"& H1", {"&", "id <H1>", "EOF"}},
      {"a &b", {"id <a>", "&", "id <b>", "EOF"}},
      {"a&b", {"id <a> &", "id <b>", "EOF"}},
  });
}

// 1 January 2008 is day 39448; 25 December 2008 is day 39807.
TEST(LexerTest, DateLiterals) {
  CheckCases({
      {"#12/25/2008#", {"date 39807", "EOF"}},
      {"#1/1/2008#", {"date 39448", "EOF"}},
      {"#01/01/2008#", {"date 39448", "EOF"}},
      {"#12/30/1899#", {"date 0", "EOF"}},
      {"#2/29/2008#", {"date 39507", "EOF"}},
      {"#1/1/2008 10:30:00 PM#", {"date 39448.9375", "EOF"}},
      {"#1/1/2008 10:30:00 pm#", {"date 39448.9375", "EOF"}},
      {"#1/1/2008 10:30:00 AM#", {"date 39448.4375", "EOF"}},
      {"#1/1/2008 12:00:00 AM#", {"date 39448", "EOF"}},
      {"#1/1/2008 12:45:00 am#", {"date 39448.03125", "EOF"}},
      {"#1/1/2008 12:00:00 PM#", {"date 39448.5", "EOF"}},
      {"#1/1/2008 1:30:00 PM#", {"date 39448.5625", "EOF"}},
      {"#1/1/2008 11:59:59 PM#", {"date " + FormatNumber(39448 + 86399.0 / 86400), "EOF"}},
      {"d = #1/1/2008#:", {"id <d>", "=", "date 39448", ":", "EOF"}},
      // The other forms VB reads: two-digit years (1930-2029), "-" between
      // the parts, year first, a 24-hour time, a time alone, an hour alone.
      {"#1/2/99#", {"date 36162", "EOF"}},
      {"#1/1/29#", {"date 47119", "EOF"}},
      {"#1-1-2008#", {"date 39448", "EOF"}},
      {"#2008-01-01#", {"date 39448", "EOF"}},
      {"#1/1/2008 10:30 PM#", {"date 39448.9375", "EOF"}},
      {"#1/1/2008 10:30:00#", {"date 39448.4375", "EOF"}},
      {"#13:45#", {"date " + FormatNumber(13.75 / 24), "EOF"}},
      {"#1 PM#", {"date " + FormatNumber(13.0 / 24), "EOF"}},
      {"#12:00:00 AM#", {"date 0", "EOF"}},
      // Anything short of a complete literal is a lone "#" and the scan
      // goes on right after it.
      {"#1", {"#", "int 1 dec", "EOF"}},
      {"Print #1, x", {"Print <Print>", "#", "int 1 dec", ",", "id <x>", "EOF"}},
      {"#", {"#", "EOF"}},
      {"#1/1/2008", {"#", "int 1 dec", "/", "int 1 dec", "/", "int 2008 dec", "EOF"}},
      {"#1/1#", {"#", "int 1 dec", "/", "flt 1 #", "EOF"}},
      {"#123/1/2008#", {"#", "int 123 dec", "/", "int 1 dec", "/", "flt 2008 #", "EOF"}},
      {"#1/1/20081#", {"#", "int 1 dec", "/", "int 1 dec", "/", "flt 20081 #", "EOF"}},
      {"#1/1/2008 #", {"#", "int 1 dec", "/", "int 1 dec", "/", "int 2008 dec", "#", "EOF"}},
      {"#1/1/2008 10:30:00 XM#",
       {"#", "int 1 dec", "/", "int 1 dec", "/", "int 2008 dec", "int 10 dec", ":", "int 30 dec",
        ":", "int 0 dec", "id <XM> #", "EOF"}},
  });
}

struct ErrorCase {
  std::string text;
  int32_t line;
  int32_t column;
};

// The only error the lexer raises itself; its position is the end of the
// offending token, counted from the start of the logical line.
TEST(LexerTest, InvalidDateRaisesAtLineAndColumn) {
  const ErrorCase cases[] = {
      {"#25/12/2008#", 1, 12},
      {"#2/30/2008#", 1, 11},
      {"#2/29/2007#", 1, 11},
      {"#13/1/2008#", 1, 11},
      {"#0/1/2008#", 1, 10},
      {"#1/0/2008#", 1, 10},
      {"#1/1/2008 24:00#", 1, 16},
      {"#2008-02-30#", 1, 12},
      {"#1/1/2008 13:00:00 PM#", 1, 22},
      {"#1/1/2008 13:00:00 AM#", 1, 22},
      {"#1/1/2008 10:60:00 AM#", 1, 22},
      {"#1/1/2008 10:00:60 AM#", 1, 22},
      {"  x = #2/30/2008#", 1, 17},
      {"a\r\nb\r\n\tc = #2/30/2008# + 1", 3, 16},
      // Lines and columns are physical, also after a continuation.
      {"a\r\nb = 1 + _\r\n  #13/1/2000#", 3, 13},
      {"x = _\n#13/1/2000#", 2, 11},
      {"' a _\r\nb\r\nx = #13/1/2000#", 3, 15},
      {"\xEF\xBB\xBF#13/1/2000#", 1, 11},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE("source: " + c.text);
    auto buffer = MakeBuffer(c.text);
    TvbLexer lexer;
    lexer.SetSource(buffer.get());
    TvbToken t;
    try {
      do lexer.NextToken(t);
      while (t.Kind != tkEndOfFile);
      ADD_FAILURE() << "no error raised";
    } catch (const EvbError& e) {
      EXPECT_STREQ(e.what(), "invalid date literal");
      EXPECT_EQ(e.Line, c.line);
      EXPECT_EQ(e.Column, c.column);
    }
  }
}

// Numbers that cannot be represented are errors at their position, never a
// silent wrap; a long literal is cut short in the message.
TEST(LexerTest, OutOfRangeNumbersAreErrors) {
  const std::string long_digits(10000, '9');
  const struct {
    std::string text;
    int32_t column;
    std::string shown;
  } cases[] = {
      {"1e999", 5, "1e999"},
      {"1.5D400", 7, "1.5D400"},
      {"x = 99999999999999999999&", 24, "99999999999999999999"},
      {"4294967296&", 10, "4294967296"},
      {"x = &H100000000", 15, "&H100000000"},
      {"&h10000000000000001&", 19, "&h10000000000000001"},
      {"&O40000000000", 13, "&O40000000000"},
      {"&o777777777777777777777", 23, "&o777777777777777777777"},
      {long_digits, 10000, std::string(40, '9') + "\u2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    try {
      Lex(c.text);
      ADD_FAILURE() << "no error raised";
    } catch (const EvbError& e) {
      EXPECT_EQ(e.Message(), "number too large to represent: " + c.shown);
      EXPECT_EQ(e.Line, 1);
      EXPECT_EQ(e.Column, c.column);
    }
  }
}

TEST(LexerTest, ByteOrderMarksAndUtf16) {
  // A UTF-8 byte order mark is skipped (and takes no column, see the date errors).
  EXPECT_EQ(Lex("\xEF\xBB\xBF"
                "Dim x"),
            (std::vector<std::string>{"Dim <Dim>", "id <x>", "EOF"}));
  const std::string utf16[] = {
      std::string("\xFF\xFE"
                  "D\0i\0m\0",
                  8),
      std::string("\xFE\xFF\0D\0i\0m", 8),
      std::string("D\0i\0m\0 \0x\0\r\0\n\0", 14),
      std::string("\0D\0i\0m\0\r\0\n", 11),
  };
  for (const std::string& text : utf16) {
    try {
      Lex(text);
      ADD_FAILURE() << "no error raised";
    } catch (const EvbError& e) {
      EXPECT_EQ(e.Message(), "UTF-16 text is not supported; save the module as ANSI");
      EXPECT_EQ(e.Line, 1);
      EXPECT_EQ(e.Column, 1);
    }
  }
}

TEST(LexerTest, StringLiterals) {
  CheckCases({
      {"\"abc\"", {"str <abc>", "EOF"}},
      {"\"\"", {"str <>", "EOF"}},
      {"\"a\"\"b\"", {"str <a\"b>", "EOF"}},
      {"\"\"\"\"", {"str <\">", "EOF"}},
      {"\"\"\"\"\"\"", {"str <\"\">", "EOF"}},
      {"\"\"\"a\"\"\"", {"str <\"a\">", "EOF"}},
      {"\"a\"\"\"\"b\"", {"str <a\"\"b>", "EOF"}},
      {"\"a\" \"b\"", {"str <a>", "str <b>", "EOF"}},
      {"\"a'b Rem c\"", {"str <a'b Rem c>", "EOF"}},
      {"s$ = \"x\" & \"y\"", {"id <s> $", "=", "str <x>", "&", "str <y>", "EOF"}},
      // Unterminated strings end at the CR or at the end of the text.
      {"\"abc", {"str <abc>", "EOF"}},
      {"\"abc\r\nx", {"str <abc>", "EOL", "id <x>", "EOF"}},
      {"\"abc\"\"", {"str <abc\">", "EOF"}},
      // A lone line feed does not end a string.
      {"\"a\nb\"", {"str <a\nb>", "EOF"}},
  });
}

TEST(LexerTest, CommentsAndRem) {
  CheckCases({
      {"x = 1 ' note\r\n", {"id <x>", "=", "int 1 dec", "rem < note>", "EOL", "EOF"}},
      {"'", {"rem <>", "EOF"}},
      {"'a\"b\r\n'c", {"rem <a\"b>", "EOL", "rem <c>", "EOF"}},
      {"Rem note", {"rem < note>", "EOF"}},
      {"REM x\r\n", {"rem < x>", "EOL", "EOF"}},
      {"rem", {"rem <>", "EOF"}},
      {"x: rem:y = 1", {"id <x>", ":", "rem <:y = 1>", "EOF"}},
      {"Remark = 1", {"id <Remark>", "=", "int 1 dec", "EOF"}},
      {"Rem1", {"id <Rem1>", "EOF"}},
      {"[Rem] x", {"id <Rem> []", "id <x>", "EOF"}},
  });
}

TEST(LexerTest, EndOfText) {
  CheckCases({
      {"", {"EOF"}},
      {"x", {"id <x>", "EOF"}},
      {"x\r\n", {"id <x>", "EOL", "EOF"}},
      {"x\n", {"id <x>", "EOL", "EOF"}},
      {"x\r", {"id <x>", "EOL", "EOF"}},
      {"x\n\r\n\r", {"id <x>", "EOL", "EOL", "EOL", "EOF"}},
      {"\r\n", {"EOL", "EOF"}},
      // CR LF is one break, LF CR two.
      {"a\n\rb", {"id <a>", "EOL", "EOL", "id <b>", "EOF"}},
  });
}

TEST(LexerTest, OperatorsAndPunctuation) {
  CheckCases({
      {":= : <= <> < >= > ! ( ) , ; = / \\ ^ * + - . &",
       {":=", ":", "<=", "<>",  "<", ">=", ">", "!", "(", ")", ",",
        ";",  "=", "/",  "div", "^", "*",  "+", "-", ".", "&", "EOF"}},
      {"a<=b<>c>=d:=e",
       {"id <a>", "<=", "id <b>", "<>", "id <c>", ">=", "id <d>", ":=", "id <e>", "EOF"}},
      {"<<>>", {"<", "<>", ">", "EOF"}},
      {"a.b", {"id <a>", ".", "id <b>", "EOF"}},
  });
}

TEST(LexerTest, UnknownBytes) {
  CheckCases({
      {"$ % ? @ ] ` { | } ~", {"?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "EOF"}},
      {std::string("a\0b", 3), {"id <a>", "?", "id <b>", "EOF"}},
      {std::string("\0", 1), {"?", "EOF"}},
      {"\x7f\x80\xd7\xf7", {"?", "?", "?", "?", "EOF"}},
      // The letters of Windows-1252 are name characters, written unchanged.
      {"Ni\xf1o = \xc9t\xe9 + Stra\xdf"
       "e + \x8a\x9f\xaa\xb5\xba\xff",
       {"id <Ni\xf1o>", "=", "id <\xc9t\xe9>", "+",
        "id <Stra\xdf"
        "e>",
        "+", "id <\x8a\x9f\xaa\xb5\xba\xff>", "EOF"}},
      // UTF-8 text is not decoded: its bytes are read as Windows-1252.
      {"caf\xc3\xa9", {"id <caf\xc3>", "?", "EOF"}},
      {"\x01\x1b", {"?", "?", "EOF"}},
  });
}

// Words are scanned many bytes at a step: every length around the step's
// size ends where its characters do, whatever follows (another token, a
// byte from 0x80 on that is or is not a letter, the end of the text).
TEST(LexerTest, WordsOfEveryLengthEndWhereTheirCharactersDo) {
  const std::string kLetters = "aZ_9q\xe9";  // \xe9 is a letter of Windows-1252
  for (size_t length = 1; length <= 40; ++length) {
    std::string word;
    for (size_t i = 0; i < length; ++i) word += i == 0 ? 'w' : kLetters[i % kLetters.size()];
    const struct {
      std::string after;
      std::vector<std::string> rest;
    } kFollowers[] = {
        {"", {"EOF"}},          {" x", {"id <x>", "EOF"}},
        {"(", {"(", "EOF"}},    {"\r\n", {"EOL", "EOF"}},
        {"\xd7", {"?", "EOF"}},  // no letter, though from 0x80 on
        {"\xf1x", {}},           // a letter: the word goes on
    };
    for (const auto& f : kFollowers) {
      std::vector<std::string> expected;
      if (f.rest.empty()) {
        expected = {"id <" + word + f.after + ">", "EOF"};
      } else {
        expected = {"id <" + word + ">"};
        expected.insert(expected.end(), f.rest.begin(), f.rest.end());
      }
      EXPECT_EQ(Lex(word + f.after), expected) << "length " << length;
    }
  }
}

TEST(LexerTest, KeywordsKeepTheirSpelling) {
  CheckCases({
      {"dim DIM Dim", {"Dim <dim>", "Dim <DIM>", "Dim <Dim>", "EOF"}},
      {"addressof ADDRESSOF", {"Address Of <addressof>", "Address Of <ADDRESSOF>", "EOF"}},
      {"Address Of", {"id <Address>", "id <Of>", "EOF"}},
      {"GoTo Local ReDim", {"GoTo <GoTo>", "Loca <Local>", "ReDim <ReDim>", "EOF"}},
      // End and Exit are merged with the next word by the parser, not here.
      {"End Sub", {"End <End>", "Sub <Sub> endable exitable", "EOF"}},
      {"Exit Do", {"Exit <Exit>", "Do <Do> exitable", "EOF"}},
      {"Dim x As Integer", {"Dim <Dim>", "id <x>", "As <As>", "Integer <Integer> typename", "EOF"}},
      {"Dimension Integer1", {"id <Dimension>", "id <Integer1>", "EOF"}},
  });
}

// Every keyword of the table, in any case; a letter changed to "_" or a
// digit added makes an identifier (the lookup folds case by a bit that
// must not make other word characters equal to letters).
TEST(LexerTest, EveryKeywordIsFoundAndNothingNearIt) {
  for (const TvbKeyword& k : Keywords) {
    std::string word(k.Text);
    std::string upper = word, lower = word, underscored = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    underscored.back() = '_';
    const std::string text =
        word + " " + upper + " " + lower + " " + underscored + " " + word + "1";
    auto buffer = MakeBuffer(text);
    TvbLexer lexer;
    lexer.SetSource(buffer.get());
    TvbToken t;
    for (int i = 0; i < 3; ++i) {
      lexer.NextToken(t);
      if (k.Kind == tkRem) break;  // the rest of the line is its comment
      EXPECT_TRUE(IsKind(t, k.Kind)) << t.Text;
    }
    if (k.Kind == tkRem) continue;
    for (int i = 0; i < 2; ++i) {
      lexer.NextToken(t);
      EXPECT_TRUE(IsKind(t, tkIdentifier)) << t.Text;
    }
  }
}

// Line start and blank-before flags, which the parser uses for labels and
// argument lists.
TEST(LexerTest, LayoutFlags) {
  auto buffer = MakeBuffer("  a b(c) d (e)\r\nf _\r\n g\r\n\th");
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  const struct {
    TvbTokenKind kind;
    TvbTokenFlags layout;
  } expected[] = {
      {tkIdentifier, tfLineStart | tfSpaceBefore},  // a
      {tkIdentifier, tfSpaceBefore},                // b
      {tkLParen, {}},
      {tkIdentifier, {}},  // c
      {tkRParen, {}},
      {tkIdentifier, tfSpaceBefore},  // d
      {tkLParen, tfSpaceBefore},
      {tkIdentifier, {}},  // e
      {tkRParen, {}},
      {tkEndOfLine, {}},
      {tkIdentifier, tfLineStart},    // f
      {tkIdentifier, tfSpaceBefore},  // g, on a continued line
      {tkEndOfLine, {}},
      {tkIdentifier, tfLineStart | tfSpaceBefore},  // h
      {tkEndOfFile, {}},
  };
  TvbToken t;
  for (size_t i = 0; i < std::size(expected); ++i) {
    lexer.NextToken(t);
    EXPECT_TRUE(IsKind(t, expected[i].kind)) << "token " << i;
    EXPECT_EQ(t.Flags & (tfLineStart | tfSpaceBefore), expected[i].layout) << "token " << i;
  }
}

// Line counts logical lines and Column is the distance from the line's start
// to just after the last token scanned.
TEST(LexerTest, LineAndColumnAfterEachToken) {
  auto buffer = MakeBuffer("ab = 1\r\n  cd _\r\n  + e\r\n");
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  const struct {
    TvbTokenKind kind;
    int32_t line, column;
  } expected[] = {
      {tkIdentifier, 1, 2},
      {tkEqual, 1, 4},
      {tkIntegerLit, 1, 6},
      {tkEndOfLine, 1, 8},
      {tkIdentifier, 2, 4},
      // A continued line counts as the physical line it is.
      {tkPlus, 3, 3},
      {tkIdentifier, 3, 5},
      {tkEndOfLine, 3, 7},
      // The end-of-file token after a final line break begins a line, and so
      // does every further one.
      {tkEndOfFile, 4, 0},
      {tkEndOfFile, 5, 0},
      {tkEndOfFile, 6, 0},
  };
  EXPECT_EQ(buffer->Line, 0);
  TvbToken t;
  for (size_t i = 0; i < std::size(expected); ++i) {
    lexer.NextToken(t);
    EXPECT_TRUE(IsKind(t, expected[i].kind)) << "token " << i;
    EXPECT_EQ(buffer->Line, expected[i].line) << "token " << i;
    EXPECT_EQ(buffer->Column(), expected[i].column) << "token " << i;
  }
}

TEST(LexerTest, RepeatedEndOfFileWithoutFinalBreakKeepsTheLine) {
  auto buffer = MakeBuffer("x");
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  TvbToken t;
  lexer.NextToken(t);
  ASSERT_TRUE(IsKind(t, tkIdentifier));
  for (int i = 0; i < 3; ++i) {
    lexer.NextToken(t);
    EXPECT_TRUE(IsKind(t, tkEndOfFile));
    EXPECT_EQ(t.Flags, TvbTokenFlags());
    EXPECT_EQ(buffer->Line, 1);
    EXPECT_EQ(buffer->Column(), 1);
  }
}

TEST(LexerTest, RepeatedEndOfFileAfterTrailingContinuation) {
  auto buffer = MakeBuffer("x _");
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  TvbToken t;
  lexer.NextToken(t);
  ASSERT_TRUE(IsKind(t, tkIdentifier));
  for (int i = 0; i < 3; ++i) {
    lexer.NextToken(t);
    EXPECT_TRUE(IsKind(t, tkEndOfFile));
    EXPECT_EQ(buffer->Line, 1);
  }
}

TEST(LexerTest, EmptyTextGivesEndOfFileOnLineOne) {
  auto buffer = MakeBuffer("");
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  TvbToken t;
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkEndOfFile));
  EXPECT_EQ(t.Flags, tfLineStart);
  EXPECT_EQ(buffer->Line, 1);
}

class PeekTest : public ::testing::Test {
 protected:
  void Attach(const std::string& text) {
    buffer_ = MakeBuffer(text);
    lexer_.SetSource(buffer_.get());
  }
  std::unique_ptr<TvbSourceBuffer> buffer_;
  TvbLexer lexer_;
  TvbToken t_;
};

TEST_F(PeekTest, PeekDoesNotConsume) {
  Attach("a = b\r\nc");
  lexer_.NextToken(t_);  // a
  t_ = lexer_.Peek();
  EXPECT_TRUE(IsKind(t_, tkEqual));
  // The column already points after the token read ahead.
  EXPECT_EQ(buffer_->Column(), 3);
  t_ = lexer_.Peek();
  EXPECT_TRUE(IsKind(t_, tkEqual));
  EXPECT_EQ(buffer_->Column(), 3);
  lexer_.NextToken(t_);
  EXPECT_TRUE(IsKind(t_, tkEqual));
  lexer_.NextToken(t_);
  EXPECT_TRUE(IsKind(t_, tkIdentifier));
  EXPECT_EQ(t_.Text, "b");

  // A peeked line break: the next line's bookkeeping happens when its first
  // token is scanned, not when the break is handed out.
  t_ = lexer_.Peek();
  EXPECT_TRUE(IsKind(t_, tkEndOfLine));
  lexer_.NextToken(t_);
  EXPECT_TRUE(IsKind(t_, tkEndOfLine));
  EXPECT_EQ(buffer_->Line, 1);
  t_ = lexer_.Peek();
  EXPECT_EQ(t_.Text, "c");
  EXPECT_EQ(buffer_->Line, 2);
  lexer_.NextToken(t_);
  EXPECT_EQ(t_.Text, "c");
  EXPECT_TRUE(t_.Flags & tfLineStart);
  lexer_.NextToken(t_);
  EXPECT_TRUE(IsKind(t_, tkEndOfFile));
}

TEST_F(PeekTest, PeekKeepsValuesAndFlags) {
  Attach("x &HFF& \"q\"");
  lexer_.NextToken(t_);
  t_ = lexer_.Peek();
  EXPECT_TRUE(IsKind(t_, tkIntegerLit));
  TvbToken next;
  lexer_.NextToken(next);
  EXPECT_TRUE(IsKind(next, tkIntegerLit));
  EXPECT_EQ(next.IntValue, 255);
  EXPECT_EQ(next.Flags, tfHex | tfLong | tfSpaceBefore);
  t_ = lexer_.Peek();
  lexer_.NextToken(next);
  EXPECT_TRUE(IsKind(next, tkStringLit));
  EXPECT_EQ(next.Text, "q");
}

// An unknown token cannot stay in the read-ahead slot: peeking it consumes it.
TEST_F(PeekTest, PeekedUnknownTokenIsNotKept) {
  Attach("$x");
  t_ = lexer_.Peek();
  EXPECT_TRUE(IsKind(t_, tkUnknown));
  lexer_.NextToken(t_);
  EXPECT_TRUE(IsKind(t_, tkIdentifier));
  EXPECT_EQ(t_.Text, "x");
}

TEST_F(PeekTest, PeekAtEndOfFileRepeats) {
  Attach("a");
  lexer_.NextToken(t_);
  t_ = lexer_.Peek();
  EXPECT_TRUE(IsKind(t_, tkEndOfFile));
  lexer_.NextToken(t_);
  EXPECT_TRUE(IsKind(t_, tkEndOfFile));
  lexer_.NextToken(t_);
  EXPECT_TRUE(IsKind(t_, tkEndOfFile));
}

TEST_F(PeekTest, SetSourceDropsTheReadAhead) {
  Attach("a b");
  lexer_.NextToken(t_);
  t_ = lexer_.Peek();
  EXPECT_EQ(t_.Text, "b");
  auto other = MakeBuffer("c");
  lexer_.SetSource(other.get());
  lexer_.NextToken(t_);
  EXPECT_EQ(t_.Text, "c");
  EXPECT_EQ(t_.Flags, tfLineStart);
  EXPECT_EQ(other->Line, 1);
}

// Attaching a buffer starts a line even when the previous one stopped mid-line.
TEST(LexerTest, SetSourceStartsALine) {
  auto first = MakeBuffer("a b");
  TvbLexer lexer;
  lexer.SetSource(first.get());
  TvbToken t;
  lexer.NextToken(t);
  auto second = MakeBuffer("c");
  lexer.SetSource(second.get());
  lexer.NextToken(t);
  EXPECT_TRUE(t.Flags & tfLineStart);
}

// The lexer reads its input, never writes it: a "D" exponent stays a "D".
TEST(LexerTest, DExponentLeavesTheBufferAsItWas) {
  auto buffer = MakeBuffer("2D3");
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  TvbToken t;
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkFloatLit));
  EXPECT_EQ(t.FloatValue, 2000.0);
  EXPECT_EQ(std::string(buffer->Data, 3), "2D3");
}

TEST(LexerTest, SixtyFourKilobyteLine) {
  const std::string content(70000, 'a');
  const std::string name(66000, 'n');
  const std::string text = name + " = \"" + content + "\" & x ' " + content + "\r\ny";
  auto buffer = MakeBuffer(text);
  TvbLexer lexer;
  lexer.SetSource(buffer.get());
  TvbToken t;
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkIdentifier));
  EXPECT_EQ(t.Text, name);
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkEqual));
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkStringLit));
  EXPECT_EQ(t.Text, content);
  EXPECT_EQ(buffer->Column(), static_cast<int32_t>(name.size() + 3 + content.size() + 2));
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkAmpersand));
  lexer.NextToken(t);
  EXPECT_EQ(t.Text, "x");
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkComment));
  EXPECT_EQ(t.Text, " " + content);
  EXPECT_EQ(buffer->Column(), static_cast<int32_t>(text.size() - 3));
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkEndOfLine));
  lexer.NextToken(t);
  EXPECT_EQ(t.Text, "y");
  EXPECT_EQ(buffer->Line, 2);
  EXPECT_EQ(buffer->Column(), 1);

  // An error at the end of such a line reports its full column.
  const std::string bad = "s = \"" + content + "\" & #2/30/2008#";
  try {
    Lex(bad);
    ADD_FAILURE() << "no error raised";
  } catch (const EvbError& e) {
    EXPECT_EQ(e.Line, 1);
    EXPECT_EQ(e.Column, static_cast<int32_t>(bad.size()));
  }
}

}  // namespace
}  // namespace kestrel
