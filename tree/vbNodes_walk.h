// Walks over a tree's statements and expressions, for the analyses that need
// to see a whole body before writing it (With captures, Exit targets).
#pragma once

#include <functional>

#include "tree/vbNodes_stmts.h"

namespace kestrel {

using TvbExprVisitor = std::function<void(const TvbExpr*)>;

// Calls `visit` for `expr` and every expression below it, arguments included.
void VisitExprTree(const TvbExpr* expr, const TvbExprVisitor& visit);

// Calls `visit` for every expression node of `stmt`, those of its nested
// blocks included (a nested With's target too).
void VisitStmtExprs(const TvbStmt* stmt, const TvbExprVisitor& visit);

// Calls `visit` for each block a compound statement holds directly, in
// source order: the Then block and the ElseIf blocks and Else block of an
// If, the body of a loop or With.
template <typename Visit>
void ForEachChildBlock(const TvbStmt* stmt, Visit visit) {
  switch (stmt->Kind) {
    case nkIfStmt: {
      auto* s = static_cast<const TvbIfStmt*>(stmt);
      if (s->ThenBlock) visit(s->ThenBlock.get());
      for (int i = 0; i < s->ElseIfCount(); ++i) {
        const TvbIfStmt* branch = s->GetElseIf(i);
        if (branch->ThenBlock) visit(branch->ThenBlock.get());
      }
      if (s->ElseBlock) visit(s->ElseBlock.get());
      break;
    }
    case nkDoLoopStmt:
      if (auto* body = static_cast<const TvbDoLoopStmt*>(stmt)->Body.get()) visit(body);
      break;
    case nkForStmt:
      if (auto* body = static_cast<const TvbForStmt*>(stmt)->Body.get()) visit(body);
      break;
    case nkForeachStmt:
      if (auto* body = static_cast<const TvbForeachStmt*>(stmt)->Body.get()) visit(body);
      break;
    case nkWithStmt:
      if (auto* body = static_cast<const TvbWithStmt*>(stmt)->Body.get()) visit(body);
      break;
    case nkStmtBlock:
      visit(static_cast<const TvbStmtBlock*>(stmt));
      break;
    default:
      break;
  }
}

}  // namespace kestrel
