// libFuzzer target: any bytes, converted in-process, must end in units or
// report lines, never a crash, hang or leak.
// - Bytes that read as a project file (a "Type=", "Module=", "Class=" or
//   "Form=" line near the start, as in the golden projects' .vbp seeds) are
//   one: its module lines name the modules of a project, whose texts are the
//   parts of the input after each form feed (a small module of the entry's
//   name where the input has too few), converted together; the program file
//   of its modules is written too.
// - Bytes that start like a form header ("Begin VB." early on, as in the
//   golden forms used as seeds) are a form; otherwise an odd first byte makes
//   a class module, an even one a standard module.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codegen/vbProgramFile.h"
#include "driver/Driver.h"
#include "source/vbProjectFile.h"

namespace {

void Check(const kestrel::TConversionResult& result, bool form) {
  // A report is one line: the driver prints it as such.
  if (result.Report.find('\n') != std::string::npos) __builtin_trap();
  // A form that fails writes no .dfm; one that converts always has its root object.
  if (!result.Report.empty() && !result.Dfm.empty()) __builtin_trap();
  if (form && result.Report.empty() && result.Dfm.rfind("object ", 0) != 0) __builtin_trap();
}

bool LooksLikeProject(std::string_view text) {
  const std::string_view head = text.substr(0, 512);
  for (std::string_view key : {"Type=", "Module=", "Class=", "Form="}) {
    if (head.rfind(key, 0) == 0) return true;
    if (head.find("\n" + std::string(key)) != std::string_view::npos) return true;
  }
  return false;
}

void FuzzProject(std::string_view text) {
  kestrel::TvbProjectFile project;
  if (!kestrel::ReadProjectFile(text, project)) return;
  std::vector<std::string_view> parts;
  for (size_t at = text.find('\f'); at != std::string_view::npos; at = text.find('\f', at + 1))
    parts.push_back(text.substr(at + 1, text.find('\f', at + 1) - at - 1));
  std::vector<std::pair<std::string, std::string>> files;
  kestrel::TvbProgram program;
  program.Name = project.Name.empty() ? "Fuzz" : project.Name;
  for (const kestrel::TvbProjectEntry& entry : project.Entries) {
    if (files.size() == 8) break;
    std::vector<std::string> path = kestrel::ProjectPathParts(entry.Path);
    if (path.empty()) continue;
    std::string text_of;
    if (files.size() < parts.size()) {
      text_of = parts[files.size()];
    } else {
      text_of = "Attribute VB_Name = \"" + (entry.Name.empty() ? "M" : entry.Name) +
                "\"\r\nPublic Sub S()\r\nEnd Sub\r\n";
    }
    files.emplace_back(path.back(), std::move(text_of));
  }
  kestrel::TProjectResult result = kestrel::ConvertTexts(files);
  if (result.Modules.size() != files.size()) __builtin_trap();
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i].first;
    const bool form = name.size() > 4 && (name.compare(name.size() - 4, 4, ".frm") == 0 ||
                                          name.compare(name.size() - 4, 4, ".ctl") == 0 ||
                                          name.compare(name.size() - 4, 4, ".pag") == 0);
    Check(result.Modules[i], form && result.Modules[i].Report != "Unrecognized VB source file!!");
    if (!result.Modules[i].UnitName.empty())
      program.Units.push_back({result.Modules[i].UnitName, name, ""});
  }
  for (const std::string& note : result.Notes)
    if (note.find('\n') != std::string::npos) __builtin_trap();
  program.CallsMain = project.Startup == "Sub Main";
  std::ostringstream out;
  kestrel::WriteProgramFile(program, out);
  const std::string dpr = out.str();
  if (dpr.size() < 6 || dpr.compare(dpr.size() - 6, 6, "end.\r\n") != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (LooksLikeProject(text)) {
    FuzzProject(text);
    return 0;
  }
  const bool form = text.substr(0, 256).find("Begin VB.") != std::string_view::npos;
  const bool is_class = size > 0 && (data[0] & 1) != 0;
  const char* name = form ? "Fuzz.frm" : is_class ? "Fuzz.cls" : "Fuzz.bas";
  Check(kestrel::ConvertText(name, text), form);
  return 0;
}
