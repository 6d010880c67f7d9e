// The fixture of the command-line tests: runs the real kestrel binary in a
// temporary directory of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cli_test {

namespace fs = std::filesystem;

inline const char kBanner[] =
    "\nkestrel v0.30 - Convert VB6 modules to Delphi units\n"
    "Writes a Delphi unit beside each VB6 module, form and user control\n\n";
// The run's last line: the markers its units hold and where its report is.
inline std::string ReportLine(int markers, const std::string& directory = "") {
  return std::to_string(markers) + " markers left for the porter; the report is " + directory +
         "kestrel-report.html\n";
}

struct RunResult {
  std::string out;
  std::string err;
  int status;
};

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kestrel_cli_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // `args` is shell text, so tests can pass quoted and unquoted patterns;
  // `prefix` is shell text put before the command ("ulimit -s 256;",
  // "taskset -c 0"), and `redirect` replaces the capture of standard output.
  RunResult Run(const std::string& args, const std::string& prefix = "",
                const std::string& redirect = ">.stdout") {
    std::string cmd = "cd '" + dir_.string() + "' && " + prefix + " " + "'" + KESTREL_BIN + "' " +
                      args + " " + redirect + " 2>.stderr";
    int raw = std::system(cmd.c_str());
    RunResult r{ReadFile(dir_ / ".stdout"), ReadFile(dir_ / ".stderr"),
                WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    fs::remove(dir_ / ".stdout");
    fs::remove(dir_ / ".stderr");
    return r;
  }

  // The names in the directory that are neither inputs nor units: what a
  // run must never leave behind.
  std::string Leftovers() {
    std::string names;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.find(".kestrel-") != std::string::npos) names += name + " ";
    }
    return names;
  }

  fs::path dir_;
};

}  // namespace cli_test
