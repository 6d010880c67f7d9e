// Statements: routine bodies as Delphi begin/end blocks. Statements without a
// Delphi counterpart leave a "//" marker line so the porter can find them.
#include <algorithm>

#include "base/Restore.h"
#include "codegen/vbDelphiConverter.h"
#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNameTemplate;
using enum TCommentStyle;
using enum TvbNamespace;
using enum TvbExitKind;
using enum TvbLoopCondKind;
using enum TvbLoopOrigin;
using enum TvbOpenMode;
using enum TvbNodeKind;
using enum TvbPrintItemKind;
using enum TvbNodeFlag;
using enum TvbAssignKind;
using enum TvbTypeKind;

namespace {

// Err.Clear, Err.Raise ...
bool IsErrMethodCall(const TvbStmt* stmt, std::string_view method) {
  if (stmt->Kind != nkCallStmt) return false;
  const TvbExpr* call = static_cast<const TvbCallStmt*>(stmt)->Call;
  if (call != nullptr && call->Kind == nkCallOrIndexerExpr)
    call = static_cast<const TvbCallOrIndexerExpr*>(call)->Left;
  const std::string_view member = RuntimeObjectMember(call, "Err");
  return !member.empty() && SameName(member, method);
}

}  // namespace

void TvbDelphiConverter::WriteBlock(TvbStmtBlock* block, std::string_view closing_comment,
                                    bool semicolon, std::span<const TStart> starts,
                                    std::span<const TvbVarDef* const> creations,
                                    const TvbFunctionDef* tail) {
  Writer->Indent();
  Writer->WriteBegin();
  if (sender_index_ != nullptr && routine_ != nullptr && block == routine_->Body) {
    WriteName(sender_index_->DelphiName);
    Writer->Write(" := TComponent( Sender ).Tag");
    Writer->EndLine(true);
  }
  for (const TStart& start : starts) {
    WriteName(start.name);
    Writer->Write(" := ");
    const char* value = StartValue(start.type, start.result);
    if (value != nullptr && std::string_view(value) == "Default") {
      Writer->Write("Default( ");
      WriteType(start.type);
      Writer->Write(" )");
    } else if (value != nullptr && value[0] != 0) {
      Writer->Write(value);
    } else {
      WriteDefaultValue(start.type->GetKind());
    }
    Writer->EndLine(true);
  }
  WriteCreations(creations);
  if (block != nullptr) {
    if (try_shape_.OnError != nullptr && routine_ != nullptr && block == routine_->Body) {
      WriteTryBody(block);
    } else {
      for (TvbStmt* s = block->First; s != nullptr; s = s->Next) WriteStmt(s, true);
    }
    WriteTempsAgain(block);
    WriteCountStep(block);
  }
  if (tail != nullptr) {
    WriteName(tail->DelphiName);
    Writer->EndLine(true);
  }
  if (block != nullptr) {
    // Also for a block without statements: its comments are what made it
    // worth writing (HasBlockContent), and dropping them would lose the
    // source's notes, e.g. a "TODO" inside an empty If.
    WriteComments(block->EndComments());
  }
  Writer->WriteEnd(semicolon, closing_comment);
  Writer->Outdent();
}

void TvbDelphiConverter::WriteCreations(std::span<const TvbVarDef* const> creations) {
  for (const TvbVarDef* var : creations) {
    const std::string name = FieldName(var);
    const TvbExpr* length = FixedLength(var);
    if (var->Flags & nfStatic) {
      Writer->Write("if ");
      WriteName(name);
      Writer->Write(length != nullptr ? " = '' then " : " = nil then ");
    }
    WriteName(name);
    Writer->Write(" := ");
    if (length != nullptr) {
      Writer->Write("FixedStrInit( ");
      WriteExpr(const_cast<TvbExpr*>(length));
      Writer->Write(" )");
    } else {
      WriteCreation(var->Type);
    }
    Writer->EndLine(true);
  }
}

bool TvbDelphiConverter::HasBlockContent(TvbStmtBlock* block,
                                         std::string_view closing_comment) const {
  return (block != nullptr && (block->First != nullptr || !block->EndComments().empty())) ||
         !closing_comment.empty();
}

void TvbDelphiConverter::WriteLabels(TvbLabelDef* first) {
  for (TvbLabelDef* label = first; label != nullptr; label = label->NextLabel) {
    WriteComments(label->Comments());
    // A label only the error handling used is no Delphi label.
    if (!try_shape_.Dropped.empty() && try_shape_.Dropped.count(label) != 0) continue;
    WriteName(label->Name);
    Writer->Write(":");
    WriteTrailingComment(label->LineComment());
  }
}

void TvbDelphiConverter::WriteMarkerText(TvbMarker kind, std::string_view rest) {
  Mark(kind);
  Writer->Write(MarkerInfo(kind).Written);
  Writer->Write(rest);
}

void TvbDelphiConverter::WriteMarker(TvbStmt* stmt, TvbMarker kind, std::string_view object) {
  WriteComments(stmt->Comments());
  // The source line's own comment follows the marker, as on any other line.
  if (object.empty()) {
    WriteMarkerText(kind);
  } else {
    // //Picture1.Print
    const std::string_view written = MarkerInfo(kind).Written;
    Mark(kind);
    Writer->Write(written.substr(0, 2));
    Writer->Write(object);
    Writer->Write(written.substr(2));
  }
  // What a Print prints stays with its marker.
  if (stmt->Kind == nkDebugPrintStmt) {
    auto* print = static_cast<TvbDebugPrintStmt*>(stmt);
    if (print->ItemCount() > 0) {
      Writer->Write("( ");
      WritePrintItems(print, print->NewLine);
      Writer->Write(" )");
    }
  }
  WriteTrailingComment(stmt->LineComment());
}

void TvbDelphiConverter::WriteReDimSize(const TvbArrayBounds* bounds) {
  WriteExpr(bounds->Upper);
  // Delphi arrays start at 0: every index up to the upper bound must exist,
  // those below the lower bound stay unused. Only a negative lower bound
  // cannot be met that way; its length is the count of VB's indexes.
  const std::optional<int64_t> lower = LiteralValue(bounds->Lower);
  if (!lower || *lower >= 0) {
    Writer->Write(" + 1");
    return;
  }
  Writer->Write(" - ");
  WriteExpr(bounds->Lower);
  Writer->Write(" + 1");
}

