// The module passes and the declarations: which definitions each pass
// visits, and the binding of declared type names.
#include "resolve/vbResolver.h"

#include <vector>

#include "resolve/vbProject.h"
#include "resolve/vbResolver_internal.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;

namespace {

constexpr TvbNamespace kModules = nsModules;
constexpr TvbNamespace kTypes = nsTypes;

// The scope in which the qualifier of a dotted type name declares its members:
// the own scope of the module it names, or none. The leftmost part is looked
// up with enclosing scopes, every later part only in the module found before
// it. Iterative: the parser accepts dotted names of any length.
TvbScope* MemberScopeOf(TvbName* qualifier, TvbScope* scope) {
  std::vector<TvbName*> parts;  // rightmost first
  for (TvbName* n = qualifier; n != nullptr;) {
    parts.push_back(n);
    n = n->Kind == nkQualifiedName ? static_cast<TvbQualifiedName*>(n)->Qualifier : nullptr;
  }
  bool search_parents = true;
  for (auto it = parts.rbegin(); it != parts.rend() && scope != nullptr; ++it) {
    size_t which;
    const TvbScope* found_in = nullptr;
    TvbDef* def = scope->LookupFirst((*it)->Name, &kModules, 1, which, search_parents, &found_in);
    if (def != nullptr) {
      (*it)->Def = def;
      NoteUse(def, found_in);
    }
    scope = def != nullptr && (def->Kind == nkClassModuleDef || def->Kind == nkStdModuleDef)
                ? static_cast<TvbModuleDef*>(def)->Scope
                : nullptr;
    search_parents = false;
  }
  return scope;
}

void ResolveDeclaredType(const TvbDef& def, TvbScope* scope) {
  if (!def.Type) return;
  ResolveType(*def.Type, scope);
  BindTypeNames(def.Type, scope);
}

// A record's members are variables and an enumeration's constants: each
// names its type (and a constant its value) in the record's or
// enumeration's own scope.
void ResolveMemberTypes(const TvbTypeDef& def) {
  TvbScope* scope = def.Scope;
  for (const auto& member : def.Members) {
    ResolveDeclaredType(*member, scope);
    if (member->Kind == nkConstDef) BindNames(static_cast<TvbConstDef*>(member)->Value, scope);
  }
}

void ResolveConst(const TvbConstDef& c, TvbScope* scope) {
  ResolveDeclaredType(c, scope);
  BindNames(c.Value, scope);
}

// The section of the unit that a declaration of the module stands in: a
// class declares all its fields and methods in its interface.
void EnterSection(const TvbModuleDef& module, const TvbDef& def, bool class_member) {
  TvbUnitUses* uses = TvbNotingUses::Current();
  if (uses == nullptr) return;
  const bool in_interface =
      (class_member && module.Kind != nkStdModuleDef) || bool(def.Flags & (nfPublic | nfGlobal));
  uses->SetSection(in_interface ? TvbUnitUse::uuInterface : TvbUnitUse::uuImplementation);
}

void EnterImplementation() {
  if (TvbUnitUses* uses = TvbNotingUses::Current()) uses->SetSection(TvbUnitUse::uuImplementation);
}

// A routine's declarations name their types in the routine's scope, which
// sees its locals and then the module: the result and parameters (with
// their default values) where the routine's header stands, the locals in
// the implementation.
void ResolveRoutineTypes(const TvbModuleDef& module, const TvbFunctionDef& fn) {
  TvbScope* scope = fn.Scope;
  EnterSection(module, fn, true);
  ResolveDeclaredType(fn, scope);
  for (int i = 0; i < fn.ParamCount(); ++i) {
    const TvbParamDef* param = fn.GetParam(i);
    ResolveDeclaredType(*param, scope);
    TypeExprIfAny(param->DefaultValue, scope);
  }
  EnterImplementation();
  for (const TvbVarDef* v : fn.Vars()) ResolveDeclaredType(*v, scope);
  for (const TvbConstDef* c : fn.Consts()) ResolveConst(*c, scope);
}

void ResolveRoutineBody(const TvbFunctionDef& fn) {
  if (fn.Body) ResolveBlock(*fn.Body, fn.Scope);
}

// Each routine of the module with a body: its routines, its property
// accessors, and a class's Class_Initialize and Class_Terminate.
template <typename Visit>
void ForEachRoutine(const TvbModuleDef& module, Visit visit) {
  for (const auto& fn : module.Routines) visit(*fn);
  for (const auto& p : module.Properties) {
    if (p->Getter) visit(*p->Getter);
    if (p->Setter) visit(*p->Setter);
    for (const auto& displaced : p->Displaced()) visit(*displaced);
  }
  if (module.Kind == nkClassModuleDef) {
    const auto& cls = static_cast<const TvbClassModuleDef&>(module);
    if (cls.InitializeRoutine) visit(*cls.InitializeRoutine);
    if (cls.TerminateRoutine) visit(*cls.TerminateRoutine);
  }
}

}  // namespace

