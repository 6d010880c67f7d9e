// The command-line driver: banner, patterns, and the conversion of each match.
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/vbError.h"
#include "source/vbBuffers.h"

namespace kestrel {

inline constexpr const char* kProgramName = "kestrel v0.30";

// Form: a form (.frm) or user control (.ctl), which also has a .dfm.
enum class TModuleKind { Standard, Class, Form };

// Parses one module source and writes its unit to `out`, and for a form the
// text of its .dfm to `dfm`. Raises EvbError for faults in the input and
// Exception for anything else that goes wrong.
void ConvertModule(TModuleKind kind, const std::shared_ptr<TvbModuleInfoImpl>& source,
                   std::ostream& out, std::string* dfm = nullptr);

// Converts a loaded module source (none: it could not be read, for
// `unreadable_reason`) and writes its unit to `out`, and a form's .dfm text
// to `dfm`. Returns the report line:
// empty when converted, else the "[Error] " or "INTERNAL ERROR: " line the
// driver prints.
std::string ConvertSource(const std::string& file_name, TModuleKind kind,
                          const std::shared_ptr<TvbModuleInfoImpl>& source, std::ostream& out,
                          const std::string& unreadable_reason, std::string* dfm = nullptr);

struct TConversionResult {
  std::string Unit;    // the unit's bytes, also what was written before a failure
  std::string Report;  // empty when converted
  std::string Dfm;     // a converted form's .dfm
};

// In-process conversion of module text held in memory, as the driver would
// convert a file of that name (the extension chooses standard or class module).
TConversionResult ConvertText(const std::string& file_name, std::string_view text);

// The name of the unit written for `file_name`: its extension replaced by
// ".pas" (or by `extension`).
std::string OutputNameOf(const std::string& file_name, const char* extension = ".pas");

// The whole program: arguments without the program name; returns the exit
// status (0 all converted, 2 some file or pattern failed, 1 an output file
// could not be created or the console could not be written). Modules are converted on worker
// threads when the machine has more than one processor; the console shows them in order.
int RunKestrel(const std::vector<std::string>& args, std::FILE* console, std::FILE* errors);

}  // namespace kestrel