void TvbDelphiConverter::WriteReDimTarget(TvbReDimStmt* stmt) {
  if (stmt->Target != nullptr) {
    WriteExpr(stmt->Target);
  } else {
    WriteName(stmt->Var->Name);
  }
}

void TvbDelphiConverter::WriteTempsAgain(const TvbStmtBlock* block) {
  if (temps_again_.empty()) return;
  auto again = temps_again_.find(block);
  if (again != temps_again_.end()) WriteArgTempSets(again->second);
}

// counter := start; limit := finish; while counter <= limit do begin ...
// counter := counter + 1 end: VB's counter may be any variable, the body may
// set it, and it is one step past the limit after the loop.
void TvbDelphiConverter::WriteCountedLoop(TvbForStmt* loop, bool semicolon) {
  WriteExpr(loop->Counter);
  Writer->Write(" := ");
  WriteExpr(loop->Start);
  Writer->EndLine(true);
  const auto limit = loop_limits_.find(loop);
  if (limit != loop_limits_.end()) {
    WriteName(arg_temps_[limit->second].Name);
    Writer->Write(" := ");
    WriteExpr(loop->Finish);
    Writer->EndLine(true);
  }
  Writer->Write("while ");
  WriteExpr(loop->Counter);
  Writer->Write(loop->DownTo ? " >= " : " <= ");
  if (limit != loop_limits_.end()) {
    WriteName(arg_temps_[limit->second].Name);
  } else {
    WriteExpr(loop->Finish);
  }
  Writer->Write(" do");
  WriteTrailingComment(loop->LineComment());
  WriteBlock(loop->Body, loop->EndLineComment(), semicolon);
}

void TvbDelphiConverter::WriteCountStep(const TvbStmtBlock* body) {
  if (counted_bodies_.empty()) return;
  const auto it = counted_bodies_.find(body);
  if (it == counted_bodies_.end()) return;
  const TvbForStmt* loop = it->second;
  WriteExpr(loop->Counter);
  Writer->Write(" := ");
  WriteExpr(loop->Counter);
  Writer->Write(loop->DownTo ? " - 1" : " + 1");
  Writer->EndLine(true);
}

// The protected part in "try", the handler in "except" after Err is filled
// from the exception, then what VB ran after the handler: a clean-up block
// its Resume went back to, or the statements after an On Error GoTo 0.
void TvbDelphiConverter::WriteTryBody(const TvbStmtBlock* body) {
  const TvbTryShape& shape = try_shape_;
  TvbStmt* s = body->First;
  for (; s != nullptr && s != shape.OnError; s = s->Next) WriteStmt(s, true);
  if (s == nullptr) return;
  WriteComments(s->Comments());
  Writer->Write("try");
  WriteTrailingComment(s->LineComment());
  Writer->Indent();
  const TvbStmt* protected_end = shape.GotoZero  ? shape.GotoZero
                                 : shape.Cleanup ? shape.Cleanup
                                                 : shape.Exit;
  for (s = s->Next; s != protected_end; s = s->Next) WriteStmt(s, true);
  Writer->Outdent();
  Writer->WriteLine("except", false);
  Writer->Indent();
  Writer->WriteLine("ErrCapture", true);
  // VB clears Err when the handler leaves the routine or resumes.
  TvbStmt* last = nullptr;
  for (TvbStmt* h = const_cast<TvbStmt*>(shape.Handler); h != nullptr && h != shape.Resume;
       h = h->Next) {
    if (IsRoutineExit(h)) Writer->WriteLine("Err.Clear", true);
    WriteStmt(h, true);
    last = h;
  }
  if (shape.Resume != nullptr) WriteComments(shape.Resume->Comments());
  if (last == nullptr || (!IsRoutineExit(last) && !IsErrMethodCall(last, "Raise"))) {
    Writer->WriteLine("Err.Clear", true);
    // The handler ended the routine; what follows the try ran without error.
    if (shape.Resume == nullptr && shape.GotoZero != nullptr && shape.GotoZero->Next != shape.Exit)
      Writer->WriteLine("exit", true);
  }
  Writer->Outdent();
  Writer->WriteLine("end", true);
  if (shape.GotoZero != nullptr) {
    WriteComments(shape.GotoZero->Comments());
    s = shape.GotoZero->Next;
  }
  for (; s != shape.Exit; s = s->Next) WriteStmt(s, true);
  // The Exit before the handler ends the routine here anyway, unless a jump
  // needs its label.
  bool labelled = false;
  for (const TvbLabelDef* l = s->Label(); l != nullptr; l = l->NextLabel)
    labelled = labelled || shape.Dropped.count(l) == 0;
  if (labelled) {
    WriteStmt(s, true);
  } else {
    WriteComments(s->Comments());
  }
}

namespace {

// A value whose Delphi form raises nothing: literals, variables of plain
// types, Err's properties, and operators other than division (Delphi checks
// no overflow). A statement made only of such needs no try.
bool CannotRaise(const TvbExpr* e) {
  if (e == nullptr) return true;
  const auto plain = [](const TvbTypeRef& t) {
    return t && t->GetKind() != vtVariant && t->GetKind() != vtObject && t->GetKind() != vtNamed &&
           t->DimensionCount() == 0;
  };
  switch (e->Kind) {
    case nkIntegerLit:
    case nkFloatingLit:
    case nkStringLit:
    case nkBooleanLit:
    case nkDateLit:
      return true;
    case nkNameExpr: {
      const TvbDef* def = static_cast<const TvbNameExpr*>(e)->Def;
      return def != nullptr &&
             (def->Kind == nkVarDef || def->Kind == nkParamDef || def->Kind == nkConstDef) &&
             plain(e->Type);
    }
    case nkFunctionResultExpr:
      return plain(e->Type);
    case nkMemberAccessExpr:
      return !RuntimeObjectMember(e, "Err").empty() && RuntimePropertyOf(e) != nullptr;
    case nkUnaryExpr:
      return CannotRaise(e->Compound()->Left);
    case nkBinaryExpr: {
      const TvbOperator op = static_cast<const TvbBinaryExpr*>(e)->Op;
      using enum TvbOperator;
      if (op == opDivide || op == opIntDivide || op == opMod || op == opPower || op == opLike)
        return false;
      return CannotRaise(e->Compound()->Left) && CannotRaise(e->Compound()->Right);
    }
    default:
      return false;
  }
}

}  // namespace

