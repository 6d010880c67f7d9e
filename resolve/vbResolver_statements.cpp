// Resolving statements: each types its own expressions, then its blocks.
#include "resolve/vbResolver_internal.h"
#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNodeKind;

namespace {

void ResolveBlockIfAny(TvbStmtBlock* block, TvbScope* scope) {
  if (block) ResolveBlock(*block, scope);
}

// Every expression a statement holds is typed, in source order (one list
// of them serves every walk), then its blocks; an If's ElseIf branches are
// If statements of their own.
void ResolveStmt(TvbStmt& stmt, TvbScope* s) {
  ForEachOwnExpr(&stmt, [s](std::string_view, const TvbExpr* expr) {
    // The walk lists the expressions read-only; typing fills in their types.
    TypeExpr(*const_cast<TvbExpr*>(expr), s);
  });
  if (stmt.Kind == nkIfStmt) {
    auto& i = static_cast<TvbIfStmt&>(stmt);
    ResolveBlockIfAny(i.ThenBlock, s);
    ResolveBlockIfAny(i.ElseBlock, s);
    if (i.ElseIfs)
      for (const auto& branch : *i.ElseIfs) ResolveStmt(*branch, s);
    return;
  }
  ForEachChildBlock(&stmt, [s](const TvbStmtBlock* block) { ResolveBlock(*block, s); });
}

}  // namespace

void ResolveBlock(const TvbStmtBlock& block, TvbScope* scope) {
  for (TvbStmt* s = block.First; s != nullptr; s = s->Next) ResolveStmt(*s, scope);
}

}  // namespace kestrel
