// Golden projects: each folder under tests/golden/projects is a small VB
// project (modules, maybe a .vbp) that the program converts in one run, in a
// copy of the folder. Every file the run writes must equal the file of that
// path under the case's "expected" folder, and the console must read as
// expected/console.txt, which ends with the exit status. The run's arguments
// are the lines of args.txt, else the case's .vbp files, else its modules.
// UPDATE_GOLDEN=1 rewrites the expected folder (read it before committing).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/golden/golden_files.h"

namespace {

namespace fs = std::filesystem;

fs::path ProjectsDir() { return fs::path(KESTREL_SOURCE_DIR) / "tests" / "golden" / "projects"; }

using kestrel::golden::ReadBytes;
using kestrel::golden::WriteBytes;

std::vector<std::string> Cases() {
  std::vector<std::string> cases;
  if (!fs::exists(ProjectsDir())) return cases;
  for (const auto& entry : fs::directory_iterator(ProjectsDir()))
    if (entry.is_directory()) cases.push_back(entry.path().filename().string());
  std::sort(cases.begin(), cases.end());
  return cases;
}

// The case's inputs, relative to its folder: everything but the expected
// results and the arguments.
std::vector<fs::path> Inputs(const fs::path& dir) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    fs::path relative = fs::relative(entry.path(), dir);
    if (*relative.begin() == "expected" || relative == "args.txt") continue;
    inputs.push_back(relative);
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::vector<std::string> Arguments(const fs::path& dir, const std::vector<fs::path>& inputs) {
  std::vector<std::string> args;
  if (fs::exists(dir / "args.txt")) {
    std::istringstream lines(ReadBytes(dir / "args.txt"));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) args.push_back(line);
    return args;
  }
  for (const fs::path& p : inputs)
    if (p.extension() == ".vbp") args.push_back(p.string());
  if (!args.empty()) return args;
  for (const fs::path& p : inputs) {
    const std::string e = p.extension().string();
    if (e == ".bas" || e == ".cls" || e == ".frm" || e == ".ctl") args.push_back(p.string());
  }
  return args;
}

std::string RuntimeUnitWithCrLf() {
  std::string text = ReadBytes(fs::path(KESTREL_SOURCE_DIR) / "runtime" / "VBRuntime.pas");
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

class ProjectTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ProjectTest, ConvertsToExpectedFiles) {
  const fs::path source = ProjectsDir() / GetParam();
  const std::vector<fs::path> inputs = Inputs(source);
  char tmpl[] = "/tmp/kestrel_project_XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const fs::path work = tmpl;
  for (const fs::path& p : inputs) {
    fs::create_directories((work / p).parent_path());
    fs::copy_file(source / p, work / p);
  }
  std::string cmd = "cd '" + work.string() + "' && '" + KESTREL_BIN + "'";
  for (const std::string& arg : Arguments(source, inputs)) cmd += " '" + arg + "'";
  cmd += " >.console 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string console = ReadBytes(work / ".console") + "exit " +
                              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n";
  fs::remove(work / ".console");

  // What the run wrote: every file that is no input. The run-time unit is
  // the one in the repository, with CR LF line ends.
  const std::set<fs::path> given(inputs.begin(), inputs.end());
  std::vector<fs::path> written;
  int runtime_units = 0;
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    fs::path relative = fs::relative(entry.path(), work);
    if (!entry.is_regular_file() || given.count(relative) != 0) continue;
    if (relative.filename() == "VBRuntime.pas") {
      ++runtime_units;
      EXPECT_EQ(ReadBytes(entry.path()), RuntimeUnitWithCrLf()) << relative;
      continue;
    }
    written.push_back(relative);
  }
  EXPECT_EQ(runtime_units, 1) << "one run-time unit per project";
  std::sort(written.begin(), written.end());

  const fs::path expected = source / "expected";
  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    fs::remove_all(expected);
    WriteBytes(expected / "console.txt", console);
    for (const fs::path& p : written) WriteBytes(expected / p, ReadBytes(work / p));
    fs::remove_all(work);
    return;
  }
  EXPECT_EQ(console, ReadBytes(expected / "console.txt"));
  std::vector<fs::path> wanted;
  for (const auto& entry : fs::recursive_directory_iterator(expected)) {
    fs::path relative = fs::relative(entry.path(), expected);
    if (entry.is_regular_file() && relative != "console.txt") wanted.push_back(relative);
  }
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(written, wanted) << "the files the run writes";
  for (const fs::path& p : written) {
    if (fs::exists(expected / p)) {
      EXPECT_EQ(ReadBytes(work / p), ReadBytes(expected / p)) << p;
    }
  }
  fs::remove_all(work);
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Projects, ProjectTest, ::testing::ValuesIn(Cases()), CaseName);

// As the modules' cases: the folders as they are when the tests run, so that
// a project added since the tests were built fails without its expectations.
TEST(ProjectCasesTest, EveryCaseHasItsExpectedConsole) {
  if (std::getenv("UPDATE_GOLDEN") != nullptr) GTEST_SKIP() << "the cases are being written";
  for (const std::string& name : Cases())
    EXPECT_TRUE(fs::exists(ProjectsDir() / name / "expected" / "console.txt")) << name;
}

}  // namespace
