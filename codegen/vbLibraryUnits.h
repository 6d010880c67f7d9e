// The Delphi library units the output names in its uses clauses: no unit of
// a project may take one of their names.
#pragma once

#include <string_view>

namespace kestrel {

struct TvbLibraryUnit {
  std::string_view Name;
  bool EveryForm;  // each form's unit uses it
  bool EveryUnit;  // every unit uses it
};

// The name of the run-time unit the output uses, which a run writes beside
// the project.
inline constexpr std::string_view kRuntimeUnit = "VBRuntime";

inline constexpr TvbLibraryUnit kLibraryUnits[] = {
#define VB_LIBRARY_UNIT(name, every_form, every_unit) {#name, every_form, every_unit},
#include "codegen/vbLibraryUnits.def"
#undef VB_LIBRARY_UNIT
};

}  // namespace kestrel
