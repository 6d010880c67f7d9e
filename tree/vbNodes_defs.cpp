/*
 * Builds the definition nodes and files each one into its owner's scope and lists. A module sorts
 * its members into lists by kind and binds their names in its own scope. A routine binds its
 * parameters and locals in its own scope and keeps the locals in a record it allocates on first
 * use. Property accessors are merged into one property per name through a case-insensitive index.
 * As a Declare's parameters are added they get flags for how they are passed, and those flags
 * depend on TakesAnsi reading the alias or name.
 */
#include "tree/vbNodes_defs.h"

#include <type_traits>

#include "tree/vbNodes_exprs.h"
#include "tree/vbNodes_stmts.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbPropertyKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;

TvbConstDef::TvbConstDef(TvbNodeFlags flags, TvbExpr* value, TvbTypeRef type, TvbText name)
    : TvbDef(nkConstDef, name, flags), Value(value) {
  // Type is a TvbDef member, not a base constructor argument, so it is set in the body.
  Type = type;
}

TvbParamDef::TvbParamDef(TvbParamFlags param_flags, TvbText name, TvbTypeRef type,
                         TvbExpr* default_value)
    : TvbDef(nkParamDef, name, 0), ParamFlags(param_flags), DefaultValue(default_value) {
  Type = type;
}

// ParamArrayIndex records the position of the last ParamArray added, and OptionalCount counts only
// Optional parameters that are not also ParamArray. For example, (a, Optional b, ParamArray c)
// gives index 2 and a count of 1.
void TvbParamList::Add(TvbParamDef* param) {
  Params.push_back(param);
  if (param->ParamFlags & pfParamArray) {
    ParamArrayIndex = Count() - 1;
  } else if (param->ParamFlags & pfOptional) {
    ++OptionalCount;
  }
}

// Every routine gets a scope of its own, chained to parent_scope and sized with kRoutineBuckets,
// so its parameters and locals shadow module names. A Declare passes a null parent.
TvbFunctionDef::TvbFunctionDef(TvbScope* parent_scope, TvbNodeFlags flags, TvbText name,
                               TvbParamList* params, TvbTypeRef return_type, TvbStmtBlock* body)
    : TvbDef(nkFunctionDef, name, flags),
      Params(params),
      Body(body),
      Scope(New<TvbScope>(parent_scope, TvbScope::kRoutineBuckets)) {
  Type = return_type;
}

// The parameter is always listed and bound in the routine scope; the flags below apply only to
// Declares. A ByVal String is tested first, and Boolean and Any match by identity with the shared
// type objects. Any that is not ByVal, including unmarked, counts as ByRef.
void TvbFunctionDef::AddParam(TvbParamDef* p) {
  if (!Params) Params = New<TvbParamList>();
  Params->Add(p);
  Scope->Declare(p, nsValues);
  if (Kind != nkDllFunctionDef) return;
  if (p->Type && p->Type->Kind == vtString && (p->ParamFlags & pfByVal)) {
    p->ParamFlags |= pfStringByVal;
    // The static_cast is valid only because of the Kind check above.
    if (static_cast<const TvbDllFunctionDef*>(this)->TakesAnsi()) p->ParamFlags |= pfAnsiString;
  } else if (p->Type == vbBooleanType) {
    p->ParamFlags |= pfBoolean;
  } else if (p->Type == vbAnyType) {
    p->ParamFlags |= (p->ParamFlags & pfByVal) ? pfAnyByVal : pfAnyByRef;
  }
}

// Until the first local is added locals_ stays null, and Vars(), Consts() and Labels() return
// empty spans.
TvbRoutineLocals& TvbFunctionDef::Locals() {
  if (!locals_) locals_ = New<TvbRoutineLocals>();
  return *locals_;
}

void TvbFunctionDef::AddConst(TvbConstDef* def) {
  Locals().Consts.push_back(def);
  Scope->Declare(def, nsValues);
}

void TvbFunctionDef::AddVar(TvbVarDef* def) {
  Locals().Vars.push_back(def);
  // Only nfStatic variables add to StaticVarCount; all of them are listed and bound.
  if (def->Flags & nfStatic) ++StaticVarCount;
  Scope->Declare(def, nsValues);
}

TvbVarDef* TvbFunctionDef::AddImplicitVar(TvbText name, TvbTypeRef type) {
  auto* var = New<TvbVarDef>(nullptr, type, name);
  AddVar(var);
  return var;
}

void TvbFunctionDef::AddLabel(TvbLabelDef* def) {
  Locals().Labels.push_back(def);
  Scope->Declare(def, nsLabels);
}

