// The naming step: between resolution and writing, every definition whose
// Delphi name differs from its VB name gets it here, from the naming
// templates. Other definitions keep their VB name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/AsciiFold.h"
#include "codegen/vbOptions.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

// Names the class a class module or form declares after `class_name` (none
// for a standard module), each property's getter and setters, and each
// record type. A class module that becomes a Delphi interface is named by
// its own name, as other modules name it.
void NameModule(TvbModuleDef& module, const TvbOptions& options, std::string_view class_name,
                bool is_form = false);

// A class module without state or code (no variables, events, Class_Initialize
// or Class_Terminate, and only empty routines): a Delphi interface. A form
// is a class whatever its code, for its controls are its state.
bool IsInterfaceModule(const TvbModuleDef& module);

// The routines of a module in the order a standard module's unit defines
// them: its routines, then each property's accessors.
std::vector<TvbFunctionDef*> DefinitionOrder(const TvbModuleDef& module);
// The same, then a class's Class_Initialize and Class_Terminate: every
// routine whose body the module holds.
std::vector<TvbFunctionDef*> EveryRoutine(const TvbModuleDef& module);

// A variable or parameter that NameModule gave another Delphi name (a
// Static kept outside its routine; a function's local or parameter called
// Result, which would hide Delphi's result): its uses write that name.
bool IsRenamedValue(const TvbDef* def);
// A Static local of a type Delphi cannot hold in a typed constant (a Variant,
// an Object): a variable of the unit, or a field of the class, named after
// its routine, that keeps its value between calls as VB's does.
bool IsHoistedStatic(const TvbVarDef* var);

// Delphi's reserved words, in lower case.
// clang-format off
inline constexpr std::string_view kDelphiReserved[] = {
    "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor",
    "destructor", "dispinterface", "div", "do", "downto", "else", "end", "except",
    "exports", "file", "finalization", "finally", "for", "function", "goto", "if",
    "implementation", "in", "inherited", "initialization", "inline", "interface", "is",
    "label", "library", "mod", "nil", "not", "object", "of", "or", "out", "packed",
    "procedure", "program", "property", "raise", "record", "repeat", "resourcestring",
    "set", "shl", "shr", "string", "then", "threadvar", "to", "try", "type", "unit",
    "until", "uses", "var", "while", "with", "xor",
};
// clang-format on

namespace detail {

// The reserved words by length and first letter: at most three share both.
inline constexpr auto kReservedByStart = [] {
  std::array<std::array<std::array<std::string_view, 3>, 26>, 15> table{};
  for (std::string_view word : kDelphiReserved) {
    auto& slots = table[word.size()][word[0] - 'a'];
    size_t i = 0;
    while (!slots[i].empty()) ++i;  // a fourth word would not compile
    slots[i] = word;
  }
  return table;
}();

}  // namespace detail

// A word Delphi reserves (begin, type, object, file, ...), in any case. VB
// allows many of them as names; Delphi takes them escaped with "&".
inline bool IsDelphiReserved(std::string_view name) {
  if (name.size() < 2 || name.size() >= detail::kReservedByStart.size()) return false;
  const unsigned letter = static_cast<unsigned char>(name[0] | 0x20) - 'a';
  if (letter >= 26) return false;
  for (std::string_view word : detail::kReservedByStart[name.size()][letter]) {
    if (word.empty()) return false;
    if (SameName(name, word)) return true;
  }
  return false;
}

}  // namespace kestrel
