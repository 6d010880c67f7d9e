/*
 * Tests loading module source files into buffers, plus the number helpers the lexer relies on. A
 * fixture gives each test its own empty temporary directory and writes the bytes the test needs.
 * LoadModuleSource turns a path into a module source whose buffer holds the exact file bytes and a
 * newline sentinel just past them, which the lexer reads up to. Failed loads come back null and,
 * when asked, fill in a reason naming the cause. The last tests check hex and octal digits
 * wrapping in 64 bits, and dates encoded as day numbers plus a fraction of a day.
 */
#include "source/Buffers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/vbError.h"
#include "source/NumBaseUtils.h"
#include "source/vbLexer.h"
#include "source/vbModuleSource.h"

namespace kestrel {

using enum TvbTokenKind;
namespace {

namespace fs = std::filesystem;

// Kinds print as their display names when a check fails.
::testing::AssertionResult IsKind(const TvbToken& t, TvbTokenKind kind) {
  if (t.Kind == kind) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "token is \"" << TokenName(t.Kind) << "\", expected \"" << TokenName(kind) << "\"";
}

// Joining the process id and test name into the directory name keeps parallel runs and separate
// tests from sharing files.
class SourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kestrel_buffers_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears a directory left by an earlier run that died before TearDown.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream is flushed and closed at the end of its statement, so the file is
  // complete before the path is returned; binary mode keeps \r\n unchanged.
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  fs::path dir_;
};

// Data is non-null even for zero bytes, because the sentinel needs a byte to live in.
TEST_F(SourceFileTest, EmptyFileHoldsOnlyTheSentinel) {
  auto source = LoadModuleSource(Write("Empty.bas", ""));
  ASSERT_NE(source, nullptr);
  TvbSourceBuffer* b = source->GetBuffer();
  EXPECT_EQ(b->Size, 0u);
  ASSERT_NE(b->Data, nullptr);
  EXPECT_EQ(b->EndPtr, b->Data);
  EXPECT_EQ(b->Cur, b->EndPtr);
  EXPECT_EQ(*b->EndPtr, '\n');
  EXPECT_EQ(b->Line, 0);

  TvbLexer lexer;
  lexer.SetSource(b);
  TvbToken t;
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkEndOfFile));
}

TEST_F(SourceFileTest, LastLineWithoutLineEnd) {
  // The text is 13 bytes: "x = 1", the two-byte line end, then "y = 22".
  auto source = LoadModuleSource(Write("Shapes.cls", "x = 1\r\ny = 22"));
  ASSERT_NE(source, nullptr);
  // The name is the file name without its extension, whatever the extension is.
  EXPECT_EQ(source->GetName(), "Shapes");
  TvbSourceBuffer* b = source->GetBuffer();
  ASSERT_EQ(b->Size, 13u);
  EXPECT_EQ(std::string(b->Data, b->Size), "x = 1\r\ny = 22");
  EXPECT_EQ(b->EndPtr, b->Data + 13);
  EXPECT_EQ(*b->EndPtr, '\n');
  EXPECT_EQ(b->Cur, b->Data);

  // The sentinel ends the last token but is never part of the text.
  TvbLexer lexer;
  lexer.SetSource(b);
  TvbToken t;
  // The seventh token is 22: x, =, 1, the line end, y, = and 22.
  for (int i = 0; i < 7; ++i) lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkIntegerLit));
  EXPECT_EQ(t.IntValue, 22);
  lexer.NextToken(t);
  EXPECT_TRUE(IsKind(t, tkEndOfFile));
  EXPECT_EQ(b->Line, 2);
}

// Bytes are kept exactly: no decoding, no line-end translation.
TEST_F(SourceFileTest, BytesAreNotTranslated) {
  // The length is passed explicitly because the text holds a NUL, at which a plain C string would
  // stop.
  const std::string bytes("a\0\r\n\r\xff\xc3\xa9\x1a", 9);
  auto source = LoadModuleSource(Write("Raw.bas", bytes));
  ASSERT_NE(source, nullptr);
  TvbSourceBuffer* b = source->GetBuffer();
  ASSERT_EQ(b->Size, bytes.size());
  EXPECT_EQ(std::string(b->Data, b->Size), bytes);
}

TEST_F(SourceFileTest, ModuleNameIsTheBaseName) {
  // A single byte keeps the file from being empty.
  const std::string path = Write("My.Module.bas", "'");
  auto source = LoadModuleSource(path);
  ASSERT_NE(source, nullptr);
  // Only the last extension is dropped; a dot in a directory name, as in "dir.x/Name", is not
  // taken for one.
  EXPECT_EQ(source->GetName(), "My.Module");
  EXPECT_EQ(static_cast<TvbSourceFileBuffer*>(source->GetBuffer())->FileName, path);
  EXPECT_EQ(ModuleNameOf("dir.x/Name"), "Name");
  EXPECT_EQ(ModuleNameOf("Plain.cls"), "Plain");
}

