// Statement nodes: blocks are chains of statements.
#pragma once

#include <string>

#include "tree/vbNodes.h"
#include "tree/vbNodes_exprs.h"

namespace kestrel {

class TvbLabelDef;
class TvbVarDef;

// Base of every statement: its label and source line live in storage the base node provides
// (extras() and slot_), so statements add only Next of their own.
class TvbStmt : public TvbCommentedNode {
 public:
  explicit TvbStmt(TvbNodeKind kind) : TvbCommentedNode(kind) {}

  // The first label before the statement, or none.
  TvbLabelDef* Label() const { return extras() ? extras()->Label : nullptr; }
  // Extras() is reached only when there is a label to store or extras already exist, so clearing
  // the label of a statement that never had one leaves its extras untouched.
  void SetLabel(TvbLabelDef* label) {
    if (label != nullptr || extras() != nullptr) Extras().Label = label;
  }

  // The line of the source on which the statement starts (1 for the first),
  // or 0 where a statement was made by the parser.
  int Line() const { return slot_ > 0 ? slot_ : 0; }
  // Any value is stored as given; Line() maps zero and negatives to 0, so SetLine(-3) reads back
  // as 0 and SetLine(12) as 12.
  void SetLine(int line) { slot_ = line; }

  // None at the end of a chain; Append resets it, so appending a statement that is still linked in
  // another block cuts that block's chain after it.
  TvbStmt* Next = nullptr;  // the next statement of the block
};

// The statements of a block, chained by Next.
class TvbStmtBlock : public TvbStmt {
 public:
  TvbStmtBlock() : TvbStmt(TvbNodeKind::nkStmtBlock) {}
  // Appends in constant time through Last; a block is itself a statement, so it can be appended to
  // another block.
  void Append(TvbStmt* stmt);
  // Only First is checked: both pointers start as none, and Last has meaning only once First is
  // set.
  bool IsEmpty() const { return First == nullptr; }

  // Either both First and Last are none, or Last is reached from First through Next and its own
  // Next is none; Append keeps this, while direct writes to these fields bypass it.
  TvbStmt* First = nullptr;
  TvbStmt* Last = nullptr;
};

// Set, Let, LSet and RSet assignments share TvbAssignStmt; AssignKind tells them apart.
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

class TvbAssignStmt : public TvbStmt {
 public:
  TvbAssignStmt(TvbAssignKind kind, TvbExpr* target, TvbExpr* value)
      : TvbStmt(TvbNodeKind::nkAssignStmt), AssignKind(kind), Target(target), Value(value) {}
  TvbAssignKind AssignKind;
  TvbExpr* Target = nullptr;
  TvbExpr* Value = nullptr;
};

class TvbCallStmt : public TvbStmt {
 public:
  explicit TvbCallStmt(TvbExpr* call) : TvbStmt(TvbNodeKind::nkCallStmt), Call(call) {}
  TvbExpr* Call = nullptr;
};

// ElseIf branches are further TvbIfStmt nodes, each with its own Condition and ThenBlock, in the
// order AddElseIf received them; ElseBlock is no constructor argument and stays none until set
// afterwards.
class TvbIfStmt : public TvbStmt {
 public:
  TvbIfStmt(TvbExpr* condition, TvbStmtBlock* then_block)
      : TvbStmt(TvbNodeKind::nkIfStmt), Condition(condition), ThenBlock(then_block) {}
  void AddElseIf(TvbIfStmt* stmt);
  // When no ElseIf was added, ElseIfCount is 0 and GetElseIf returns none for any index; otherwise
  // the index goes straight to the list.
  int ElseIfCount() const { return ElseIfs ? ElseIfs->Count() : 0; }
  TvbIfStmt* GetElseIf(int index) const { return ElseIfs ? ElseIfs->GetItem(index) : nullptr; }

