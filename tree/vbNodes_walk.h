// Walks over a tree's statements and expressions, for the analyses that need
// to see a whole body before writing it (With captures, Exit targets) and for
// the tree dump. What a node holds is listed here once: the children of an
// expression, the expressions of a statement and the blocks of a compound
// statement; the walks are built on these lists.
#pragma once

#include <string_view>

#include "tree/vbNodes_defs.h"
#include "tree/vbNodes_stmts.h"

namespace kestrel {

// Calls `visit`(role, child) for each expression `expr` holds directly, in
// source order: operands, callee and arguments, elements, the slots of a
// graphics call. The role is the slot's field name ("X", "Color") for a
// graphics call, the name of a named argument, and empty for the rest.
template <typename Visit>
void ForEachChildExpr(const TvbExpr* expr, Visit visit) {
  auto each = [&](std::initializer_list<std::pair<std::string_view, const TvbExpr*>> slots) {
    for (const auto& [role, e] : slots)
      if (e != nullptr) visit(role, e);
  };
  if (const TvbCompoundExpr* compound = expr->Compound())
    each({{"", compound->Left}, {"", compound->Right}});
  switch (expr->Kind) {
    case TvbNodeKind::nkCallOrIndexerExpr:
      if (auto* args = static_cast<const TvbCallOrIndexerExpr*>(expr)->Args)
        for (int i = 0; i < args->Count(); ++i) visit(args->NameAt(i), args->Args[i]);
      break;
    case TvbNodeKind::nkMidExpr:
      each({{"", static_cast<const TvbMidExpr*>(expr)->Length}});
      break;
    case TvbNodeKind::nkArrayExpr:
      for (const auto& element : static_cast<const TvbArrayExpr*>(expr)->Elements)
        visit("", element);
      break;
    case TvbNodeKind::nkCircleCallExpr: {
      auto* c = static_cast<const TvbCircleCallExpr*>(expr);
      each({{"Target", c->Target},
            {"X", c->X},
            {"Y", c->Y},
            {"Radius", c->Radius},
            {"Color", c->Color},
            {"StartAngle", c->StartAngle},
            {"EndAngle", c->EndAngle},
            {"Aspect", c->Aspect}});
      break;
    }
    case TvbNodeKind::nkLineCallExpr: {
      auto* c = static_cast<const TvbLineCallExpr*>(expr);
      each({{"Target", c->Target},
            {"X1", c->X1},
            {"Y1", c->Y1},
            {"X2", c->X2},
            {"Y2", c->Y2},
            {"Color", c->Color}});
      break;
    }
    case TvbNodeKind::nkPSetCallExpr: {
      auto* c = static_cast<const TvbPSetCallExpr*>(expr);
      each({{"Target", c->Target}, {"X", c->X}, {"Y", c->Y}, {"Color", c->Color}});
      break;
    }
    default:
      break;
  }
}

// Calls `visit`(role, expr) for each expression `stmt` holds itself, outside
// its nested blocks, in source order; the role is the field's name ("Target",
// "Condition"), or an argument's name or empty for the arguments of a
// RaiseEvent and the items of a Print. An If gives only its own condition:
// its ElseIf branches are If statements of their own. A ReDim gives its
// target and the bounds of each dimension. A Mid assignment gives its value
// before its length, in the order the With analysis has always read them
// (the names it finds are written in that order).
template <typename Visit>
void ForEachOwnExpr(const TvbStmt* stmt, Visit visit) {
  auto each = [&](std::initializer_list<std::pair<std::string_view, const TvbExpr*>> slots) {
    for (const auto& [role, e] : slots)
      if (e != nullptr) visit(role, e);
  };
  switch (stmt->Kind) {
    case TvbNodeKind::nkAssignStmt: {
      auto* s = static_cast<const TvbAssignStmt*>(stmt);
      each({{"Target", s->Target}, {"Value", s->Value}});
      break;
    }
    case TvbNodeKind::nkCallStmt:
      each({{"Call", static_cast<const TvbCallStmt*>(stmt)->Call}});
      break;
    case TvbNodeKind::nkIfStmt:
      each({{"Condition", static_cast<const TvbIfStmt*>(stmt)->Condition}});
      break;
    case TvbNodeKind::nkDoLoopStmt:
      each({{"Condition", static_cast<const TvbDoLoopStmt*>(stmt)->Condition}});
      break;
    case TvbNodeKind::nkForStmt: {
      auto* s = static_cast<const TvbForStmt*>(stmt);
      each(
          {{"Counter", s->Counter}, {"Start", s->Start}, {"Finish", s->Finish}, {"Step", s->Step}});
      break;
    }
    case TvbNodeKind::nkForeachStmt: {
      auto* s = static_cast<const TvbForeachStmt*>(stmt);
      each({{"Element", s->Element}, {"Group", s->Group}});
      break;
    }
    case TvbNodeKind::nkWithStmt:
      each({{"Target", static_cast<const TvbWithStmt*>(stmt)->Target}});
      break;
    case TvbNodeKind::nkOnGotoOrGosubStmt:
      each({{"Selector", static_cast<const TvbOnGotoOrGosubStmt*>(stmt)->Selector}});
      break;
    case TvbNodeKind::nkRaiseEventStmt:
      if (auto* args = static_cast<const TvbRaiseEventStmt*>(stmt)->Args)
        for (int i = 0; i < args->Count(); ++i) visit(args->NameAt(i), args->Args[i]);
      break;
    case TvbNodeKind::nkReDimStmt: {
      auto* s = static_cast<const TvbReDimStmt*>(stmt);
      each({{"Target", s->Target}});
      const TvbTypeRef& type = s->Var->Type;
      const int dims = type ? type->DimensionCount() : 0;
      for (int i = 0; i < dims; ++i)
        each({{"Lower", type->GetBounds(i)->Lower}, {"Upper", type->GetBounds(i)->Upper}});
      break;
    }
    case TvbNodeKind::nkEraseStmt:
      each({{"Target", static_cast<const TvbEraseStmt*>(stmt)->Target}});
      break;
    case TvbNodeKind::nkMidAssignStmt: {
      auto* s = static_cast<const TvbMidAssignStmt*>(stmt);
      each(
          {{"Target", s->Target}, {"Start", s->Start}, {"Value", s->Value}, {"Length", s->Length}});
      break;
    }
    case TvbNodeKind::nkOpenStmt: {
      auto* s = static_cast<const TvbOpenStmt*>(stmt);
      each({{"FileName", s->FileName},
            {"FileNumber", s->FileNumber},
            {"RecordLength", s->RecordLength}});
      break;
    }
    case TvbNodeKind::nkCloseStmt:
      each({{"FileNumber", static_cast<const TvbCloseStmt*>(stmt)->FileNumber}});
      break;
    case TvbNodeKind::nkGetStmt:
    case TvbNodeKind::nkPutStmt: {
      auto* s = static_cast<const TvbRecordIoStmt*>(stmt);
      each({{"FileNumber", s->FileNumber},
            {"RecordNumber", s->RecordNumber},
            {"Variable", s->Variable}});
      break;
    }
    case TvbNodeKind::nkLockStmt:
    case TvbNodeKind::nkUnlockStmt: {
      auto* s = static_cast<const TvbLockingStmt*>(stmt);
      each({{"FileNumber", s->FileNumber},
            {"FromRecord", s->FromRecord},
            {"ToRecord", s->ToRecord}});
      break;
    }
    case TvbNodeKind::nkSeekStmt:
      each({{"FileNumber", static_cast<const TvbSeekStmt*>(stmt)->FileNumber},
            {"Position", static_cast<const TvbSeekStmt*>(stmt)->Position()}});
      break;
    case TvbNodeKind::nkWidthStmt:
      each({{"FileNumber", static_cast<const TvbWidthStmt*>(stmt)->FileNumber},
            {"Width", static_cast<const TvbWidthStmt*>(stmt)->Width()}});
      break;
    case TvbNodeKind::nkLineInputStmt:
      each({{"FileNumber", static_cast<const TvbLineInputStmt*>(stmt)->FileNumber},
            {"Variable", static_cast<const TvbLineInputStmt*>(stmt)->Variable()}});
      break;
    case TvbNodeKind::nkWriteStmt:
    case TvbNodeKind::nkInputStmt:
    case TvbNodeKind::nkPrintStmt:
    case TvbNodeKind::nkDebugPrintStmt: {
      auto* s = static_cast<const TvbItemsStmt*>(stmt);
      each({{"FileNumber", s->FileNumber}});
      for (int i = 0; i < s->ItemCount(); ++i) each({{"", s->GetItem(i)}});
      break;
    }
    case TvbNodeKind::nkDebugAssertStmt:
      each({{"Condition", static_cast<const TvbDebugAssertStmt*>(stmt)->Condition}});
      break;
    case TvbNodeKind::nkNameStmt: {
      auto* s = static_cast<const TvbNameStmt*>(stmt);
      each({{"OldPath", s->OldPath}, {"NewPath", s->NewPath}});
      break;
    }
    case TvbNodeKind::nkDateStmt:
      each({{"Value", static_cast<const TvbDateStmt*>(stmt)->Value}});
      break;
    case TvbNodeKind::nkErrorStmt:
      each({{"ErrorNumber", static_cast<const TvbErrorStmt*>(stmt)->ErrorNumber}});
      break;
    default:
      break;
  }
}

// Calls `visit` for each block a compound statement holds directly, in
// source order: the Then block and the ElseIf blocks and Else block of an
// If, the body of a loop or With.
template <typename Visit>
void ForEachChildBlock(const TvbStmt* stmt, Visit visit) {
  switch (stmt->Kind) {
    case TvbNodeKind::nkIfStmt: {
      auto* s = static_cast<const TvbIfStmt*>(stmt);
      if (s->ThenBlock) visit(s->ThenBlock);
      for (int i = 0; i < s->ElseIfCount(); ++i) {
        const TvbIfStmt* branch = s->GetElseIf(i);
        if (branch->ThenBlock) visit(branch->ThenBlock);
      }
      if (s->ElseBlock) visit(s->ElseBlock);
      break;
    }
    case TvbNodeKind::nkDoLoopStmt:
      if (auto* body = static_cast<const TvbDoLoopStmt*>(stmt)->Body) visit(body);
      break;
    case TvbNodeKind::nkForStmt:
      if (auto* body = static_cast<const TvbForStmt*>(stmt)->Body) visit(body);
      break;
    case TvbNodeKind::nkForeachStmt:
      if (auto* body = static_cast<const TvbForeachStmt*>(stmt)->Body) visit(body);
      break;
    case TvbNodeKind::nkWithStmt:
      if (auto* body = static_cast<const TvbWithStmt*>(stmt)->Body) visit(body);
      break;
    case TvbNodeKind::nkStmtBlock:
      visit(static_cast<const TvbStmtBlock*>(stmt));
      break;
    default:
      break;
  }
}

// Calls `visit` for `expr` and every expression below it, arguments included.
// The walks are templates: they visit every node of every body, and a call
// through std::function per node cost more than the visits themselves.
template <typename Visit>
void VisitExprTree(const TvbExpr* expr, Visit&& visit) {
  if (expr == nullptr) return;
  visit(expr);
  ForEachChildExpr(expr,
                   [&](std::string_view, const TvbExpr* child) { VisitExprTree(child, visit); });
}

// Calls `visit` for every expression node of `stmt`, those of its nested
// blocks included (a nested With's target too, a ReDim's target not).
template <typename Visit>
void VisitStmtExprs(const TvbStmt* stmt, Visit&& visit) {
  // What a ReDim resizes is told by its variable, which the With analysis
  // reads on its own: its target is left out.
  const TvbExpr* skipped = stmt->Kind == TvbNodeKind::nkReDimStmt
                               ? static_cast<const TvbReDimStmt*>(stmt)->Target
                               : nullptr;
  auto tree = [&](std::string_view, const TvbExpr* e) {
    if (e != skipped) VisitExprTree(e, visit);
  };
  ForEachOwnExpr(stmt, tree);
  // The conditions of an If chain come before any of its blocks.
  if (stmt->Kind == TvbNodeKind::nkIfStmt) {
    auto* s = static_cast<const TvbIfStmt*>(stmt);
    for (int i = 0; i < s->ElseIfCount(); ++i) ForEachOwnExpr(s->GetElseIf(i), tree);
  }
  ForEachChildBlock(stmt, [&](const TvbStmtBlock* block) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) VisitStmtExprs(s, visit);
  });
}

}  // namespace kestrel