bool TvbDelphiConverter::CanProtect(const TvbStmt* stmt) const {
  switch (stmt->Kind) {
    case nkAssignStmt: {
      auto* s = static_cast<const TvbAssignStmt*>(stmt);
      return !(s->Target != nullptr &&
               (s->Target->Kind == nkNameExpr || s->Target->Kind == nkFunctionResultExpr) &&
               CannotRaise(s->Target) && CannotRaise(s->Value));
    }
    case nkCallStmt:
      return !IsErrMethodCall(stmt, "Clear");
    case nkIfStmt: {
      // A condition that cannot fail leaves the branches to protect their
      // own statements.
      auto* s = static_cast<const TvbIfStmt*>(stmt);
      bool safe = CannotRaise(s->Condition);
      for (int k = 0; k < s->ElseIfCount(); ++k)
        safe = safe && CannotRaise(s->GetElseIf(k)->Condition);
      if (safe) return false;
      break;
    }
    case nkDoLoopStmt:
      if (CannotRaise(static_cast<const TvbDoLoopStmt*>(stmt)->Condition)) return false;
      break;
    case nkForStmt: {
      auto* s = static_cast<const TvbForStmt*>(stmt);
      if (CannotRaise(s->Start) && CannotRaise(s->Finish) && CannotRaise(s->Step)) return false;
      break;
    }
    default:
      break;
  }
  switch (stmt->Kind) {
    case nkExitStmt:
    case nkGotoOrGosubStmt:
    case nkOnGotoOrGosubStmt:
    case nkLabelDefStmt:
    case nkOnErrorStmt:
    case nkResumeStmt:
    case nkReturnStmt:
    case nkEndStmt:
    case nkStopStmt:
    case nkDoEventsStmt:
      return false;
    case nkIfStmt:
    case nkDoLoopStmt:
    case nkForStmt:
    case nkForeachStmt:
    case nkWithStmt:
      break;
    default:
      return true;
  }
  // A compound statement is protected whole when no jump leaves or enters
  // it (Delphi forbids both across a try), its inner statements each on
  // their own.
  bool jumps = false;
  const auto scan = [&](const auto& self, const TvbStmt* s) -> void {
    if (jumps) return;
    if ((s != stmt && s->Label() != nullptr) ||
        (s->Kind == nkExitStmt && exit_jumps_.count(s) != 0)) {
      jumps = true;
      return;
    }
    switch (s->Kind) {
      case nkGotoOrGosubStmt:
      case nkOnGotoOrGosubStmt:
      case nkOnErrorStmt:
      case nkResumeStmt:
      case nkReturnStmt:
        jumps = true;
        return;
      default:
        break;
    }
    // The blocks of an If's ElseIf branches too.
    ForEachChildBlock(s, [&](const TvbStmtBlock* b) {
      for (const TvbStmt* c = b->First; c != nullptr; c = c->Next) self(self, c);
    });
  };
  scan(scan, stmt);
  return !jumps;
}

void TvbDelphiConverter::WriteLoopBody(TvbStmt* stmt, TvbStmtBlock* body, bool semicolon) {
  if (HasBlockContent(body, stmt->EndLineComment()) ||
      (body != nullptr && temps_again_.count(body) != 0)) {
    WriteTrailingComment(stmt->LineComment());
    WriteBlock(body, stmt->EndLineComment(), semicolon);
  } else {
    // Nothing to enclose: the loop stays on its one line.
    if (semicolon) Writer->Write(";");
    WriteTrailingComment(stmt->LineComment());
  }
}

void TvbDelphiConverter::WriteRepeat(TvbDoLoopStmt* stmt, bool semicolon) {
  Writer->Write("repeat");
  WriteTrailingComment(stmt->LineComment());
  TvbStmtBlock* body = stmt->Body;
  // repeat ... until is a block of its own in Delphi: no begin/end. A body
  // of comments alone keeps them, as WriteBlock does.
  if (body != nullptr && (body->First != nullptr || !body->EndComments().empty())) {
    Writer->Indent();
    for (TvbStmt* s = body->First; s != nullptr; s = s->Next) WriteStmt(s, true);
    WriteTempsAgain(body);
    WriteComments(body->EndComments());
    Writer->Outdent();
  } else if (body != nullptr && temps_again_.count(body) != 0) {
    Writer->Indent();
    WriteTempsAgain(body);
    Writer->Outdent();
  }
  Writer->Write("until ");
  if (stmt->CondKind == lcWhile) Writer->Write("not ( ");
  WriteExpr(stmt->Condition);
  if (stmt->CondKind == lcWhile) Writer->Write(" )");
  if (semicolon) Writer->Write(";");
  WriteTrailingComment(stmt->EndLineComment());
}

void TvbDelphiConverter::WriteIfBranch(TvbIfStmt* branch, bool semicolon) {
  WriteComments(branch->Comments());
  Writer->Write("if ");
  WriteExpr(branch->Condition);
  WriteTrailingComment(branch->LineComment());
  Writer->Indent();
  Writer->Write("then");
  if (HasBlockContent(branch->ThenBlock, branch->EndLineComment())) {
    Writer->NewLine();
    WriteBlock(branch->ThenBlock, branch->EndLineComment(), semicolon);
  } else {
    Writer->EndLine(semicolon);
  }
  Writer->Outdent();
}

void TvbDelphiConverter::WriteIf(TvbIfStmt* stmt, bool semicolon) {
  TvbStmtBlock* else_block = stmt->ElseBlock;
  const bool has_else =
      else_block != nullptr && (HasBlockContent(else_block, else_block->EndLineComment()) ||
                                !else_block->LineComment().empty());
  const int else_ifs = stmt->ElseIfCount();

  // Delphi forbids ";" before "else": only the branch that ends the chain
  // carries the statement's semicolon.
  WriteIfBranch(stmt, semicolon && else_ifs == 0 && !has_else);
  for (int i = 0; i < else_ifs; ++i) {
    Writer->Indent();
    Writer->WriteLine("else", false);
    Writer->Outdent();
    WriteIfBranch(stmt->GetElseIf(i), semicolon && i == else_ifs - 1 && !has_else);
  }
  if (has_else) {
    Writer->Indent();
    // The comment after "Else" stays on its line.
    Writer->Write("else");
    WriteTrailingComment(else_block->LineComment());
    WriteBlock(else_block, else_block->EndLineComment(), semicolon);
    Writer->Outdent();
  }
}

