#include "tree/vbNodes_defs.h"

#include "tree/vbNodes_exprs.h"
#include "tree/vbNodes_stmts.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbPropertyKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;

TvbConstDef::TvbConstDef(TvbNodeFlags flags, std::unique_ptr<TvbExpr> value, IvbType type,
                         TvbText name)
    : TvbDef(nkConstDef, std::move(name), flags), Value(std::move(value)) {
  Type = std::move(type);
}

TvbConstDef::~TvbConstDef() = default;

TvbParamDef::TvbParamDef(TvbParamFlags param_flags, TvbText name, IvbType type,
                         std::unique_ptr<TvbExpr> default_value)
    : TvbDef(nkParamDef, std::move(name), 0),
      ParamFlags(param_flags),
      DefaultValue(std::move(default_value)) {
  Type = std::move(type);
}

TvbParamDef::~TvbParamDef() = default;

TvbParamList::~TvbParamList() {
  if (OwnsParams)
    for (TvbParamDef* p : Params) delete p;
}

void TvbParamList::Add(TvbParamDef* param) {
  Params.push_back(param);
  if (param->ParamFlags & pfParamArray) {
    ParamArrayIndex = Count() - 1;
  } else if (param->ParamFlags & pfOptional) {
    ++OptionalCount;
  }
}

TvbFunctionDef::TvbFunctionDef(TvbScope* parent_scope, TvbNodeFlags flags, TvbText name,
                               std::unique_ptr<TvbParamList> params, IvbType return_type,
                               std::unique_ptr<TvbStmtBlock> body)
    : TvbDef(nkFunctionDef, std::move(name), flags),
      Params(std::move(params)),
      Body(std::move(body)),
      Scope(std::make_unique<TvbScope>(parent_scope, TvbScope::kRoutineBuckets)) {
  Type = std::move(return_type);
}

TvbFunctionDef::~TvbFunctionDef() {
  // The body goes first: statements may refer to locals and labels.
  Body.reset();
}

void TvbFunctionDef::AddParam(std::unique_ptr<TvbParamDef> param) {
  if (!Params) Params = std::make_unique<TvbParamList>(true);
  TvbParamDef* p = param.release();
  Params->Add(p);
  Scope->Declare(p, nsValues);
}

TvbRoutineLocals& TvbFunctionDef::Locals() {
  if (!locals_) locals_ = std::make_unique<TvbRoutineLocals>();
  return *locals_;
}

void TvbFunctionDef::AddConst(std::unique_ptr<TvbConstDef> def) {
  Locals().Consts.push_back(def.get());
  Scope->Declare(def.get(), nsValues);
  Locals().Owned.push_back(std::move(def));
}

void TvbFunctionDef::AddVar(std::unique_ptr<TvbVarDef> def) {
  ListVar(def.get());
  Locals().Owned.push_back(std::move(def));
}

TvbVarDef* TvbFunctionDef::AddImplicitVar(TvbText name, IvbType type) {
  auto def = std::make_unique<TvbVarDef>(nullptr, std::move(type), std::move(name));
  TvbVarDef* var = def.get();
  AddVar(std::move(def));
  return var;
}

void TvbFunctionDef::ListVar(TvbVarDef* def) {
  Locals().Vars.push_back(def);
  if (def->Flags & nfStatic) ++StaticVarCount;
  Scope->Declare(def, nsValues);
}

void TvbFunctionDef::AddLabel(std::unique_ptr<TvbLabelDef> def) {
  Locals().Labels.push_back(def.get());
  Scope->Declare(def.get(), nsLabels);
  Locals().Owned.push_back(std::move(def));
}

const TvbText& TvbFunctionDef::GetLabelName(int index) const { return GetLabel(index)->Name; }

TvbDllFunctionDef::TvbDllFunctionDef(TvbNodeFlags flags, TvbText name, TvbText lib_name,
                                     TvbText alias_name, std::unique_ptr<TvbParamList> params,
                                     IvbType return_type)
    : TvbFunctionDef(nullptr, flags, std::move(name), std::move(params), std::move(return_type),
                     nullptr),
      LibName(std::move(lib_name)),
      AliasName(std::move(alias_name)) {
  Kind = nkDllFunctionDef;
}

void TvbDllFunctionDef::AddParam(std::unique_ptr<TvbParamDef> param) {
  TvbParamDef* p = param.get();
  TvbFunctionDef::AddParam(std::move(param));
  if (p->Type && p->Type->Kind == vtString && (p->ParamFlags & pfByVal)) {
    p->ParamFlags |= pfStringByVal;
  } else if (p->Type == vbBooleanType) {
    p->ParamFlags |= pfBoolean;
  } else if (p->Type == vbAnyType) {
    p->ParamFlags |= (p->ParamFlags & pfByVal) ? pfAnyByVal : pfAnyByRef;
  }
}

TvbPropertyDef::TvbPropertyDef(TvbText name, TvbNodeFlags flags)
    : TvbDef(nkPropertyDef, std::move(name), flags) {}

TvbPropertyDef::~TvbPropertyDef() = default;

