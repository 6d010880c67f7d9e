// Typing expressions: literals and operators by VB's rules, names by the
// definitions they bind to, members by the scope of their object's type.
#include "resolve/vbProject.h"
#include "resolve/vbResolver_internal.h"
#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;

namespace {

bool IsRoutineLike(const TvbDef* def) {
  return def->Kind == nkFunctionDef || def->Kind == nkDllFunctionDef || def->Kind == nkPropertyDef;
}

bool IsValueLike(const TvbDef* def) {
  return def->Kind == nkConstDef || def->Kind == nkParamDef || def->Kind == nkVarDef;
}

// The type of a call of CLngLng or CLngPtr, VB's conversions to the 64-bit
// types: no keywords, so VB's own only where the module gives the name no
// meaning of its own.
TvbTypeRef ConversionResult(const TvbExpr* callee) {
  if (callee->Kind != nkNameExpr || callee->Type) return nullptr;
  const std::string_view name = static_cast<const TvbNameExpr*>(callee)->Name;
  if (SameName(name, "CLngLng")) return vbLongLongType;
  if (SameName(name, "CLngPtr")) return vbLongPtrType;
  return nullptr;
}

void TypeOperands(TvbCompoundExpr& e, TvbScope* scope) {
  TypeExprIfAny(e.Left, scope);
  TypeExprIfAny(e.Right, scope);
}

void TypeName(TvbNameExpr& e, TvbScope* scope) {
  if (scope == nullptr) return;
  // A value first, then a type, then a module: one walk finds the first.
  static constexpr TvbNamespace kWanted[] = {nsValues, nsTypes, nsModules};
  size_t which;
  const TvbScope* found_in = nullptr;
  TvbDef* def = scope->LookupFirst(e.Name, kWanted, 3, which, true, &found_in);
  // s$ and s are one name in VB: a "$" name that is unknown as written but
  // known without the "$" is that definition, and is written without it.
  if (which != 0 && e.Name.size() > 1 && e.Name.back() == '$') {
    std::string_view bare = e.Name.view().substr(0, e.Name.size() - 1);
    if (TvbDef* value = scope->LookupFirst(bare, kWanted, 1, which, true, &found_in)) {
      e.Name = TvbText(bare);  // copied before the old text goes
      def = value;
    }
  }
  if (def == nullptr) return;
  e.Def = def;
  NoteUse(def, found_in);
  if (which == 0) {
    if (IsValueLike(def)) {
      e.Type = def->Type;
    } else if (IsRoutineLike(def)) {
      e.Type = (e.Flags & nfCalled) ? TvbTypeImpl::SharedForDef(def) : def->Type;
    }
    return;
  }
  e.Type = TvbTypeImpl::SharedForDef(def);
}

void TypeMemberAccess(TvbMemberAccessExpr& e, TvbScope* scope) {
  TypeOperands(e, scope);
  TvbExpr* object = e.Left ? e.Left : e.WithTarget;
  if (object == nullptr || !object->Type || object->Type->Kind != vtNamed) return;
  TvbDef* def = object->Type->Def;
  if (def == nullptr) return;
  TvbScope* members = nullptr;
  if (def->Kind == nkClassModuleDef || def->Kind == nkStdModuleDef) {
    members = static_cast<TvbModuleDef*>(def)->Scope;
  } else if (def->Kind == nkRecordDef || def->Kind == nkEnumDef) {
    members = static_cast<TvbTypeDef*>(def)->Scope;
  }
  if (members == nullptr) return;
  if (TvbDef* value = members->Lookup(nsValues, e.Member, false)) {
    e.Def = value;
    // A called member is typed as the routine, as a called name is.
    e.Type = (e.Flags & nfCalled) && IsRoutineLike(value) ? TvbTypeImpl::SharedForDef(value)
                                                          : value->Type;
    return;
  }
  if (TvbDef* type = members->Lookup(nsTypes, e.Member, false)) {
    if (type->Kind == nkEnumDef) e.Type = TvbTypeImpl::SharedForDef(type);
    return;
  }
  if (TvbDef* module = members->Lookup(nsModules, e.Member, false))
    e.Type = TvbTypeImpl::SharedForDef(module);
}

// A call that leaves out an argument is written with the parameter's default
// value, which may name a constant or an enumeration member of another unit.
void NoteLeftDefaults(const TvbCallOrIndexerExpr& e, const TvbParamList* params) {
  TvbUnitUses* uses = TvbNotingUses::Current();
  if (uses == nullptr || params == nullptr) return;
  const int given = e.Args ? e.Args->Count() : 0;
  bool omitted = given < params->Count();
  for (int i = 0; i < given && !omitted; ++i)
    omitted = e.Args->GetArg(i)->Kind == nkOmittedArgExpr || !e.Args->NameAt(i).empty();
  if (!omitted) return;
  for (int i = 0; i < params->Count(); ++i) uses->NoteNames(params->GetParam(i)->DefaultValue);
}

void TypeCall(TvbCallOrIndexerExpr& e, TvbScope* scope) {
  // A called routine's name is typed as the routine, not as its result.
  if (e.Left) e.Left->Flags |= nfCalled;
  TypeOperands(e, scope);
  if (e.Args) TypeEach(e.Args->Args, scope);
  const TvbTypeRef& t = e.Left ? e.Left->Type : nullptr;
  if (!t) {
    if (e.Left) e.Type = ConversionResult(e.Left);
    return;
  }
  if (t->Kind == vtArray) {
    e.Type = t->ElementType;
  } else if (t == vbVariantType) {
    e.Type = vbVariantType;
  } else if (t->Kind == vtNamed && t->Def != nullptr && IsRoutineLike(t->Def)) {
    e.Type = t->Def->Type;
    NoteLeftDefaults(e, ParamListOf(t->Def));
    // A Declare parameter that a call passes an AddressOf to is declared
    // as a pointer.
    if (t->Def->Kind == nkDllFunctionDef && e.Args) {
      auto* dll = static_cast<TvbDllFunctionDef*>(t->Def);
      for (int i = 0; i < e.Args->Count(); ++i) {
        TvbParamDef* param = dll->GetParam(i);
        if (param == nullptr || e.Args->GetArg(i)->Kind != nkAddressOfExpr) continue;
        // Another module's declaration is marked once every module is
        // resolved: its tree is not this thread's to change meanwhile.
        if (TvbUnitUses* uses = TvbNotingUses::Current()) {
          uses->AddressParams.push_back(param);
        } else {
          param->ParamFlags |= pfAddressOf;
        }
      }
    }
  }
}

}  // namespace

