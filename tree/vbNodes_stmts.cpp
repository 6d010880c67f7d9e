/*
 * Defines the out-of-line statement members: appending to a block's chain, creating an If's ElseIf
 * list on first use, and two constructors.
 */
#include "tree/vbNodes_stmts.h"

#include "tree/vbNodes_defs.h"

namespace kestrel {

using enum TvbNodeKind;

void TvbStmtBlock::Append(TvbStmt* s) {
  // Cleared first so that the chain still ends at s when s was linked somewhere before.
  s->Next = nullptr;
  if (First != nullptr) {
    Last->Next = s;
  } else {
    First = s;
  }
  Last = s;
}

void TvbIfStmt::AddElseIf(TvbIfStmt* stmt) {
  if (!ElseIfs) ElseIfs = New<TvbList<TvbIfStmt>>();
  ElseIfs->Add(stmt);
}

TvbRaiseEventStmt::TvbRaiseEventStmt(TvbText event_name, TvbArgList* args)
    : TvbStmt(nkRaiseEventStmt), EventName(event_name), Args(args) {}

TvbReDimStmt::TvbReDimStmt(TvbVarDef* var, bool preserve)
    : TvbStmt(nkReDimStmt), Var(var), Preserve(preserve) {}

}  // namespace kestrel
