// Definitions: every node that introduces a name, and the module definitions
// at the root of the tree.
#pragma once

#include <memory>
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
    SetName(std::move(name));
  }
  void SetName(TvbText name) {
    Name = std::move(name);
    DelphiName = Name;
  }
  IvbType Type;
  TvbText DelphiName;
  TvbText Name;
};

class TvbVarDef : public TvbDef {
 public:
  TvbVarDef(TvbNodeFlags flags, IvbType type, TvbText name)
      : TvbDef(TvbNodeKind::nkVarDef, std::move(name), flags) {
    Type = std::move(type);
  }
};

class TvbConstDef : public TvbDef {
 public:
  TvbConstDef(TvbNodeFlags flags, std::unique_ptr<TvbExpr> value, IvbType type, TvbText name);
  ~TvbConstDef() override;

  std::unique_ptr<TvbExpr> Value;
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
};
KESTREL_FLAG_OPERATORS(TvbParamFlag)
using TvbParamFlags = TFlags<TvbParamFlag>;

class TvbParamDef : public TvbDef {
 public:
  TvbParamDef(TvbParamFlags param_flags, TvbText name, IvbType type,
              std::unique_ptr<TvbExpr> default_value);
  ~TvbParamDef() override;

  TvbParamFlags ParamFlags;
  std::unique_ptr<TvbExpr> DefaultValue;
};

// Parameters in declaration order; owning or only indexing them.
class TvbParamList : public TvbArenaObject {
 public:
  explicit TvbParamList(bool owns) : OwnsParams(owns) {}
  TvbParamList(const TvbParamList&) = delete;
  TvbParamList& operator=(const TvbParamList&) = delete;
  ~TvbParamList();

  void Add(TvbParamDef* param);  // takes ownership when OwnsParams
  int Count() const { return static_cast<int>(Params.size()); }
  TvbParamDef* GetParam(int index) const {
    return index >= 0 && index < Count() ? Params[static_cast<size_t>(index)] : nullptr;
  }

  bool OwnsParams;
  TvbVector<TvbParamDef*> Params;
  int ParamArrayIndex = -1;
  int OptionalCount = 0;
};

enum class TvbPropertyKind : uint8_t { pkNone = 0, pkSet = 1, pkGet = 2, pkLet = 3 };

class TvbLabelDef;

// The locals of a routine, which many routines have none of, held out of
// line: its variables, constants and labels in declaration order, and the
// definitions it owns among them.
struct TvbRoutineLocals : TvbArenaObject {
  TvbVector<TvbVarDef*> Vars;
  TvbVector<TvbConstDef*> Consts;
  TvbVector<TvbLabelDef*> Labels;
  TvbVector<std::unique_ptr<TvbDef>> Owned;
};

// Sub, Function or property accessor.
class TvbFunctionDef : public TvbDef {
 public:
  TvbFunctionDef(TvbScope* parent_scope, TvbNodeFlags flags, TvbText name,
                 std::unique_ptr<TvbParamList> params, IvbType return_type,
                 std::unique_ptr<TvbStmtBlock> body);
  ~TvbFunctionDef() override;
  virtual void AddParam(std::unique_ptr<TvbParamDef> param);

  void AddConst(std::unique_ptr<TvbConstDef> def);
  void AddVar(std::unique_ptr<TvbVarDef> def);
  // A temporary the parser introduces (Select Case, For with a step): a
  // variable without flags, owned by the routine.
  TvbVarDef* AddImplicitVar(TvbText name, IvbType type);
  // A variable that exists only because a ReDim named it: the ReDim statement
  // owns it, the routine only lists and binds it.
  void ListVar(TvbVarDef* def);
  void AddLabel(std::unique_ptr<TvbLabelDef> def);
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
  std::unique_ptr<TvbParamList> Params;
  std::unique_ptr<TvbStmtBlock> Body;
  std::unique_ptr<TvbScope> Scope;

 private:
  template <typename T>
  std::span<T* const> Span(TvbVector<T*> TvbRoutineLocals::*list) const {
    if (!locals_) return {};
    const TvbVector<T*>& items = (*locals_).*list;
    return {items.data(), items.size()};
  }
  TvbRoutineLocals& Locals();

  std::unique_ptr<TvbRoutineLocals> locals_;  // none until the first local
};

class TvbDllFunctionDef : public TvbFunctionDef {
 public:
  TvbDllFunctionDef(TvbNodeFlags flags, TvbText name, TvbText lib_name, TvbText alias_name,
                    std::unique_ptr<TvbParamList> params, IvbType return_type);
  void AddParam(std::unique_ptr<TvbParamDef> param) override;

  TvbText LibName;
  TvbText AliasName;
};

// A property assembled from its Get / Let / Set accessors, which it owns.
class TvbPropertyDef : public TvbDef {
 public:
  TvbPropertyDef(TvbText name, TvbNodeFlags flags);
  ~TvbPropertyDef() override;

