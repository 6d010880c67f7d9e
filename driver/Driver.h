// The command-line driver: banner, patterns and project files, and the
// conversion of each project.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/Project.h"

namespace kestrel {

inline constexpr const char* kProgramName = "kestrel v0.30";

struct TConversionResult {
  std::string Unit;      // the unit's bytes, also what was written before a failure
  std::string Report;    // empty when converted
  std::string Dfm;       // a converted form's .dfm
  std::string UnitName;  // the unit's name (the file's base name unless that clashes)
};

// In-process conversion of module text held in memory, as the driver would
// convert a file of that name given alone (the extension chooses standard
// module, class, form or user control; the last two also give a .dfm).
TConversionResult ConvertText(const std::string& file_name, std::string_view text);

// In-process conversion of several modules as one project, as the driver
// would convert files of those names given together: a result per module,
// in order, and the project's notes (ambiguous names).
struct TProjectResult {
  std::vector<TConversionResult> Modules;
  std::vector<std::string> Notes;
};
TProjectResult ConvertTexts(const std::vector<std::pair<std::string, std::string>>& files);

// The name of the file written for `file_name`: its extension replaced by
// ".pas" (or by `extension`).
std::string OutputNameOf(const std::string& file_name, const char* extension = ".pas");

// The whole program: arguments without the program name; returns the exit
// status (0 all converted, 2 some module, form, user control, pattern or
// project file failed, 1 a unit could not be created or the console could
// not be written). Modules, forms and user controls are converted on worker
// threads when the machine has more than one processor; the console shows
// them in order.
int RunKestrel(const std::vector<std::string>& args, std::FILE* console, std::FILE* errors);

}  // namespace kestrel
