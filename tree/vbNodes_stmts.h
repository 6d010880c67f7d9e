// Statement nodes: blocks are chains of statements.
#pragma once

#include <memory>
#include <string>

#include "tree/vbNodes.h"
#include "tree/vbNodes_exprs.h"

namespace kestrel {

class TvbLabelDef;
class TvbVarDef;

class TvbStmt : public TvbCommentedNode {
 public:
  explicit TvbStmt(TvbNodeKind kind) : TvbCommentedNode(kind) {}

  // The first label before the statement, or none; not owned.
  TvbLabelDef* Label() const { return extras() ? extras()->Label : nullptr; }
  void SetLabel(TvbLabelDef* label) {
    if (label != nullptr || extras() != nullptr) Extras().Label = label;
  }

  TvbStmt* Next = nullptr;  // owned by the block
};

// Owns the statements of its chain.
class TvbStmtBlock : public TvbStmt {
 public:
  TvbStmtBlock() : TvbStmt(TvbNodeKind::nkStmtBlock) {}
  ~TvbStmtBlock() override;
  void Append(std::unique_ptr<TvbStmt> stmt);
  bool IsEmpty() const { return First == nullptr; }

  TvbStmt* First = nullptr;
  TvbStmt* Last = nullptr;
};

enum class TvbAssignKind : uint8_t { akSet, akLet, akLSet, akRSet };
enum class TvbExitKind : uint8_t { ekDo, ekFor, ekSub, ekFunction, ekProperty };
enum class TvbLoopCondKind : uint8_t { lcWhile, lcUntil };
// Which VB loop a TvbDoLoopStmt was: Exit Do and Exit For leave only their own kind.
enum class TvbLoopOrigin : uint8_t { loDo, loWhile, loFor };
enum class TvbOnErrorKind : uint8_t { oeResumeNext, oeGotoZero, oeGotoLabel };
enum class TvbResumeKind : uint8_t { rkNext, rkLabel, rkPlain };
enum class TvbOpenMode : uint8_t { omAppend, omBinary, omInput, omOutput, omRandom };
enum class TvbOpenAccess : uint8_t { oaRead, oaWrite, oaReadWrite };
enum class TvbOpenLock : uint8_t { olShared, olLockRead, olLockWrite, olLockReadWrite };

using ExprPtr = std::unique_ptr<TvbExpr>;
using BlockPtr = std::unique_ptr<TvbStmtBlock>;

class TvbAssignStmt : public TvbStmt {
 public:
  TvbAssignStmt(TvbAssignKind kind, ExprPtr target, ExprPtr value)
      : TvbStmt(TvbNodeKind::nkAssignStmt),
        AssignKind(kind),
        Target(std::move(target)),
        Value(std::move(value)) {}
  TvbAssignKind AssignKind;
  ExprPtr Target;
  ExprPtr Value;
};

class TvbCallStmt : public TvbStmt {
 public:
  explicit TvbCallStmt(ExprPtr call) : TvbStmt(TvbNodeKind::nkCallStmt), Call(std::move(call)) {}
  ExprPtr Call;
};

class TvbIfStmt : public TvbStmt {
 public:
  TvbIfStmt(ExprPtr condition, BlockPtr then_block)
      : TvbStmt(TvbNodeKind::nkIfStmt),
        Condition(std::move(condition)),
        ThenBlock(std::move(then_block)) {}
  ~TvbIfStmt() override;
  void AddElseIf(std::unique_ptr<TvbIfStmt> stmt);
  int ElseIfCount() const { return ElseIfs ? ElseIfs->Count() : 0; }
  TvbIfStmt* GetElseIf(int index) const { return ElseIfs ? ElseIfs->GetItem(index) : nullptr; }

