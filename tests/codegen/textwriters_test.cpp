/*
 * Tests the text writers against string streams and a custom stream buffer. TDelphiCodeWriter
 * indents by two spaces per level, written once at the first write of a line and never on a line
 * left empty, and ends lines with CRLF. Its begin/end calls also move the level, and it writes
 * comments and quoted strings. TTextWriter passes bytes through, formats integers and 15-digit
 * floats without regard to the global locale, throws its own Exception when the stream fails, and
 * deletes the stream only when it owns it.
 */
#include "codegen/TextWriters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "base/vbError.h"
#include "codegen/DelphiCodeWriter.h"

namespace kestrel {

using enum TCommentStyle;
namespace {

class DelphiCodeWriterTest : public ::testing::Test {
 protected:
  std::ostringstream out_;
  // false means the writer borrows out_; out_ is declared first, so it is destroyed after the
  // writer.
  TDelphiCodeWriter w_{&out_, false};
};

TEST_F(DelphiCodeWriterTest, LineAtLevelTwoIsIndentedFourSpaces) {
  w_.Indent();
  w_.Indent();
  // true appends a semicolon before the CRLF. At level 2 each line gets four spaces.
  w_.WriteLine("x := 1", true);
  w_.WriteLine("y := 2", false);
  // Tests read the stream only after Flush, so the expectation also covers anything the writer
  // still holds.
  w_.Flush();
  EXPECT_EQ(out_.str(), "    x := 1;\r\n    y := 2\r\n");
  EXPECT_TRUE(w_.AtLineStart());
}

TEST_F(DelphiCodeWriterTest, EmptyLinesCarryNoIndentation) {
  w_.Indent();
  w_.Indent();
  w_.Indent();
  w_.WriteLine("a", false);
  w_.NewLine();
  w_.NewLine();
  // EndLine on an empty line also adds a CRLF, so three blank lines follow "a". None of them gets
  // the six spaces of level 3.
  w_.EndLine(false);
  w_.WriteLine("b", false);
  w_.Flush();
  EXPECT_EQ(out_.str(), "      a\r\n\r\n\r\n\r\n      b\r\n");
}

TEST_F(DelphiCodeWriterTest, IndentationIsWrittenOncePerLine) {
  w_.Indent();
  EXPECT_TRUE(w_.AtLineStart());
  w_.Write("");  // even an empty write starts the line
  EXPECT_FALSE(w_.AtLineStart());
  w_.Write("if ");
  w_.Write("a");
  w_.WriteLine(" then", false);
  w_.Flush();
  EXPECT_EQ(out_.str(), "  if a then\r\n");
}

TEST_F(DelphiCodeWriterTest, LevelChangeMidLineAppliesToNextLine) {
  w_.Write("type");
  // Raising the level after text on the line does not re-indent "type"; the new level shows from
  // the next line.
  w_.Indent();
  w_.NewLine();
  w_.Write("TFoo = ");
  // Lowering the level mid-line leaves "TFoo = " at level 1 and puts "var" back at level 0.
  w_.Outdent();
  w_.WriteLine("Integer", true);
  w_.WriteLine("var", false);
  w_.Flush();
  EXPECT_EQ(out_.str(), "type\r\n  TFoo = Integer;\r\nvar\r\n");
}

TEST_F(DelphiCodeWriterTest, OutdentBelowZeroIndentsNothingAndIndentClimbsBack) {
  // The level goes to -1 here and writes no spaces. The first Indent only brings it back to 0, so
  // "b" is flush left, "c" gets two spaces, and the final level is 1.
  w_.Outdent();
  w_.WriteLine("a", false);
  w_.Indent();
  w_.WriteLine("b", false);
  w_.Indent();
  w_.WriteLine("c", false);
  w_.Flush();
  EXPECT_EQ(out_.str(), "a\r\nb\r\n  c\r\n");
  EXPECT_EQ(w_.IndentLevel(), 1);
}

TEST_F(DelphiCodeWriterTest, EveryKindOfWriteGoesThroughTheIndentation) {
  struct Case {
    const char* name;
    std::function<void(TDelphiCodeWriter&)> write;
    std::string expected;
  } cases[] = {
      {"Write", [](TDelphiCodeWriter& w) { w.Write("x"); }, "  x"},
      {"WriteInt", [](TDelphiCodeWriter& w) { w.WriteInt(-5); }, "  -5"},
      {"WriteFloat", [](TDelphiCodeWriter& w) { w.WriteFloat(0.5); }, "  0.5"},
      {"WriteLn", [](TDelphiCodeWriter& w) { w.WriteLn("x"); }, "  x\r\n"},
      {"WriteQuoted", [](TDelphiCodeWriter& w) { w.WriteQuoted("s"); }, "  's'"},
      {"WriteComment", [](TDelphiCodeWriter& w) { w.WriteComment("c", csBraces); }, "  {c}"},
      {"WriteLineComment", [](TDelphiCodeWriter& w) { w.WriteLineComment("c"); }, "  //c\r\n"},
      {"WriteBegin", [](TDelphiCodeWriter& w) { w.WriteBegin(); }, "  begin\r\n"},
  };
  // Each case gets a fresh writer at level 1, so the two leading spaces show that every kind of
  // write starts the line through the indentation.
  for (const Case& c : cases) {
    std::ostringstream out;
    TDelphiCodeWriter w(&out, false);
    w.Indent();
    c.write(w);
    w.Flush();
    EXPECT_EQ(out.str(), c.expected) << c.name;
  }
}

TEST_F(DelphiCodeWriterTest, BeginEndBlocksIndentTheirBodies) {
  w_.WriteLine("procedure P", true);
  w_.WriteBegin();
  w_.WriteLine("a := 1", true);
  w_.Write("if a > 0 then ");
  // After text on the line, WriteBegin stays on that line, appends the comment as //positive, ends
  // the line and raises the level for the body.
  w_.WriteBegin("positive");
  w_.WriteLine("b := 2", true);
  // WriteEnd lowers the level before writing, so "end" lines up with the if. false leaves out the
  // semicolon, and the comment follows after one space.
  w_.WriteEnd(false, "if");
  w_.WriteLine("c := 3", true);
  w_.WriteEnd(true);
  w_.Flush();
  EXPECT_EQ(out_.str(),
            "procedure P;\r\n"
            "begin\r\n"
            "  a := 1;\r\n"
            "  if a > 0 then begin //positive\r\n"
            "    b := 2;\r\n"
            "  end //if\r\n"
            "  c := 3;\r\n"
            "end;\r\n");
  // Each WriteBegin was matched by a WriteEnd, so the level is back at 0.
  EXPECT_EQ(w_.IndentLevel(), 0);
}

TEST_F(DelphiCodeWriterTest, EndWithSemicolonAndComment) {
  w_.Indent();
  // From level 1, WriteEnd drops to 0 before writing, so "end;" has no indentation.
  w_.WriteEnd(true, "with");
  w_.Flush();
  EXPECT_EQ(out_.str(), "end; //with\r\n");
}

TEST_F(DelphiCodeWriterTest, CommentsStayOnTheCurrentLine) {
  struct Case {
    std::string text;
    TCommentStyle style;
    std::string expected;
  } cases[] = {
      {"1/2/99", csBraces, "x := 1; {1/2/99}"},
      {"", csBraces, "x := 1; {}"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    TDelphiCodeWriter w(&out, false);
    w.Write("x := 1; ");
    w.WriteComment(c.text, c.style);
    w.Flush();
    EXPECT_EQ(out.str(), c.expected) << c.text;
    // A braces comment leaves the writer mid-line, so later text continues on the same line.
    EXPECT_FALSE(w.AtLineStart());
  }
}

TEST_F(DelphiCodeWriterTest, UnknownCommentStyleDoesNotStartTheLine) {
  w_.Indent();
  // An unhandled style value writes nothing and does not start the line. The following NewLine
  // therefore gives a bare CRLF with no indentation.
  w_.WriteComment("x", static_cast<TCommentStyle>(7));
  EXPECT_TRUE(w_.AtLineStart());
  w_.NewLine();
  w_.Flush();
  EXPECT_EQ(out_.str(), "\r\n");
}

TEST(DelphiCodeWriterQuotedTest, DoublesApostrophesAndPassesOtherBytes) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"don't", "'don''t'"},
      {"", "''"},
      {"'", "''''"},
      {"''x'", "'''''x'''"},
      {"a\"b", "'a\"b'"},
      {"\xE9t\xE9", "'\xE9t\xE9'"},
      {std::string("a\0b", 3), std::string("'a\0b'", 5)},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    TDelphiCodeWriter w(&out, false);
    // Each apostrophe is doubled and the whole is wrapped in apostrophes, so a lone "'" becomes
    // four. Double quotes, high bytes and NUL are copied unchanged.
    w.WriteQuoted(c.text);
    w.Flush();
    EXPECT_EQ(out.str(), c.expected) << c.text;
  }
}

