// The names of VB's run-time library that the output hands to the run-time
// unit: its routines with their parameters, the methods whose arguments real
// code names, and the classes it provides.
#pragma once

#include <string_view>
#include <vector>

#include "tree/vbNodes_all.h"

namespace kestrel {

struct TvbRuntimeRoutine {
  std::string_view Name;      // VB's
  std::string_view UnitName;  // the run-time unit's
  const TvbTypeRef* Result;   // VB's type of its value; none for a method
  std::string_view Params;    // as the list of routines writes them
};

// One parameter of a run-time routine.
struct TvbRuntimeParam {
  std::string_view Name;
  std::string_view Default;  // the text written where a call leaves it out
  bool HasDefault = false;
  bool ParamArray = false;
};

// The run-time routine called `name` (with or without VB's "$"), or none.
const TvbRuntimeRoutine* FindRuntimeRoutine(std::string_view name);
// The method `name` of the run-time object or class `owner` (Err, Collection,
// Dictionary) that lists its parameters, or none.
const TvbRuntimeRoutine* FindRuntimeMethod(std::string_view owner, std::string_view name);
// VB's type of property `name` of run-time object `owner` (Err.Number), or
// none.
const TvbTypeRef* FindRuntimeProperty(std::string_view owner, std::string_view name);
// The member that `e` names of the run-time object `object` (Err, App; any,
// when empty) where the project declares no such name: "Number" for
// Err.Number; else empty.
std::string_view RuntimeObjectMember(const TvbExpr* e, std::string_view object = {});
// VB's type of the property of a run-time object that `e` reads, or none.
const TvbTypeRef* RuntimePropertyOf(const TvbExpr* e);
// The parameters of a routine or method, in order.
std::vector<TvbRuntimeParam> RuntimeParams(const TvbRuntimeRoutine& routine);

// The run-time unit's class called `name`, qualified by `library` (empty
// when unqualified), or empty.
std::string_view RuntimeClassNamed(std::string_view library, std::string_view name);
// The run-time unit's class that a VB type name means ("Collection",
// "VBA.Collection", "Scripting.Dictionary"), or empty.
std::string_view RuntimeClassOf(const TvbName* name);
// The same for a type: a named type that no module of the project declares.
std::string_view RuntimeClassOf(const TvbTypeRef& type);

}  // namespace kestrel
