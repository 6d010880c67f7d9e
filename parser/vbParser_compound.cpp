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
  auto stmt = std::make_unique<TvbIfStmt>(ParseExpr(), nullptr);
  StartStmt(*stmt);
  Expect(tkThen);
  stmt->SetLineComment(ParseTrailingComment());
  if (Accept(tkEndOfLine)) {
    stmt->ThenBlock = ParseBlock({tkEndIf, tkElse, tkElseIf});
    TvbIfStmt* last = stmt.get();
    while (Accept(tkElseIf)) {
      auto branch = std::make_unique<TvbIfStmt>(ParseExpr(), nullptr);
      Expect(tkThen);
      branch->SetLineComment(ParseTrailingComment());
      branch->ThenBlock = ParseBlock({tkEndIf, tkElse, tkElseIf});
      last = branch.get();
      stmt->AddElseIf(std::move(branch));
    }
    if (Accept(tkElse)) {
      TvbText comment = ParseTrailingComment();
      stmt->ElseBlock = ParseBlock({tkEndIf});
      stmt->ElseBlock->SetLineComment(std::move(comment));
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
  Block->Append(std::move(stmt));
}

// Select Case Expr EOL { Case Clauses EOL Block } [ Case Else Block ] End Select
void TvbParser::ParseSelectCase() {
  NextToken();
  Expect(tkCase);
  std::string temp = NewTempName();
  CurrentRoutine->AddImplicitVar(temp, TvbTypeImpl::CreateKind(vtVariant));
  auto assign =
      std::make_unique<TvbAssignStmt>(akLet, std::make_unique<TvbNameExpr>(temp), ParseExpr());
  TvbAssignStmt* init = assign.get();
  // Comment lines before the Select line stay with its first line of output.
  init->SetComments(TakeComments());
  Block->Append(std::move(assign));
  TvbText select_comment = ParseTrailingComment();
  TvbLabelDef* label = FirstLabel;
  FirstLabel = nullptr;
  Expect(tkEndOfLine);

  std::unique_ptr<TvbIfStmt> chain;
  std::vector<TvbText> pending;
  for (;;) {
    if (Accept(tkEndOfLine)) continue;
    if (Is(tkComment)) {
      pending.emplace_back(Token.Text);
      NextToken();
      continue;
    }
    if (Is(tkEndSelect)) break;
    // Anything else before a clause, or the end of the file, ends the parse.
    Expect(tkCase);
    if (Accept(tkElse)) {
      std::unique_ptr<TvbStmtBlock> body = ParseBlock({tkEndSelect});
      // Comment lines before a "Case Else" that follows other clauses stay at
      // the end of the previous body, which read them.
      if (chain) {
        chain->ElseBlock = std::move(body);
      } else {
        chain = std::make_unique<TvbIfStmt>(std::make_unique<TvbBooleanLit>(true), std::move(body));
        chain->SetComments(pending);
      }
      break;
    }
    std::unique_ptr<TvbExpr> condition = ParseCaseClause(temp);
    while (Accept(tkComma))
      condition = MakeBinary(opOr, std::move(condition), ParseCaseClause(temp), false);
    TvbText clause_comment = ParseTrailingComment();
    auto branch =
        std::make_unique<TvbIfStmt>(std::move(condition), ParseBlock({tkEndSelect, tkCase}));
    if (!chain && !select_comment.empty() && !clause_comment.empty()) {
      // The Select line's comment takes the first If line: the first clause's
      // comment becomes a comment line before it.
      pending.push_back(std::move(clause_comment));
    }
    branch->SetLineComment(std::move(clause_comment));
    branch->SetComments(pending);
    pending.clear();
    if (chain) {
      chain->AddElseIf(std::move(branch));
    } else {
      chain = std::move(branch);
    }
  }
  Expect(tkEndSelect);
  // A label on the Select line names the assignment, so that a GoTo to it
  // evaluates the selector again.
  init->SetLabel(label);
  if (chain) {
    if (!select_comment.empty()) chain->SetLineComment(std::move(select_comment));
    Block->Append(std::move(chain));
  } else {
    // No clause at all: the assignment alone carries the Select line, and the
    // comment lines inside it join its leading ones (a statement has no slot
    // for closing comments that is ever written).
    init->SetLineComment(std::move(select_comment));
    init->AppendComments(pending);
  }
}

// Clause = [ Is ] CompareOp Expr | Expr [ To Expr ]
std::unique_ptr<TvbExpr> TvbParser::ParseCaseClause(const std::string& temp) {
  bool is = Accept(tkIs);
  auto t = [&temp] { return std::make_unique<TvbNameExpr>(temp); };
  if (In(Token.Kind, {tkEqual, tkGreater, tkGreaterEqual, tkLess, tkLessEqual, tkNotEqual})) {
    TvbOperator op = TokenEqvs(Token.Kind).OpCode;
    NextToken();
    return MakeBinary(op, t(), ParseExpr(), true);
  }
  if (is) Error("invalid case clause");
  std::unique_ptr<TvbExpr> e = ParseExpr();
  if (Accept(tkTo)) {
    std::unique_ptr<TvbExpr> low = MakeBinary(opGreaterEqual, t(), std::move(e), true);
    std::unique_ptr<TvbExpr> high = MakeBinary(opLessEqual, t(), ParseExpr(), true);
    return MakeBinary(opAnd, std::move(low), std::move(high), false);
  }
  return MakeBinary(opEqual, t(), std::move(e), true);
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
  auto loop = std::make_unique<TvbDoLoopStmt>(lcWhile, true, nullptr, nullptr);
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
    loop->Condition = std::make_unique<TvbBooleanLit>(true);
  }
  Block->Append(std::move(loop));
}

