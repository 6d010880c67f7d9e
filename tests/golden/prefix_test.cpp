// Every byte prefix of every golden input and sample module (a file cut at
// any byte) converts in-process and ends in a unit or one report line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Driver.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs() {
  std::vector<fs::path> inputs;
  for (const char* dir : {"tests/golden", "examples"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESTREL_SOURCE_DIR) / dir)) {
      std::string ext = entry.path().extension().string();
      if (ext == ".bas" || ext == ".cls") inputs.push_back(entry.path());
    }
  }
  return inputs;
}

bool IsReportLine(const std::string& report) {
  if (report.find('\n') != std::string::npos) return false;
  return report.empty() || report.rfind("[Error] ", 0) == 0 ||
         report.rfind("INTERNAL ERROR: ", 0) == 0;
}

TEST(PrefixTest, EveryPrefixEndsInAUnitOrAReport) {
  for (const fs::path& input : Inputs()) {
    std::ifstream in(input, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const std::string name = input.filename().string();
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      TConversionResult result = ConvertText(name, std::string_view(text).substr(0, cut));
      ASSERT_TRUE(IsReportLine(result.Report))
          << name << " cut at " << cut << ": " << result.Report;
    }
  }
}

}  // namespace
}  // namespace kestrel
