// Definitions: every node that introduces a name, and the module definitions
// at the root of the tree.
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "tree/vbNodes.h"
#include "tree/vbNodes_scopes.h"
#include "tree/vbNodes_types.h"

namespace kestrel {

class TvbStmtBlock;

class TvbDef : public TvbCommentedNode {
 public:
  TvbDef(TvbNodeKind kind, TvbText name, TvbNodeFlags flags) : TvbCommentedNode(kind) {
    Flags = flags;
    SetName(name);
  }
  void SetName(TvbText name) {
    Name = name;
    DelphiName = Name;
  }
  // The index of the project's module that declares the definition, where
  // the project's scope binds it, else -1.
  int ProjectModule() const { return slot_; }
  void SetProjectModule(int module) { slot_ = module; }
  TvbTypeRef Type;
  TvbText DelphiName;
  TvbText Name;
};

class TvbVarDef : public TvbDef {
 public:
  TvbVarDef(TvbNodeFlags flags, TvbTypeRef type, TvbText name)
      : TvbDef(TvbNodeKind::nkVarDef, name, flags) {
    Type = type;
  }
};

class TvbConstDef : public TvbDef {
 public:
  TvbConstDef(TvbNodeFlags flags, TvbExpr* value, TvbTypeRef type, TvbText name);

  TvbExpr* Value;
};

enum class TvbParamFlag : uint16_t {
  pfByVal = 0x0001,
  pfByRef = 0x0002,
  pfParamArray = 0x0004,
  pfOptional = 0x0008,
  pfStringByVal = 0x0010,
  pfBoolean = 0x0020,
  pfAnyByVal = 0x0040,
  pfAnyByRef = 0x0080,
  pfAddressOf = 0x0100,
  // A ByRef parameter its routine never changes: Delphi's const.
  pfConstRef = 0x0200,
  // A Declare's ByVal String that the entry point reads as ANSI text.
  pfAnsiString = 0x0400,
};
KESTREL_FLAG_OPERATORS(TvbParamFlag)
using TvbParamFlags = TFlags<TvbParamFlag>;

class TvbParamDef : public TvbDef {
 public:
  TvbParamDef(TvbParamFlags param_flags, TvbText name, TvbTypeRef type, TvbExpr* default_value);

  TvbParamFlags ParamFlags;
  TvbExpr* DefaultValue;
};

// Parameters in declaration order.
class TvbParamList : public TvbArenaObject {
 public:
  TvbParamList() = default;
  TvbParamList(const TvbParamList&) = delete;
  TvbParamList& operator=(const TvbParamList&) = delete;

  void Add(TvbParamDef* param);
  int Count() const { return static_cast<int>(Params.size()); }
  TvbParamDef* GetParam(int index) const {
    return index >= 0 && index < Count() ? Params[static_cast<size_t>(index)] : nullptr;
  }

  TvbVector<TvbParamDef*> Params;
  int ParamArrayIndex = -1;
  int OptionalCount = 0;
};

enum class TvbPropertyKind : uint8_t { pkNone = 0, pkSet = 1, pkGet = 2, pkLet = 3 };

class TvbLabelDef;

// The locals of a routine, which many routines have none of, held out of
// line: its variables, constants and labels in declaration order.
struct TvbRoutineLocals : TvbArenaObject {
  TvbVector<TvbVarDef*> Vars;
  TvbVector<TvbConstDef*> Consts;
  TvbVector<TvbLabelDef*> Labels;
};

// Sub, Function or property accessor.
class TvbFunctionDef : public TvbDef {
 public:
  TvbFunctionDef(TvbScope* parent_scope, TvbNodeFlags flags, TvbText name, TvbParamList* params,
                 TvbTypeRef return_type, TvbStmtBlock* body);
  // A Declare's parameter also gets the flags of how it is passed.
  void AddParam(TvbParamDef* param);