void TypeExpr(TvbExpr& expr, TvbScope* scope) {
  switch (expr.Kind) {
    case nkIntegerLit: {
      auto& lit = static_cast<TvbIntegerLit&>(expr);
      lit.Type = (lit.Value >= -32768 && lit.Value <= 32767) || lit.IsNegativeInteger()
                     ? vbIntegerType
                     : vbLongType;
      break;
    }
    case nkFloatingLit:
      expr.Type = vbDoubleType;
      break;
    case nkBinaryExpr: {
      auto& e = static_cast<TvbBinaryExpr&>(expr);
      TypeOperands(e, scope);
      e.Type = BinaryResultType(e.Op, e.Left ? e.Left->Type : nullptr,
                                e.Right ? e.Right->Type : nullptr);
      break;
    }
    case nkUnaryExpr: {
      auto& e = static_cast<TvbUnaryExpr&>(expr);
      TypeOperands(e, scope);
      e.Type = UnaryResultType(e.Op, e.Left ? e.Left->Type : nullptr);
      break;
    }
    case nkNameExpr:
      TypeName(static_cast<TvbNameExpr&>(expr), scope);
      break;
    case nkMemberAccessExpr:
      TypeMemberAccess(static_cast<TvbMemberAccessExpr&>(expr), scope);
      break;
    case nkCallOrIndexerExpr:
      TypeCall(static_cast<TvbCallOrIndexerExpr&>(expr), scope);
      break;
    case nkArrayExpr:
      TypeEach(static_cast<TvbArrayExpr&>(expr).Elements, scope);
      break;
    case nkNewExpr: {
      // New makes an object of the class it names.
      auto& e = static_cast<TvbNewExpr&>(expr);
      TypeOperands(e, scope);
      if (e.Left != nullptr && e.Left->Kind == nkNameExpr) {
        TvbDef* def = static_cast<TvbNameExpr*>(e.Left)->Def;
        if (def != nullptr && def->Kind == nkClassModuleDef)
          e.Type = TvbTypeImpl::SharedForDef(def);
      }
      break;
    }
    case nkTypeOfExpr: {
      // The class or interface a TypeOf tests for, by its plain name.
      auto& e = static_cast<TvbTypeOfExpr&>(expr);
      TypeOperands(e, scope);
      if (scope != nullptr && e.TypeName != nullptr && e.TypeName->Kind == nkSimpleName)
        e.TypeName->Def = LookupTypeName(e.TypeName->Name, scope, true);
      break;
    }
    case nkAddressOfExpr: {
      // The routine whose address is taken.
      auto& e = static_cast<TvbAddressOfExpr&>(expr);
      if (scope != nullptr && e.Target != nullptr && e.Target->Kind == nkSimpleName) {
        size_t which;
        const TvbScope* found_in = nullptr;
        static constexpr TvbNamespace kValues[] = {nsValues};
        e.Target->Def = scope->LookupFirst(e.Target->Name, kValues, 1, which, true, &found_in);
        if (e.Target->Def != nullptr) NoteUse(e.Target->Def, found_in);
      }
      break;
    }
    case nkMidExpr: {
      auto& e = static_cast<TvbMidExpr&>(expr);
      TypeOperands(e, scope);
      TypeExprIfAny(e.Length, scope);
      break;
    }
    case nkCircleCallExpr: {
      auto& e = static_cast<TvbCircleCallExpr&>(expr);
      for (auto* part :
           {&e.Target, &e.X, &e.Y, &e.Radius, &e.Color, &e.StartAngle, &e.EndAngle, &e.Aspect})
        TypeExprIfAny(*part, scope);
      break;
    }
    default:
      // Every other compound kind keeps the type its constructor gave it (if
      // any) and types its operands; the other leaves, and Line and PSet
      // calls, are left as they are.
      if (expr.Compound() != nullptr) TypeOperands(static_cast<TvbCompoundExpr&>(expr), scope);
      break;
  }
}

void BindNames(TvbExpr* expr, TvbScope* scope) {
  if (expr == nullptr || scope == nullptr) return;
  if (expr->Kind == nkNameExpr) {
    auto* e = static_cast<TvbNameExpr*>(expr);
    if (e->Def != nullptr) return;
    static constexpr TvbNamespace kWanted[] = {nsValues, nsTypes, nsModules};
    size_t which;
    const TvbScope* found_in = nullptr;
    e->Def = scope->LookupFirst(e->Name, kWanted, 3, which, true, &found_in);
    if (e->Def != nullptr) NoteUse(e->Def, found_in);
    return;
  }
  ForEachChildExpr(expr, [scope](std::string_view, const TvbExpr* child) {
    BindNames(const_cast<TvbExpr*>(child), scope);
  });
}

void BindTypeNames(const TvbTypeRef& type, TvbScope* scope) {
  for (TvbTypeImpl* t = type.get(); t != nullptr; t = t->ElementType.get()) {
    for (int i = 0; i < t->DimensionCount(); ++i) {
      BindNames(t->GetBounds(i)->Lower, scope);
      BindNames(t->GetBounds(i)->Upper, scope);
    }
    BindNames(t->LengthExpr, scope);
  }
}

}  // namespace kestrel
