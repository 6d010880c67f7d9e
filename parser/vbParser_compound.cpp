// Compound statements: If, Select Case (rewritten to an If chain), Do, While,
// For (rewritten to a While loop for steps other than 1 and -1), For Each, With.
#include "parser/vbParser.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbAssignKind;
using enum TvbLoopCondKind;
using enum TvbLoopOrigin;
using enum TvbNodeKind;
using enum TvbIntegerRadix;
using enum TvbTypeKind;
using enum TvbOperator;
using enum TvbNamespace;

// If Expr Then EOL Block { ElseIf Expr Then Block } [ Else Block ] End If
// If Expr Then Statements [ Else Statements ]
void TvbParser::ParseIfStmt() {
  NextToken();
  auto stmt = New<TvbIfStmt>(ParseExpr(), nullptr);
  StartStmt(*stmt);
  Expect(tkThen);
  stmt->SetLineComment(ParseTrailingComment());
  if (Accept(tkEndOfLine)) {
    stmt->ThenBlock = ParseBlock({tkEndIf, tkElse, tkElseIf});
    TvbIfStmt* last = stmt;
    while (Accept(tkElseIf)) {
      auto branch = New<TvbIfStmt>(ParseExpr(), nullptr);
      Expect(tkThen);
      branch->SetLineComment(ParseTrailingComment());
      branch->ThenBlock = ParseBlock({tkEndIf, tkElse, tkElseIf});
      last = branch;
      stmt->AddElseIf(branch);
    }
    if (Accept(tkElse)) {
      TvbText comment = ParseTrailingComment();
      stmt->ElseBlock = ParseBlock({tkEndIf});
      stmt->ElseBlock->SetLineComment(comment);
      Expect(tkEndIf);
      stmt->ElseBlock->SetEndLineComment(ParseTrailingComment());
    } else {
      Expect(tkEndIf);
      last->SetEndLineComment(ParseTrailingComment());
    }
  } else {
    stmt->ThenBlock = ParseBlock({tkEndOfLine, tkElse});
    if (Accept(tkElse)) stmt->ElseBlock = ParseBlock({tkEndOfLine});
  }
  Block->Append(stmt);
}

// Select Case Expr EOL { Case Clauses EOL Block } [ Case Else Block ] End Select
void TvbParser::ParseSelectCase() {
  NextToken();
  Expect(tkCase);
  std::string temp = NewTempName();
  CurrentRoutine->AddImplicitVar(temp, TvbTypeImpl::CreateKind(vtVariant));
  auto assign = New<TvbAssignStmt>(akLet, New<TvbNameExpr>(temp), ParseExpr());
  TvbAssignStmt* init = assign;
  // Comment lines before the Select line stay with its first line of output.
  init->SetComments(TakeComments());
  Block->Append(assign);
  TvbText select_comment = ParseTrailingComment();
  TvbLabelDef* label = FirstLabel;
  FirstLabel = nullptr;
  Expect(tkEndOfLine);

  TvbIfStmt* chain = nullptr;
  std::vector<TvbText> pending;
  for (;;) {
    if (Accept(tkEndOfLine)) continue;
    if (Is(tkComment)) {
      pending.emplace_back(Token.Text);
      NextToken();
      continue;
    }
    if (Is(tkEndSelect)) break;
    if (!chain && (Is(tkConst) || Is(tkDim) || Is(tkStatic))) {
      // VB takes declarations before the first clause; they are the
      // routine's, as anywhere in its body.
      ParseLocalDeclaration();
      continue;
    }
    // Anything else before a clause, or the end of the file, ends the parse.
    Expect(tkCase);
    if (Accept(tkElse)) {
      TvbStmtBlock* body = ParseBlock({tkEndSelect});
      // Comment lines before a "Case Else" that follows other clauses stay at
      // the end of the previous body, which read them.
      if (chain) {
        chain->ElseBlock = body;
      } else {
        chain = New<TvbIfStmt>(New<TvbBooleanLit>(true), body);
        chain->SetComments(pending);
      }
      break;
    }
    TvbExpr* condition = ParseCaseClause(temp);
    while (Accept(tkComma)) condition = MakeBinary(opOr, condition, ParseCaseClause(temp), false);
    TvbText clause_comment = ParseTrailingComment();
    auto branch = New<TvbIfStmt>(condition, ParseBlock({tkEndSelect, tkCase}));
    if (!chain && !select_comment.empty() && !clause_comment.empty()) {
      // The Select line's comment takes the first If line: the first clause's
      // comment becomes a comment line before it.
      pending.push_back(clause_comment);
    }
    branch->SetLineComment(clause_comment);
    branch->SetComments(pending);
    pending.clear();
    if (chain) {
      chain->AddElseIf(branch);
    } else {
      chain = branch;
    }
  }
  Expect(tkEndSelect);
  // A label on the Select line names the assignment, so that a GoTo to it
  // evaluates the selector again.
  init->SetLabel(label);
  if (chain) {
    if (!select_comment.empty()) chain->SetLineComment(select_comment);
    Block->Append(chain);
  } else {
    // No clause at all: the assignment alone carries the Select line, and the
    // comment lines inside it join its leading ones (a statement has no slot
    // for closing comments that is ever written).
    init->SetLineComment(select_comment);
    init->AppendComments(pending);
  }
}

