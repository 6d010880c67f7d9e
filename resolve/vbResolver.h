// The resolution step, between parsing and naming: binds every name of a
// parsed module to its definition and gives expressions their types. Types
// are resolved first, for the whole module, so that a routine may use a type
// declared after it.
#pragma once

#include "tree/vbNodes_all.h"

namespace kestrel {

void ResolveModule(TvbModuleDef& module);

// The two passes of ResolveModule, in its order. The declaration pass binds
// the named types of every declaration: module members, record and
// enumeration members, and each routine's result, parameters and locals. The
// body pass types the parameters' default values and every routine body.
// Neither pass visits events, Declares or a class's Class_Initialize and
// Class_Terminate.
void ResolveModuleTypes(TvbModuleDef& module);
void ResolveModuleBodies(TvbModuleDef& module);

// Binds a named type (or the element type of an array) to the record,
// enumeration or class module its name denotes in `scope`; a name found
// nowhere stays unbound, to be written as it stands.
void ResolveType(TvbTypeImpl& type, TvbScope* scope);

// Types `expr` and everything below it, binding its names in `scope` (none
// binds no name but still types literals and operators).
void TypeExpr(TvbExpr& expr, TvbScope* scope);

}  // namespace kestrel