  void SetGetter(std::unique_ptr<TvbFunctionDef> fn);
  void SetSetter(std::unique_ptr<TvbFunctionDef> fn);
  // Accessors a later one of the same slot displaced (a Property Let before
  // a Property Set), in the order they came.
  const TvbVector<std::unique_ptr<TvbFunctionDef>>& Displaced() const { return replaced_; }
  int ParamCount() const { return Params.Count(); }
  TvbParamDef* GetParam(int index) const { return Params.GetParam(index); }

  std::unique_ptr<TvbFunctionDef> Getter;
  std::unique_ptr<TvbFunctionDef> Setter;
  TvbParamList Params{false};

 private:
  // Accessors displaced by a later one of the same slot. The first accessor
  // fixes Params, which point into its parameters, so it must outlive them.
  TvbVector<std::unique_ptr<TvbFunctionDef>> replaced_;
};

class TvbTypeDef : public TvbDef {
 public:
  TvbTypeDef(TvbNodeKind kind, TvbScope* parent_scope, TvbText name, TvbNodeFlags flags);
  ~TvbTypeDef() override;
  virtual void AddMember(std::unique_ptr<TvbDef> def);
  int MemberCount() const { return Members.Count(); }
  TvbDef* GetMember(int index) const { return Members.GetItem(index); }

  std::unique_ptr<TvbScope> Scope;
  TvbList<TvbDef> Members;
};

class TvbRecordDef : public TvbTypeDef {
 public:
  TvbRecordDef(TvbScope* parent_scope, TvbText name, TvbNodeFlags flags)
      : TvbTypeDef(TvbNodeKind::nkRecordDef, parent_scope, std::move(name), flags) {}
};

class TvbEnumDef : public TvbTypeDef {
 public:
  TvbEnumDef(TvbScope* parent_scope, TvbText name, TvbNodeFlags flags)
      : TvbTypeDef(TvbNodeKind::nkEnumDef, parent_scope, std::move(name), flags) {}
  // Members are also visible unqualified in the enclosing scope.
  void AddMember(std::unique_ptr<TvbDef> def) override;
};

class TvbEventDef : public TvbDef {
 public:
  TvbEventDef(TvbText name, std::unique_ptr<TvbParamList> params);
  void AddParam(std::unique_ptr<TvbParamDef> param);
  int ParamCount() const { return Params ? Params->Count() : 0; }

  std::unique_ptr<TvbParamList> Params;
};

class TvbLabelDef : public TvbDef {
 public:
  explicit TvbLabelDef(TvbText name) : TvbDef(TvbNodeKind::nkLabelDef, std::move(name), {}) {}
  TvbLabelDef* PrevLabel = nullptr;  // not owned
  TvbLabelDef* NextLabel = nullptr;  // not owned
};

// Root of the tree of one module: its members sorted into lists by kind, in
// source order within each list, and the module scope.
class TvbModuleDef : public TvbDef {
 public:
  TvbModuleDef(TvbNodeKind kind, TvbText name, TvbScope* parent_scope);
  ~TvbModuleDef() override;

  virtual bool AddConst(std::unique_ptr<TvbConstDef> def);
  virtual bool AddDeclare(std::unique_ptr<TvbDllFunctionDef> def);
  virtual bool AddEnum(std::unique_ptr<TvbEnumDef> def);
  virtual bool AddEvent(std::unique_ptr<TvbEventDef> def);
  virtual bool AddRoutine(std::unique_ptr<TvbFunctionDef> def);
  virtual bool AddRecord(std::unique_ptr<TvbRecordDef> def);
  virtual bool AddVar(std::unique_ptr<TvbVarDef> def);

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

  std::unique_ptr<TvbScope> Scope;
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

 protected:
  // Files an accessor under its property, creating the property on first sight.
  void AddAccessor(std::unique_ptr<TvbFunctionDef> fn);
};

class TvbStdModuleDef : public TvbModuleDef {
 public:
  TvbStdModuleDef(TvbText name, TvbScope* parent_scope)
      : TvbModuleDef(TvbNodeKind::nkStdModuleDef, std::move(name), parent_scope) {}
};

class TvbClassModuleDef : public TvbModuleDef {
 public:
  TvbClassModuleDef(TvbText name, TvbScope* parent_scope)
      : TvbModuleDef(TvbNodeKind::nkClassModuleDef, std::move(name), parent_scope) {}
  ~TvbClassModuleDef() override;
  // Class_Initialize and Class_Terminate are set apart, not listed or bound.
  bool AddRoutine(std::unique_ptr<TvbFunctionDef> def) override;

  std::unique_ptr<TvbFunctionDef> InitializeRoutine;
  std::unique_ptr<TvbFunctionDef> TerminateRoutine;
  // The names of the Implements lines, as written ("IShape", "Lib.IShape").
  TvbVector<TvbText> Implements;
};

}  // namespace kestrel
