// Runs the real kestrel binary in a temporary directory.
#include "tests/driver/cli_test_support.h"

namespace {

using namespace cli_test;

TEST_F(CliTest, NoArgumentShowsUsage) {
  // An empty argument string runs the binary with no arguments; showing the usage counts as
  // success.
  RunResult r = Run("");
  EXPECT_EQ(r.out, std::string(kBanner) +
                       "Usage: kestrel v0.30 <filename>\n\"filename\" supports wildcards\n");
  EXPECT_EQ(r.status, 0);
}

TEST_F(CliTest, PatternWithoutMatch) {
  // The quotes stop the shell from expanding the pattern, so kestrel matches it itself, finds
  // nothing and exits with 2.
  RunResult r = Run("'*.bas'");
  EXPECT_EQ(r.out, std::string(kBanner) + "[Error] Could not open file!\n");
  EXPECT_EQ(r.status, 2);
  // A pattern in a directory that does not exist gives the same message.
  r = Run("'nodir/*.bas'");
  EXPECT_EQ(r.out, std::string(kBanner) + "[Error] Could not open file!\n");
}

TEST_F(CliTest, UnrecognisedExtensionCreatesNothing) {
  Write("notes.txt", "hello");
  // An unrecognised extension is still announced with its would-be unit name, then rejected, and
  // the run exits with 0.
  RunResult r = Run("notes.txt");
  EXPECT_EQ(r.out, std::string(kBanner) +
                       "Converting notes.txt to notes.pas\nUnrecognized VB source file!!\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(fs::exists(dir_ / "notes.pas"));
}

TEST_F(CliTest, ExtensionsAreRecognisedInAnyCase) {
  Write("Upper.BAS", "Dim x\r\n");
  Write("Mixed.Cls", "Dim y\r\n");
  // Patterns match extensions that differ in case, and each unit name keeps the module's base name
  // as written.
  RunResult r = Run("'*.bas' '*.CLS'");
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting Upper.BAS to Upper.pas\n" +
                       "Converting Mixed.Cls to Mixed.pas\n" + ReportLine(0));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::exists(dir_ / "Upper.pas"));
  EXPECT_TRUE(fs::exists(dir_ / "Mixed.pas"));
}

TEST_F(CliTest, OneFaultyFileDoesNotStopTheOthers) {
  Write("src/A.bas", "Dim x\r\n");
  // Column 21 is the closing # of the literal, since "Const y = " takes 10 columns and the date
  // digits 9.
  Write("src/B.bas", "Dim x\r\nConst y = #2/30/2001#\r\n");
  Write("src/C.bas", "Dim z\r\n");
  RunResult r = Run("'src/*.bas'");
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting A.bas to A.pas\n" +
                       "Converting B.bas to B.pas\n" +
                       "[Error] src/B.bas(2:21): invalid date literal\n" +
                       "Converting C.bas to C.pas\n" + ReportLine(0, "src/"));
  // Any module in error makes the exit status 2, but the other modules are still converted. The
  // report line names the modules' src/ directory.
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(fs::exists(dir_ / "src/C.pas"));
  EXPECT_FALSE(fs::exists(dir_ / "src/B.pas"));  // none written for a module in error
}

TEST_F(CliTest, ShellExpandedArgumentsAreEachConverted) {
  Write("One.bas", "");
  Write("Two.bas", "");
  RunResult r = Run("*.bas");  // unquoted: the shell expands it
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting One.bas to One.pas\n" +
                       "Converting Two.bas to Two.pas\n" + ReportLine(0));
  EXPECT_EQ(r.status, 0);
}

// Every pattern is matched before any module is converted: the modules
// given make one project. A module named twice is one module.
TEST_F(CliTest, PatternsAreMatchedBeforeAnyModuleIsConverted) {
  Write("One.bas", "");
  // '*.pas' is matched before One.pas exists, so it finds nothing and yields the error and status
  // 2. One.bas, named by a pattern and again by name, is converted only once.
  RunResult r = Run("'*.bas' '*.pas' One.bas");
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting One.bas to One.pas\n" +
                       "[Error] Could not open file!\n" + ReportLine(0));
  EXPECT_EQ(r.status, 2);
}

TEST_F(CliTest, FileNamesWithBlanks) {
  Write("my module.bas", "Dim a\r\n");
  RunResult r = Run("'my module.bas'");
  EXPECT_EQ(r.out,
            std::string(kBanner) + "Converting my module.bas to my module.pas\n" + ReportLine(0));
  EXPECT_TRUE(fs::exists(dir_ / "my module.pas"));
}