  void AddConst(TvbConstDef* def);
  // Lists and binds a local variable, one declared or one that exists only
  // because a ReDim named it (which the ReDim statement links to).
  void AddVar(TvbVarDef* def);
  // A temporary the parser introduces (Select Case, For with a step): a
  // variable without flags.
  TvbVarDef* AddImplicitVar(TvbText name, TvbTypeRef type);
  void AddLabel(TvbLabelDef* def);
  int ParamCount() const { return Params ? Params->Count() : 0; }
  TvbParamDef* GetParam(int index) const { return Params ? Params->GetParam(index) : nullptr; }
  std::span<TvbVarDef* const> Vars() const { return Span(&TvbRoutineLocals::Vars); }
  std::span<TvbConstDef* const> Consts() const { return Span(&TvbRoutineLocals::Consts); }
  std::span<TvbLabelDef* const> Labels() const { return Span(&TvbRoutineLocals::Labels); }
  int VarCount() const { return static_cast<int>(Vars().size()); }
  TvbVarDef* GetVar(int index) const { return Vars()[static_cast<size_t>(index)]; }
  int ConstCount() const { return static_cast<int>(Consts().size()); }
  TvbConstDef* GetConst(int index) const { return Consts()[static_cast<size_t>(index)]; }
  int LabelCount() const { return static_cast<int>(Labels().size()); }
  TvbLabelDef* GetLabel(int index) const { return Labels()[static_cast<size_t>(index)]; }
  const TvbText& GetLabelName(int index) const;

  TvbPropertyKind PropertyKind = TvbPropertyKind::pkNone;
  int StaticVarCount = 0;
  TvbParamList* Params;
  TvbStmtBlock* Body;
  TvbScope* Scope;

 private:
  template <typename T>
  std::span<T* const> Span(TvbVector<T*> TvbRoutineLocals::*list) const {
    if (!locals_) return {};
    const TvbVector<T*>& items = (*locals_).*list;
    return {items.data(), items.size()};
  }
  TvbRoutineLocals& Locals();

  TvbRoutineLocals* locals_ = nullptr;  // none until the first local
};

class TvbDllFunctionDef : public TvbFunctionDef {
 public:
  TvbDllFunctionDef(TvbNodeFlags flags, TvbText name, TvbText lib_name, TvbText alias_name,
                    TvbParamList* params, TvbTypeRef return_type);

  // Whether the entry point takes its text as ANSI: every one whose name
  // (the alias, or else the declared name) does not end in the wide "W".
  bool TakesAnsi() const;

  TvbText LibName;
  TvbText AliasName;
};

// A property assembled from its Get / Let / Set accessors.
class TvbPropertyDef : public TvbDef {
 public:
  TvbPropertyDef(TvbText name, TvbNodeFlags flags);

  void SetGetter(TvbFunctionDef* fn);
  void SetSetter(TvbFunctionDef* fn);
  // Accessors a later one of the same slot displaced (a Property Let before
  // a Property Set), in the order they came.
  const TvbVector<TvbFunctionDef*>& Displaced() const { return replaced_; }
  int ParamCount() const { return Params.Count(); }
  TvbParamDef* GetParam(int index) const { return Params.GetParam(index); }

  TvbFunctionDef* Getter = nullptr;
  TvbFunctionDef* Setter = nullptr;
  // The first accessor's parameters, without a setter's value.
  TvbParamList Params;

 private:
  TvbVector<TvbFunctionDef*> replaced_;
};

class TvbTypeDef : public TvbDef {
 public:
  TvbTypeDef(TvbNodeKind kind, TvbScope* parent_scope, TvbText name, TvbNodeFlags flags);
  // An enum's members are also visible unqualified in the enclosing scope.
  void AddMember(TvbDef* def);
  int MemberCount() const { return Members.Count(); }
  TvbDef* GetMember(int index) const { return Members.GetItem(index); }

  TvbScope* Scope;
  TvbList<TvbDef> Members;
};

class TvbRecordDef : public TvbTypeDef {
 public:
  TvbRecordDef(TvbScope* parent_scope, TvbText name, TvbNodeFlags flags)
      : TvbTypeDef(TvbNodeKind::nkRecordDef, parent_scope, name, flags) {}
};

class TvbEnumDef : public TvbTypeDef {
 public:
  TvbEnumDef(TvbScope* parent_scope, TvbText name, TvbNodeFlags flags)
      : TvbTypeDef(TvbNodeKind::nkEnumDef, parent_scope, name, flags) {}
};

class TvbEventDef : public TvbDef {
 public:
  TvbEventDef(TvbText name, TvbParamList* params);
  void AddParam(TvbParamDef* param);
  int ParamCount() const { return Params ? Params->Count() : 0; }

  TvbParamList* Params;
};

class TvbLabelDef : public TvbDef {
 public:
  explicit TvbLabelDef(TvbText name) : TvbDef(TvbNodeKind::nkLabelDef, name, {}) {}
  TvbLabelDef* PrevLabel = nullptr;
  TvbLabelDef* NextLabel = nullptr;
};

// Root of the tree of one module: its members sorted into lists by kind, in
// source order within each list, and the module scope.
class TvbModuleDef : public TvbDef {
 public:
  TvbModuleDef(TvbNodeKind kind, TvbText name, TvbScope* parent_scope);

