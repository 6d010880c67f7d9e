// The resolution step, between parsing and naming: binds every name of a
// parsed module to its definition and gives expressions their types. Types
// are resolved first, for the whole module, so that a routine may use a type
// declared after it.
#pragma once

#include "tree/vbNodes_all.h"

namespace kestrel {

void ResolveModule(TvbModuleDef& module);

}  // namespace kestrel