TEST_F(SourceFileTest, LoadersReturnNothingForMissingFileAndDirectory) {
  const std::string missing = (dir_ / "Missing.bas").string();
  std::string reason;
  EXPECT_EQ(LoadModuleSource(missing, &reason), nullptr);
  EXPECT_EQ(reason, "no such file or directory");
  // Leaving out the reason pointer gives the same null result.
  EXPECT_EQ(LoadModuleSource(missing), nullptr);
  fs::create_directory(dir_ / "Folder.bas");
  EXPECT_EQ(LoadModuleSource((dir_ / "Folder.bas").string(), &reason), nullptr);
  EXPECT_EQ(reason, "is a directory");
  EXPECT_EQ(LoadModuleSource((dir_ / "Folder.bas").string()), nullptr);
  EXPECT_EQ(LoadModuleSource(""), nullptr);
}

// With every descriptor taken, the reason says so.
TEST_F(SourceFileTest, LoaderNamesTheOpenFileLimit) {
#ifdef __SANITIZE_ADDRESS__
  // The skip happens before the limit is lowered, so nothing needs restoring.
  GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own";
#endif
  const std::string path = Write("M.bas", "x");
  struct rlimit old_limit;
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old_limit), 0);
  struct rlimit low = old_limit;
  // Only the soft limit drops, which keeps the loop below short and lets the old limit be put back
  // afterwards.
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  // Opens until open fails, so no descriptor is left for the loader.
  for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
  std::string reason;
  auto source = LoadModuleSource(path, &reason);
  // Descriptors are released before any check, so the test framework has some for its own output.
  for (int fd : taken) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &old_limit);
  EXPECT_EQ(source, nullptr);
  EXPECT_EQ(reason, "too many open files");
}

// A file another writer holds locked is not read.
TEST_F(SourceFileTest, LoaderReturnsNothingForALockedFile) {
  const std::string path = Write("Locked.bas", "x");
  int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes the setup fail at once instead of waiting if the lock cannot be taken.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  std::string reason;
  EXPECT_EQ(LoadModuleSource(path, &reason), nullptr);
  EXPECT_EQ(reason, "locked by another program");
  ::flock(fd, LOCK_UN);
  ::close(fd);
  // Once the lock is gone the same file loads, so the lock was the only cause of the refusal.
  EXPECT_NE(LoadModuleSource(path), nullptr);
}

// Readers do not keep each other out.
TEST_F(SourceFileTest, SharedReadersCanLoad) {
  const std::string path = Write("Shared.bas", "x");
  int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // A shared lock, unlike the exclusive one above, does not stop the loader.
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  EXPECT_NE(LoadModuleSource(path), nullptr);
  ::close(fd);
}

TEST_F(SourceFileTest, FailedLoadLeavesNoTextAndRaises) {
  // Constructing with a path loads the file at once, so Size is already 3.
  TvbSourceFileBuffer b(Write("A.bas", "abc"));
  ASSERT_EQ(b.Size, 3u);
  const std::string missing = (dir_ / "Gone.bas").string();
  // A failed load throws, releases the old text and still records the new file name.
  EXPECT_THROW(b.Load(missing), Exception);
  EXPECT_EQ(b.Data, nullptr);
  EXPECT_EQ(b.Size, 0u);
  EXPECT_EQ(b.FileName, missing);
  // No position may point into the released block.
  EXPECT_EQ(b.Cur, nullptr);
  EXPECT_EQ(b.LineStart, nullptr);

  // Reloading replaces the text.
  b.Load(Write("B.bas", "hello"));
  EXPECT_EQ(std::string(b.Data, b.Size), "hello");
  EXPECT_EQ(b.Cur, b.Data);
  EXPECT_EQ(b.LineStart, b.Data);
  // Column is 0 because Cur sits at LineStart.
  EXPECT_EQ(b.Column(), 0);
}

TEST(BufferTest, InMemoryModuleSource) {
  const std::string text = "x\r\n";
  // A source built from memory also gets the sentinel just past its three bytes.
  TvbModuleSource source("Mem", text.data(), text.size());
  EXPECT_EQ(source.GetName(), "Mem");
  ASSERT_EQ(source.GetBuffer()->Size, 3u);
  EXPECT_EQ(std::string(source.GetBuffer()->Data, 3), text);
  EXPECT_EQ(*source.GetBuffer()->EndPtr, '\n');
}