// The unit's temporary file has a longer name than the unit: it still fits
// a directory entry when the unit's name is close to the 255-byte limit.
TEST_F(CliTest, NamesNearTheLengthLimitAreWritten) {
  // 250 bytes plus ".bas" or ".pas" is 254 bytes, one under the limit.
  const std::string name(250, 'M');
  Write(name + ".bas", "Dim a\r\n");
  RunResult r = Run(name + ".bas");
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting " + name + ".bas to " + name + ".pas\n" +
                       ReportLine(0));
  EXPECT_EQ(r.status, 0);
  // An untyped Dim is written as an olevariant variable.
  EXPECT_NE(ReadFile(dir_ / (name + ".pas")).find("a : olevariant"), std::string::npos);
}

TEST_F(CliTest, MatchedDirectoriesAreUnrecognised) {
  Write("sub/x.txt", "");
  // '*' also matches "." and the subdirectory; each is announced and rejected without failing the
  // run.
  RunResult r = Run("'*'");
  EXPECT_NE(r.out.find("Converting . to .pas\nUnrecognized VB source file!!\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Converting sub to sub.pas\nUnrecognized VB source file!!\n"),
            std::string::npos);
  EXPECT_EQ(r.status, 0);
}

TEST_F(CliTest, OutputThatCannotBeCreatedStopsTheRun) {
  Write("A.bas", "");
  Write("Module1.bas", "");
  Write("Z.bas", "");
  // A directory with the unit's name makes creating Module1.pas impossible.
  fs::create_directories(dir_ / "Module1.pas");
  RunResult r = Run("'*.bas'");
  // Status 1 differs from the 2 of a module in error. The run stops at Module1, so Z.bas is never
  // announced or written, and the cause goes to standard error.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting A.bas to A.pas\n");
  EXPECT_NE(r.err.find("Module1.pas"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "Z.pas"));
}

TEST_F(CliTest, HostileBytesEndWithAReportLine) {
  Write("Nul.bas", std::string(4096, '\0'));
  Write("High.bas", "Const S = \"\xe9\xff\x80\"\r\n'\x81\x82\r\n");
  // 65536 digits after the 10 columns of "Const N = " put the last digit at column 65546. The
  // message shows only the first 40 digits and an ellipsis.
  Write("Long.bas", "Const N = " + std::string(65536, '1') + "\r\n");
  // The unterminated string and the missing final line end give no error line for Open.bas.
  Write("Open.bas", "Const S = \"never closed\r\nConst T = 1");
  RunResult r = Run("'*.bas'");
  std::string expected =
      std::string(kBanner) + "Converting High.bas to High.pas\n" +
      "Converting Long.bas to Long.pas\n" +
      "[Error] Long.bas(1:65546): number too large to represent: " + std::string(40, '1') +
      "\u2026\n" + "Converting Nul.bas to Nul.pas\n" +
      "[Error] Nul.bas(1:1): invalid declaration\n" + "Converting Open.bas to Open.pas\n" +
      ReportLine(0);
  // EXPECT_TRUE with == keeps a failure's printout to 2000 bytes of the output instead of the
  // whole text.
  EXPECT_TRUE(r.out == expected) << r.out.substr(0, 2000);
  EXPECT_EQ(r.status, 2);
  // High bytes pass through to the unit unchanged.
  EXPECT_NE(ReadFile(dir_ / "High.pas").find("'\xe9\xff\x80'"), std::string::npos);
  EXPECT_NE(ReadFile(dir_ / "High.pas").find("//\x81\x82\r\n"), std::string::npos);
}

// What an earlier, longer unit held beyond the new end must go; a conversion
// that fails half-way leaves the old unit whole.
TEST_F(CliTest, RewrittenUnitsLoseTheOldTail) {
  Write("A.bas", "Dim a\r\n");
  // The old A.pas is 100000 bytes of 0x01, longer than the new unit. None of them may remain, and
  // the file must end with "end.\r\n".
  Write("A.pas", std::string(100000, '\x01'));
  RunResult r = Run("A.bas");
  EXPECT_EQ(r.status, 0);
  std::string unit = ReadFile(dir_ / "A.pas");
  EXPECT_EQ(unit.find('\x01'), std::string::npos);
  EXPECT_EQ(unit.substr(unit.size() - 6), "end.\r\n");

  // The invalid date inside the Sub makes B fail, so the old B.pas must be left byte for byte.
  Write("B.bas", "Dim b\r\nSub S()\r\nx = #99/99/99#\r\nEnd Sub\r\n");
  Write("B.pas", std::string(100000, '\x01'));
  r = Run("B.bas");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadFile(dir_ / "B.pas"), std::string(100000, '\x01'));
}

}  // namespace
