#include "tree/vbNodes_stmts.h"

#include "tree/vbNodes_defs.h"

namespace kestrel {

using enum TvbNodeKind;

TvbStmtBlock::~TvbStmtBlock() {
  // Free the chain from first to last without recursing along Next.
  TvbStmt* s = First;
  while (s != nullptr) {
    TvbStmt* next = s->Next;
    delete s;
    s = next;
  }
}

void TvbStmtBlock::Append(std::unique_ptr<TvbStmt> stmt) {
  TvbStmt* s = stmt.release();
  s->Next = nullptr;
  if (First != nullptr) {
    Last->Next = s;
  } else {
    First = s;
  }
  Last = s;
}

TvbIfStmt::~TvbIfStmt() = default;

void TvbIfStmt::AddElseIf(std::unique_ptr<TvbIfStmt> stmt) {
  if (!ElseIfs) ElseIfs = std::make_unique<TvbList<TvbIfStmt>>();
  ElseIfs->Add(std::move(stmt));
}

TvbDoLoopStmt::~TvbDoLoopStmt() = default;

TvbForStmt::~TvbForStmt() = default;

TvbForeachStmt::~TvbForeachStmt() = default;

TvbWithStmt::~TvbWithStmt() = default;

TvbRaiseEventStmt::TvbRaiseEventStmt(TvbText event_name, std::unique_ptr<TvbArgList> args)
    : TvbStmt(nkRaiseEventStmt), EventName(std::move(event_name)), Args(std::move(args)) {}

TvbRaiseEventStmt::~TvbRaiseEventStmt() = default;

TvbReDimStmt::TvbReDimStmt(std::unique_ptr<TvbVarDef> var, bool preserve)
    : TvbStmt(nkReDimStmt), Var(std::move(var)), Preserve(preserve) {}

TvbReDimStmt::~TvbReDimStmt() = default;

}  // namespace kestrel