std::vector<std::string> TvbDelphiConverter::CapturedNames(const TvbWithStmt* stmt) const {
  // Views of the tree's own texts: a body's names are many, and few are captured.
  std::vector<std::string_view> members;
  std::vector<std::string_view> plain;  // as written
  auto visit = [&](const TvbExpr* e) {
    if (e->Kind == nkMemberAccessExpr) {
      auto* access = static_cast<const TvbMemberAccessExpr*>(e);
      if (access->Left == nullptr && access->WithTarget == stmt->Target)
        members.push_back(access->Member.view());
    } else if (e->Kind == nkNameExpr) {
      plain.push_back(static_cast<const TvbNameExpr*>(e)->Name.view());
    }
  };
  if (stmt->Body == nullptr) return {};
  for (const TvbStmt* s = stmt->Body->First; s != nullptr; s = s->Next) {
    VisitStmtExprs(s, visit);
    // A ReDim names its array plainly too.
    if (s->Kind == nkReDimStmt)
      plain.push_back(static_cast<const TvbReDimStmt*>(s)->Var->Name.view());
  }
  std::vector<std::string> captured;
  if (members.empty()) return captured;
  for (std::string_view name : plain) {
    auto same = [name](std::string_view other) { return SameName(other, name); };
    if (std::find_if(members.begin(), members.end(), same) != members.end() &&
        std::find_if(captured.begin(), captured.end(), same) == captured.end())
      captured.emplace_back(name);
  }
  return captured;
}

bool TvbDelphiConverter::CanRepeat(const TvbExpr* expr) const {
  if (expr == nullptr) return false;
  switch (expr->Kind) {
    case nkIntegerLit:
    case nkFloatingLit:
    case nkStringLit:
    case nkBooleanLit:
    case nkMeExpr:
      return true;
    case nkNameExpr: {
      // Only a name known as a variable: any other may be a call.
      const TvbScope* scope = routine_ != nullptr ? routine_->Scope : Module->Scope;
      const TvbDef* def =
          scope ? scope->Lookup(nsValues, static_cast<const TvbNameExpr*>(expr)->Name, true)
                : nullptr;
      return def != nullptr &&
             (def->Kind == nkVarDef || def->Kind == nkParamDef || def->Kind == nkConstDef);
    }
    case nkMemberAccessExpr: {
      // Without an object it is a member of an enclosing With's target.
      const TvbExpr* object = static_cast<const TvbMemberAccessExpr*>(expr)->Left;
      return object == nullptr || CanRepeat(object);
    }
    case nkCallOrIndexerExpr: {
      auto* call = static_cast<const TvbCallOrIndexerExpr*>(expr);
      if (!IsIndexing(call) || !CanRepeat(call->Left)) return false;
      if (call->Args != nullptr)
        for (const auto& arg : call->Args->Args)
          if (!CanRepeat(arg)) return false;
      return true;
    }
    case nkUnaryExpr:
      return CanRepeat(static_cast<const TvbUnaryExpr*>(expr)->Left);
    case nkBinaryExpr: {
      auto* binary = static_cast<const TvbBinaryExpr*>(expr);
      return CanRepeat(binary->Left) && CanRepeat(binary->Right);
    }
    default:
      return false;
  }
}

TvbExpr* TvbDelphiConverter::SpelledOutWith(TvbExpr* target) const {
  if (target == nullptr) return nullptr;
  for (const TvbExpr* t : spelled_out_withs_)
    if (t == target) return target;
  return nullptr;
}

void TvbDelphiConverter::WriteWith(TvbWithStmt* stmt, bool semicolon) {
  const std::vector<std::string> captured = CapturedNames(stmt);
  const bool spell_out = !captured.empty() && CanRepeat(stmt->Target) &&
                         stmt->Target->Kind != nkBinaryExpr && stmt->Target->Kind != nkUnaryExpr;
  if (spell_out) {
    // Delphi's with would read a plain name as the member of the same name:
    // each member is written after its target instead, in a block of its own.
    spelled_out_withs_.push_back(stmt->Target);
    Writer->WriteBegin(stmt->LineComment());
    if (stmt->Body != nullptr) {
      for (TvbStmt* s = stmt->Body->First; s != nullptr; s = s->Next) WriteStmt(s, true);
      WriteComments(stmt->Body->EndComments());
    }
    Writer->WriteEnd(semicolon, stmt->EndLineComment());
    spelled_out_withs_.pop_back();
    return;
  }
  if (!captured.empty()) {
    // The target cannot be repeated: the porter must untangle the names.
    std::string names = ": ";
    for (size_t i = 0; i < captured.size(); ++i) names += (i > 0 ? ", " : "") + captured[i];
    names += captured.size() == 1 ? " is captured" : " are captured";
    WriteMarkerText(TvbMarker::mkWith, names);
    Writer->EndLine(false);
  }
  Writer->Write("with ");
  WriteExpr(stmt->Target);
  Writer->Write(" do");
  WriteLoopBody(stmt, stmt->Body, semicolon);
}

namespace {

enum class LoopKind { kNone, kFor, kDo, kWhile };

LoopKind KindOfLoop(const TvbStmt* stmt) {
  switch (stmt->Kind) {
    case nkForStmt:
    case nkForeachStmt:
      return LoopKind::kFor;
    case nkDoLoopStmt:
      switch (static_cast<const TvbDoLoopStmt*>(stmt)->Origin) {
        case loFor:
          return LoopKind::kFor;
        case loWhile:
          return LoopKind::kWhile;
        case loDo:
          return LoopKind::kDo;
      }
      return LoopKind::kDo;
    default:
      return LoopKind::kNone;
  }
}

// The loops of a body in source order, and the Exit statements whose
// innermost loop is not the kind they leave, with the loop they do leave.
struct LoopExitFinder {
  std::vector<const TvbStmt*> loops;
  std::vector<const TvbStmt*> open;
  std::unordered_map<const TvbStmt*, const TvbStmt*>& jumps;

