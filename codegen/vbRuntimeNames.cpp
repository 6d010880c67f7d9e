/*
 * Builds the run-time tables by including vbRuntimeNames.def several times. Each pass defines only
 * one of its four macros, so each pass yields one table: routines, methods, classes or properties.
 * Routines are found through a sorted lower-case index guarded by a letter-and-length filter.
 * Methods, classes and properties are scanned in order, comparing names without regard to case.
 * Helpers take member accesses and type names that the project leaves undeclared and look them up
 * in these tables.
 */
#include "codegen/vbRuntimeNames.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/AsciiFold.h"

namespace kestrel {

namespace {

// The written_as argument becomes UnitName, and result picks the object vb<result>Type, so each
// result a .def entry names needs that object declared.
const TvbRuntimeRoutine kRoutines[] = {
#define VB_RUNTIME_ROUTINE(name, written_as, result, params) \
  {#name, #written_as, &vb##result##Type, params},
#define VB_RUNTIME_METHOD(owner, name, params)
#define VB_RUNTIME_CLASS(library, name)
#define VB_RUNTIME_PROPERTY(owner, name, type)
#include "codegen/vbRuntimeNames.def"
#undef VB_RUNTIME_ROUTINE
#undef VB_RUNTIME_METHOD
#undef VB_RUNTIME_CLASS
#undef VB_RUNTIME_PROPERTY
};

struct TvbRuntimeMethod {
  std::string_view Owner;
  TvbRuntimeRoutine Routine;
};

// Methods reuse TvbRuntimeRoutine, with the VB name as UnitName and no Result.
const TvbRuntimeMethod kMethods[] = {
#define VB_RUNTIME_ROUTINE(name, written_as, result, params)
#define VB_RUNTIME_METHOD(owner, name, params) {#owner, {#name, #name, nullptr, params}},
#define VB_RUNTIME_CLASS(library, name)
#define VB_RUNTIME_PROPERTY(owner, name, type)
#include "codegen/vbRuntimeNames.def"
#undef VB_RUNTIME_ROUTINE
#undef VB_RUNTIME_METHOD
#undef VB_RUNTIME_CLASS
#undef VB_RUNTIME_PROPERTY
};

struct TvbRuntimeClass {
  std::string_view Library;
  std::string_view Name;
};

constexpr TvbRuntimeClass kClasses[] = {
#define VB_RUNTIME_ROUTINE(name, written_as, result, params)
#define VB_RUNTIME_METHOD(owner, name, params)
#define VB_RUNTIME_CLASS(library, name) {#library, #name},
#define VB_RUNTIME_PROPERTY(owner, name, type)
#include "codegen/vbRuntimeNames.def"
#undef VB_RUNTIME_ROUTINE
#undef VB_RUNTIME_METHOD
#undef VB_RUNTIME_CLASS
#undef VB_RUNTIME_PROPERTY
};

// The routines by their names in lower case, for a binary search: a unit
// looks up every call that names nothing of its project.
struct TvbFoldedIndex {
  // The longest name the index accepts; FindRuntimeRoutine turns longer names away before it folds
  // a name into its buffer of this size.
  static constexpr size_t kLongest = 16;
  std::array<std::pair<std::string, const TvbRuntimeRoutine*>, std::size(kRoutines)> Entries;
  // Whether some routine has this first letter (folded, 0 for any other
  // character) and length: most names of a module are turned away here.
  std::array<std::array<bool, kLongest + 1>, 27> Shapes{};
  TvbFoldedIndex() {
    for (size_t i = 0; i < std::size(kRoutines); ++i) {
      Entries[i] = {AsciiLowered(kRoutines[i].Name), &kRoutines[i]};
      // Row 0 collects names that begin with a non-letter. For example, "Left" folds to "left" and
      // marks row 12 ('l' - 'a' + 1), column 4.
      Shapes[Letter(Entries[i].first[0])][Entries[i].first.size()] = true;
    }
    std::sort(Entries.begin(), Entries.end());
  }
  static size_t Letter(char c) {
    c = AsciiLower(c);
    return c >= 'a' && c <= 'z' ? static_cast<size_t>(c - 'a' + 1) : 0;
  }
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

const TvbRuntimeRoutine* FindRuntimeRoutine(std::string_view name) {
  // A trailing "$" is dropped first, so "Left$" and "Left" find the same entry; "$" alone becomes
  // empty and finds nothing.
  if (!name.empty() && name.back() == '$') name.remove_suffix(1);
  if (name.empty() || name.size() > TvbFoldedIndex::kLongest) return nullptr;
  // Built on the first call and shared by every later one; C++ initializes a function-local static
  // once, even when several threads call at the same time.
  static const TvbFoldedIndex index;
  // Cheap rejection: when no routine has this first letter and length, the name is neither folded
  // nor searched for.
  if (!index.Shapes[TvbFoldedIndex::Letter(name[0])][name.size()]) return nullptr;
  char folded[TvbFoldedIndex::kLongest];
  for (size_t i = 0; i < name.size(); ++i) folded[i] = AsciiLower(name[i]);
  const std::string_view key(folded, name.size());
  auto it = std::lower_bound(index.Entries.begin(), index.Entries.end(), key,
                             [](const auto& entry, std::string_view k) { return entry.first < k; });
  return it != index.Entries.end() && it->first == key ? it->second : nullptr;
}

// Linear scan: the first entry whose owner and name both match, without regard to case, wins.
const TvbRuntimeRoutine* FindRuntimeMethod(std::string_view owner, std::string_view name) {
  for (const TvbRuntimeMethod& method : kMethods)
    if (SameName(method.Owner, owner) && SameName(method.Routine.Name, name))
      return &method.Routine;
  return nullptr;
}

const TvbTypeRef* FindRuntimeProperty(std::string_view owner, std::string_view name) {
  static const struct {
    std::string_view Owner, Name;
    const TvbTypeRef* Type;
  } kProperties[] = {
#define VB_RUNTIME_ROUTINE(name, written_as, result, params)
#define VB_RUNTIME_METHOD(owner, name, params)
#define VB_RUNTIME_CLASS(library, name)
#define VB_RUNTIME_PROPERTY(owner, name, type) {#owner, #name, &vb##type##Type},
#include "codegen/vbRuntimeNames.def"
#undef VB_RUNTIME_ROUTINE
#undef VB_RUNTIME_METHOD
#undef VB_RUNTIME_CLASS
#undef VB_RUNTIME_PROPERTY
  };
  for (const auto& property : kProperties)
    if (SameName(property.Owner, owner) && SameName(property.Name, name)) return property.Type;
  return nullptr;
}

std::string_view RuntimeObjectMember(const TvbExpr* e, std::string_view object) {
  if (e == nullptr || e->Kind != TvbNodeKind::nkMemberAccessExpr) return {};
  auto* access = static_cast<const TvbMemberAccessExpr*>(e);
  const TvbExpr* owner = access->Left;
  // Only a bare name with no definition and no type counts as a run-time object, so a project
  // variable or module named Err keeps its own meaning.
  if (owner == nullptr || owner->Kind != TvbNodeKind::nkNameExpr ||
      static_cast<const TvbNameExpr*>(owner)->Def != nullptr || owner->Type)
    return {};
  if (!object.empty() && !SameName(static_cast<const TvbNameExpr*>(owner)->Name, object)) return {};
  return access->Member;
}

const TvbTypeRef* RuntimePropertyOf(const TvbExpr* e) {
  const std::string_view member = RuntimeObjectMember(e);
  if (member.empty()) return nullptr;
  // RuntimeObjectMember returned a member, so `e` is a member access whose Left is a name
  // expression.
  return FindRuntimeProperty(
      static_cast<const TvbNameExpr*>(static_cast<const TvbMemberAccessExpr*>(e)->Left)->Name,
      member);
}

// Splits Params at commas and trims spaces: "a, b = 0, ...c" gives a; b with the default text "0";
// and c as a ParamArray.
std::vector<TvbRuntimeParam> RuntimeParams(const TvbRuntimeRoutine& routine) {
  std::vector<TvbRuntimeParam> params;
  std::string_view rest = routine.Params;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string_view item = Trimmed(rest.substr(0, comma));
    // When no comma is left, rest becomes empty and this item is the last, so a trailing comma
    // adds no empty parameter.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    TvbRuntimeParam param;
    if (item.starts_with("...")) {
      param.ParamArray = true;
      item.remove_prefix(3);
    }
    const size_t equal = item.find('=');
    param.Name = Trimmed(item.substr(0, equal));
    if (equal != std::string_view::npos) {
      param.HasDefault = true;
      param.Default = Trimmed(item.substr(equal + 1));
    }
    params.push_back(param);
  }
  return params;
}

std::string_view RuntimeClassNamed(std::string_view library, std::string_view name) {
  for (const TvbRuntimeClass& cls : kClasses)
    if (SameName(cls.Name, name) && (library.empty() || SameName(cls.Library, library)))
      return cls.Name;
  return {};
}

std::string_view RuntimeClassOf(const TvbName* name) {
  // A name the project declared (Def set) is the project's own type, not a run-time class.
  if (name == nullptr || name->Def != nullptr) return {};
  const TvbName* library = name->Kind == TvbNodeKind::nkQualifiedName
                               ? static_cast<const TvbQualifiedName*>(name)->Qualifier
                               : nullptr;
  // Only a one-level qualifier, such as "VBA" in VBA.Collection, is accepted; a deeper qualified
  // name maps to nothing.
  if (library != nullptr && library->Kind != TvbNodeKind::nkSimpleName) return {};
  return RuntimeClassNamed(library != nullptr ? library->Name.view() : std::string_view(),
                           name->Name);
}

std::string_view RuntimeClassOf(const TvbTypeRef& type) {
  // Only a named type with no project definition is looked up; every other kind of type gives
  // empty.
  if (!type || type->GetKind() != TvbTypeKind::vtNamed || type->Def != nullptr) return {};
  return RuntimeClassOf(type->GetName());
}

}  // namespace kestrel