void ResolveType(TvbTypeImpl& type, TvbScope* scope) {
  if (type.Kind == vtArray) {
    if (type.ElementType) ResolveType(*type.ElementType, scope);
    return;
  }
  if (type.Kind != vtNamed || !type.TypeName) return;
  const TvbName& name = *type.TypeName;
  bool search_parents = true;
  if (name.Kind == nkQualifiedName) {
    scope = MemberScopeOf(static_cast<const TvbQualifiedName&>(name).Qualifier, scope);
    search_parents = false;
  }
  if (scope == nullptr) return;
  type.Def = LookupTypeName(name.Name, scope, search_parents, &type);
}

TvbDef* LookupTypeName(std::string_view name, TvbScope* scope, bool search_parents,
                       TvbTypeImpl* type) {
  size_t which;
  const TvbScope* found_in = nullptr;
  TvbDef* def = scope->LookupFirst(name, &kTypes, 1, which, search_parents, &found_in);
  if (def == nullptr) {
    def = scope->LookupFirst(name, &kModules, 1, which, search_parents, &found_in);
    if (def != nullptr && def->Kind != nkClassModuleDef) def = nullptr;
  }
  if (def == nullptr) return nullptr;
  TvbUnitUses* uses = TvbNotingUses::Current();
  if (uses != nullptr && type != nullptr) {
    uses->NoteType(type, def, found_in);
  } else {
    NoteUse(def, found_in);
  }
  return def;
}

void ResolveModuleTypes(TvbModuleDef& module) {
  TvbScope* scope = module.Scope;
  for (const auto& r : module.Records) {
    EnterSection(module, *r, false);
    ResolveMemberTypes(*r);
  }
  for (const auto& e : module.Enums) {
    EnterSection(module, *e, false);
    ResolveMemberTypes(*e);
  }
  for (const auto& v : module.Vars) {
    EnterSection(module, *v, true);
    ResolveDeclaredType(*v, scope);
  }
  for (const auto& c : module.Consts) {
    EnterSection(module, *c, false);
    ResolveConst(*c, scope);
  }
  for (const auto& d : module.Declares) {
    EnterSection(module, *d, false);
    ResolveDeclaredType(*d, scope);
    for (int i = 0; i < d->ParamCount(); ++i) ResolveDeclaredType(*d->GetParam(i), scope);
  }
  for (const auto& event : module.Events) {
    EnterSection(module, *event, true);
    for (int i = 0; i < event->ParamCount(); ++i)
      ResolveDeclaredType(*event->Params->GetParam(i), scope);
  }
  ForEachRoutine(module, [&module](const TvbFunctionDef& fn) { ResolveRoutineTypes(module, fn); });
  // The interfaces a class implements stand in its heading.
  if (module.Kind == nkClassModuleDef) {
    if (TvbUnitUses* uses = TvbNotingUses::Current()) uses->SetSection(TvbUnitUse::uuInterface);
    for (const TvbText& name : static_cast<const TvbClassModuleDef&>(module).Implements)
      if (name.view().find('.') == std::string_view::npos) LookupTypeName(name, scope, true);
  }
  EnterImplementation();
}

void ResolveModuleBodies(TvbModuleDef& module) {
  EnterImplementation();
  ForEachRoutine(module, [](const TvbFunctionDef& fn) { ResolveRoutineBody(fn); });
}

void ResolveModule(TvbModuleDef& module) {
  ResolveModuleTypes(module);
  ResolveModuleBodies(module);
}

}  // namespace kestrel
