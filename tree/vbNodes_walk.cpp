#include "tree/vbNodes_walk.h"

#include "tree/vbNodes_all.h"

namespace kestrel {

using enum TvbNodeKind;

void VisitExprTree(const TvbExpr* expr, const TvbExprVisitor& visit) {
  if (expr == nullptr) return;
  visit(expr);
  ForEachChildExpr(expr,
                   [&](std::string_view, const TvbExpr* child) { VisitExprTree(child, visit); });
}

void VisitStmtExprs(const TvbStmt* stmt, const TvbExprVisitor& visit) {
  // What a ReDim resizes is told by its variable, which the With analysis
  // reads on its own: its target is left out.
  const TvbExpr* skipped =
      stmt->Kind == nkReDimStmt ? static_cast<const TvbReDimStmt*>(stmt)->Target : nullptr;
  auto tree = [&](std::string_view, const TvbExpr* e) {
    if (e != skipped) VisitExprTree(e, visit);
  };
  ForEachOwnExpr(stmt, tree);
  // The conditions of an If chain come before any of its blocks.
  if (stmt->Kind == nkIfStmt) {
    auto* s = static_cast<const TvbIfStmt*>(stmt);
    for (int i = 0; i < s->ElseIfCount(); ++i) ForEachOwnExpr(s->GetElseIf(i), tree);
  }
  ForEachChildBlock(stmt, [&](const TvbStmtBlock* block) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) VisitStmtExprs(s, visit);
  });
}

}  // namespace kestrel