void TvbPropertyDef::SetGetter(std::unique_ptr<TvbFunctionDef> fn) {
  if (!Type) {
    Type = fn->Type;
    for (int i = 0; i < fn->ParamCount(); ++i) Params.Add(fn->GetParam(i));
  }
  if (Getter) replaced_.push_back(std::move(Getter));
  Getter = std::move(fn);
}

void TvbPropertyDef::SetSetter(std::unique_ptr<TvbFunctionDef> fn) {
  if (!Type && fn->ParamCount() > 0) {
    int last = fn->ParamCount() - 1;
    Type = fn->GetParam(last)->Type;
    for (int i = 0; i < last; ++i) Params.Add(fn->GetParam(i));
  }
  if (Setter) replaced_.push_back(std::move(Setter));
  Setter = std::move(fn);
}

TvbTypeDef::TvbTypeDef(TvbNodeKind kind, TvbScope* parent_scope, TvbText name, TvbNodeFlags flags)
    : TvbDef(kind, std::move(name), flags), Scope(std::make_unique<TvbScope>(parent_scope)) {}

TvbTypeDef::~TvbTypeDef() = default;

void TvbTypeDef::AddMember(std::unique_ptr<TvbDef> def) {
  Scope->Declare(def.get(), nsValues);
  Members.Add(std::move(def));
}

void TvbEnumDef::AddMember(std::unique_ptr<TvbDef> def) {
  TvbDef* member = def.get();
  TvbTypeDef::AddMember(std::move(def));
  if (Scope->Parent != nullptr) Scope->Parent->Declare(member, nsValues);
}

TvbEventDef::TvbEventDef(TvbText name, std::unique_ptr<TvbParamList> params)
    : TvbDef(nkEventDef, std::move(name), 0), Params(std::move(params)) {}

void TvbEventDef::AddParam(std::unique_ptr<TvbParamDef> param) {
  if (!Params) Params = std::make_unique<TvbParamList>(true);
  Params->Add(param.release());
}

TvbModuleDef::TvbModuleDef(TvbNodeKind kind, TvbText name, TvbScope* parent_scope)
    : TvbDef(kind, std::move(name), 0), Scope(std::make_unique<TvbScope>(parent_scope)) {
  Scope->Declare(this, nsModules);
}

TvbModuleDef::~TvbModuleDef() = default;

bool TvbModuleDef::AddConst(std::unique_ptr<TvbConstDef> def) {
  bool bound = Scope->Declare(def.get(), nsValues);
  Consts.Add(std::move(def));
  return bound;
}

bool TvbModuleDef::AddDeclare(std::unique_ptr<TvbDllFunctionDef> def) {
  bool bound = Scope->Declare(def.get(), nsValues);
  Declares.Add(std::move(def));
  return bound;
}

bool TvbModuleDef::AddEnum(std::unique_ptr<TvbEnumDef> def) {
  bool bound = Scope->Declare(def.get(), nsTypes);
  Enums.Add(std::move(def));
  return bound;
}

bool TvbModuleDef::AddEvent(std::unique_ptr<TvbEventDef> def) {
  bool bound = Scope->Declare(def.get(), nsEvents);
  Events.Add(std::move(def));
  return bound;
}

bool TvbModuleDef::AddRecord(std::unique_ptr<TvbRecordDef> def) {
  bool bound = Scope->Declare(def.get(), nsTypes);
  Records.Add(std::move(def));
  return bound;
}

bool TvbModuleDef::AddVar(std::unique_ptr<TvbVarDef> def) {
  bool bound = Scope->Declare(def.get(), nsValues);
  Vars.Add(std::move(def));
  return bound;
}

bool TvbModuleDef::AddRoutine(std::unique_ptr<TvbFunctionDef> def) {
  if (def->PropertyKind != pkNone) {
    AddAccessor(std::move(def));
    return true;
  }
  bool bound = Scope->Declare(def.get(), nsValues);
  Routines.Add(std::move(def));
  return bound;
}

void TvbModuleDef::AddAccessor(std::unique_ptr<TvbFunctionDef> fn) {
  auto it = PropertyIndex.find(fn->Name.view());
  TvbPropertyDef* prop;
  if (it == PropertyIndex.end()) {
    auto created = std::make_unique<TvbPropertyDef>(fn->Name, nfPrivate);
    prop = created.get();
    PropertyIndex.emplace(prop->Name.view(), prop);
    Properties.Add(std::move(created));
    Scope->Declare(prop, nsValues);
  } else {
    prop = it->second;
  }
  if (fn->Flags & nfPublic) prop->Flags = nfPublic;
  if (fn->Type) {
    prop->SetGetter(std::move(fn));
  } else {
    prop->SetSetter(std::move(fn));
  }
}

TvbClassModuleDef::~TvbClassModuleDef() = default;

bool TvbClassModuleDef::AddRoutine(std::unique_ptr<TvbFunctionDef> def) {
  if (def->PropertyKind == pkNone) {
    if (SameName(def->Name, "Class_Initialize")) {
      InitializeRoutine = std::move(def);
      return false;
    }
    if (SameName(def->Name, "Class_Terminate")) {
      TerminateRoutine = std::move(def);
      return false;
    }
  }
  return TvbModuleDef::AddRoutine(std::move(def));
}

}  // namespace kestrel