// While Expr EOL Block Wend
void TvbParser::ParseWhileWend() {
  NextToken();
  auto loop = std::make_unique<TvbDoLoopStmt>(lcWhile, true, ParseExpr(), nullptr);
  loop->Origin = loWhile;
  StartStmt(*loop);
  loop->SetLineComment(ParseTrailingComment());
  loop->Body = ParseBlock({tkWend});
  Expect(tkWend);
  loop->SetEndLineComment(ParseTrailingComment());
  Block->Append(std::move(loop));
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
  if (IsNumberLiteral(unary->Left.get())) {
    bool one = IsIntegerLiteral(unary->Left.get(), 1);
    if (unary->Op == opAdd) return one ? StepClass::kUp : StepClass::kOther;
    if (unary->Op == opSubtract) return one ? StepClass::kDown : StepClass::kOtherDown;
  }
  return StepClass::kUnknown;
}

}  // namespace

// The type of the variable that holds a For loop's limit: Long, or the
// counter's own type when that is a fractional one, whose limit a Long
// would cut (For x = 0 To 2.5 Step 0.5 must reach 2.5).
IvbType TvbParser::ForLimitType(const TvbExpr& counter) const {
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
  std::unique_ptr<TvbExpr> counter = ParseOperand(false, true);
  TvbCommentLines comments = TakeComments();
  TvbLabelDef* label = FirstLabel;
  FirstLabel = nullptr;
  Expect(tkEqual);
  std::unique_ptr<TvbExpr> start = ParseExpr();
  Expect(tkTo);
  std::unique_ptr<TvbExpr> finish = ParseExpr();
  std::unique_ptr<TvbExpr> step;
  if (AcceptWord("Step")) step = ParseExpr();
  TvbText line_comment = ParseTrailingComment();
  std::unique_ptr<TvbStmtBlock> body = ParseBlock({tkNext});
  Expect(tkNext);
  if (!Accept(tkEndOfLine)) SkipNextCounter();
  TvbText closing_comment = ParseTrailingComment();

  std::unique_ptr<TvbStmt> loop;
  StepClass step_class = ClassifyStep(step.get());
  if (step_class == StepClass::kUp || step_class == StepClass::kDown) {
    auto f = std::make_unique<TvbForStmt>();
    f->Counter = std::move(counter);
    f->Start = std::move(start);
    f->Finish = std::move(finish);
    f->Step = std::move(step);
    f->DownTo = step_class == StepClass::kDown;
    f->Body = std::move(body);
    loop = std::move(f);
  } else {
    // counter = start [: limit = finish] : While counter <= limit ... counter = counter + step
    // Each use of the counter gets its own copy so that every node has one owner.
    auto init = std::make_unique<TvbAssignStmt>(akLet, CloneExpr(counter.get()), std::move(start));
    // A GoTo to the For line starts the loop again.
    init->SetLabel(label);
    label = nullptr;
    Block->Append(std::move(init));
    std::unique_ptr<TvbExpr> limit;
    if (finish->Kind == nkIntegerLit) {
      limit = std::move(finish);
    } else {
      std::string temp = NewTempName();
      CurrentRoutine->AddImplicitVar(temp, ForLimitType(*counter));
      Block->Append(std::make_unique<TvbAssignStmt>(akLet, std::make_unique<TvbNameExpr>(temp),
                                                    std::move(finish)));
      limit = std::make_unique<TvbNameExpr>(temp);
    }
    std::unique_ptr<TvbExpr> condition;
    if (step_class == StepClass::kUnknown) {
      // The sign of the step decides the direction when the loop runs:
      // ( ( step >= 0 ) and ( counter <= limit ) ) or ( ( step < 0 ) and ( counter >= limit ) )
      auto zero = [] { return std::make_unique<TvbIntegerLit>(0, irDecimal); };
      std::unique_ptr<TvbExpr> up = MakeBinary(
          opAnd, MakeBinary(opGreaterEqual, CloneExpr(step.get()), zero(), true),
          MakeBinary(opLessEqual, CloneExpr(counter.get()), CloneExpr(limit.get()), true), true);
      std::unique_ptr<TvbExpr> down = MakeBinary(
          opAnd, MakeBinary(opLess, CloneExpr(step.get()), zero(), true),
          MakeBinary(opGreaterEqual, CloneExpr(counter.get()), std::move(limit), true), true);
      condition = MakeBinary(opOr, std::move(up), std::move(down), false);
    } else {
      TvbOperator test = step_class == StepClass::kOther ? opLessEqual : opGreaterEqual;
      condition = MakeBinary(test, CloneExpr(counter.get()), std::move(limit), false);
    }
    std::unique_ptr<TvbExpr> target = CloneExpr(counter.get());
    body->Append(std::make_unique<TvbAssignStmt>(
        akLet, std::move(target), MakeBinary(opAdd, std::move(counter), std::move(step), false)));
    loop = std::make_unique<TvbDoLoopStmt>(lcWhile, true, std::move(condition), std::move(body));
    static_cast<TvbDoLoopStmt*>(loop.get())->Origin = loFor;
  }
  loop->SetComments(std::move(comments));
  loop->SetLineComment(std::move(line_comment));
  loop->SetEndLineComment(std::move(closing_comment));
  loop->SetLabel(label);
  Block->Append(std::move(loop));
}

// For Each element In group EOL Block Next [ element ]
void TvbParser::ParseForEachStmt() {
  NextToken();
  auto loop = std::make_unique<TvbForeachStmt>();
  loop->Element = ParseOperand(false, true);
  StartStmt(*loop);
  Expect(tkIn);
  loop->Group = ParseOperand(false, true);
  loop->SetLineComment(ParseTrailingComment());
  loop->Body = ParseBlock({tkNext});
  Expect(tkNext);
  SkipNextCounter();
  loop->SetEndLineComment(ParseTrailingComment());
  Block->Append(std::move(loop));
}

// With Primary EOL Block End With
void TvbParser::ParseWithStmt() {
  NextToken();
  auto with = std::make_unique<TvbWithStmt>(ParseOperand(false, true));
  TRestore<TvbExpr*> target(WithTarget, with->Target.get());
  StartStmt(*with);
  with->SetLineComment(ParseTrailingComment());
  with->Body = ParseBlock({tkEndWith});
  Expect(tkEndWith);
  with->SetEndLineComment(ParseTrailingComment());
  Block->Append(std::move(with));
}

}  // namespace kestrel
