// The module passes and the declarations: which definitions each pass
// visits, and the binding of declared type names.
#include "resolve/vbResolver.h"

#include <vector>

#include "resolve/vbResolver_internal.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbTypeKind;

namespace {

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
    TvbDef* def = scope->Lookup(nsModules, (*it)->Name, search_parents);
    scope = def != nullptr && (def->Kind == nkClassModuleDef || def->Kind == nkStdModuleDef)
                ? static_cast<TvbModuleDef*>(def)->Scope
                : nullptr;
    search_parents = false;
  }
  return scope;
}

void ResolveDeclaredType(const TvbDef& def, TvbScope* scope) {
  if (def.Type) ResolveType(*def.Type, scope);
}

// A record's members are variables and an enumeration's constants: each
// names its type in the record's or enumeration's own scope.
void ResolveMemberTypes(const TvbTypeDef& def) {
  TvbScope* scope = def.Scope;
  for (const auto& member : def.Members) ResolveDeclaredType(*member, scope);
}

// A routine's declarations name their types in the routine's scope, which
// sees its locals and then the module.
void ResolveRoutineTypes(const TvbFunctionDef& fn) {
  TvbScope* scope = fn.Scope;
  ResolveDeclaredType(fn, scope);
  for (int i = 0; i < fn.ParamCount(); ++i) ResolveDeclaredType(*fn.GetParam(i), scope);
  for (const TvbVarDef* v : fn.Vars()) ResolveDeclaredType(*v, scope);
  for (const TvbConstDef* c : fn.Consts()) ResolveDeclaredType(*c, scope);
}

// Of a routine's declarations only the parameters' default values are
// typed; constants keep their values untyped.
void ResolveRoutineBody(const TvbFunctionDef& fn) {
  TvbScope* scope = fn.Scope;
  for (int i = 0; i < fn.ParamCount(); ++i) TypeExprIfAny(fn.GetParam(i)->DefaultValue, scope);
  if (fn.Body) ResolveBlock(*fn.Body, scope);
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
  type.Def = scope->Lookup(nsTypes, name.Name, search_parents);
  if (type.Def == nullptr) {
    TvbDef* module = scope->Lookup(nsModules, name.Name, search_parents);
    if (module != nullptr && module->Kind == nkClassModuleDef) type.Def = module;
  }
}

void ResolveModuleTypes(TvbModuleDef& module) {
  TvbScope* scope = module.Scope;
  for (const auto& r : module.Records) ResolveMemberTypes(*r);
  for (const auto& e : module.Enums) ResolveMemberTypes(*e);
  for (const auto& v : module.Vars) ResolveDeclaredType(*v, scope);
  for (const auto& c : module.Consts) ResolveDeclaredType(*c, scope);
  for (const auto& fn : module.Routines) ResolveRoutineTypes(*fn);
  for (const auto& p : module.Properties) {
    if (p->Getter) ResolveRoutineTypes(*p->Getter);
    if (p->Setter) ResolveRoutineTypes(*p->Setter);
  }
}

void ResolveModuleBodies(TvbModuleDef& module) {
  // Variables, constants and the members of records and enumerations hold
  // nothing this pass types: only routines and property accessors do.
  for (const auto& fn : module.Routines) ResolveRoutineBody(*fn);
  for (const auto& p : module.Properties) {
    if (p->Getter) ResolveRoutineBody(*p->Getter);
    if (p->Setter) ResolveRoutineBody(*p->Setter);
  }
}

void ResolveModule(TvbModuleDef& module) {
  ResolveModuleTypes(module);
  ResolveModuleBodies(module);
}

}  // namespace kestrel
