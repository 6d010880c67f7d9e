// Golden tests: every module under tests/golden converts in-process to the
// bytes of the file beside it: <case>.pas for a unit (and <case>.dfm for a
// form or user control), <case>.err for the report line of a module that
// must fail. UPDATE_GOLDEN=1 rewrites them
// (read every rewritten file before committing it).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/vbMarkers.h"
#include "driver/Driver.h"
#include "tests/golden/golden_files.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

fs::path GoldenDir() { return fs::path(KESTREL_SOURCE_DIR) / "tests" / "golden"; }
fs::path ExamplesDir() { return fs::path(KESTREL_SOURCE_DIR) / "examples"; }

// Cases are paths below tests/golden; the sample modules of examples/ count
// as cases of tests/golden/examples, where their expected units live.
std::vector<std::string> GoldenCases() {
  std::vector<std::string> cases;
  auto is_module = [](const fs::path& p) {
    return p.extension() == ".bas" || p.extension() == ".cls" || p.extension() == ".frm" ||
           p.extension() == ".ctl" || p.extension() == ".pag";
  };
  // The projects are converted whole, by their own test.
  for (auto it = fs::recursive_directory_iterator(GoldenDir()); it != fs::end(it); ++it) {
    if (it->is_directory() && it->path().filename() == "projects" && it.depth() == 0) {
      it.disable_recursion_pending();
      continue;
    }
    if (is_module(it->path())) cases.push_back(fs::relative(it->path(), GoldenDir()).string());
  }
  for (const auto& entry : fs::directory_iterator(ExamplesDir()))
    if (is_module(entry.path())) cases.push_back("examples/" + entry.path().filename().string());
  std::sort(cases.begin(), cases.end());
  return cases;
}

fs::path InputOf(const std::string& name) {
  if (name.rfind("examples/", 0) == 0) return ExamplesDir() / fs::path(name).filename();
  return GoldenDir() / name;
}

using golden::ReadBytes;
using golden::WriteBytes;

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, ConvertsToExpectedBytes) {
  fs::path input = InputOf(GetParam());
  fs::path unit_file = (GoldenDir() / GetParam()).replace_extension(".pas");
  fs::path error_file = (GoldenDir() / GetParam()).replace_extension(".err");
  fs::path dfm_file = (GoldenDir() / GetParam()).replace_extension(".dfm");
  TConversionResult result = ConvertText(input.filename().string(), ReadBytes(input));

  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    if (result.Report.empty()) {
      WriteBytes(unit_file, result.Unit);
      fs::remove(error_file);
      if (!result.Dfm.empty()) WriteBytes(dfm_file, result.Dfm);
    } else {
      WriteBytes(error_file, result.Report + "\n");
      fs::remove(unit_file);
      fs::remove(dfm_file);
    }
    return;
  }
  if (fs::exists(error_file)) {
    EXPECT_EQ(result.Report + "\n", ReadBytes(error_file));
    EXPECT_EQ(result.Dfm, "") << "a form that fails has no .dfm";
  } else {
    ASSERT_TRUE(fs::exists(unit_file)) << "no expected unit for " << GetParam();
    EXPECT_EQ(result.Report, "");
    EXPECT_EQ(result.Unit, ReadBytes(unit_file));
    EXPECT_EQ(result.Dfm, fs::exists(dfm_file) ? ReadBytes(dfm_file) : std::string());
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Modules, GoldenTest, ::testing::ValuesIn(GoldenCases()), CaseName);

// ctest knows the cases listed when the tests were built: this test reads
// the folders as they are when it runs, so that a case added since, without
// its expected file, fails the run instead of going unseen.
TEST(GoldenCasesTest, EveryCaseHasItsExpectedFiles) {
  if (std::getenv("UPDATE_GOLDEN") != nullptr) GTEST_SKIP() << "the cases are being written";
  for (const std::string& name : GoldenCases()) {
    const fs::path base = GoldenDir() / name;
    const bool unit = fs::exists(fs::path(base).replace_extension(".pas"));
    const bool error = fs::exists(fs::path(base).replace_extension(".err"));
    EXPECT_TRUE(unit != error) << name << ": wants either an expected .pas or an .err";
    const std::string extension = base.extension().string();
    if (unit && (extension == ".frm" || extension == ".ctl")) {
      EXPECT_TRUE(fs::exists(fs::path(base).replace_extension(".dfm"))) << name << ": no .dfm";
    }
  }
}

// The unit's name, from its first line ("unit Name;").
std::string UnitNameOf(const std::string& unit) {
  const size_t start = unit.find(' ') + 1;
  std::string name = unit.substr(start, unit.find(';') - start);
  if (!name.empty() && name[0] == '&') name.erase(0, 1);
  return name;
}