  ExprPtr Condition;
  BlockPtr ThenBlock;
  BlockPtr ElseBlock;
  std::unique_ptr<TvbList<TvbIfStmt>> ElseIfs;
};

class TvbDoLoopStmt : public TvbStmt {
 public:
  TvbDoLoopStmt(TvbLoopCondKind cond_kind, bool test_at_top, ExprPtr condition, BlockPtr body)
      : TvbStmt(TvbNodeKind::nkDoLoopStmt),
        CondKind(cond_kind),
        TestAtTop(test_at_top),
        Condition(std::move(condition)),
        Body(std::move(body)) {}
  ~TvbDoLoopStmt() override;
  TvbLoopCondKind CondKind;
  bool TestAtTop;
  TvbLoopOrigin Origin = TvbLoopOrigin::loDo;
  ExprPtr Condition;
  BlockPtr Body;
};

class TvbForStmt : public TvbStmt {
 public:
  TvbForStmt() : TvbStmt(TvbNodeKind::nkForStmt) {}
  ~TvbForStmt() override;
  ExprPtr Counter, Start, Finish, Step;
  bool DownTo = false;
  BlockPtr Body;
};

class TvbForeachStmt : public TvbStmt {
 public:
  TvbForeachStmt() : TvbStmt(TvbNodeKind::nkForeachStmt) {}
  ~TvbForeachStmt() override;
  ExprPtr Element, Group;
  BlockPtr Body;
};

class TvbWithStmt : public TvbStmt {
 public:
  explicit TvbWithStmt(ExprPtr target)
      : TvbStmt(TvbNodeKind::nkWithStmt), Target(std::move(target)) {}
  ~TvbWithStmt() override;
  ExprPtr Target;
  BlockPtr Body;
};

class TvbExitStmt : public TvbStmt {
 public:
  explicit TvbExitStmt(TvbExitKind kind) : TvbStmt(TvbNodeKind::nkExitStmt), ExitKind(kind) {}
  TvbExitKind ExitKind;
};

// Labels that end a block with no statement after them.
class TvbLabelDefStmt : public TvbStmt {
 public:
  TvbLabelDefStmt() : TvbStmt(TvbNodeKind::nkLabelDefStmt) {}
};

class TvbGotoOrGosubStmt : public TvbStmt {
 public:
  TvbGotoOrGosubStmt(bool is_gosub, std::unique_ptr<TvbSimpleName> target)
      : TvbStmt(TvbNodeKind::nkGotoOrGosubStmt), IsGosub(is_gosub), Target(std::move(target)) {}
  bool IsGosub;
  std::unique_ptr<TvbSimpleName> Target;
};

class TvbOnGotoOrGosubStmt : public TvbStmt {
 public:
  TvbOnGotoOrGosubStmt(ExprPtr selector, bool is_gosub)
      : TvbStmt(TvbNodeKind::nkOnGotoOrGosubStmt),
        Selector(std::move(selector)),
        IsGosub(is_gosub) {}
  void AddTarget(std::unique_ptr<TvbSimpleName> name) { Targets.Add(std::move(name)); }
  ExprPtr Selector;
  bool IsGosub;
  TvbList<TvbSimpleName> Targets;
};

class TvbOnErrorStmt : public TvbStmt {
 public:
  TvbOnErrorStmt(std::unique_ptr<TvbSimpleName> target, TvbOnErrorKind kind)
      : TvbStmt(TvbNodeKind::nkOnErrorStmt), Target(std::move(target)), OnErrorKind(kind) {}
  std::unique_ptr<TvbSimpleName> Target;
  TvbOnErrorKind OnErrorKind;
};

class TvbResumeStmt : public TvbStmt {
 public:
  TvbResumeStmt(TvbResumeKind kind, std::unique_ptr<TvbSimpleName> target)
      : TvbStmt(TvbNodeKind::nkResumeStmt), ResumeKind(kind), Target(std::move(target)) {}
  TvbResumeKind ResumeKind;
  std::unique_ptr<TvbSimpleName> Target;
};

class TvbReturnStmt : public TvbStmt {
 public:
  TvbReturnStmt() : TvbStmt(TvbNodeKind::nkReturnStmt) {}
};

class TvbRaiseEventStmt : public TvbStmt {
 public:
  TvbRaiseEventStmt(TvbText event_name, std::unique_ptr<TvbArgList> args);
  ~TvbRaiseEventStmt() override;
  TvbText EventName;
  std::unique_ptr<TvbArgList> Args;
};

// One statement per variable; owns the definition carrying the new bounds.
class TvbReDimStmt : public TvbStmt {
 public:
  TvbReDimStmt(std::unique_ptr<TvbVarDef> var, bool preserve);
  ~TvbReDimStmt() override;
  std::unique_ptr<TvbVarDef> Var;
  // A member or element being resized (Var then only carries its bounds);
  // none for a variable.
  ExprPtr Target;
  bool Preserve;
};

class TvbEraseStmt : public TvbStmt {
 public:
  explicit TvbEraseStmt(ExprPtr target)
      : TvbStmt(TvbNodeKind::nkEraseStmt), Target(std::move(target)) {}
  ExprPtr Target;
};

class TvbMidAssignStmt : public TvbStmt {
 public:
  TvbMidAssignStmt() : TvbStmt(TvbNodeKind::nkMidAssignStmt) {}
  ExprPtr Target, Start, Value, Length;
};

class TvbOpenStmt : public TvbStmt {
 public:
  TvbOpenStmt() : TvbStmt(TvbNodeKind::nkOpenStmt) {}
  ExprPtr FileName;
  TvbOpenMode Mode = TvbOpenMode::omRandom;
  TvbOpenAccess Access = TvbOpenAccess::oaReadWrite;
  TvbOpenLock Lock = TvbOpenLock::olShared;
  ExprPtr FileNumber;
  ExprPtr RecordLength;
};

class TvbCloseStmt : public TvbStmt {
 public:
  explicit TvbCloseStmt(ExprPtr file_number)
      : TvbStmt(TvbNodeKind::nkCloseStmt), FileNumber(std::move(file_number)) {}
  ExprPtr FileNumber;  // none closes every file
};

// Get and Put share their shape.
class TvbRecordIoStmt : public TvbStmt {
 public:
  explicit TvbRecordIoStmt(TvbNodeKind kind) : TvbStmt(kind) {}
  ExprPtr FileNumber, RecordNumber, Variable;
};

class TvbGetStmt : public TvbRecordIoStmt {
 public:
  TvbGetStmt() : TvbRecordIoStmt(TvbNodeKind::nkGetStmt) {}
};

class TvbPutStmt : public TvbRecordIoStmt {
 public:
  TvbPutStmt() : TvbRecordIoStmt(TvbNodeKind::nkPutStmt) {}
};

// Lock and Unlock share their shape.
class TvbLockingStmt : public TvbStmt {
 public:
  explicit TvbLockingStmt(TvbNodeKind kind) : TvbStmt(kind) {}
  ExprPtr FileNumber, FromRecord, ToRecord;
};

class TvbLockStmt : public TvbLockingStmt {
 public:
  TvbLockStmt() : TvbLockingStmt(TvbNodeKind::nkLockStmt) {}
};

class TvbUnlockStmt : public TvbLockingStmt {
 public:
  TvbUnlockStmt() : TvbLockingStmt(TvbNodeKind::nkUnlockStmt) {}
};

// A statement of a file number and one more expression: Seek #f, pos;
// Width #f, n; Line Input #f, var.
class TvbFileValueStmt : public TvbStmt {
 public:
  TvbFileValueStmt(TvbNodeKind kind, ExprPtr file_number, ExprPtr value)
      : TvbStmt(kind), FileNumber(std::move(file_number)), Value(std::move(value)) {}
  ExprPtr FileNumber;
  ExprPtr Value;  // Position, Width or Variable
};

class TvbSeekStmt : public TvbFileValueStmt {
 public:
  TvbSeekStmt(ExprPtr f, ExprPtr position)
      : TvbFileValueStmt(TvbNodeKind::nkSeekStmt, std::move(f), std::move(position)) {}
  TvbExpr* Position() const { return Value.get(); }
};

class TvbWidthStmt : public TvbFileValueStmt {
 public:
  TvbWidthStmt(ExprPtr f, ExprPtr width)
      : TvbFileValueStmt(TvbNodeKind::nkWidthStmt, std::move(f), std::move(width)) {}
  TvbExpr* Width() const { return Value.get(); }
};

class TvbLineInputStmt : public TvbFileValueStmt {
 public:
  TvbLineInputStmt(ExprPtr f, ExprPtr variable)
      : TvbFileValueStmt(TvbNodeKind::nkLineInputStmt, std::move(f), std::move(variable)) {}
  TvbExpr* Variable() const { return Value.get(); }
};

// Write # and Input #: a file number and a list of items.
class TvbItemsStmt : public TvbStmt {
 public:
  TvbItemsStmt(TvbNodeKind kind, ExprPtr file_number)
      : TvbStmt(kind), FileNumber(std::move(file_number)) {}
  void AddItem(ExprPtr item) {
    if (!Items) Items = std::make_unique<TvbExpressionList>();
    Items->Add(std::move(item));
  }
  int ItemCount() const { return Items ? Items->Count() : 0; }
  TvbExpr* GetItem(int index) const { return Items ? Items->GetItem(index) : nullptr; }
  ExprPtr FileNumber;
  std::unique_ptr<TvbExpressionList> Items;
};

class TvbWriteStmt : public TvbItemsStmt {
 public:
  explicit TvbWriteStmt(ExprPtr f) : TvbItemsStmt(TvbNodeKind::nkWriteStmt, std::move(f)) {}
};

class TvbInputStmt : public TvbItemsStmt {
 public:
  explicit TvbInputStmt(ExprPtr f) : TvbItemsStmt(TvbNodeKind::nkInputStmt, std::move(f)) {}
};

// Print # and Debug.Print: items of TvbPrintStmtExpr.
class TvbPrintStmt : public TvbItemsStmt {
 public:
  explicit TvbPrintStmt(ExprPtr f) : TvbItemsStmt(TvbNodeKind::nkPrintStmt, std::move(f)) {}
  bool NewLine = true;
};

class TvbDebugPrintStmt : public TvbItemsStmt {
 public:
  TvbDebugPrintStmt() : TvbItemsStmt(TvbNodeKind::nkDebugPrintStmt, nullptr) {}
  bool NewLine = true;
  // "Debug" for Debug.Print, else the object printed on ("Printer",
  // "Picture1"; empty for ".Print" inside With).
  TvbText ObjectName = "Debug";
};

class TvbDebugAssertStmt : public TvbStmt {
 public:
  explicit TvbDebugAssertStmt(ExprPtr condition)
      : TvbStmt(TvbNodeKind::nkDebugAssertStmt), Condition(std::move(condition)) {}
  ExprPtr Condition;
};

class TvbNameStmt : public TvbStmt {
 public:
  TvbNameStmt(ExprPtr old_path, ExprPtr new_path)
      : TvbStmt(TvbNodeKind::nkNameStmt),
        OldPath(std::move(old_path)),
        NewPath(std::move(new_path)) {}
  ExprPtr OldPath, NewPath;
};

class TvbDateStmt : public TvbStmt {
 public:
  explicit TvbDateStmt(ExprPtr value) : TvbStmt(TvbNodeKind::nkDateStmt), Value(std::move(value)) {}
  ExprPtr Value;
};

class TvbErrorStmt : public TvbStmt {
 public:
  explicit TvbErrorStmt(ExprPtr number)
      : TvbStmt(TvbNodeKind::nkErrorStmt), ErrorNumber(std::move(number)) {}
  ExprPtr ErrorNumber;
};

// Stop, End and DoEvents: nothing but their kind.
class TvbPlainStmt : public TvbStmt {
 public:
  explicit TvbPlainStmt(TvbNodeKind kind) : TvbStmt(kind) {}
};

}  // namespace kestrel