// Clause = [ Is ] CompareOp Expr | Expr [ To Expr ]
TvbExpr* TvbParser::ParseCaseClause(const std::string& temp) {
  bool is = Accept(tkIs);
  auto t = [&temp] { return New<TvbNameExpr>(temp); };
  if (In(Token.Kind, {tkEqual, tkGreater, tkGreaterEqual, tkLess, tkLessEqual, tkNotEqual})) {
    TvbOperator op = TokenEqvs(Token.Kind).OpCode;
    NextToken();
    return MakeBinary(op, t(), ParseExpr(), true);
  }
  if (is) Error("invalid case clause");
  TvbExpr* e = ParseExpr();
  if (Accept(tkTo)) {
    TvbExpr* low = MakeBinary(opGreaterEqual, t(), e, true);
    TvbExpr* high = MakeBinary(opLessEqual, t(), ParseExpr(), true);
    return MakeBinary(opAnd, low, high, false);
  }
  return MakeBinary(opEqual, t(), e, true);
}

// ( While | Until ) Expr, at either end of a Do loop.
bool TvbParser::ParseLoopCondition(TvbDoLoopStmt& loop) {
  if (!Is(tkUntil) && !Is(tkWhile)) return false;
  loop.CondKind = Is(tkUntil) ? lcUntil : lcWhile;
  NextToken();
  loop.Condition = ParseExpr();
  return true;
}

// Do [ ( While | Until ) Expr ] EOL Block Loop [ ( While | Until ) Expr ]
void TvbParser::ParseDoLoop() {
  NextToken();
  auto loop = New<TvbDoLoopStmt>(lcWhile, true, nullptr, nullptr);
  loop->TestAtTop = ParseLoopCondition(*loop);
  StartStmt(*loop);
  loop->SetLineComment(ParseTrailingComment());
  loop->Body = ParseBlock({tkLoop});
  Expect(tkLoop);
  if (!loop->TestAtTop) ParseLoopCondition(*loop);
  loop->SetEndLineComment(ParseTrailingComment());
  if (!loop->Condition) {
    // No condition at either end: an endless loop tested at the bottom.
    loop->CondKind = lcWhile;
    loop->Condition = New<TvbBooleanLit>(true);
  }
  Block->Append(loop);
}

// While Expr EOL Block Wend
void TvbParser::ParseWhileWend() {
  NextToken();
  auto loop = New<TvbDoLoopStmt>(lcWhile, true, ParseExpr(), nullptr);
  loop->Origin = loWhile;
  StartStmt(*loop);
  loop->SetLineComment(ParseTrailingComment());
  loop->Body = ParseBlock({tkWend});
  Expect(tkWend);
  loop->SetEndLineComment(ParseTrailingComment());
  Block->Append(loop);
}

// The counter after "Next" is read and dropped; in "Next j, i" the comma
// becomes a "Next" that closes the enclosing loop.
void TvbParser::SkipNextCounter() {
  if (AtStatementEnd()) return;
  ParseOperand(false, true);
  if (Is(tkComma)) Token.Kind = tkNext;
}

namespace {

// How a For loop's step counts: by one up, by one down, by another literal
// up or down, or by a value whose sign only the run time knows.
enum class StepClass { kUp, kOther, kDown, kOtherDown, kUnknown };

bool IsNumberLiteral(const TvbExpr* e) {
  return e != nullptr && (e->Kind == nkIntegerLit || e->Kind == nkFloatingLit);
}

StepClass ClassifyStep(const TvbExpr* step) {
  if (step == nullptr || IsIntegerLiteral(step, 1)) return StepClass::kUp;
  if (IsNumberLiteral(step)) return StepClass::kOther;
  if (step->Kind != nkUnaryExpr) return StepClass::kUnknown;
  auto* unary = static_cast<const TvbUnaryExpr*>(step);
  if (IsNumberLiteral(unary->Left)) {
    bool one = IsIntegerLiteral(unary->Left, 1);
    if (unary->Op == opAdd) return one ? StepClass::kUp : StepClass::kOther;
    if (unary->Op == opSubtract) return one ? StepClass::kDown : StepClass::kOtherDown;
  }
  return StepClass::kUnknown;
}

}  // namespace

// The type of the variable that holds a For loop's limit: Long, or the
// counter's own type when that is a fractional one, whose limit a Long
// would cut (For x = 0 To 2.5 Step 0.5 must reach 2.5).
TvbTypeRef TvbParser::ForLimitType(const TvbExpr& counter) const {
  if (counter.Kind == nkNameExpr && Scope != nullptr) {
    const TvbDef* def =
        Scope->Lookup(nsValues, static_cast<const TvbNameExpr&>(counter).Name, true);
    if (def != nullptr && (def->Kind == nkVarDef || def->Kind == nkParamDef) && def->Type) {
      const TvbTypeKind kind = def->Type->GetKind();
      if (kind == vtSingle || kind == vtDouble || kind == vtCurrency) return def->Type;
    }
  }
  return TvbTypeImpl::CreateKind(vtLong);
}