  bool AddConst(TvbConstDef* def);
  bool AddDeclare(TvbDllFunctionDef* def);
  bool AddEnum(TvbEnumDef* def);
  bool AddEvent(TvbEventDef* def);
  // A class module's Class_Initialize and Class_Terminate are set apart, not
  // listed or bound.
  bool AddRoutine(TvbFunctionDef* def);
  bool AddRecord(TvbRecordDef* def);
  bool AddVar(TvbVarDef* def);

  int ConstCount() const { return Consts.Count(); }
  TvbConstDef* GetConst(int i) const { return Consts.GetItem(i); }
  int DeclareCount() const { return Declares.Count(); }
  TvbDllFunctionDef* GetDeclare(int i) const { return Declares.GetItem(i); }
  int RoutineCount() const { return Routines.Count(); }
  TvbFunctionDef* GetRoutine(int i) const { return Routines.GetItem(i); }
  int PropertyCount() const { return Properties.Count(); }
  TvbPropertyDef* GetProperty(int i) const { return Properties.GetItem(i); }
  int VarCount() const { return Vars.Count(); }
  TvbVarDef* GetVar(int i) const { return Vars.GetItem(i); }
  int EnumCount() const { return Enums.Count(); }
  TvbEnumDef* GetEnum(int i) const { return Enums.GetItem(i); }
  int RecordCount() const { return Records.Count(); }
  TvbRecordDef* GetRecord(int i) const { return Records.GetItem(i); }
  int EventCount() const { return Events.Count(); }
  TvbEventDef* GetEvent(int i) const { return Events.GetItem(i); }

  TvbScope* Scope;
  TvbList<TvbEventDef> Events;
  TvbList<TvbConstDef> Consts;
  TvbList<TvbVarDef> Vars;
  TvbList<TvbFunctionDef> Routines;
  TvbList<TvbDllFunctionDef> Declares;
  TvbList<TvbRecordDef> Records;
  TvbList<TvbEnumDef> Enums;
  // By the property's own name, without regard to case.
  struct TNameHash {
    size_t operator()(std::string_view name) const { return TCaseInsensitiveTraits::Hash(name); }
  };
  struct TSameName {
    bool operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }
  };
  std::unordered_map<std::string_view, TvbPropertyDef*, TNameHash, TSameName,
                     TvbArenaAllocator<std::pair<const std::string_view, TvbPropertyDef*>>>
      PropertyIndex;
  TvbList<TvbPropertyDef> Properties;
  // The name other modules know the module by: its VB_Name attribute (or the
  // name a project file gives it); empty when the file names none, and then
  // it is the file's base name, Name.
  TvbText VBName;
  // The Delphi unit the module becomes; empty until the project names it,
  // and then Name is the unit's name too.
  TvbText UnitName;
  // "Option Compare Text" (or Database): the module's string comparisons
  // ignore case.
  bool TextCompare = false;

  // A class module that becomes a Delphi interface (set by the naming step).
  bool IsInterface = false;
  // A form or user control: its class is a component, made with an owner.
  bool Designed = false;

  const TvbText& KnownName() const { return VBName.empty() ? Name : VBName; }
  const TvbText& Unit() const { return UnitName.empty() ? Name : UnitName; }

 protected:
  // Files an accessor under its property, creating the property on first sight.
  void AddAccessor(TvbFunctionDef* fn);
};

class TvbStdModuleDef : public TvbModuleDef {
 public:
  TvbStdModuleDef(TvbText name, TvbScope* parent_scope)
      : TvbModuleDef(TvbNodeKind::nkStdModuleDef, name, parent_scope) {}
};

class TvbClassModuleDef : public TvbModuleDef {
 public:
  TvbClassModuleDef(TvbText name, TvbScope* parent_scope)
      : TvbModuleDef(TvbNodeKind::nkClassModuleDef, name, parent_scope) {}

  TvbFunctionDef* InitializeRoutine = nullptr;
  TvbFunctionDef* TerminateRoutine = nullptr;
  // The names of the Implements lines, as written ("IShape", "Lib.IShape").
  TvbVector<TvbText> Implements;
};

// The parameters of a routine, Declare or property, or null for any other
// definition.
const TvbParamList* ParamListOf(const TvbDef* def);

}  // namespace kestrel