// The markers a unit shows, counted in its text as a porter would search for
// them ("//Picture1.Print" for the Print of an object).
size_t CountMarkers(const std::string& unit) {
  size_t n = 0;
  for (const TvbMarkerInfo& info : MarkerKinds()) {
    const std::string_view written = info.Written;
    if (info.Kind == TvbMarker::mkObjectPrint) {
      for (size_t at = unit.find(".Print"); at != std::string::npos;
           at = unit.find(".Print", at + 1)) {
        size_t start = at;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(unit[start - 1])) ||
                             unit[start - 1] == '_'))
          --start;
        if (start >= 2 && unit.compare(start - 2, 2, "//") == 0) ++n;
      }
      continue;
    }
    for (size_t at = unit.find(written); at != std::string::npos;
         at = unit.find(written, at + written.size()))
      ++n;
  }
  return n;
}

// Every case in one run of the program, each as a project of its own (a
// project file that lists it alone), which converts modules side by side on
// several threads (or one by one, given one processor): each unit must be the
// one converted alone, and the console must list the modules in the order given.
void RunEveryCase(const std::string& launcher) {
  char tmpl[] = "/tmp/kestrel_golden_XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  fs::path dir = tmpl;
  std::string args;
  std::string expected_console =
      "\nkestrel v0.30 - Convert VB6 modules to Delphi units\n"
      "Writes a Delphi unit beside each VB6 module, form and user control\n\n";
  std::vector<std::string> cases = GoldenCases();
  std::vector<fs::path> units(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string& name = cases[i];
    fs::create_directories((dir / name).parent_path());
    fs::copy_file(InputOf(name), dir / name);
    fs::path file(name);
    const std::string extension = file.extension().string();
    const std::string key = extension == ".bas"   ? "Module=" + file.stem().string() + "; "
                            : extension == ".cls" ? "Class=" + file.stem().string() + "; "
                            : extension == ".ctl" ? "UserControl="
                            : extension == ".pag" ? "PropertyPage="
                                                  : "Form=";
    fs::path project = fs::path(name).replace_extension(".vbp");
    WriteBytes(dir / project, "Type=OleDll\r\n" + key + file.filename().string() + "\r\n");
    args += " '" + project.string() + "'";
    fs::path unit_file = (GoldenDir() / name).replace_extension(".pas");
    const std::string unit_name =
        fs::exists(unit_file) ? UnitNameOf(ReadBytes(unit_file)) : file.stem().string();
    units[i] = (dir / name).parent_path() / (unit_name + ".pas");
    expected_console += "Converting " + project.filename().string() +
                        " (Type=OleDll: no program file)\nConverting " + file.filename().string() +
                        " to " + unit_name + ".pas\n";
    fs::path error_file = (GoldenDir() / name).replace_extension(".err");
    if (fs::exists(error_file)) {
      // The report names the file as the project file leads to it.
      std::string line = ReadBytes(error_file);
      std::string bare = "] " + file.filename().string() + "(";
      size_t at = line.find(bare);
      if (at != std::string::npos) line.replace(at, bare.size(), "] " + name + "(");
      expected_console += line;
    }
  }
  // The run ends with the markers of all its units and the report beside
  // the first project file.
  size_t markers = 0;
  for (const std::string& name : cases) {
    const fs::path unit_file = (GoldenDir() / name).replace_extension(".pas");
    if (fs::exists(unit_file)) markers += CountMarkers(ReadBytes(unit_file));
  }
  expected_console += std::to_string(markers) + " markers left for the porter; the report is " +
                      fs::path(cases.front()).parent_path().string() + "/kestrel-report.html\n";
  std::string cmd = "cd '" + dir.string() + "' && " + launcher + "'" + KESTREL_BIN + "'" + args +
                    " >.stdout 2>&1";
  (void)std::system(cmd.c_str());
  EXPECT_EQ(ReadBytes(dir / ".stdout"), expected_console);
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string& name = cases[i];
    fs::path unit_file = (GoldenDir() / name).replace_extension(".pas");
    fs::path dfm_file = (GoldenDir() / name).replace_extension(".dfm");
    // A form gets its .dfm when it converts, and only then.
    EXPECT_EQ(fs::exists(fs::path(units[i]).replace_extension(".dfm")), fs::exists(dfm_file))
        << name;
    if (!fs::exists(unit_file)) continue;
    EXPECT_EQ(ReadBytes(units[i]), ReadBytes(unit_file)) << name;
    if (fs::exists(dfm_file)) {
      EXPECT_EQ(ReadBytes(fs::path(units[i]).replace_extension(".dfm")), ReadBytes(dfm_file))
          << name;
    }
  }
  fs::remove_all(dir);
}

TEST(GoldenRunTest, EveryCaseInOneRunOfTheProgram) { RunEveryCase(""); }

TEST(GoldenRunTest, EveryCaseInOneRunOnOneProcessor) {
  if (std::system("taskset -c 0 true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "taskset cannot restrict the program to one processor here";
  RunEveryCase("taskset -c 0 ");
}

}  // namespace
}  // namespace kestrel