  void Walk(const TvbStmtBlock* block) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) {
      if (s->Kind == nkExitStmt && !open.empty()) {
        const TvbExitKind exit = static_cast<const TvbExitStmt*>(s)->ExitKind;
        const LoopKind wanted = exit == ekFor  ? LoopKind::kFor
                                : exit == ekDo ? LoopKind::kDo
                                               : LoopKind::kNone;
        if (wanted != LoopKind::kNone && KindOfLoop(open.back()) != wanted) {
          for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (KindOfLoop(*it) == wanted) {
              jumps.emplace(s, *it);
              break;
            }
          }
        }
      }
      const bool loop = KindOfLoop(s) != LoopKind::kNone;
      if (loop) {
        loops.push_back(s);
        open.push_back(s);
      }
      ForEachChildBlock(s, [this](const TvbStmtBlock* b) { Walk(b); });
      if (loop) open.pop_back();
    }
  }
};

}  // namespace

void TvbDelphiConverter::PlanLoopExits(const TvbFunctionDef* fn) {
  ClearLoopExits();
  if (fn->Body == nullptr || !(fn->Flags & nfLoopExits)) return;
  LoopExitFinder finder{{}, {}, exit_jumps_};
  finder.Walk(fn->Body);
  if (exit_jumps_.empty()) return;
  std::unordered_map<const TvbStmt*, bool> needed;
  for (const auto& jump : exit_jumps_) needed[jump.second] = true;
  int for_count = 0, do_count = 0;
  for (const TvbStmt* loop : finder.loops) {
    if (!needed.count(loop)) continue;
    const bool is_for = KindOfLoop(loop) == LoopKind::kFor;
    int& count = is_for ? for_count : do_count;
    std::string name;
    // A name the routine already uses would clash with the new label.
    do {
      name = (is_for ? "ExitFor" : "ExitDo") + std::to_string(++count);
    } while (fn->Scope != nullptr && (fn->Scope->Lookup(nsLabels, name, true) != nullptr ||
                                      fn->Scope->Lookup(nsValues, name, true) != nullptr));
    loop_exit_labels_.emplace(loop, name);
    exit_label_order_.push_back(name);
  }
}

void TvbDelphiConverter::ClearLoopExits() {
  loop_exit_labels_.clear();
  exit_jumps_.clear();
  exit_label_order_.clear();
}

// Files by number go to the run-time unit, which keeps VB's numbers, modes,
// print zones and record layouts.
void TvbDelphiConverter::WriteFileStmt(TvbStmt* stmt, bool semicolon) {
  WriteComments(stmt->Comments());
  // "Name( n, " for a statement of file number `n`.
  const auto start = [&](const char* name, TvbExpr* number) {
    Writer->Write(name);
    Writer->Write("( ");
    WriteExpr(number);
  };
  switch (stmt->Kind) {
    case nkOpenStmt: {
      auto* s = static_cast<TvbOpenStmt*>(stmt);
      start("VBOpen", s->FileNumber);
      Writer->Write(", ");
      WriteExpr(s->FileName);
      static constexpr const char* kModes[] = {"omAppend", "omBinary", "omInput", "omOutput",
                                               "omRandom"};
      static constexpr const char* kAccess[] = {"oaRead", "oaWrite", "oaReadWrite"};
      static constexpr const char* kLocks[] = {"olShared", "olLockRead", "olLockWrite",
                                               "olLockReadWrite"};
      Writer->Write(", ");
      Writer->Write(kModes[static_cast<int>(s->Mode)]);
      // An Access or Lock clause VB was given, and what a later one needs.
      const bool length = s->RecordLength != nullptr;
      const bool lock = length || s->Lock != TvbOpenLock::olLockWrite;
      if (lock || s->Access != TvbOpenAccess::oaReadWrite) {
        Writer->Write(", ");
        Writer->Write(kAccess[static_cast<int>(s->Access)]);
      }
      if (lock) {
        Writer->Write(", ");
        Writer->Write(kLocks[static_cast<int>(s->Lock)]);
      }
      if (length) {
        Writer->Write(", ");
        WriteExpr(s->RecordLength);
      }
      Writer->Write(" )");
      break;
    }
    case nkCloseStmt: {
      auto* s = static_cast<TvbCloseStmt*>(stmt);
      if (s->FileNumber != nullptr) {
        start("VBClose", s->FileNumber);
        Writer->Write(" )");
      } else {
        Writer->Write("VBClose");
      }
      break;
    }
    case nkPrintStmt: {
      auto* s = static_cast<TvbPrintStmt*>(stmt);
      start("VBPrint", s->FileNumber);
      if (s->ItemCount() > 0) {
        Writer->Write(", ");
        WritePrintItems(s, s->NewLine);
      }
      Writer->Write(" )");
      break;
    }
    case nkWriteStmt: {
      auto* s = static_cast<TvbItemsStmt*>(stmt);
      start("VBWrite", s->FileNumber);
      if (s->ItemCount() > 0) {
        Writer->Write(", [");
        for (int i = 0; i < s->ItemCount(); ++i) {
          if (i > 0) Writer->Write(", ");
          WriteExpr(s->GetItem(i));
        }
        Writer->Write("]");
      }
      Writer->Write(" )");
      break;
    }
    case nkInputStmt: {
      // One read per variable, each of its own type.
      auto* s = static_cast<TvbItemsStmt*>(stmt);
      for (int i = 0; i < s->ItemCount(); ++i) {
        if (i > 0) Writer->Write("; ");
        start("VBInput", s->FileNumber);
        Writer->Write(", ");
        target_ = true;
        WriteExpr(s->GetItem(i));
        Writer->Write(" )");
      }
      break;
    }
    case nkLineInputStmt:
    case nkSeekStmt: {
      auto* s = static_cast<TvbFileValueStmt*>(stmt);
      start(stmt->Kind == nkLineInputStmt ? "VBLineInput" : "VBSeek", s->FileNumber);
      Writer->Write(", ");
      target_ = stmt->Kind == nkLineInputStmt;
      WriteExpr(s->Value);
      Writer->Write(" )");
      break;
    }
    case nkGetStmt:
    case nkPutStmt: {
      auto* s = static_cast<TvbRecordIoStmt*>(stmt);
      const bool get = stmt->Kind == nkGetStmt;
      const TvbTypeRef type = s->Variable ? s->Variable->Type : nullptr;
      const TvbExpr* fixed = FixedLengthTarget(s->Variable);
      // A record or an array goes as its bytes; a fixed-length string as
      // its N ANSI characters; any other value by its type.
      const bool buffer =
          type &&
          (type->GetKind() == vtArray ||
           (type->GetKind() == vtNamed && type->Def != nullptr && type->Def->Kind == nkRecordDef));
      start(buffer             ? (get ? "VBGetBuffer" : "VBPutBuffer")
            : fixed != nullptr ? (get ? "VBGetFixed" : "VBPutFixed")
                               : (get ? "VBGet" : "VBPut"),
            s->FileNumber);
      Writer->Write(", ");
      if (s->RecordNumber != nullptr) {
        WriteExpr(s->RecordNumber);
      } else {
        Writer->Write("0");  // the next record or byte
      }
      Writer->Write(", ");
      target_ = true;
      if (buffer && type->GetKind() == vtArray) {
        // From the first element, every element's bytes.
        WriteExpr(s->Variable);
        Writer->Write("[low( ");
        WriteExpr(s->Variable);
        Writer->Write(" )], length( ");
        WriteExpr(s->Variable);
        Writer->Write(" ) * sizeof( ");
        WriteExpr(s->Variable);
        Writer->Write("[low( ");
        WriteExpr(s->Variable);
        Writer->Write(" )] )");
      } else {
        WriteExpr(s->Variable);
        if (buffer) {
          Writer->Write(", sizeof( ");
          WriteExpr(s->Variable);
          Writer->Write(" )");
        } else if (fixed != nullptr) {
          Writer->Write(", ");
          WriteExpr(const_cast<TvbExpr*>(fixed));
        }
      }
      Writer->Write(" )");
      break;
    }
    default:
      return;
  }
  if (semicolon) Writer->Write(";");
  WriteTrailingComment(stmt->LineComment());
}