// GetLabel indexes the span without a check, so index must be below LabelCount().
const TvbText& TvbFunctionDef::GetLabelName(int index) const { return GetLabel(index)->Name; }

TvbDllFunctionDef::TvbDllFunctionDef(TvbNodeFlags flags, TvbText name, TvbText lib_name,
                                     TvbText alias_name, TvbParamList* params,
                                     TvbTypeRef return_type)
    : TvbFunctionDef(nullptr, flags, name, params, return_type, nullptr),
      LibName(lib_name),
      AliasName(alias_name) {
  // The base constructor sets nkFunctionDef, so Kind is overwritten here; AddParam relies on this
  // to add the Declare flags.
  Kind = nkDllFunctionDef;
}

bool TvbDllFunctionDef::TakesAnsi() const {
  // The alias wins when present. Alias "MessageBoxW" gives false; a bare name "FindWindow" gives
  // true, and an empty entry also counts as ANSI.
  const TvbText& entry = AliasName.empty() ? Name : AliasName;
  // Case matters: FindWindow is ANSI, FindWindowW wide.
  return entry.empty() || entry.back() != 'W';
}

TvbPropertyDef::TvbPropertyDef(TvbText name, TvbNodeFlags flags)
    : TvbDef(nkPropertyDef, name, flags) {}

// The first accessor to arrive fixes the property's type and parameters; later ones change
// neither. A getter that is replaced is kept in replaced_.
void TvbPropertyDef::SetGetter(TvbFunctionDef* fn) {
  if (!Type) {
    Type = fn->Type;
    for (int i = 0; i < fn->ParamCount(); ++i) Params.Add(fn->GetParam(i));
  }
  if (Getter) replaced_.push_back(Getter);
  Getter = fn;
}

// A setter's last parameter is the assigned value. For Let Item(i, j, v), Type becomes v's type
// and Params gets i and j. A setter with no parameters leaves Type unset for the next accessor to
// fix.
void TvbPropertyDef::SetSetter(TvbFunctionDef* fn) {
  if (!Type && fn->ParamCount() > 0) {
    int last = fn->ParamCount() - 1;
    Type = fn->GetParam(last)->Type;
    for (int i = 0; i < last; ++i) Params.Add(fn->GetParam(i));
  }
  if (Setter) replaced_.push_back(Setter);
  Setter = fn;
}

TvbTypeDef::TvbTypeDef(TvbNodeKind kind, TvbScope* parent_scope, TvbText name, TvbNodeFlags flags)
    : TvbDef(kind, name, flags), Scope(New<TvbScope>(parent_scope)) {}

void TvbTypeDef::AddMember(TvbDef* def) {
  Scope->Declare(def, nsValues);
  Members.Add(def);
  // Only an enum's members are also bound in the parent scope; record fields stay inside the type.
  if (Kind == nkEnumDef && Scope->Parent != nullptr) Scope->Parent->Declare(def, nsValues);
}

TvbEventDef::TvbEventDef(TvbText name, TvbParamList* params)
    : TvbDef(nkEventDef, name, 0), Params(params) {}

void TvbEventDef::AddParam(TvbParamDef* param) {
  if (!Params) Params = New<TvbParamList>();
  Params->Add(param);
}

TvbModuleDef::TvbModuleDef(TvbNodeKind kind, TvbText name, TvbScope* parent_scope)
    : TvbDef(kind, name, 0), Scope(New<TvbScope>(parent_scope)) {
  // The module binds itself in nsModules of its own scope.
  Scope->Declare(this, nsModules);
}

namespace {

// Binds `def` in `ns` of the module's scope and files it in `list`; false
// when the name was bound already (the definition is filed all the same).
template <typename T>
bool File(TvbScope& scope, TvbNamespace ns, TvbList<T>& list, T* def) {
  bool bound = scope.Declare(def, ns);
  list.Add(def);
  return bound;
}

}  // namespace

bool TvbModuleDef::AddConst(TvbConstDef* def) { return File(*Scope, nsValues, Consts, def); }
bool TvbModuleDef::AddDeclare(TvbDllFunctionDef* def) {
  return File(*Scope, nsValues, Declares, def);
}
bool TvbModuleDef::AddEnum(TvbEnumDef* def) { return File(*Scope, nsTypes, Enums, def); }
bool TvbModuleDef::AddEvent(TvbEventDef* def) { return File(*Scope, nsEvents, Events, def); }
bool TvbModuleDef::AddRecord(TvbRecordDef* def) { return File(*Scope, nsTypes, Records, def); }
bool TvbModuleDef::AddVar(TvbVarDef* def) { return File(*Scope, nsValues, Vars, def); }