// For counter "=" Expr To Expr [ Step Expr ] EOL Block Next [ counter { "," counter } ]
void TvbParser::ParseForStmt() {
  TvbExpr* counter = ParseOperand(false, true);
  TvbCommentLines comments = TakeComments();
  TvbLabelDef* label = FirstLabel;
  FirstLabel = nullptr;
  Expect(tkEqual);
  TvbExpr* start = ParseExpr();
  Expect(tkTo);
  TvbExpr* finish = ParseExpr();
  TvbExpr* step = nullptr;
  if (AcceptWord("Step")) step = ParseExpr();
  TvbText line_comment = ParseTrailingComment();
  TvbStmtBlock* body = ParseBlock({tkNext});
  Expect(tkNext);
  if (!Accept(tkEndOfLine)) SkipNextCounter();
  TvbText closing_comment = ParseTrailingComment();

  TvbStmt* loop = nullptr;
  StepClass step_class = ClassifyStep(step);
  if (step_class == StepClass::kUp || step_class == StepClass::kDown) {
    auto f = New<TvbForStmt>();
    f->Counter = counter;
    f->Start = start;
    f->Finish = finish;
    f->Step = step;
    f->DownTo = step_class == StepClass::kDown;
    f->Body = body;
    loop = f;
  } else {
    // counter = start [: limit = finish] : While counter <= limit ... counter = counter + step
    // Each use of the counter gets its own copy: a node stands in one place of the tree.
    auto init = New<TvbAssignStmt>(akLet, CloneExpr(counter), start);
    // A GoTo to the For line starts the loop again.
    init->SetLabel(label);
    label = nullptr;
    Block->Append(init);
    TvbExpr* limit = nullptr;
    if (finish->Kind == nkIntegerLit) {
      limit = finish;
    } else {
      std::string temp = NewTempName();
      CurrentRoutine->AddImplicitVar(temp, ForLimitType(*counter));
      Block->Append(New<TvbAssignStmt>(akLet, New<TvbNameExpr>(temp), finish));
      limit = New<TvbNameExpr>(temp);
    }
    TvbExpr* condition = nullptr;
    if (step_class == StepClass::kUnknown) {
      // The sign of the step decides the direction when the loop runs:
      // ( ( step >= 0 ) and ( counter <= limit ) ) or ( ( step < 0 ) and ( counter >= limit ) )
      auto zero = [] { return New<TvbIntegerLit>(0, irDecimal); };
      TvbExpr* up =
          MakeBinary(opAnd, MakeBinary(opGreaterEqual, CloneExpr(step), zero(), true),
                     MakeBinary(opLessEqual, CloneExpr(counter), CloneExpr(limit), true), true);
      TvbExpr* down = MakeBinary(opAnd, MakeBinary(opLess, CloneExpr(step), zero(), true),
                                 MakeBinary(opGreaterEqual, CloneExpr(counter), limit, true), true);
      condition = MakeBinary(opOr, up, down, false);
    } else {
      TvbOperator test = step_class == StepClass::kOther ? opLessEqual : opGreaterEqual;
      condition = MakeBinary(test, CloneExpr(counter), limit, false);
    }
    TvbExpr* target = CloneExpr(counter);
    body->Append(New<TvbAssignStmt>(akLet, target, MakeBinary(opAdd, counter, step, false)));
    loop = New<TvbDoLoopStmt>(lcWhile, true, condition, body);
    static_cast<TvbDoLoopStmt*>(loop)->Origin = loFor;
  }
  loop->SetComments(comments);
  loop->SetLineComment(line_comment);
  loop->SetEndLineComment(closing_comment);
  loop->SetLabel(label);
  Block->Append(loop);
}

// For Each element In group EOL Block Next [ element ]
void TvbParser::ParseForEachStmt() {
  NextToken();
  auto loop = New<TvbForeachStmt>();
  loop->Element = ParseOperand(false, true);
  StartStmt(*loop);
  Expect(tkIn);
  loop->Group = ParseOperand(false, true);
  loop->SetLineComment(ParseTrailingComment());
  loop->Body = ParseBlock({tkNext});
  Expect(tkNext);
  SkipNextCounter();
  loop->SetEndLineComment(ParseTrailingComment());
  Block->Append(loop);
}

// With Primary EOL Block End With
void TvbParser::ParseWithStmt() {
  NextToken();
  // With New Foo: a new object the block works on, and nothing else keeps.
  TvbExpr* object =
      Accept(tkNew) ? Grown(New<TvbNewExpr>(ParseOperand(false, true))) : ParseOperand(false, true);
  auto with = New<TvbWithStmt>(object);
  TRestore<TvbExpr*> target(WithTarget, with->Target);
  StartStmt(*with);
  with->SetLineComment(ParseTrailingComment());
  with->Body = ParseBlock({tkEndWith});
  Expect(tkEndWith);
  with->SetEndLineComment(ParseTrailingComment());
  Block->Append(with);
}

}  // namespace kestrel