void TvbDelphiConverter::WriteStmt(TvbStmt* stmt, bool semicolon) {
  TRestore<int32_t> line(vb_line_, stmt->Line() > 0 ? stmt->Line() : vb_line_);
  // A label stands before what the statement sets up: a jump to it sets it
  // up again.
  WriteLabels(stmt->Label());
  const std::vector<size_t>* temps = nullptr;
  if (!temps_before_.empty()) {
    auto found = temps_before_.find(stmt);
    if (found != temps_before_.end()) temps = &found->second;
  }
  // Under On Error Resume Next an error records itself in Err and the next
  // statement runs. A label after an Exit or a GoTo starts what only jumps
  // reach, a handler's block: the region ends there.
  if (resume_next_ && after_jump_ && stmt->Label() != nullptr) resume_next_ = false;
  const bool protect = resume_next_ && CanProtect(stmt);
  if (protect) {
    Writer->WriteLine("try", false);
    Writer->Indent();
  }
  if (temps != nullptr) WriteArgTempSets(*temps);
  WriteEventLinks(stmt, true);
  WriteStmtText(stmt, protect || semicolon);
  WriteEventLinks(stmt, false);
  if (temps != nullptr) WriteArgTempCopies(*temps);
  if (protect) {
    Writer->Outdent();
    Writer->WriteLine("except", false);
    Writer->Indent();
    Writer->WriteLine("ErrCapture", true);
    Writer->Outdent();
    Writer->WriteLine("end", semicolon);
  }
  after_jump_ = IsRoutineExit(stmt) || (stmt->Kind == nkGotoOrGosubStmt &&
                                        !static_cast<TvbGotoOrGosubStmt*>(stmt)->IsGosub);
  if (loop_exit_labels_.empty()) return;
  auto label = loop_exit_labels_.find(stmt);
  if (label != loop_exit_labels_.end()) Writer->WriteLine(label->second + ":", false);
}

