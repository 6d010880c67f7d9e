#include "tree/vbNodes_stmts.h"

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

void TvbStmtBlock::Add(std::unique_ptr<TvbStmt> stmt) {
  TvbStmt* s = stmt.release();
  s->Prev = Last;
  s->Next = nullptr;
  if (Last != nullptr) {
    Last->Next = s;
  } else {
    First = s;
  }
  Last = s;
}

void TvbStmtBlock::ResolveStmt(TvbScope* scope) {
  for (TvbStmt* s = First; s != nullptr; s = s->Next) s->ResolveStmt(scope);
}

}  // namespace kestrel
