#include "tree/vbNodes_walk.h"

#include "tree/vbNodes_all.h"

namespace kestrel {

void VisitExprTree(const TvbExpr* expr, const TvbExprVisitor& visit) {
  if (expr == nullptr) return;
  visit(expr);
  VisitExprTree(expr->Left.get(), visit);
  VisitExprTree(expr->Right.get(), visit);
  switch (expr->Kind) {
    case nkCallOrIndexerExpr:
      if (auto* args = static_cast<const TvbCallOrIndexerExpr*>(expr)->Args.get())
        for (const auto& arg : args->Args) VisitExprTree(arg.get(), visit);
      break;
    case nkMidExpr:
      VisitExprTree(static_cast<const TvbMidExpr*>(expr)->Length.get(), visit);
      break;
    case nkArrayExpr:
      for (const auto& element : static_cast<const TvbArrayExpr*>(expr)->Elements)
        VisitExprTree(element.get(), visit);
      break;
    case nkCircleCallExpr: {
      auto* c = static_cast<const TvbCircleCallExpr*>(expr);
      for (const TvbExpr* e :
           {c->Target.get(), c->X.get(), c->Y.get(), c->Radius.get(), c->Color.get(),
            c->StartAngle.get(), c->EndAngle.get(), c->Aspect.get()})
        VisitExprTree(e, visit);
      break;
    }
    case nkLineCallExpr: {
      auto* c = static_cast<const TvbLineCallExpr*>(expr);
      for (const TvbExpr* e :
           {c->Target.get(), c->X1.get(), c->Y1.get(), c->X2.get(), c->Y2.get(), c->Color.get()})
        VisitExprTree(e, visit);
      break;
    }
    case nkPSetCallExpr: {
      auto* c = static_cast<const TvbPSetCallExpr*>(expr);
      for (const TvbExpr* e : {c->Target.get(), c->X.get(), c->Y.get(), c->Color.get()})
        VisitExprTree(e, visit);
      break;
    }
    default:
      break;
  }
}

namespace {

// The expressions a statement holds itself, outside its nested blocks.
void VisitOwnExprs(const TvbStmt* stmt, const TvbExprVisitor& visit) {
  auto each = [&](std::initializer_list<const TvbExpr*> exprs) {
    for (const TvbExpr* e : exprs) VisitExprTree(e, visit);
  };
  switch (stmt->Kind) {
    case nkAssignStmt: {
      auto* s = static_cast<const TvbAssignStmt*>(stmt);
      each({s->Target.get(), s->Value.get()});
      break;
    }
    case nkCallStmt:
      each({static_cast<const TvbCallStmt*>(stmt)->Call.get()});
      break;
    case nkIfStmt: {
      auto* s = static_cast<const TvbIfStmt*>(stmt);
      each({s->Condition.get()});
      for (int i = 0; i < s->ElseIfCount(); ++i) each({s->GetElseIf(i)->Condition.get()});
      break;
    }
    case nkDoLoopStmt:
      each({static_cast<const TvbDoLoopStmt*>(stmt)->Condition.get()});
      break;
    case nkForStmt: {
      auto* s = static_cast<const TvbForStmt*>(stmt);
      each({s->Counter.get(), s->Start.get(), s->Finish.get(), s->Step.get()});
      break;
    }
    case nkForeachStmt: {
      auto* s = static_cast<const TvbForeachStmt*>(stmt);
      each({s->Element.get(), s->Group.get()});
      break;
    }
    case nkWithStmt:
      each({static_cast<const TvbWithStmt*>(stmt)->Target.get()});
      break;
    case nkOnGotoOrGosubStmt:
      each({static_cast<const TvbOnGotoOrGosubStmt*>(stmt)->Selector.get()});
      break;
    case nkRaiseEventStmt:
      if (auto* args = static_cast<const TvbRaiseEventStmt*>(stmt)->Args.get())
        for (const auto& arg : args->Args) VisitExprTree(arg.get(), visit);
      break;
    case nkReDimStmt: {
      const IvbType& type = static_cast<const TvbReDimStmt*>(stmt)->Var->Type;
      const int dims = type ? type->DimensionCount() : 0;
      for (int i = 0; i < dims; ++i)
        each({type->GetBounds(i)->Lower.get(), type->GetBounds(i)->Upper.get()});
      break;
    }
    case nkEraseStmt:
      each({static_cast<const TvbEraseStmt*>(stmt)->Target.get()});
      break;
    case nkMidAssignStmt: {
      auto* s = static_cast<const TvbMidAssignStmt*>(stmt);
      each({s->Target.get(), s->Start.get(), s->Value.get(), s->Length.get()});
      break;
    }
    case nkOpenStmt: {
      auto* s = static_cast<const TvbOpenStmt*>(stmt);
      each({s->FileName.get(), s->FileNumber.get(), s->RecordLength.get()});
      break;
    }
    case nkCloseStmt:
      each({static_cast<const TvbCloseStmt*>(stmt)->FileNumber.get()});
      break;
    case nkGetStmt:
    case nkPutStmt: {
      auto* s = static_cast<const TvbRecordIoStmt*>(stmt);
      each({s->FileNumber.get(), s->RecordNumber.get(), s->Variable.get()});
      break;
    }
    case nkLockStmt:
    case nkUnlockStmt: {
      auto* s = static_cast<const TvbLockingStmt*>(stmt);
      each({s->FileNumber.get(), s->FromRecord.get(), s->ToRecord.get()});
      break;
    }
    case nkSeekStmt:
    case nkWidthStmt:
    case nkLineInputStmt: {
      auto* s = static_cast<const TvbFileValueStmt*>(stmt);
      each({s->FileNumber.get(), s->Value.get()});
      break;
    }
    case nkWriteStmt:
    case nkInputStmt:
    case nkPrintStmt:
    case nkDebugPrintStmt: {
      auto* s = static_cast<const TvbItemsStmt*>(stmt);
      each({s->FileNumber.get()});
      for (int i = 0; i < s->ItemCount(); ++i) each({s->GetItem(i)});
      break;
    }
    case nkDebugAssertStmt:
      each({static_cast<const TvbDebugAssertStmt*>(stmt)->Condition.get()});
      break;
    case nkNameStmt: {
      auto* s = static_cast<const TvbNameStmt*>(stmt);
      each({s->OldPath.get(), s->NewPath.get()});
      break;
    }
    case nkDateStmt:
      each({static_cast<const TvbDateStmt*>(stmt)->Value.get()});
      break;
    case nkErrorStmt:
      each({static_cast<const TvbErrorStmt*>(stmt)->ErrorNumber.get()});
      break;
    default:
      break;
  }
}

}  // namespace

void VisitStmtExprs(const TvbStmt* stmt, const TvbExprVisitor& visit) {
  VisitOwnExprs(stmt, visit);
  ForEachChildBlock(stmt, [&](const TvbStmtBlock* block) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) VisitStmtExprs(s, visit);
  });
}

}  // namespace kestrel