void TvbDelphiConverter::WriteStmtText(TvbStmt* stmt, bool semicolon) {
  switch (stmt->Kind) {
    case nkLabelDefStmt:
      return;

    // Markers: operands and trailing comment are dropped.
    case nkGotoOrGosubStmt:
      if (static_cast<TvbGotoOrGosubStmt*>(stmt)->IsGosub) {
        WriteMarker(stmt, TvbMarker::mkGoSub);
        return;
      }
      break;
    case nkOnGotoOrGosubStmt:
      WriteMarker(stmt, TvbMarker::mkOnGoTo);
      return;
    case nkOnErrorStmt: {
      // Resume Next and the GoTo 0 that ends it clear Err, as VB's do;
      // another handler is the porter's.
      const TvbOnErrorKind kind = static_cast<TvbOnErrorStmt*>(stmt)->OnErrorKind;
      const bool plain =
          try_shape_.ResumeNextAllowed && (kind == TvbOnErrorKind::oeResumeNext ||
                                           (kind == TvbOnErrorKind::oeGotoZero && resume_next_));
      resume_next_ = plain && kind == TvbOnErrorKind::oeResumeNext;
      if (!plain) {
        WriteMarker(stmt, TvbMarker::mkOnError);
        return;
      }
      WriteComments(stmt->Comments());
      Writer->Write(resume_next_ ? "Err.Clear; // On Error Resume Next"
                                 : "Err.Clear; // On Error GoTo 0");
      WriteTrailingComment(stmt->LineComment());
      return;
    }
    case nkResumeStmt:
      WriteMarker(stmt, TvbMarker::mkResume);
      return;
    case nkReturnStmt:
      WriteMarker(stmt, TvbMarker::mkReturn);
      return;
    case nkDebugPrintStmt:
      // The run-time unit's Debug prints; a form, a picture or the Printer
      // is the porter's.
      if (SameName(static_cast<TvbDebugPrintStmt*>(stmt)->ObjectName, "Debug")) break;
      WriteMarker(stmt, TvbMarker::mkObjectPrint,
                  static_cast<TvbDebugPrintStmt*>(stmt)->ObjectName);
      return;
    case nkLockStmt:
      WriteMarker(stmt, TvbMarker::mkLock);
      return;
    case nkUnlockStmt:
      WriteMarker(stmt, TvbMarker::mkUnlock);
      return;
    case nkWidthStmt:
      WriteMarker(stmt, TvbMarker::mkWidth);
      return;

    case nkOpenStmt:
    case nkCloseStmt:
    case nkPrintStmt:
    case nkWriteStmt:
    case nkInputStmt:
    case nkLineInputStmt:
    case nkSeekStmt:
    case nkGetStmt:
    case nkPutStmt:
      WriteFileStmt(stmt, semicolon);
      return;

    case nkIfStmt:
      // Each branch writes its own comments.
      WriteIf(static_cast<TvbIfStmt*>(stmt), semicolon);
      return;

    case nkAssignStmt:
    case nkCallStmt:
    case nkExitStmt:
    case nkEndStmt:
    case nkStopStmt:
    case nkDoEventsStmt:
    case nkErrorStmt:
    case nkDateStmt:
    case nkDebugAssertStmt:
    case nkEraseStmt:
    case nkNameStmt:
    case nkMidAssignStmt:
    case nkReDimStmt:
    case nkRaiseEventStmt:
    case nkWithStmt:
    case nkForStmt:
    case nkForeachStmt:
    case nkDoLoopStmt:
      break;

    default:
      // Includes a nested block, which the parser never produces.
      Mark(TvbMarker::mkUnimplemented);
      Writer->WriteLineComment(" UNIMPLEMENTED");
      return;
  }

  WriteComments(stmt->Comments());
  if (Form != nullptr && WriteFormStatement(stmt)) {
    if (semicolon) Writer->Write(";");
    WriteTrailingComment(stmt->LineComment());
    return;
  }
  switch (stmt->Kind) {
    case nkAssignStmt: {
      auto* s = static_cast<TvbAssignStmt*>(stmt);
      if (WriteUnitPropertySet(s->Target, s->Value, s->AssignKind == akSet)) break;
      if ((s->AssignKind == akLSet || s->AssignKind == akRSet) && s->Target != nullptr &&
          IsString(s->Target->Type)) {
        // LSet and RSet keep the target's length, padding with blanks.
        Writer->Write(s->AssignKind == akLSet ? "LSetStr( " : "RSetStr( ");
        target_ = true;
        WriteExpr(s->Target);
        Writer->Write(", ");
        WriteExpr(s->Value);
        Writer->Write(" )");
        break;
      }
      target_ = true;
      WriteExpr(s->Target);
      Writer->Write(" := ");
      if (const TvbExpr* length = FixedLengthTarget(s->Target)) {
        Writer->Write("FixedStr( ");
        WriteExpr(s->Value);
        Writer->Write(", ");
        WriteExpr(const_cast<TvbExpr*>(length));
        Writer->Write(" )");
      } else if (const std::string_view cls = RuntimeClassOf(s->Target->Type);
                 !cls.empty() && IsRuntimeCreateObject(s->Value, cls)) {
        WriteCreation(s->Target->Type);
      } else {
        // A control's name on the right of a Let is its default property.
        value_place_ = s->AssignKind == TvbAssignKind::akLet;
        WriteExpr(s->Value);
      }
      break;
    }
    case nkCallStmt:
      WriteExpr(static_cast<TvbCallStmt*>(stmt)->Call);
      break;
    case nkExitStmt:
      switch (static_cast<TvbExitStmt*>(stmt)->ExitKind) {
        case ekDo:
        case ekFor: {
          // "break" leaves the innermost loop; when that is of the other kind
          // the Exit jumps past the loop it names.
          auto jump = exit_jumps_.find(stmt);
          if (jump != exit_jumps_.end()) {
            Writer->Write("goto " + loop_exit_labels_.at(jump->second));
          } else {
            Writer->Write("break");
          }
          break;
        }
        case ekSub:
        case ekFunction:
        case ekProperty:
          Writer->Write("exit");
          break;
      }
      break;
    case nkGotoOrGosubStmt: {
      auto* s = static_cast<TvbGotoOrGosubStmt*>(stmt);
      Writer->Write("goto ");
      if (s->Target != nullptr) WriteName(s->Target->Name);
      break;
    }
    case nkEndStmt:
      Writer->Write("Halt");
      break;
    case nkStopStmt:
      Writer->Write("DebugBreak");
      break;
    case nkDoEventsStmt:
      Writer->Write("Application.ProcessMessages");
      break;
    case nkErrorStmt:
      Writer->Write("RunError( ");
      WriteExpr(static_cast<TvbErrorStmt*>(stmt)->ErrorNumber);
      Writer->Write(" )");
      break;
    case nkDateStmt:
      Writer->Write("SetDate( ");
      WriteExpr(static_cast<TvbDateStmt*>(stmt)->Value);
      Writer->Write(" )");
      break;
    case nkDebugAssertStmt:
      Writer->Write("assert( ");
      WriteExpr(static_cast<TvbDebugAssertStmt*>(stmt)->Condition);
      Writer->Write(" )");
      break;
    case nkEraseStmt:
      Writer->Write("setlength( ");
      WriteExpr(static_cast<TvbEraseStmt*>(stmt)->Target);
      Writer->Write(", 0 )");
      break;
    case nkNameStmt: {
      auto* s = static_cast<TvbNameStmt*>(stmt);
      Writer->Write("RenameFile( ");
      WriteExpr(s->OldPath);
      Writer->Write(", ");
      WriteExpr(s->NewPath);
      Writer->Write(" )");
      break;
    }
    case nkDebugPrintStmt:
      WriteDebugPrint(static_cast<TvbDebugPrintStmt*>(stmt));
      break;
    case nkMidAssignStmt: {
      // VB replaces characters in place and never changes the length.
      auto* s = static_cast<TvbMidAssignStmt*>(stmt);
      Writer->Write("MidAssign( ");
      target_ = true;
      WriteExpr(s->Target);
      Writer->Write(", ");
      WriteExpr(s->Start);
      if (s->Length != nullptr) {
        Writer->Write(", ");
        WriteExpr(s->Length);
      }
      Writer->Write(", ");
      WriteExpr(s->Value);
      Writer->Write(" )");
      break;
    }
    case nkReDimStmt: {
      auto* s = static_cast<TvbReDimStmt*>(stmt);
      // VB empties the array; SetLength would keep the old elements. Only a
      // ReDim that declares its variable, and runs once, knows the array
      // holds nothing yet.
      if (!s->Preserve &&
          (s->Target != nullptr || !(s->Var->Flags & nfImplicit) || LoopDepth > 0)) {
        Writer->Write("setlength( ");
        WriteReDimTarget(s);
        Writer->WriteLine(", 0 )", true);
      }
      Writer->Write("setlength( ");
      WriteReDimTarget(s);
      Writer->Write(", ");
      const TvbTypeRef& type = s->Var->Type;
      const int dims = type ? type->DimensionCount() : 0;
      for (int i = 0; i < dims; ++i) {
        if (i > 0) Writer->Write(", ");
        WriteReDimSize(type->GetBounds(i));
      }
      Writer->Write(" )");
      break;
    }
    case nkRaiseEventStmt: {
      auto* s = static_cast<TvbRaiseEventStmt*>(stmt);
      Writer->Write(Options->FormatName(s->EventName, ntEventDispatcher));
      if (s->Args != nullptr && s->Args->Count() > 0) {
        Writer->Write("( ");
        WriteArgs(s->Args, nullptr);
        Writer->Write(" )");
      }
      break;
    }
    case nkWithStmt:
      WriteWith(static_cast<TvbWithStmt*>(stmt), semicolon);
      return;
    case nkForStmt: {
      TRestore<int> in_loop(LoopDepth, LoopDepth + 1);
      auto* s = static_cast<TvbForStmt*>(stmt);
      if (counted_bodies_.count(s->Body) != 0) {
        WriteCountedLoop(s, semicolon);
        return;
      }
      Writer->Write("for ");
      WriteExpr(s->Counter);
      Writer->Write(" := ");
      WriteExpr(s->Start);
      Writer->Write(s->DownTo ? " downto " : " to ");
      WriteExpr(s->Finish);
      Writer->Write(" do");
      WriteLoopBody(s, s->Body, semicolon);
      return;
    }
    case nkForeachStmt: {
      // The marker stays so that porters can still find every such loop: the
      // element's type and the collection's enumerator need checking.
      TRestore<int> in_loop(LoopDepth, LoopDepth + 1);
      auto* s = static_cast<TvbForeachStmt*>(stmt);
      WriteMarkerText(TvbMarker::mkForEach);
      Writer->EndLine(false);
      Writer->Write("for ");
      WriteExpr(s->Element);
      Writer->Write(" in ");
      WriteExpr(s->Group);
      Writer->Write(" do");
      WriteLoopBody(s, s->Body, semicolon);
      return;
    }
    case nkDoLoopStmt: {
      TRestore<int> in_loop(LoopDepth, LoopDepth + 1);
      auto* s = static_cast<TvbDoLoopStmt*>(stmt);
      if (!s->TestAtTop) {
        WriteRepeat(s, semicolon);
        return;
      }
      Writer->Write("while ");
      if (s->CondKind == lcUntil) Writer->Write("not ( ");
      WriteExpr(s->Condition);
      if (s->CondKind == lcUntil) Writer->Write(" )");
      Writer->Write(" do");
      WriteLoopBody(s, s->Body, semicolon);
      return;
    }
    default:
      break;
  }
  if (semicolon) Writer->Write(";");
  WriteTrailingComment(stmt->LineComment());
}