TEST(NumBaseUtilsTest, HexAndOctalWrapIn64Bits) {
  // Hex digits are read without regard to case and wrap modulo 2^64: "8000000000000000" is 2^63,
  // which reads as INT64_MIN, and 17 digits starting with 1 lose that top digit.
  const struct {
    const char* digits;
    int64_t value;
  } hex[] =
      {
          {"", 0},
          {"0", 0},
          {"1F", 31},
          {"1f", 31},
          {"aBcD", 0xABCD},
          {"FFFFFFFF", 0xFFFFFFFFLL},
          {"7FFFFFFFFFFFFFFF", INT64_MAX},
          {"8000000000000000", INT64_MIN},
          {"FFFFFFFFFFFFFFFF", -1},
          {"10000000000000000", 0},
          {"10000000000000001", 1},
      },
    octal[] = {
        {"", 0},
        {"17", 15},
        {"777", 511},
        {"37777777777", 0xFFFFFFFFLL},
        {"1777777777777777777777", -1},  // 2^64 - 1
        {"2000000000000000000000", 0},   // 2^64
        {"2000000000000000000007", 7},
    };
  for (const auto& c : hex) EXPECT_EQ(HexToInt64(c.digits), c.value) << c.digits;
  for (const auto& c : octal) EXPECT_EQ(OctalToInt64(c.digits), c.value) << c.digits;
}

// Day numbers count from 30 December 1899; the time is the fraction of a day.
TEST(NumBaseUtilsTest, EncodeDateTime) {
  // Example: 2008-01-01 22:30 is day 39448 plus 22.5 of 24 hours, giving 39448.9375. 1900-03-01 is
  // 61 because 1900 has no 29 February.
  const struct {
    int y, mo, d, h, mi, s, ms;
    double expected;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0, 0},
      {1899, 12, 31, 0, 0, 0, 0, 1},
      {1900, 1, 1, 0, 0, 0, 0, 2},
      {1900, 3, 1, 0, 0, 0, 0, 61},
      {2008, 12, 25, 0, 0, 0, 0, 39807},
      {2000, 2, 29, 0, 0, 0, 0, 36585},
      {2008, 1, 1, 12, 0, 0, 0, 39448.5},
      {2008, 1, 1, 18, 0, 0, 0, 39448.75},
      {2008, 1, 1, 22, 30, 0, 0, 39448.9375},
      {2008, 1, 1, 0, 0, 0, 500, 39448 + 0.5 / 86400},
      {2008, 1, 1, 23, 59, 59, 999, 39448 + 86399.999 / 86400},
      {9999, 12, 31, 0, 0, 0, 0, 2958465},
      {1, 1, 1, 0, 0, 0, 0, -693593},
      // Before the epoch the time still counts forward from midnight.
      {1899, 12, 29, 6, 0, 0, 0, -1.25},
  };
  for (const auto& c : cases) {
    // The value starts as something no case expects, so a success that never wrote it would fail
    // the check.
    double value = -12345;
    ASSERT_TRUE(TryEncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, value))
        << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_NEAR(value, c.expected, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
  }
}

// Years run from 1 to 9999. Century years are leap years only when divisible by 400, so 1900 and
// 2100 are refused but 2000 is accepted. Hours run 0–23, minutes and seconds 0–59, and
// milliseconds 0–999.
TEST(NumBaseUtilsTest, InvalidDatesAndTimesAreRefused) {
  const struct {
    int y, mo, d, h, mi, s, ms;
  } cases[] = {
      {1900, 2, 29, 0, 0, 0, 0}, {2100, 2, 29, 0, 0, 0, 0}, {2007, 2, 29, 0, 0, 0, 0},
      {2008, 2, 30, 0, 0, 0, 0}, {2008, 4, 31, 0, 0, 0, 0}, {2008, 1, 32, 0, 0, 0, 0},
      {2008, 1, 0, 0, 0, 0, 0},  {2008, 0, 1, 0, 0, 0, 0},  {2008, 13, 1, 0, 0, 0, 0},
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2008, 1, 1, 24, 0, 0, 0},
      {2008, 1, 1, 0, 60, 0, 0}, {2008, 1, 1, 0, 0, 60, 0}, {2008, 1, 1, 0, 0, 0, 1000},
      {2008, 1, 1, -1, 0, 0, 0}, {2008, 1, 1, 0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    // A refused date must leave the output as it found it, which the check on 42 confirms.
    double value = 42;
    EXPECT_FALSE(TryEncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, value))
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    EXPECT_EQ(value, 42);
  }
  double value = 0;
  // The accepted edges: a leap day in a leap century year and the last millisecond of a day.
  EXPECT_TRUE(TryEncodeDateTime(2000, 2, 29, 0, 0, 0, 0, value));
  EXPECT_TRUE(TryEncodeDateTime(2008, 12, 31, 23, 59, 59, 999, value));
}

}  // namespace
}  // namespace kestrel
