#include "tree/vbNodes_stmts.h"

#include "tree/vbNodes_defs.h"

namespace kestrel {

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

void TvbStmtBlock::ResolveStmt(TvbScope* scope) {
  for (TvbStmt* s = First; s != nullptr; s = s->Next) s->ResolveStmt(scope);
}

TvbIfStmt::~TvbIfStmt() = default;

void TvbIfStmt::ResolveStmt(TvbScope* s) {
  TypeExpr(Condition, s);
  if (ThenBlock) ThenBlock->ResolveStmt(s);
  if (ElseBlock) ElseBlock->ResolveStmt(s);
  if (ElseIfs) ElseIfs->ResolveAll(s);
}

void TvbIfStmt::AddElseIf(std::unique_ptr<TvbIfStmt> stmt) {
  if (!ElseIfs) ElseIfs = std::make_unique<TvbList<TvbIfStmt>>();
  ElseIfs->Add(std::move(stmt));
}

TvbDoLoopStmt::~TvbDoLoopStmt() = default;

void TvbDoLoopStmt::ResolveStmt(TvbScope* s) {
  TypeExpr(Condition, s);
  if (Body) Body->ResolveStmt(s);
}

TvbForStmt::~TvbForStmt() = default;

void TvbForStmt::ResolveStmt(TvbScope* s) {
  TypeExpr(Counter, s);
  TypeExpr(Start, s);
  TypeExpr(Finish, s);
  TypeExpr(Step, s);
  if (Body) Body->ResolveStmt(s);
}

TvbForeachStmt::~TvbForeachStmt() = default;

void TvbForeachStmt::ResolveStmt(TvbScope* s) {
  TypeExpr(Element, s);
  TypeExpr(Group, s);
  if (Body) Body->ResolveStmt(s);
}

TvbWithStmt::~TvbWithStmt() = default;

void TvbWithStmt::ResolveStmt(TvbScope* s) {
  TypeExpr(Target, s);
  if (Body) Body->ResolveStmt(s);
}

TvbRaiseEventStmt::TvbRaiseEventStmt(TvbText event_name, std::unique_ptr<TvbArgList> args)
    : TvbStmt(nkRaiseEventStmt), EventName(std::move(event_name)), Args(std::move(args)) {}

TvbRaiseEventStmt::~TvbRaiseEventStmt() = default;

void TvbRaiseEventStmt::ResolveStmt(TvbScope* s) {
  if (Args) Args->ResolveAll(s);
}

TvbReDimStmt::TvbReDimStmt(std::unique_ptr<TvbVarDef> var, bool preserve)
    : TvbStmt(nkReDimStmt), Var(std::move(var)), Preserve(preserve) {}

TvbReDimStmt::~TvbReDimStmt() = default;

}  // namespace kestrel
