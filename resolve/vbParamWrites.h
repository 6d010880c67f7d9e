// Which ByRef parameters their routines may change. VB passes arguments by
// reference unless told otherwise, so most ByRef parameters are only read:
// Delphi takes those as const parameters, which any value may be passed to.
// A parameter may change when its routine assigns it or a part of it, passes
// it on to a parameter that may change, or hands it to code whose parameters
// are not known; and a routine whose parameters must keep VB's form (an
// event handler, an interface's member or its implementation, a routine
// whose address is taken) keeps them all.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "tree/vbNodes_all.h"

namespace kestrel {

// What one module's resolved bodies tell about the parameters.
struct TvbParamFacts {
  // Parameters that may change in their own routine (or keep VB's form).
  std::vector<const TvbParamDef*> Written;
  // (from, to): `from` is passed on to `to` and may change if `to` does.
  std::vector<std::pair<const TvbParamDef*, const TvbParamDef*>> Passes;
  // Routines whose address is taken: their parameters keep VB's form.
  std::vector<const TvbDef*> AddressTaken;
};

// Collects the facts of a module whose bodies are resolved. `event_sources`
// are the names whose routines "Name_Event" handle events beside the
// module's WithEvents variables (a form's controls, the form itself).
TvbParamFacts CollectParamFacts(const TvbModuleDef& module,
                                const std::vector<std::string_view>& event_sources);

// Marks pfConstRef on each ByRef parameter of the modules that may not
// change, given the facts of all of them.
void DecideConstParams(const std::vector<TvbModuleDef*>& modules,
                       const std::vector<const TvbParamFacts*>& facts);

}  // namespace kestrel
