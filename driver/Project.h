// A project: the modules converted together. Each module is parsed (side by
// side with the others), then the project links them (its table of public
// names, its units' names), then each is resolved and written (side by side
// again). A module's tree lives from its parsing to the end of the project,
// since the others' trees point into it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "codegen/vbMarkers.h"
#include "codegen/vbOptions.h"
#include "codegen/vbProgramFile.h"
#include "resolve/vbParamWrites.h"
#include "resolve/vbProject.h"
#include "source/vbModuleSource.h"
#include "tree/vbFormDefs.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

// Form: a form (.frm) or user control (.ctl), which also has a .dfm.
enum class TModuleKind { Standard, Class, Form };

struct TProjectModule {
  // What the driver gives.
  std::string FileName;  // as reports name it
  TModuleKind Kind = TModuleKind::Standard;
  std::string ListedName;  // the name a project file gives the module, else empty
  // Converted by an earlier project of the run, under this unit name: it is
  // part of this project for its names, but not written again.
  std::string ConvertedAs;
  // The text, given or else loaded from FileName when the module is parsed;
  // released once it is parsed.
  std::unique_ptr<TvbModuleSource> Source;
  std::string Unreadable;  // why a given Source is missing

  // What the steps make.
  std::string Report;    // the "[Error] " or "INTERNAL ERROR: " line of a failure
  std::string UnitName;  // the Delphi unit, named by Link
  // The module's tree and its arena (none once it failed).
  std::unique_ptr<TvbNodeArena> Arena;
  TvbModuleDef* Module = nullptr;
  TvbFormHeader* FormHeader = nullptr;
  int Index = -1;  // in the project's scope
  TvbUnitUses Uses;
  TvbParamFacts ParamFacts;
  // For the report: the module's lines, the markers its unit holds and a
  // form's placeholder components.
  int VbLines = 0;
  std::vector<TvbMarkerUse> Markers;
  std::vector<std::string> Placeholders;
};

class TProject {
 public:
  explicit TProject(std::vector<TProjectModule> modules);
  TProject(const TProject&) = delete;
  TProject& operator=(const TProject&) = delete;
  ~TProject();

  size_t Count() const { return modules_.size(); }
  TProjectModule& Module(size_t i) { return modules_[i]; }
  const TProjectModule& Module(size_t i) const { return modules_[i]; }

  // Step 1, for each module: on any thread with the conversion stack, one
  // module per call. A failure goes to the module's Report.
  void Parse(size_t i) noexcept;
  // Step 2, once every module is parsed, on one thread: the table of public
  // names, the declarations' types, the units' names. `file_taken` tells
  // whether a unit file is claimed already (by an earlier project of the
  // run, or by a module's file itself).
  void Link(const std::function<bool(const std::string& path)>& file_taken);
  // Step 3, for each module: like Parse. Resolves the routines' bodies and
  // gathers what they tell of the parameters.
  void Resolve(size_t i) noexcept;
  // Step 4, once every module is resolved, on one thread: which ByRef
  // parameters become const, which Declare parameters take addresses.
  void Analyze();
  // Step 5, for each module: like Parse. Writes the unit to `unit` and a
  // form's .dfm text to `dfm`; returns the report line, empty when converted.
  std::string Write(size_t i, std::ostream& unit, std::string* dfm) noexcept;

  // The unit file of a module: its unit's name beside the module.
  std::string UnitFile(size_t i, const char* extension = ".pas") const;
  // Lines for the console about the project as a whole: the names that are
  // ambiguous between its modules.
  std::vector<std::string> Notes() const;
  // The program file of the project named `name` that starts with `startup`
  // (a form's name or "Sub Main"); `unit_paths` gives each module's unit
  // file relative to the program file (empty: the module is left out).
  TvbProgram Program(const std::string& name, const std::string& startup,
                     const std::vector<std::string>& unit_paths) const;

 private:
  // Makes the types of `module`'s implementations of `iface`'s members
  // TObject where the interface's are.
  static void MatchImplementedTypes(const TvbModuleDef& iface, TvbModuleDef& module);
  // The module index and frame class of the project's user control that a
  // form's VB class names, or none.
  const std::pair<int, std::string>* UserControlOf(std::string_view vb_class) const;

  TvbOptions options_;
  TvbNodeArena arena_;  // the project's own scope
  std::optional<TvbProjectScope> scope_;
  std::vector<TProjectModule> modules_;
  std::vector<std::string> cycle_notes_;
  // The project's user controls by folded VB name.
  std::unordered_map<std::string, std::pair<int, std::string>> user_controls_;
};

// The report line of a failed conversion step, as the driver prints it.
std::string ReportOf(const std::string& file_name, const std::exception_ptr& error);

}  // namespace kestrel