// Accessors always report true. Class_Initialize and Class_Terminate, matched with SameName,
// report false without being bound, and a second one overwrites the first.
bool TvbModuleDef::AddRoutine(TvbFunctionDef* def) {
  if (def->PropertyKind != pkNone) {
    AddAccessor(def);
    return true;
  }
  if (Kind == nkClassModuleDef) {
    auto* cls = static_cast<TvbClassModuleDef*>(this);
    if (SameName(def->Name, "Class_Initialize")) {
      cls->InitializeRoutine = def;
      return false;
    }
    if (SameName(def->Name, "Class_Terminate")) {
      cls->TerminateRoutine = def;
      return false;
    }
  }
  return File(*Scope, nsValues, Routines, def);
}

// The index is keyed by a view of the property's own Name. A property starts private and becomes
// public once any accessor is public; it never reverts. A function with a return type is treated
// as a Get, and one without as a Let or Set.
void TvbModuleDef::AddAccessor(TvbFunctionDef* fn) {
  auto it = PropertyIndex.find(fn->Name.view());
  TvbPropertyDef* prop;
  if (it == PropertyIndex.end()) {
    prop = New<TvbPropertyDef>(fn->Name, nfPrivate);
    PropertyIndex.emplace(prop->Name.view(), prop);
    Properties.Add(prop);
    Scope->Declare(prop, nsValues);
  } else {
    prop = it->second;
  }
  if (fn->Flags & nfPublic) prop->Flags = nfPublic;
  if (fn->Type) {
    prop->SetGetter(fn);
  } else {
    prop->SetSetter(fn);
  }
}

}  // namespace kestrel

namespace kestrel {

// No destructor of a tree object ever runs, and most have nothing to do:
// those not listed hold lists or tables, whose memory the arena owns too
// (scopes hand their name tables back through the arena's drop list).
template <class... T>
constexpr bool kTriviallyDestructible = (std::is_trivially_destructible_v<T> && ...);
// A non-trivial destructor added to any listed type, for example a std::string member, stops the
// build.
static_assert(
    kTriviallyDestructible<
        TvbNodeExtras, TvbNameBindings, TvbTypeImpl, TvbArrayBounds, TvbSimpleName,
        TvbQualifiedName, TvbAddressOfExpr, TvbBinaryExpr, TvbBooleanLit, TvbCallOrIndexerExpr,
        TvbCastExpr, TvbCircleCallExpr, TvbDateExpr, TvbDateLit, TvbDictAccessExpr, TvbFloatingLit,
        TvbFunctionResultExpr, TvbInputExpr, TvbIntegerLit, TvbIntrinsicExpr, TvbLineCallExpr,
        TvbMeExpr, TvbMemberAccessExpr, TvbMidExpr, TvbNameExpr, TvbNewExpr, TvbNothingLit,
        TvbOmittedArgExpr, TvbPSetCallExpr, TvbPrintStmtExpr, TvbStringExpr, TvbStringLit,
        TvbTypeOfExpr, TvbUnaryExpr, TvbAssignStmt, TvbCallStmt, TvbCloseStmt, TvbDateStmt,
        TvbDebugAssertStmt, TvbDebugPrintStmt, TvbDoLoopStmt, TvbEraseStmt, TvbErrorStmt,
        TvbExitStmt, TvbForStmt, TvbForeachStmt, TvbGetStmt, TvbGotoOrGosubStmt, TvbIfStmt,
        TvbInputStmt, TvbLabelDefStmt, TvbLineInputStmt, TvbLockStmt, TvbMidAssignStmt, TvbNameStmt,
        TvbOnErrorStmt, TvbOpenStmt, TvbPlainStmt, TvbPrintStmt, TvbPutStmt, TvbRaiseEventStmt,
        TvbReDimStmt, TvbResumeStmt, TvbReturnStmt, TvbSeekStmt, TvbStmtBlock, TvbUnlockStmt,
        TvbWidthStmt, TvbWithStmt, TvbWriteStmt, TvbConstDef, TvbVarDef, TvbParamDef, TvbLabelDef,
        TvbEventDef, TvbFunctionDef, TvbDllFunctionDef>);

// A function returns its Params pointer, which is null until a parameter is added; a property
// returns the address of its embedded list.
const TvbParamList* ParamListOf(const TvbDef* def) {
  if (def == nullptr) return nullptr;
  switch (def->Kind) {
    case TvbNodeKind::nkFunctionDef:
    case TvbNodeKind::nkDllFunctionDef:
      return static_cast<const TvbFunctionDef*>(def)->Params;
    case TvbNodeKind::nkPropertyDef:
      return &static_cast<const TvbPropertyDef*>(def)->Params;
    default:
      return nullptr;
  }
}

}  // namespace kestrel
