// The Delphi library units the output names in its uses clauses: no unit of
// a project may take one of their names.
#pragma once

#include <string_view>

namespace kestrel {

struct TvbLibraryUnit {
  std::string_view Name;
  bool EveryForm;  // each form's unit uses it
};

inline constexpr TvbLibraryUnit kLibraryUnits[] = {
#define VB_LIBRARY_UNIT(name, every_form) {#name, every_form},
#include "codegen/vbLibraryUnits.def"
#undef VB_LIBRARY_UNIT
};

}  // namespace kestrel