TEST(TextWriterTest, BytesPassThroughUnchanged) {
  std::ostringstream out;
  TTextWriter w(&out, false);
  // The embedded NUL, the high bytes and the lone LF and CR pass through unchanged; only WriteLn
  // adds the CRLF.
  const std::string bytes("\xC3\xA9\x00\xFF\n\r", 6);
  w.Write(bytes);
  w.WriteLn("");
  w.Flush();
  EXPECT_EQ(out.str(), bytes + "\r\n");
}

TEST(TextWriterIntTest, DecimalWithoutPaddingOrGrouping) {
  struct Case {
    int64_t value;
    std::string expected;
  } cases[] = {
      {0, "0"},
      {-5, "-5"},
      {1000000, "1000000"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    TTextWriter w(&out, false);
    // The minimum has no positive counterpart, so it checks that the sign and digits come out
    // whole.
    w.WriteInt(c.value);
    w.Flush();
    EXPECT_EQ(out.str(), c.expected);
  }
}

struct FloatCase {
  double value;
  const char* expected;
};

// Floats use at most 15 significant digits, drop trailing zeros and the point, print -0 as 0, and
// write a capital E with no plus sign or padding. For example 0.1 + 0.2 is 0.30000000000000004,
// which rounds at 15 digits to 0.3.
constexpr FloatCase kFloatCases[] = {
    {0.5, "0.5"},
    {2.0, "2"},
    {-5.25, "-5.25"},
    {100.0, "100"},
    {0.0, "0"},
    {-0.0, "0"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"},
    {-2.0 / 3, "-0.666666666666667"},
    {12345678.9, "12345678.9"},
    {3.14159265358979323846, "3.14159265358979"},
    // Positional up to 15 integer digits, exponent form from there on.
    {123456789012345.0, "123456789012345"},
    {999999999999999.0, "999999999999999"},
    {999999999999999.9, "1E15"},  // rounding to 15 digits crosses the limit
    {1e15, "1E15"},
    {1e20, "1E20"},
    {-1e20, "-1E20"},
    {1234567890123456789.0, "1.23456789012346E18"},
    {1.7976931348623157e308, "1.79769313486232E308"},
    // Positional down to 0.0001, exponent form below.
    {0.0001, "0.0001"},
    {0.00012345, "0.00012345"},
    {0.000099999999999999999, "0.0001"},
    {0.0000999, "9.99E-5"},
    {1.5e-5, "1.5E-5"},
    {-1.5e-5, "-1.5E-5"},
    {1e-300, "1E-300"},
    {5e-324, "4.94065645841247E-324"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), "NAN"},
};

void ExpectFloatTable() {
  for (const FloatCase& c : kFloatCases) {
    std::ostringstream out;
    TTextWriter w(&out, false);
    w.WriteFloat(c.value);
    w.Flush();
    // The expected text labels a failure, since the case has no name field.
    EXPECT_EQ(out.str(), c.expected) << "value " << c.expected;
  }
}

TEST(TextWriterFloatTest, GeneralFormatWithFifteenDigits) { ExpectFloatTable(); }

// Restores the global C++ and C locales when a test changes them.
class GlobalLocaleGuard {
 public:
  // std::locale() copies the current global C++ locale. The C locale's name is copied into a
  // string because the pointer setlocale returns can be overwritten by a later call.
  GlobalLocaleGuard() : saved_(std::locale()), saved_c_(std::setlocale(LC_ALL, nullptr)) {}
  ~GlobalLocaleGuard() {
    // The C locale is restored last because installing a named C++ locale as global also sets the
    // C locale.
    std::locale::global(saved_);
    std::setlocale(LC_ALL, saved_c_.c_str());
  }

 private:
  std::locale saved_;
  std::string saved_c_;
};

class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // With groups of three and '.' as separator, a stream using this facet would print -1234567 as
  // -1.234.567 and 0.5 as 0,5.
  std::string do_grouping() const override { return "\3"; }
};

