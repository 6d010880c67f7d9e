// The naming step: between resolution and writing, every definition whose
// Delphi name differs from its VB name gets it here, from the naming
// templates. Other definitions keep their VB name.
#pragma once

#include <string_view>

#include "codegen/vbOptions.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

// Names the class a class module or form declares after `class_name` (none
// for a standard module), each property's getter and setters, and each
// record type.
void NameModule(TvbModuleDef& module, const TvbOptions& options, std::string_view class_name);

// A word Delphi reserves (begin, type, object, file, ...), in any case. VB
// allows many of them as names; Delphi takes them escaped with "&".
bool IsDelphiReserved(std::string_view name);

}  // namespace kestrel
