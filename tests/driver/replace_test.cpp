// A machine that misbehaves: clashing names, interrupted runs, full disks,
// unreadable inputs, a console that refuses lines. Units are replaced whole
// or left as they were, and every failure says why.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "driver/Driver.h"
#include "tests/driver/cli_test_support.h"

extern char** environ;

namespace {

using namespace cli_test;

const char kOld[] = "old unit\r\n";

// Two modules whose units would have one name: the later one's unit gets
// "Unit" added, and both convert; their one VB name is ambiguous.
TEST_F(CliTest, ModulesSharingAUnitNameGetUnitsOfTheirOwn) {
  Write("A.BAS", "Public Sub Upper()\r\nEnd Sub\r\n");
  Write("A.bas", "Public Sub Lower()\r\nEnd Sub\r\n");
  Write("X.bas", "Dim x\r\n");
  Write("X.cls", "Dim y\r\n");
  const std::string expected =
      std::string(kBanner) + "Converting A.BAS to A.pas\n" + "Converting A.bas to AUnit.pas\n" +
      "Converting X.bas to X.pas\n" + "Converting X.cls to XUnit.pas\n" +
      "Ambiguous name \"A\": declared by A.BAS and A.bas; written as it stands\n" +
      "Ambiguous name \"X\": declared by X.bas and X.cls; written as it stands\n" + ReportLine(0);
  // The same on one processor as on several.
  for (const char* prefix : {"", "taskset -c 0"}) {
    for (const char* unit : {"A.pas", "AUnit.pas", "X.pas", "XUnit.pas"}) fs::remove(dir_ / unit);
    RunResult r = Run("'*.bas' '*.cls'", prefix);
    EXPECT_EQ(r.out, expected) << prefix;
    EXPECT_EQ(r.status, 0) << prefix;
    std::string unit = ReadFile(dir_ / "A.pas");
    EXPECT_NE(unit.find("procedure Upper;"), std::string::npos) << prefix;
    EXPECT_EQ(unit.find("Lower"), std::string::npos) << prefix;
    EXPECT_NE(ReadFile(dir_ / "AUnit.pas").find("unit AUnit;"), std::string::npos) << prefix;
    EXPECT_NE(ReadFile(dir_ / "AUnit.pas").find("procedure Lower;"), std::string::npos) << prefix;
    EXPECT_NE(ReadFile(dir_ / "X.pas").find("x : olevariant"), std::string::npos) << prefix;
    EXPECT_NE(ReadFile(dir_ / "XUnit.pas").find("y : olevariant"), std::string::npos) << prefix;
  }
  // The same module named twice is one module, and no clash.
  RunResult r = Run("X.bas X.bas");
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting X.bas to X.pas\n" + ReportLine(0));
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(CliTest, UnreadableInputsLeaveTheUnitAndSayWhy) {
  fs::create_directories(dir_ / "Folder.bas");
  ASSERT_EQ(::mkfifo((dir_ / "Pipe.bas").c_str(), 0644), 0);
  Write("Locked.bas", "Dim a\r\n");
  for (const char* unit : {"Folder.pas", "Pipe.pas", "Locked.pas"}) Write(unit, kOld);
  int held = ::open((dir_ / "Locked.bas").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  RunResult r = Run("Folder.bas Locked.bas Pipe.bas");
  ::close(held);
  EXPECT_EQ(r.out,
            std::string(kBanner) + "Converting Folder.bas to Folder.pas\n" +
                "INTERNAL ERROR: Could not read file Folder.bas (is a directory)\n" +
                "Converting Locked.bas to Locked.pas\n" +
                "INTERNAL ERROR: Could not read file Locked.bas (locked by another program)\n" +
                "Converting Pipe.bas to Pipe.pas\n" +
                "INTERNAL ERROR: Could not read file Pipe.bas (not a regular file)\n" +
                ReportLine(0));
  EXPECT_EQ(r.status, 2);
  for (const char* unit : {"Folder.pas", "Pipe.pas", "Locked.pas"})
    EXPECT_EQ(ReadFile(dir_ / unit), kOld) << unit;
  EXPECT_EQ(Leftovers(), "");

  if (::geteuid() != 0) {  // permissions do not stop root
    Write("Private.bas", "Dim a\r\n");
    Write("Private.pas", kOld);
    fs::permissions(dir_ / "Private.bas", fs::perms::none);
    r = Run("Private.bas");
    EXPECT_NE(r.out.find("INTERNAL ERROR: Could not read file Private.bas (permission denied)\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(ReadFile(dir_ / "Private.pas"), kOld);
    // A unit the user may not write is not replaced: the run stops, as
    // when units were written in place.
    fs::permissions(dir_ / "Private.bas", fs::perms::owner_read);
    fs::permissions(dir_ / "Private.pas", fs::perms::owner_read);
    r = Run("Private.bas");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(dir_ / "Private.pas"), kOld);
  }
  EXPECT_EQ(Leftovers(), "");
}

TEST_F(CliTest, LinksAndErrorsInThePlaceOfAUnit) {
  // A link to the module itself is replaced, the module stays.
  const std::string module = "Dim s\r\n";
  Write("S.bas", module);
  fs::create_symlink("S.bas", dir_ / "S.pas");
  // A module with an error leaves its old unit as it was, and writes none
  // where there was none.
  Write("E.bas", "Dim e\r\nConst y = #2/30/2001#\r\n");
  Write("E.pas", kOld);
  RunResult r = Run("S.bas E.bas");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadFile(dir_ / "S.bas"), module);
  EXPECT_FALSE(fs::is_symlink(dir_ / "S.pas"));
  EXPECT_NE(ReadFile(dir_ / "S.pas").find("s : olevariant"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "E.pas"), kOld);
  Write("F.bas", "Dim e\r\nConst y = #2/30/2001#\r\n");
  r = Run("F.bas");
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(fs::exists(dir_ / "Main.pas"));
  EXPECT_EQ(Leftovers(), "");
}

// A form's unit and .dfm are one change: where the .dfm cannot be written,
// the unit is not replaced either, and a form with an error keeps both.
TEST_F(CliTest, AFormsUnitAndDfmChangeTogether) {
  const std::string form =
      "VERSION 5.00\r\nBegin VB.Form F\r\n   Caption = \"x\"\r\nEnd\r\n"
      "Attribute VB_Name = \"F\"\r\n";
  Write("Main.frm", form);
  Write("Main.pas", kOld);
  fs::create_directory(dir_ / "Main.dfm");
  RunResult r = Run("Main.frm");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("could not write Main.dfm (Is a directory)"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(dir_ / "Main.pas"), kOld);
  fs::remove(dir_ / "Main.dfm");
  r = Run("Main.frm");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(ReadFile(dir_ / "Main.dfm").find("Caption = 'x'"), std::string::npos);
  const std::string unit = ReadFile(dir_ / "Main.pas");
  const std::string dfm = ReadFile(dir_ / "Main.dfm");
  Write("Main.frm", form + "Const y = #2/30/2001#\r\n");
  r = Run("Main.frm");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(ReadFile(dir_ / "Main.pas"), unit);
  EXPECT_EQ(ReadFile(dir_ / "Main.dfm"), dfm);
  EXPECT_EQ(Leftovers(), "");
}

TEST_F(CliTest, ArgumentsAreUsedAsGiven) {
  Write(" lead.bas", "Dim a\r\n");
  Write("trail.bas ", "Dim b\r\n");
  Write("lead.bas", "Dim c\r\n");
  RunResult r = Run("' lead.bas' 'trail.bas '");
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting  lead.bas to  lead.pas\n" +
                       "Converting trail.bas  to trail.pas\n" + "Unrecognized VB source file!!\n" +
                       ReportLine(0));
  EXPECT_TRUE(fs::exists(dir_ / " lead.pas"));
  EXPECT_FALSE(fs::exists(dir_ / "lead.pas"));
}

TEST_F(CliTest, AConsoleThatRefusesLinesEndsTheRun) {
  Write("A.bas", "Dim a\r\n");
  for (const char* redirect : {">/dev/full", ">&-"}) {
    RunResult r = Run("A.bas", "", redirect);
    EXPECT_EQ(r.status, 1) << redirect;
    EXPECT_EQ(r.err.rfind("kestrel: cannot write to standard output: ", 0), 0u)
        << redirect << ": " << r.err;
  }
  EXPECT_EQ(Leftovers(), "");
}

// SIGTERM at random moments of a run over a large module: every outcome is
// the old unit or the complete new one, and no temporary file remains.
TEST_F(CliTest, InterruptedRunsLeaveTheOldUnitOrTheNewOne) {
  std::string module;
  for (int i = 0; i < 20000; ++i)
    module += "Public Sub P" + std::to_string(i) + "(a As Long)\r\n  a = a * 2 + " +
              std::to_string(i) + "\r\nEnd Sub\r\n";
  Write("Big.bas", module);
  ASSERT_EQ(Run("Big.bas").status, 0);
  const std::string complete = ReadFile(dir_ / "Big.pas");
  const std::string old = std::string(complete.size() / 2, 'o');  // longer than a short cut

  std::mt19937 random(20261216);
  auto started = std::chrono::steady_clock::now();
  int old_seen = 0, new_seen = 0;
  for (int round = 0; round < 30; ++round) {
    Write("Big.pas", old);
    const std::string bin = KESTREL_BIN, arg = (dir_ / "Big.bas").string();
    char* argv[] = {const_cast<char*>(bin.c_str()), const_cast<char*>(arg.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string unit = ReadFile(dir_ / "Big.pas");
    if (unit == old) {
      ++old_seen;
    } else {
      EXPECT_TRUE(unit == complete) << "round " << round << ": " << unit.size() << " bytes";
      ++new_seen;
    }
    EXPECT_EQ(Leftovers(), "") << "round " << round;
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(4)) break;
  }
  EXPECT_GT(old_seen, 0);
}

// A small file system of its own, mounted when the test runs as root.
TEST_F(CliTest, AFullDiskLeavesTheOldUnitAndNamesTheCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  fs::path mnt = dir_ / "small";
  fs::create_directories(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  std::string module;
  for (int i = 0; i < 300; ++i) module += "Public Sub P" + std::to_string(i) + "()\r\nEnd Sub\r\n";
  Write("small/Big.bas", module);
  Write("small/Big.pas", kOld);
  Write("small/Fill", std::string(64 * 1024 - 12 * 1024, 'f'));
  RunResult r = Run("small/Big.bas");
  std::string unit = ReadFile(mnt / "Big.pas");
  std::string leftovers = Leftovers();
  ::umount(mnt.c_str());
  // The run-time unit, which the run writes beside the module, does not fit either.
  EXPECT_EQ(r.out, std::string(kBanner) + "Converting Big.bas to Big.pas\n" +
                       "INTERNAL ERROR: Write error: could not write small/Big.pas "
                       "(No space left on device)\n" +
                       "INTERNAL ERROR: Write error: could not write small/VBRuntime.pas "
                       "(No space left on device)\n" +
                       "INTERNAL ERROR: Write error: could not write small/kestrel-report.html "
                       "(No space left on device)\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(unit, kOld);
  EXPECT_EQ(leftovers, "");
}

// The deepest nesting of each kind the parser accepts.
std::string DeepestAcceptedModule() {
  auto repeat = [](const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
  };
  return "Sub A()\r\n" + repeat("If a Then\r\n", 199) + "If a Then x = 1\r\n" +
         repeat("End If\r\n", 199) + "End Sub\r\nSub B()\r\nx = " + repeat("-(", 100) + "1" +
         repeat(")", 100) + "\r\nx = " + repeat("f(", 200) + "1" + repeat(")", 200) +
         "\r\nEnd Sub\r\nSub C()\r\nx = 1" + repeat(" + 1", 2000) + "\r\nx = a" +
         repeat(".b", 2000) + "\r\nEnd Sub\r\n";
}

// The deepest input the parser accepts converts whatever the stack limit,
// on one processor as on several.
TEST_F(CliTest, DeepestAcceptedInputNeedsNoBigStack) {
  Write("Deep.bas", DeepestAcceptedModule());
  for (const char* prefix : {"ulimit -s 256;", "ulimit -s 256; taskset -c 0"}) {
    RunResult r = Run("Deep.bas", prefix);
    EXPECT_EQ(r.out, std::string(kBanner) + "Converting Deep.bas to Deep.pas\n" + ReportLine(0))
        << prefix;
    EXPECT_EQ(r.status, 0) << prefix;
  }
}

// In-process conversion too: it brings its own stack, whatever the caller's.
TEST(ConvertTextTest, DeepestAcceptedInputOnASmallStack) {
  struct TJob {
    std::string Text = DeepestAcceptedModule();
    kestrel::TConversionResult Result;
  } job;
  pthread_attr_t attr;
  ASSERT_EQ(::pthread_attr_init(&attr), 0);
  ASSERT_EQ(::pthread_attr_setstacksize(&attr, 256 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(::pthread_create(
                &thread, &attr,
                [](void* arg) -> void* {
                  auto* j = static_cast<TJob*>(arg);
                  j->Result = kestrel::ConvertText("Deep.bas", j->Text);
                  return nullptr;
                },
                &job),
            0);
  ::pthread_join(thread, nullptr);
  ::pthread_attr_destroy(&attr);
  EXPECT_EQ(job.Result.Report, "");
  EXPECT_NE(job.Result.Unit.find("procedure C;"), std::string::npos);
}

}  // namespace