// Streams created after the change inherit a comma-and-grouping locale, so
// any formatting done through the stream would show.
TEST(TextWriterFloatTest, IgnoresACustomGlobalLocale) {
  GlobalLocaleGuard guard;
  // The locale takes ownership of the facet, which was created with a reference count of zero, and
  // deletes it.
  std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  ExpectFloatTable();
  std::ostringstream out;
  TTextWriter w(&out, false);
  w.WriteInt(-1234567);
  w.Flush();
  EXPECT_EQ(out.str(), "-1234567");
}

TEST(TextWriterFloatTest, IgnoresANamedCommaLocale) {
  GlobalLocaleGuard guard;
  bool installed = false;
  // The first name this system can build wins. std::locale throws runtime_error for a name it does
  // not know, so the loop moves on to the next.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR"}) {
    try {
      std::locale::global(std::locale(name));  // also sets the C locale
      installed = true;
      break;
    } catch (const std::runtime_error&) {
    }
  }
  // A system without any of these locales skips the test instead of failing it.
  if (!installed) GTEST_SKIP() << "no locale with a decimal comma is installed";
  ExpectFloatTable();
}

// Accepts `capacity` bytes, then rejects every further byte like a full disk.
class LimitedBuf : public std::streambuf {
 public:
  explicit LimitedBuf(size_t capacity) : capacity_(capacity) {}
  std::string data;