void TvbDelphiConverter::WriteDebugPrint(TvbDebugPrintStmt* stmt) {
  Writer->Write("Debug.Print");
  if (stmt->ItemCount() == 0) return;
  Writer->Write("( ");
  WritePrintItems(stmt, stmt->NewLine);
  Writer->Write(" )");
}

// a; b, c;  ->  [a, b, c], ';,;': the items, then the separator after each,
// as the run-time unit's Print takes them. A comma with no item before it
// stands after an empty one.
void TvbDelphiConverter::WritePrintItems(const TvbItemsStmt* stmt, bool new_line) {
  std::vector<const TvbPrintStmtExpr*> items;  // none: the empty item
  std::string separators;                      // ' ': not yet known
  for (int i = 0; i < stmt->ItemCount(); ++i) {
    const TvbExpr* e = stmt->GetItem(i);
    if (e->Kind != nkPrintStmtExpr) continue;
    auto* item = static_cast<const TvbPrintStmtExpr*>(e);
    const bool open = !items.empty() && separators.back() == ' ';
    if (item->ItemKind == piZone) {
      if (!open) {
        items.push_back(nullptr);
        separators.push_back(' ');
      }
      separators.back() = ',';
      continue;
    }
    if (open) separators.back() = ';';
    items.push_back(item);
    separators.push_back(' ');
  }
  if (!separators.empty() && separators.back() == ' ') {
    if (new_line) {
      separators.pop_back();  // the line ends after the last item
    } else {
      separators.back() = ';';
    }
  }
  Writer->Write("[");
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) Writer->Write(", ");
    const TvbPrintStmtExpr* item = items[i];
    if (item == nullptr) {
      Writer->Write("''");
    } else if (item->ItemKind == piSpc) {
      WriteFunctionCall("Spc", item->Left);
    } else if (item->ItemKind == piTab && item->Left == nullptr) {
      Writer->Write("Tab");
    } else if (item->ItemKind == piTab) {
      WriteFunctionCall("Tab", item->Left);
    } else {
      WriteExpr(item->Left);
    }
  }
  Writer->Write("]");
  // Items joined one after another need no separators.
  if (separators.find_first_not_of(';') != std::string::npos || separators.size() == items.size()) {
    Writer->Write(", ");
    Writer->WriteQuoted(separators);
  }
}

const TvbExpr* TvbDelphiConverter::FixedLengthTarget(const TvbExpr* target) const {
  if (target == nullptr || target->Kind != nkNameExpr) return nullptr;
  const TvbDef* def = static_cast<const TvbNameExpr*>(target)->Def;
  return def != nullptr && def->Kind == nkVarDef ? FixedLength(static_cast<const TvbVarDef*>(def))
                                                 : nullptr;
}

bool TvbDelphiConverter::IsRuntimeCreateObject(const TvbExpr* value, std::string_view cls) {
  // CreateObject("Scripting.Dictionary"): the run-time unit's class itself
  // where the variable is declared of it.
  if (value == nullptr || value->Kind != nkCallOrIndexerExpr) return false;
  auto* call = static_cast<const TvbCallOrIndexerExpr*>(value);
  if (call->Args == nullptr || call->Args->Count() != 1 || call->Left == nullptr ||
      call->Left->Kind != nkNameExpr ||
      static_cast<const TvbNameExpr*>(call->Left)->Def != nullptr ||
      !SameName(static_cast<const TvbNameExpr*>(call->Left)->Name, "CreateObject"))
    return false;
  const TvbExpr* arg = call->Args->GetArg(0);
  if (arg == nullptr || arg->Kind != nkStringLit) return false;
  const std::string_view text = static_cast<const TvbStringLit*>(arg)->Value;
  const size_t dot = text.find('.');
  return dot != std::string_view::npos &&
         SameName(RuntimeClassNamed(text.substr(0, dot), text.substr(dot + 1)), cls);
}

}  // namespace kestrel
