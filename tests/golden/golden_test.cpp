// Golden tests: every module under tests/golden converts in-process to the
// bytes of the file beside it: <case>.pas for a unit, <case>.err for the
// report line of a module that must fail. UPDATE_GOLDEN=1 rewrites them
// (read every rewritten file before committing it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Driver.h"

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
    return p.extension() == ".bas" || p.extension() == ".cls";
  };
  for (const auto& entry : fs::recursive_directory_iterator(GoldenDir()))
    if (is_module(entry.path())) cases.push_back(fs::relative(entry.path(), GoldenDir()).string());
  for (const auto& entry : fs::directory_iterator(ExamplesDir()))
    if (is_module(entry.path())) cases.push_back("examples/" + entry.path().filename().string());
  std::sort(cases.begin(), cases.end());
  return cases;
}

fs::path InputOf(const std::string& name) {
  if (name.rfind("examples/", 0) == 0) return ExamplesDir() / fs::path(name).filename();
  return GoldenDir() / name;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, ConvertsToExpectedBytes) {
  fs::path input = InputOf(GetParam());
  fs::path unit_file = (GoldenDir() / GetParam()).replace_extension(".pas");
  fs::path error_file = (GoldenDir() / GetParam()).replace_extension(".err");
  TConversionResult result = ConvertText(input.filename().string(), ReadBytes(input));

  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    if (result.Report.empty()) {
      WriteBytes(unit_file, result.Unit);
      fs::remove(error_file);
    } else {
      WriteBytes(error_file, result.Report + "\n");
      fs::remove(unit_file);
    }
    return;
  }
  if (fs::exists(error_file)) {
    EXPECT_EQ(result.Report + "\n", ReadBytes(error_file));
  } else {
    ASSERT_TRUE(fs::exists(unit_file)) << "no expected unit for " << GetParam();
    EXPECT_EQ(result.Report, "");
    EXPECT_EQ(result.Unit, ReadBytes(unit_file));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Modules, GoldenTest, ::testing::ValuesIn(GoldenCases()), CaseName);

}  // namespace
}  // namespace kestrel