 protected:
  int_type overflow(int_type ch) override {
    // An EOF argument carries no character to store, so the call reports success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    // Once capacity is reached, returning EOF makes the ostream set badbit. No put area is set up,
    // so every byte arrives here one at a time.
    if (data.size() >= capacity_) return traits_type::eof();
    data += traits_type::to_char_type(ch);
    return ch;
  }

 private:
  size_t capacity_;
};

TEST(TextWriterFailureTest, RejectedOrShortWriteThrowsAndKeepsWhatWasWritten) {
  struct Case {
    size_t capacity;
    std::string kept;
  } cases[] = {{0, ""}, {3, "beg"}};
  for (const Case& c : cases) {
    LimitedBuf buf(c.capacity);
    std::ostream stream(&buf);
    TDelphiCodeWriter w(&stream, false);
    try {
      w.WriteBegin();
      w.Flush();
      ADD_FAILURE() << "no exception for capacity " << c.capacity;
    } catch (const Exception& e) {
      // rfind at position 0 checks that the message starts with the prefix.
      EXPECT_EQ(std::string(e.what()).rfind("Write error: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(buf.data, c.kept);
  }
}

TEST(TextWriterFailureTest, StreamThatThrowsIsReportedAsOurException) {
  LimitedBuf buf(0);
  std::ostream stream(&buf);
  // With exceptions enabled, the stream itself throws std::ios_base::failure; the test expects the
  // writer to report it as its own Exception.
  stream.exceptions(std::ios_base::badbit | std::ios_base::failbit);
  TTextWriter w(&stream, false);
  EXPECT_THROW(
      {
        w.Write("x");
        w.Flush();
      },
      Exception);
}

TEST(TextWriterFailureTest, EvenAnEmptyWriteToAFailedStreamThrows) {
  std::ostringstream out;
  // The stream has failed before any write, so even an empty Write throws; the stream's state is
  // checked, not just the bytes written.
  out.setstate(std::ios_base::badbit);
  TTextWriter w(&out, false);
  EXPECT_THROW(w.Write(""), Exception);
}

// Records its own destruction so ownership can be observed.
class TrackedStream : public std::ostringstream {
 public:
  explicit TrackedStream(bool* destroyed) : destroyed_(destroyed) {}
  ~TrackedStream() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(TextWriterTest, DeletesTheStreamOnlyWhenItOwnsIt) {
  bool owned_destroyed = false;
  bool borrowed_destroyed = false;
  TrackedStream borrowed(&borrowed_destroyed);
  {
    // true hands the stream to the writer, which deletes it when it goes out of scope.
    TIndentedTextWriter w(new TrackedStream(&owned_destroyed), true);
    w.Write("x");
  }
  EXPECT_TRUE(owned_destroyed);
  {
    TIndentedTextWriter w(&borrowed, false);
    w.Write("x");
  }
  EXPECT_FALSE(borrowed_destroyed);
  // "x" reached the borrowed stream by the time the writer was destroyed, with no explicit Flush.
  EXPECT_EQ(borrowed.str(), "x");
}

}  // namespace
}  // namespace kestrel
