// Resolving statements: each types its own expressions, then its blocks.
#include "resolve/vbResolver_internal.h"

namespace kestrel {

using enum TvbNodeKind;

namespace {

void ResolveBlockIfAny(TvbStmtBlock* block, TvbScope* scope) {
  if (block) ResolveBlock(*block, scope);
}

void ResolveStmt(TvbStmt& stmt, TvbScope* s) {
  switch (stmt.Kind) {
    case nkStmtBlock:
      ResolveBlock(static_cast<TvbStmtBlock&>(stmt), s);
      break;
    case nkAssignStmt: {
      auto& a = static_cast<TvbAssignStmt&>(stmt);
      TypeExprIfAny(a.Target, s);
      TypeExprIfAny(a.Value, s);
      break;
    }
    case nkCallStmt:
      TypeExprIfAny(static_cast<TvbCallStmt&>(stmt).Call, s);
      break;
    case nkIfStmt: {
      // The ElseIf branches are If statements of their own, after the Else.
      auto& i = static_cast<TvbIfStmt&>(stmt);
      TypeExprIfAny(i.Condition, s);
      ResolveBlockIfAny(i.ThenBlock, s);
      ResolveBlockIfAny(i.ElseBlock, s);
      if (i.ElseIfs)
        for (const auto& branch : *i.ElseIfs) ResolveStmt(*branch, s);
      break;
    }
    case nkDoLoopStmt: {
      auto& d = static_cast<TvbDoLoopStmt&>(stmt);
      TypeExprIfAny(d.Condition, s);
      ResolveBlockIfAny(d.Body, s);
      break;
    }
    case nkForStmt: {
      auto& f = static_cast<TvbForStmt&>(stmt);
      TypeExprIfAny(f.Counter, s);
      TypeExprIfAny(f.Start, s);
      TypeExprIfAny(f.Finish, s);
      TypeExprIfAny(f.Step, s);
      ResolveBlockIfAny(f.Body, s);
      break;
    }
    case nkForeachStmt: {
      auto& f = static_cast<TvbForeachStmt&>(stmt);
      TypeExprIfAny(f.Element, s);
      TypeExprIfAny(f.Group, s);
      ResolveBlockIfAny(f.Body, s);
      break;
    }
    case nkWithStmt: {
      // The target is typed before the body, whose accesses read its type.
      auto& w = static_cast<TvbWithStmt&>(stmt);
      TypeExprIfAny(w.Target, s);
      ResolveBlockIfAny(w.Body, s);
      break;
    }
    case nkOnGotoOrGosubStmt:
      TypeExprIfAny(static_cast<TvbOnGotoOrGosubStmt&>(stmt).Selector, s);
      break;
    case nkRaiseEventStmt:
      if (const auto& args = static_cast<TvbRaiseEventStmt&>(stmt).Args) TypeEach(args->Args, s);
      break;
    case nkReDimStmt:
      // Only a resized member or element; the new bounds are left untyped.
      TypeExprIfAny(static_cast<TvbReDimStmt&>(stmt).Target, s);
      break;
    case nkEraseStmt:
      TypeExprIfAny(static_cast<TvbEraseStmt&>(stmt).Target, s);
      break;
    case nkCloseStmt:
      TypeExprIfAny(static_cast<TvbCloseStmt&>(stmt).FileNumber, s);
      break;
    case nkGetStmt:
    case nkPutStmt: {
      auto& r = static_cast<TvbRecordIoStmt&>(stmt);
      TypeExprIfAny(r.FileNumber, s);
      TypeExprIfAny(r.RecordNumber, s);
      TypeExprIfAny(r.Variable, s);
      break;
    }
    case nkLockStmt:
    case nkUnlockStmt: {
      auto& l = static_cast<TvbLockingStmt&>(stmt);
      TypeExprIfAny(l.FileNumber, s);
      TypeExprIfAny(l.FromRecord, s);
      TypeExprIfAny(l.ToRecord, s);
      break;
    }
    case nkSeekStmt:
    case nkWidthStmt:
    case nkLineInputStmt: {
      auto& f = static_cast<TvbFileValueStmt&>(stmt);
      TypeExprIfAny(f.FileNumber, s);
      TypeExprIfAny(f.Value, s);
      break;
    }
    case nkWriteStmt:
    case nkInputStmt:
    case nkPrintStmt: {
      auto& p = static_cast<TvbItemsStmt&>(stmt);
      TypeExprIfAny(p.FileNumber, s);
      if (p.Items) TypeEach(*p.Items, s);
      break;
    }
    case nkDebugAssertStmt:
      TypeExprIfAny(static_cast<TvbDebugAssertStmt&>(stmt).Condition, s);
      break;
    case nkNameStmt: {
      auto& n = static_cast<TvbNameStmt&>(stmt);
      TypeExprIfAny(n.OldPath, s);
      TypeExprIfAny(n.NewPath, s);
      break;
    }
    case nkDateStmt:
      TypeExprIfAny(static_cast<TvbDateStmt&>(stmt).Value, s);
      break;
    case nkErrorStmt:
      TypeExprIfAny(static_cast<TvbErrorStmt&>(stmt).ErrorNumber, s);
      break;
    default:
      // Debug.Print, Open and a Mid assignment keep their expressions
      // untyped; the other kinds hold none.
      break;
  }
}

}  // namespace

void ResolveBlock(const TvbStmtBlock& block, TvbScope* scope) {
  for (TvbStmt* s = block.First; s != nullptr; s = s->Next) ResolveStmt(*s, scope);
}

}  // namespace kestrel