  TvbExpr* Condition = nullptr;
  TvbStmtBlock* ThenBlock = nullptr;
  TvbStmtBlock* ElseBlock = nullptr;
  // Created by the first AddElseIf, so an If without ElseIf branches costs only this pointer.
  TvbList<TvbIfStmt>* ElseIfs = nullptr;
};

// One node for the conditional loops: CondKind says whether the loop runs while or until Condition
// holds, and TestAtTop whether the test comes before or after the body.
class TvbDoLoopStmt : public TvbStmt {
 public:
  TvbDoLoopStmt(TvbLoopCondKind cond_kind, bool test_at_top, TvbExpr* condition, TvbStmtBlock* body)
      : TvbStmt(TvbNodeKind::nkDoLoopStmt),
        CondKind(cond_kind),
        TestAtTop(test_at_top),
        Condition(condition),
        Body(body) {}
  TvbLoopCondKind CondKind;
  bool TestAtTop;
  // Not taken by the constructor, so it stays loDo unless set after construction.
  TvbLoopOrigin Origin = TvbLoopOrigin::loDo;
  TvbExpr* Condition = nullptr;
  TvbStmtBlock* Body = nullptr;
};

class TvbForStmt : public TvbStmt {
 public:
  TvbForStmt() : TvbStmt(TvbNodeKind::nkForStmt) {}
  // Filled field by field after construction, since the constructor takes nothing; Step stays none
  // unless set.
  TvbExpr *Counter = nullptr, *Start = nullptr, *Finish = nullptr, *Step = nullptr;
  bool DownTo = false;
  TvbStmtBlock* Body = nullptr;
};

class TvbForeachStmt : public TvbStmt {
 public:
  TvbForeachStmt() : TvbStmt(TvbNodeKind::nkForeachStmt) {}
  TvbExpr* Element = nullptr;
  TvbExpr* Group = nullptr;
  TvbStmtBlock* Body = nullptr;
};

class TvbWithStmt : public TvbStmt {
 public:
  // Body is no constructor argument and stays none until set.
  explicit TvbWithStmt(TvbExpr* target) : TvbStmt(TvbNodeKind::nkWithStmt), Target(target) {}
  TvbExpr* Target = nullptr;
  TvbStmtBlock* Body = nullptr;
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
  // One node for GoTo and GoSub; IsGosub tells them apart and Target names the label.
  TvbGotoOrGosubStmt(bool is_gosub, TvbSimpleName* target)
      : TvbStmt(TvbNodeKind::nkGotoOrGosubStmt), IsGosub(is_gosub), Target(target) {}
  bool IsGosub;
  TvbSimpleName* Target = nullptr;
};

class TvbOnGotoOrGosubStmt : public TvbStmt {
 public:
  TvbOnGotoOrGosubStmt(TvbExpr* selector, bool is_gosub)
      : TvbStmt(TvbNodeKind::nkOnGotoOrGosubStmt), Selector(selector), IsGosub(is_gosub) {}
  // Appends, so Targets keep the order in which AddTarget was called.
  void AddTarget(TvbSimpleName* name) { Targets.Add(name); }
  TvbExpr* Selector = nullptr;
  bool IsGosub;
  TvbList<TvbSimpleName> Targets;
};

class TvbOnErrorStmt : public TvbStmt {
 public:
  TvbOnErrorStmt(TvbSimpleName* target, TvbOnErrorKind kind)
      : TvbStmt(TvbNodeKind::nkOnErrorStmt), Target(target), OnErrorKind(kind) {}
  TvbSimpleName* Target = nullptr;
  TvbOnErrorKind OnErrorKind;
};

class TvbResumeStmt : public TvbStmt {
 public:
  TvbResumeStmt(TvbResumeKind kind, TvbSimpleName* target)
      : TvbStmt(TvbNodeKind::nkResumeStmt), ResumeKind(kind), Target(target) {}
  TvbResumeKind ResumeKind;
  TvbSimpleName* Target = nullptr;
};

class TvbReturnStmt : public TvbStmt {
 public:
  TvbReturnStmt() : TvbStmt(TvbNodeKind::nkReturnStmt) {}
};

class TvbRaiseEventStmt : public TvbStmt {
 public:
  TvbRaiseEventStmt(TvbText event_name, TvbArgList* args);
  TvbText EventName;
  TvbArgList* Args = nullptr;
};

// One statement per variable, with the definition carrying the new bounds.
class TvbReDimStmt : public TvbStmt {
 public:
  TvbReDimStmt(TvbVarDef* var, bool preserve);
  TvbVarDef* Var = nullptr;
  // A member or element being resized (Var then only carries its bounds);
  // none for a variable.
  TvbExpr* Target = nullptr;
  bool Preserve;
};

class TvbEraseStmt : public TvbStmt {
 public:
  explicit TvbEraseStmt(TvbExpr* target) : TvbStmt(TvbNodeKind::nkEraseStmt), Target(target) {}
  TvbExpr* Target = nullptr;
};

class TvbMidAssignStmt : public TvbStmt {
 public:
  TvbMidAssignStmt() : TvbStmt(TvbNodeKind::nkMidAssignStmt) {}
  TvbExpr *Target = nullptr, *Start = nullptr, *Value = nullptr, *Length = nullptr;
};

class TvbOpenStmt : public TvbStmt {
 public:
  TvbOpenStmt() : TvbStmt(TvbNodeKind::nkOpenStmt) {}
  TvbExpr* FileName = nullptr;
  // Stays omRandom until set; the constructor takes no arguments, so every clause is filled in
  // afterwards.
  TvbOpenMode Mode = TvbOpenMode::omRandom;
  // Without an Access or a Lock clause: what the parser also sets.
  TvbOpenAccess Access = TvbOpenAccess::oaReadWrite;
  TvbOpenLock Lock = TvbOpenLock::olLockWrite;
  TvbExpr* FileNumber = nullptr;
  TvbExpr* RecordLength = nullptr;
};

class TvbCloseStmt : public TvbStmt {
 public:
  explicit TvbCloseStmt(TvbExpr* file_number)
      : TvbStmt(TvbNodeKind::nkCloseStmt), FileNumber(file_number) {}
  TvbExpr* FileNumber = nullptr;  // none closes every file
};

// Get and Put share their shape.
class TvbRecordIoStmt : public TvbStmt {
 public:
  // Only the node kind passed by TvbGetStmt or TvbPutStmt tells the two apart; all three
  // expressions stay none until set.
  explicit TvbRecordIoStmt(TvbNodeKind kind) : TvbStmt(kind) {}
  TvbExpr *FileNumber = nullptr, *RecordNumber = nullptr, *Variable = nullptr;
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
  // Only the kind given by TvbLockStmt or TvbUnlockStmt tells these apart; FromRecord and ToRecord
  // stay none unless set.
  explicit TvbLockingStmt(TvbNodeKind kind) : TvbStmt(kind) {}
  TvbExpr *FileNumber = nullptr, *FromRecord = nullptr, *ToRecord = nullptr;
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
  // Subclasses fix the kind and read Value back through Position(), Width() or Variable(), which
  // all return this one field.
  TvbFileValueStmt(TvbNodeKind kind, TvbExpr* file_number, TvbExpr* value)
      : TvbStmt(kind), FileNumber(file_number), Value(value) {}
  TvbExpr* FileNumber = nullptr;
  TvbExpr* Value = nullptr;  // Position, Width or Variable
};

class TvbSeekStmt : public TvbFileValueStmt {
 public:
  TvbSeekStmt(TvbExpr* f, TvbExpr* position)
      : TvbFileValueStmt(TvbNodeKind::nkSeekStmt, f, position) {}
  TvbExpr* Position() const { return Value; }
};

class TvbWidthStmt : public TvbFileValueStmt {
 public:
  TvbWidthStmt(TvbExpr* f, TvbExpr* width) : TvbFileValueStmt(TvbNodeKind::nkWidthStmt, f, width) {}
  TvbExpr* Width() const { return Value; }
};

class TvbLineInputStmt : public TvbFileValueStmt {
 public:
  TvbLineInputStmt(TvbExpr* f, TvbExpr* variable)
      : TvbFileValueStmt(TvbNodeKind::nkLineInputStmt, f, variable) {}
  TvbExpr* Variable() const { return Value; }
};

// Write # and Input #: a file number and a list of items.
class TvbItemsStmt : public TvbStmt {
 public:
  // FileNumber is none for TvbDebugPrintStmt, whose constructor passes no file number.
  TvbItemsStmt(TvbNodeKind kind, TvbExpr* file_number) : TvbStmt(kind), FileNumber(file_number) {}
  // The item list is created by the first AddItem, so a statement with no items keeps Items none.
  void AddItem(TvbExpr* item) {
    if (!Items) Items = New<TvbExpressionList>();
    Items->Add(item);
  }
  // Both read a missing list as empty: 0 items, and none for any index.
  int ItemCount() const { return Items ? Items->Count() : 0; }
  TvbExpr* GetItem(int index) const { return Items ? Items->GetItem(index) : nullptr; }
  TvbExpr* FileNumber = nullptr;
  TvbExpressionList* Items = nullptr;
};

class TvbWriteStmt : public TvbItemsStmt {
 public:
  explicit TvbWriteStmt(TvbExpr* f) : TvbItemsStmt(TvbNodeKind::nkWriteStmt, f) {}
};

class TvbInputStmt : public TvbItemsStmt {
 public:
  explicit TvbInputStmt(TvbExpr* f) : TvbItemsStmt(TvbNodeKind::nkInputStmt, f) {}
};

// Print # and Debug.Print: items of TvbPrintStmtExpr.
class TvbPrintStmt : public TvbItemsStmt {
 public:
  explicit TvbPrintStmt(TvbExpr* f) : TvbItemsStmt(TvbNodeKind::nkPrintStmt, f) {}
  // No constructor argument: it stays true unless cleared after construction.
  bool NewLine = true;
};

class TvbDebugPrintStmt : public TvbItemsStmt {
 public:
  // Passes no file number, so FileNumber stays none for every TvbDebugPrintStmt unless set later.
  TvbDebugPrintStmt() : TvbItemsStmt(TvbNodeKind::nkDebugPrintStmt, nullptr) {}
  bool NewLine = true;
  // "Debug" for Debug.Print, else the object printed on ("Printer",
  // "Picture1"; empty for ".Print" inside With).
  TvbText ObjectName = "Debug";
};

class TvbDebugAssertStmt : public TvbStmt {
 public:
  explicit TvbDebugAssertStmt(TvbExpr* condition)
      : TvbStmt(TvbNodeKind::nkDebugAssertStmt), Condition(condition) {}
  TvbExpr* Condition = nullptr;
};

class TvbNameStmt : public TvbStmt {
 public:
  TvbNameStmt(TvbExpr* old_path, TvbExpr* new_path)
      : TvbStmt(TvbNodeKind::nkNameStmt), OldPath(old_path), NewPath(new_path) {}
  TvbExpr* OldPath = nullptr;
  TvbExpr* NewPath = nullptr;
};

class TvbDateStmt : public TvbStmt {
 public:
  explicit TvbDateStmt(TvbExpr* value) : TvbStmt(TvbNodeKind::nkDateStmt), Value(value) {}
  TvbExpr* Value = nullptr;
};

class TvbErrorStmt : public TvbStmt {
 public:
  // ErrorNumber holds the expression given to Error as a node, not its value.
  explicit TvbErrorStmt(TvbExpr* number) : TvbStmt(TvbNodeKind::nkErrorStmt), ErrorNumber(number) {}
  TvbExpr* ErrorNumber = nullptr;
};

// Stop, End and DoEvents: nothing but their kind.
class TvbPlainStmt : public TvbStmt {
 public:
  // Any node kind is accepted here; nothing ties it to the three kinds named above.
  explicit TvbPlainStmt(TvbNodeKind kind) : TvbStmt(kind) {}
};

}  // namespace kestrel
