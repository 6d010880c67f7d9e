// Statement blocks, the statement dispatcher, name-led and simple statements,
// and the file statements.
#include "parser/vbParser.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;
using enum TvbNamespace;
using enum TvbAssignKind;
using enum TvbExitKind;
using enum TvbOnErrorKind;
using enum TvbResumeKind;
using enum TvbOpenMode;
using enum TvbOpenAccess;
using enum TvbOpenLock;
using enum TvbNodeKind;
using enum TvbPrintItemKind;
using enum TvbNodeFlag;

// Moves the comments that ParseBlock has gathered onto this statement and hands it the head of the
// pending label chain. Clearing FirstLabel means later statements built from the same source
// statement, such as the second variable of "ReDim a(1), b(2)", get no label.
void TvbParser::StartStmt(TvbStmt& stmt) {
  stmt.SetComments(TakeComments());
  // Only the first statement made from one source statement carries its labels.
  stmt.SetLabel(FirstLabel);
  FirstLabel = nullptr;
}

// Appends first and then reads the trailing comment, so the caller must already have consumed
// every operand; a comment read too early would end up on the wrong node.
void TvbParser::AddStmt(TvbStmt* stmt) {
  TvbStmt* s = stmt;
  Block->Append(stmt);
  StartStmt(*s);
  s->SetLineComment(ParseTrailingComment());
}

// The counter is incremented before use, so the first call with TempCount at 0 gives "var1" and
// the next gives "var2".
std::string TvbParser::NewTempName() { return "var" + std::to_string(++TempCount); }

// Where the operands of a statement end. Else ends a statement of a
// single-line If; the end of the file ends the last line.
bool TvbParser::AtStatementEnd() const {
  return Is(tkEndOfLine) || Is(tkComment) || Is(tkColon) || Is(tkEndOfFile) || Is(tkElse);
}

// Block = { label | local declaration | separator | comment | Statement }
TvbStmtBlock* TvbParser::ParseBlock(KindSet terminators) {
  // Block is swapped to the new block for this call and restored on return, so nested statement
  // parsers append to the innermost block. Pending comments and labels from before the block are
  // cleared so that they cannot attach to its first statement.
  DepthGuard guard(*this);
  auto stops = [&](TvbTokenKind k) { return k == tkEndOfFile || In(k, terminators); };
  auto block = New<TvbStmtBlock>();
  Comments.clear();
  TRestore<TvbStmtBlock*> current(Block, block);
  FirstLabel = nullptr;

  for (;;) {
    // A label is an identifier at line start followed by a colon, or an integer at line start (a
    // line number, whose colon is optional); an identifier followed by anything else begins a
    // statement.
    if ((Token.Flags & tfLineStart) &&
        ((Is(tkIdentifier) && PeekToken().Kind == tkColon) || Is(tkIntegerLit))) {
      auto label = New<TvbLabelDef>(Is(tkIntegerLit) ? std::to_string(Token.IntValue) : Token.Text);
      NextToken();
      Accept(tkColon);
      label->SetComments(TakeComments());
      label->SetLineComment(ParseTrailingComment());
      TvbLabelDef* l = label;
      // Consecutive labels before one statement form a doubly linked chain: FirstLabel is its head
      // and LastLabel its tail. Each label is also registered with the current routine so that
      // GoTo can find it.
      if (FirstLabel == nullptr) {
        FirstLabel = l;
      } else {
        l->PrevLabel = LastLabel;
        LastLabel->NextLabel = l;
      }
      LastLabel = l;
      CurrentRoutine->AddLabel(label);
      continue;
    }
    if (Is(tkConst) || Is(tkDim) || Is(tkStatic)) {
      ParseLocalDeclaration();
      continue;
    }
    // Separators are skipped only when the terminator set does not include them; otherwise they
    // end the block below.
    if ((Is(tkEndOfLine) || Is(tkColon)) && !stops(Token.Kind)) {
      NextToken();
      continue;
    }
    if (Is(tkComment)) {
      Comments.emplace_back(Token.Text);
      NextToken();
      continue;
    }
    if (stops(Token.Kind)) break;
    // Each statement made from this source statement starts on its line.
    const TvbSourceBuffer* source = Lexer.Source();
    const int line = source != nullptr ? source->Line : 0;
    TvbStmt* before = block->Last;
    ParseStatement();
    for (TvbStmt* s = before != nullptr ? before->Next : block->First; s != nullptr; s = s->Next)
      if (s->Line() == 0) s->SetLine(line);
    // Comments or labels that the statement left unclaimed must not carry over to the next
    // statement.
    Comments.clear();
    FirstLabel = nullptr;
  }
  // Comments after the last statement and before the terminator become the block's end comments.
  block->SetEndComments(TakeComments());
  // Labels with no statement after them are kept as a label-only statement, so a jump to the end
  // of the block still has a target.
  if (FirstLabel != nullptr) {
    auto stmt = New<TvbLabelDefStmt>();
    stmt->SetLabel(FirstLabel);
    FirstLabel = nullptr;
    block->Append(stmt);
  }
  return block;
}

void TvbParser::ParseStatement() {
  // "Open = x" in a Function Open sets its result.
  if (IsKeyword(Token.Kind) && !ResultName.empty() && SameName(Token.Text, ResultName) &&
      PeekToken().Kind == tkEqual) {
    ParseNameLedStatement();
    return;
  }
  // Keywords VB takes as names; an Attribute line in a body stays one.
  if (IsNameKeyword(Token.Kind) &&
      (Token.Kind != tkAttribute || In(PeekToken().Kind, {tkEqual, tkDot, tkLParen}))) {
    ParseNameLedStatement();
    return;
  }
  // Each case hands over with the keyword still current unless it consumes the keyword here
  // itself.
  switch (Token.Kind) {
    case tkIdentifier:
    case tkDot:
    case tkBang:  // !Field = value inside With, as .Field = value
    case tkMe:
      ParseNameLedStatement();
      return;
    case tkExitDo:
    case tkExitFor:
    case tkExitFunction:
    case tkExitProperty:
    case tkExitSub:
      ParseExitStmt();
      return;
    case tkCall:
      ParseCallStmt();
      return;
    case tkLet:
      ParseAssignStmt(akLet);
      return;
    case tkSet:
      ParseAssignStmt(akSet);
      return;
    case tkLSet:
      ParseAssignStmt(akLSet);
      return;
    case tkRSet:
      ParseAssignStmt(akRSet);
      return;
    case tkGoTo:
    case tkGoSub:
      ParseGotoOrGosub();
      return;
    case tkOn:
      // On is consumed here. After "Local" the current token is "Error", and after a bare "On" it
      // is "Error" as well; ParseOnError skips it in either case. Anything else is the selector of
      // an On ... GoTo/GoSub.
      NextToken();
      if (Accept(tkLocal) || (Is(tkIdentifier) && SameName(Token.Text, "Error"))) {
        ParseOnError();
      } else {
        ParseOnGotoOrGosub();
      }
      return;
    case tkResume:
      ParseResume();
      return;
    case tkReturn:
      // Return is the GoSub return and takes no operand.
      NextToken();
      AddStmt(New<TvbReturnStmt>());
      return;
    case tkRaiseEvent:
      ParseRaiseEvent();
      return;
    case tkReDim:
      ParseReDim();
      return;
    case tkErase:
      ParseErase();
      return;
    case tkEnd:
      NextToken();
      AddStmt(New<TvbPlainStmt>(nkEndStmt));
      return;
    case tkStop:
      NextToken();
      AddStmt(New<TvbPlainStmt>(nkStopStmt));
      return;
    case tkDoEvents:
      NextToken();
      // DoEvents() is the same statement as DoEvents.
      if (Is(tkLParen) && PeekToken().Kind == tkRParen) {
        NextToken();
        NextToken();
      }
      AddStmt(New<TvbPlainStmt>(nkDoEventsStmt));
      return;
    case tkDate: {
      // "Date = expr" becomes its own statement node, not an assignment.
      NextToken();
      Expect(tkEqual);
      AddStmt(New<TvbDateStmt>(ParseExpr()));
      return;
    }
    case tkDebug:
      NextToken();
      // After Debug, a dot is required; Print is a keyword token while Assert is matched as a
      // word.
      Expect(tkDot);
      if (Accept(tkPrint)) {
        ParseDebugPrint();
      } else if (AcceptWord("Assert")) {
        ParseDebugAssert();
      } else {
        Error("\"Assert\" or \"Print\" expected");
      }
      return;
    case tkCircle:
      // Circle and PSet written without an object are parsed with a null object.
      NextToken();
      AddStmt(New<TvbCallStmt>(ParseCircle(nullptr)));
      return;
    case tkPSet:
      NextToken();
      AddStmt(New<TvbCallStmt>(ParsePSet(nullptr)));
      return;
    case tkIf:
      ParseIfStmt();
      return;
    case tkSelect:
      ParseSelectCase();
      return;
    case tkDo:
      ParseDoLoop();
      return;
    case tkWhile:
      ParseWhileWend();
      return;
    case tkFor:
      // For is consumed here, so both loop parsers start at Each or at the counter.
      NextToken();
      if (Is(tkEach)) {
        ParseForEachStmt();
      } else {
        ParseForStmt();
      }
      return;
    case tkWith:
      ParseWithStmt();
      return;
    case tkOpen:
      ParseOpen();
      return;
    case tkClose:
      ParseClose();
      return;
    case tkGet:
      ParseRecordIo(New<TvbGetStmt>());
      return;
    case tkPut:
      ParseRecordIo(New<TvbPutStmt>());
      return;
    case tkInput:
      ParseInputStmt();
      return;
    case tkPrint:
      ParsePrint();
      return;
    case tkWrite:
      ParseWrite();
      return;
    case tkSeek:
      ParseSeekStmt();
      return;
    case tkLock:
      ParseLocking(New<TvbLockStmt>());
      return;
    case tkUnlock:
      ParseLocking(New<TvbUnlockStmt>());
      return;
    default:
      Error("invalid statement");
  }
}

// Statements that start with a name (or "." / "Me"): Mid assignment, Line
// Input, Line, Name, Error, Width #, result assignment, assignment or call.
void TvbParser::ParseNameLedStatement() {
  // The token after the name is peeked once; every word test below decides from it without
  // consuming anything.
  TvbTokenKind next = PeekToken().Kind;
  if (Is(tkIdentifier)) {
    // Compared without regard to case; the statement keeps the name as written.
    auto word_is = [this](const char* word) { return SameName(Token.Text, word); };
    // Name and Error are statements only when no member access follows.
    bool keyword_use = next != tkEqual && next != tkDot && next != tkBang;
    // Mid followed by "(" at statement start is a Mid assignment; without parentheses it falls
    // through to an ordinary call.
    if (word_is("mid") && next == tkLParen) return ParseMidAssign();
    if (word_is("line")) {
      if (next == tkInput) return ParseLineInput();
      // "Line (" or "Line -" is the graphics Line call with no object; Line is consumed before
      // ParseLine.
      if (next == tkLParen || next == tkMinus) {
        NextToken();
        return AddStmt(New<TvbCallStmt>(ParseLine(nullptr)));
      }
    }
    // For example, "Name a As b" renames a file, while "Name = x" or "Name.x" is left as an
    // ordinary name.
    if (word_is("name") && keyword_use) {
      NextToken();
      TvbExpr* old_path = ParseExpr();
      Expect(tkAs);
      return AddStmt(New<TvbNameStmt>(old_path, ParseExpr()));
    }
    if (word_is("error") && keyword_use) {
      NextToken();
      return AddStmt(New<TvbErrorStmt>(ParseExpr()));
    }
    // "Width #" sets a file's width; any other Width is a name.
    if (word_is("width") && next == tkHash) return ParseWidth();
    // Assigning to the function's own name sets its result. The two NextTokens skip the name and
    // "=", and the target is typed with the routine's type.
    if (!ResultName.empty() && SameName(Token.Text, ResultName) && next == tkEqual) {
      NextToken();
      NextToken();
      auto target = New<TvbFunctionResultExpr>(CurrentRoutine->Type);
      return AddStmt(New<TvbAssignStmt>(akLet, target, ParseExpr()));
    }
  }
  TvbExpr* target = ParseOperand(true, false);
  // A primary followed by "=" is a Let assignment.
  if (Accept(tkEqual)) return AddStmt(New<TvbAssignStmt>(akLet, target, ParseExpr()));
  // Print on a form, a picture box or the Printer takes a print list, as
  // Debug.Print does, and is kept as a marker as it is.
  if (target->Kind == nkMemberAccessExpr &&
      SameName(static_cast<TvbMemberAccessExpr*>(target)->Member, "Print")) {
    const TvbExpr* object = static_cast<TvbMemberAccessExpr*>(target)->Left;
    auto stmt = New<TvbDebugPrintStmt>();
    // A null object (".Print" inside With) gets an empty name, Me gets "Me" and a simple name
    // keeps its name; any other object expression is recorded only as "Object".
    stmt->ObjectName = object == nullptr            ? TvbText()
                       : object->Kind == nkMeExpr   ? TvbText("Me")
                       : object->Kind == nkNameExpr ? static_cast<const TvbNameExpr*>(object)->Name
                                                    : TvbText("Object");
    if (!AtStatementEnd()) stmt->Items = ParsePrintList(stmt->NewLine);
    return AddStmt(stmt);
  }
  // Graphics calls that ParseOperand has already built are complete as they stand.
  if (target->Kind == nkCircleCallExpr || target->Kind == nkLineCallExpr ||
      target->Kind == nkPSetCallExpr)
    return AddStmt(New<TvbCallStmt>(target));
  // Otherwise the statement is a call without parentheses: the rest of the line is its argument
  // list. For example, MsgBox "x", 1 is a call with two arguments, and a bare name gets a null
  // list.
  TvbArgList* args = nullptr;
  if (!AtStatementEnd()) args = ParseArgList();
  AddStmt(New<TvbCallStmt>(Grown(New<TvbCallOrIndexerExpr>(target, args))));
}

void TvbParser::ParseExitStmt() {
  // The exit kind comes from the token's table entry. Exit For and Exit Do flag the routine as
  // having loop exits.
  TvbExitKind kind = TokenEqvs(Token.Kind).ExitKind;
  if ((kind == ekFor || kind == ekDo) && CurrentRoutine != nullptr)
    CurrentRoutine->Flags |= nfLoopExits;
  NextToken();
  AddStmt(New<TvbExitStmt>(kind));
}

// "Call" Primary
void TvbParser::ParseCallStmt() {
  // After Call, the primary carries its own parenthesised arguments.
  NextToken();
  AddStmt(New<TvbCallStmt>(ParseOperand(false, true)));
}

// ( Let | Set | LSet | RSet ) Primary "=" Expr
void TvbParser::ParseAssignStmt(TvbAssignKind kind) {
  // The keyword sets the assignment kind, and the target is a full primary.
  NextToken();
  TvbExpr* target = ParseOperand(false, true);
  Expect(tkEqual);
  AddStmt(New<TvbAssignStmt>(kind, target, ParseExpr()));
}

// Mid[$] "(" Primary "," Expr [ "," Expr ] ")" "=" Expr
void TvbParser::ParseMidAssign() {
  // Skips Mid (or Mid$); the "(" is then required.
  NextToken();
  Expect(tkLParen);
  auto stmt = New<TvbMidAssignStmt>();
  stmt->Target = ParseOperand(false, true);
  Expect(tkComma);
  stmt->Start = ParseExpr();
  // The length is optional; without it the node's Length stays unset.
  if (Accept(tkComma)) stmt->Length = ParseExpr();
  Expect(tkRParen);
  Expect(tkEqual);
  stmt->Value = ParseExpr();
  AddStmt(stmt);
}

// ( GoTo | GoSub ) label
void TvbParser::ParseGotoOrGosub() {
  // The keyword is read before it is consumed, to tell GoSub from GoTo.
  bool is_gosub = Is(tkGoSub);
  NextToken();
  AddStmt(New<TvbGotoOrGosubStmt>(is_gosub, ParseLabelRef()));
}

// On [ Local ] Error ( Resume Next | GoTo ( 0 | label ) )
void TvbParser::ParseOnError() {
  // Skips the word Error. "On Local Error" reaches here with Error as the current token, as does
  // "On Error".
  NextToken();
  TvbSimpleName* target = nullptr;
  TvbOnErrorKind kind;
  if (Accept(tkResume)) {
    Expect(tkNext);
    kind = oeResumeNext;
  } else {
    if (!Accept(tkGoTo)) Error("\"GoTo\" or \"Resume\" expected");
    // Only the literal 0 means "turn handling off"; any other number is a line-number label taken
    // by ParseLabelRef.
    if (Is(tkIntegerLit) && Token.IntValue == 0) {
      NextToken();
      kind = oeGotoZero;
    } else {
      kind = oeGotoLabel;
      target = ParseLabelRef();
    }
  }
  AddStmt(New<TvbOnErrorStmt>(target, kind));
}

// On Expr ( GoTo | GoSub ) label { [ "," ] label }
void TvbParser::ParseOnGotoOrGosub() {
  // On has already been consumed, so parsing starts at the selector.
  TvbExpr* selector = ParseExpr();
  bool is_gosub;
  if (Accept(tkGoTo)) {
    is_gosub = false;
  } else if (Accept(tkGoSub)) {
    is_gosub = true;
  } else {
    Error("\"GoTo\" or \"GoSub\" expected");
  }
  auto stmt = New<TvbOnGotoOrGosubStmt>(selector, is_gosub);
  // At least one label is read. Commas between labels are optional, and reading stops at the end
  // of the line, a comment or the end of the file.
  do {
    stmt->AddTarget(ParseLabelRef());
    Accept(tkComma);
  } while (!Is(tkEndOfLine) && !Is(tkComment) && !Is(tkEndOfFile));
  AddStmt(stmt);
}

// Resume [ Next | 0 | label ]
void TvbParser::ParseResume() {
  NextToken();
  TvbResumeKind kind = rkPlain;
  TvbSimpleName* target = nullptr;
  if (Is(tkIntegerLit)) {
    // "Resume 0" is the same as a plain Resume, while a nonzero number is a line-number label.
    if (Token.IntValue == 0) {
      NextToken();
    } else {
      kind = rkLabel;
      target = ParseLabelRef();
    }
  } else if (Is(tkIdentifier)) {
    kind = rkLabel;
    target = ParseLabelRef();
  } else if (Accept(tkNext)) {
    kind = rkNext;
  }
  AddStmt(New<TvbResumeStmt>(kind, target));
}

// RaiseEvent name [ "(" [ Args ] ")" ]
void TvbParser::ParseRaiseEvent() {
  NextToken();
  TvbText name = ParseIdentifier(true);
  TvbArgList* args = nullptr;
  // Empty parentheses leave args null, the same as no parentheses at all.
  if (Accept(tkLParen) && !Accept(tkRParen)) {
    args = ParseArgList();
    Expect(tkRParen);
  }
  AddStmt(New<TvbRaiseEventStmt>(name, args));
}

// ReDim [ Preserve ] VarDecl { "," VarDecl }
void TvbParser::ParseReDim() {
  NextToken();
  // Preserve applies to every variable in the list.
  bool preserve = Accept(tkPreserve);
  do {
    // A ReDim'ed variable takes the plain local rule, never modifiers left
    // over from an earlier declaration line.
    Modifiers = {};
    auto stmt = New<TvbReDimStmt>(nullptr, preserve);
    StartStmt(*stmt);
    TvbExpr* target = nullptr;
    TvbList<TvbArrayBounds>* bounds = nullptr;
    // A target that starts with "." or "!" is a member of the With object and goes straight to
    // ParseReDimTarget with no target.
    if (!Is(tkDot) && !Is(tkBang)) {
      ApplyVarVisibility();
      TvbTypeRef char_type;
      TvbText name = ParseIdentifier(false, char_type);
      bool is_array = false, ranged = false;
      if (Accept(tkLParen)) {
        is_array = true;
        bounds = ParseArrayBounds(ranged);
      }
      // A plain name with optional bounds and no member after it is a variable.
      if (!Is(tkDot) && !Is(tkBang)) {
        // A variable: declared here when nothing declares it.
        stmt->Var = New<TvbVarDef>(Modifiers, nullptr, name);
        stmt->Var->SetComments(TakeComments());
        FinishVarDef(*stmt->Var, char_type, is_array, bounds, false);
        // When no definition is visible in scope, the ReDim declares the variable: it is flagged
        // implicit and added to the routine.
        if (Scope->Lookup(nsValues, stmt->Var->Name, true) == nullptr) {
          stmt->Var->Flags |= nfImplicit;
          CurrentRoutine->AddVar(stmt->Var);
        }
        // The trailing comment that FinishVarDef read is moved from the variable to the statement.
        stmt->SetLineComment(stmt->Var->LineComment());
        stmt->Var->SetLineComment({});
        Block->Append(stmt);
        // continue jumps to the loop condition, so a comma still starts the next variable.
        continue;
      }
      // Parentheses before a member are an index, never bounds.
      if (ranged) Expect(tkEndOfLine);
      target = New<TvbNameExpr>(name);
    }
    target = ParseReDimTarget(target, bounds);
    // The definition only carries the new bounds and element type.
    stmt->Var = New<TvbVarDef>(nfPrivate, nullptr, std::string());
    FinishVarDef(*stmt->Var, 0, true, bounds, false);
    stmt->Target = target;
    stmt->SetLineComment(stmt->Var->LineComment());
    stmt->Var->SetLineComment({});
    Block->Append(stmt);
  } while (Accept(tkComma));
}

// { ( "." | "!" ) Ident [ "(" Bounds ")" ] } -- parentheses followed by more
// of the chain were an index, the last ones are the new bounds. `bounds`
// holds parentheses already read after `target`.
TvbExpr* TvbParser::ParseReDimTarget(TvbExpr* target, TvbList<TvbArrayBounds>*& bounds) {
  for (;;) {
    // Pending bounds, or a target with nothing after it, are either the final new bounds (no
    // member follows, so return) or an index to fold into the target. For example, in "ReDim
    // a(3).b(5)", a(3) becomes an index call, then member b is read, and (5) is returned as the
    // bounds with target a(3).b.
    if (bounds != nullptr || (target != nullptr && !Is(tkDot) && !Is(tkBang))) {
      if (!Is(tkDot) && !Is(tkBang)) return target;
      // An index: each bound was a single expression, its upper one.
      auto args = New<TvbArgList>();
      for (const auto& b : *bounds) args->Add(b->Upper);
      bounds = nullptr;
      target = Grown(New<TvbCallOrIndexerExpr>(target, args));
    }
    const bool bang = Is(tkBang);
    // Remembers bang before consuming, to pick dictionary access over member access.
    if (!Accept(tkDot) && !Accept(tkBang)) Expect(tkLParen);
    TvbText member = ParseIdentifier(true);
    // Only the first member of a chain with no object resolves against the enclosing With target.
    TvbExpr* with = target == nullptr ? WithTarget : nullptr;
    if (bang) {
      target = Grown(New<TvbDictAccessExpr>(member, target, with));
    } else {
      target = Grown(New<TvbMemberAccessExpr>(member, target, with));
    }
    if (Accept(tkLParen)) {
      bool ranged;
      bounds = ParseArrayBounds(ranged);
      if (ranged && (Is(tkDot) || Is(tkBang))) Expect(tkEndOfLine);
      // Empty parentheses followed by more of the chain are a call with no arguments, for example
      // ".Items().List(4)".
      if (bounds == nullptr && (Is(tkDot) || Is(tkBang))) {
        target = Grown(New<TvbCallOrIndexerExpr>(target, nullptr));
        continue;
      }
    } else if (!Is(tkDot) && !Is(tkBang)) {
      Expect(tkLParen);
    }
  }
}

// Erase Primary { "," Primary }
void TvbParser::ParseErase() {
  NextToken();
  // Each operand becomes its own Erase statement with its own trailing comment.
  do {
    auto stmt = New<TvbEraseStmt>(nullptr);
    StartStmt(*stmt);
    stmt->Target = ParseOperand(false, true);
    stmt->SetLineComment(ParseTrailingComment());
    Block->Append(stmt);
  } while (Accept(tkComma));
}

// Debug.Print [ PrintList ]
void TvbParser::ParseDebugPrint() {
  auto stmt = New<TvbDebugPrintStmt>();
  if (!AtStatementEnd()) stmt->Items = ParsePrintList(stmt->NewLine);
  AddStmt(stmt);
}

// Debug.Assert Expr
void TvbParser::ParseDebugAssert() { AddStmt(New<TvbDebugAssertStmt>(ParseExpr())); }

// --- file statements ---

// Open Expr [ For mode ] [ Access access ] [ Shared | Lock lock ] As [ "#" ] n [ Len "=" Expr ]
void TvbParser::ParseOpen() {
  NextToken();
  auto stmt = New<TvbOpenStmt>();
  stmt->FileName = ParseExpr();
  // These are the defaults when the clauses are absent: Random mode, read-write access and a write
  // lock.
  stmt->Mode = omRandom;
  stmt->Access = oaReadWrite;
  stmt->Lock = olLockWrite;
  StartStmt(*stmt);
  if (Accept(tkFor)) {
    if (Accept(tkInput)) {
      stmt->Mode = omInput;
    } else if (AcceptWord("Append")) {
      stmt->Mode = omAppend;
    } else if (AcceptWord("Binary")) {
      stmt->Mode = omBinary;
    } else if (AcceptWord("Output")) {
      stmt->Mode = omOutput;
    } else if (AcceptWord("Random")) {
      stmt->Mode = omRandom;
    } else {
      Error("invalid open access mode");
    }
  }
  if (AcceptWord("Access")) {
    if (AcceptWord("Read")) {
      // "Read Write" gives read-write access; Read alone gives read-only access.
      stmt->Access = Accept(tkWrite) ? oaReadWrite : oaRead;
    } else if (Accept(tkWrite)) {
      stmt->Access = oaWrite;
    } else {
      Error("invalid open lock");
    }
  }
  if (Accept(tkShared)) {
    stmt->Lock = olShared;
  } else if (Accept(tkLock)) {
    if (AcceptWord("Read")) {
      // "Lock Read Write" locks both ways; "Lock Read" locks only reads.
      stmt->Lock = Accept(tkWrite) ? olLockReadWrite : olLockRead;
    } else if (Accept(tkWrite)) {
      stmt->Lock = olLockWrite;
    } else {
      Error("invalid open lock");
    }
  }
  Expect(tkAs);
  // The "#" before the file number is optional.
  Accept(tkHash);
  stmt->FileNumber = ParseExpr();
  if (Accept(tkLen)) {
    Expect(tkEqual);
    stmt->RecordLength = ParseExpr();
  }
  stmt->SetLineComment(ParseTrailingComment());
  Block->Append(stmt);
}

// Close [ [ "#" ] n { "," [ "#" ] n } ]
void TvbParser::ParseClose() {
  NextToken();
  do {
    auto stmt = New<TvbCloseStmt>(nullptr);
    StartStmt(*stmt);
    // Close alone closes every file; the end of its line stays for the block.
    if (!AtStatementEnd()) {
      Accept(tkHash);
      stmt->FileNumber = ParseExpr();
    }
    stmt->SetLineComment(ParseTrailingComment());
    Block->Append(stmt);
  } while (Accept(tkComma));
}

// ( Get | Put ) [ "#" ] n "," [ record ] "," variable
void TvbParser::ParseRecordIo(TvbRecordIoStmt* stmt) {
  NextToken();
  // The "#" is optional. An empty record number, as in "Get #1, , x", leaves RecordNumber unset.
  Accept(tkHash);
  stmt->FileNumber = ParseExpr();
  StartStmt(*stmt);
  Expect(tkComma);
  if (!Accept(tkComma)) {
    stmt->RecordNumber = ParseExpr();
    Expect(tkComma);
  }
  stmt->Variable = ParseExpr();
  stmt->SetLineComment(ParseTrailingComment());
  Block->Append(stmt);
}

// Input "#" n "," Expr { "," Expr }
void TvbParser::ParseInputStmt() {
  NextToken();
  // Unlike Get or Seek, Input requires the "#".
  Expect(tkHash);
  auto stmt = New<TvbInputStmt>(ParseExpr());
  StartStmt(*stmt);
  Expect(tkComma);
  // At least one target is read; each one after a comma is added in order.
  do stmt->AddItem(ParseExpr());
  while (Accept(tkComma));
  stmt->SetLineComment(ParseTrailingComment());
  Block->Append(stmt);
}

// Line Input [ "#" ] n "," variable
void TvbParser::ParseLineInput() {
  // Skips both Line and Input, which ParseNameLedStatement has only peeked at.
  NextToken();
  NextToken();
  Accept(tkHash);
  TvbExpr* file = ParseAdditive();
  Expect(tkComma);
  TvbExpr* variable = ParseExpr();
  AddStmt(New<TvbLineInputStmt>(file, variable));
}

// Print "#" n "," [ PrintList ]
void TvbParser::ParsePrint() {
  NextToken();
  // Print without "#" in a module that is not a standard module prints on the module's own object.
  // When Module is null, the "#" is required.
  if (!Is(tkHash) && Module != nullptr && Module->Kind != TvbNodeKind::nkStdModuleDef) {
    // Without a file number Print prints on the form (or user control)
    // itself, as Me.Print does; a standard module has no such object.
    auto stmt = New<TvbDebugPrintStmt>();
    stmt->ObjectName = TvbText("Me");
    if (!AtStatementEnd()) stmt->Items = ParsePrintList(stmt->NewLine);
    AddStmt(stmt);
    return;
  }
  Expect(tkHash);
  auto stmt = New<TvbPrintStmt>(ParseExpr());
  StartStmt(*stmt);
  Expect(tkComma);
  if (!AtStatementEnd()) stmt->Items = ParsePrintList(stmt->NewLine);
  stmt->SetLineComment(ParseTrailingComment());
  Block->Append(stmt);
}

// Write "#" n "," [ Expr { "," Expr } ]
void TvbParser::ParseWrite() {
  NextToken();
  Expect(tkHash);
  auto stmt = New<TvbWriteStmt>(ParseExpr());
  StartStmt(*stmt);
  Expect(tkComma);
  // "Write #1," with nothing after it writes no items.
  if (!AtStatementEnd()) {
    do stmt->AddItem(ParseExpr());
    while (Accept(tkComma));
  }
  stmt->SetLineComment(ParseTrailingComment());
  Block->Append(stmt);
}

// Seek [ "#" ] n "," Expr
void TvbParser::ParseSeekStmt() {
  NextToken();
  Accept(tkHash);
  TvbExpr* file = ParseExpr();
  Expect(tkComma);
  TvbExpr* position = ParseExpr();
  AddStmt(New<TvbSeekStmt>(file, position));
}

// ( Lock | Unlock ) [ "#" ] n [ "," Expr [ To Expr ] ]
void TvbParser::ParseLocking(TvbLockingStmt* stmt) {
  NextToken();
  Accept(tkHash);
  stmt->FileNumber = ParseExpr();
  // The record range is optional; without it both records stay unset, and To adds an upper record.
  if (Accept(tkComma)) {
    stmt->FromRecord = ParseExpr();
    if (Accept(tkTo)) stmt->ToRecord = ParseExpr();
  }
  AddStmt(stmt);
}

// Width "#" n "," Expr
void TvbParser::ParseWidth() {
  // Skips Width and the "#", which the caller checked by peeking.
  NextToken();
  NextToken();
  TvbExpr* file = ParseExpr();
  Expect(tkComma);
  TvbExpr* width = ParseExpr();
  AddStmt(New<TvbWidthStmt>(file, width));
}

// PrintList = { "," | ";" | Spc "(" Expr ")" | Tab [ "(" Expr ")" ] | Expr }
TvbExpressionList* TvbParser::ParsePrintList(bool& new_line) {
  // new_line ends up true unless the last item is a separator. For example, "a; b;" gives items a
  // and b with new_line false, while "a, b" gives items a, a zone and b with new_line true.
  // Semicolons add no item; a comma adds a zone item.
  new_line = true;
  auto items = New<TvbExpressionList>();
  while (!AtStatementEnd()) {
    if (Accept(tkComma)) {
      items->Add(New<TvbPrintStmtExpr>(piZone, nullptr));
      new_line = false;
    } else if (Accept(tkSemicolon)) {
      new_line = false;
    } else if (Accept(tkSpc)) {
      Expect(tkLParen);
      TvbExpr* arg = ParseExpr();
      Expect(tkRParen);
      new_line = true;
      items->Add(New<TvbPrintStmtExpr>(piSpc, arg));
    } else if (Accept(tkTab)) {
      new_line = true;
      TvbExpr* arg = nullptr;
      if (Accept(tkLParen)) {
        arg = ParseExpr();
        Expect(tkRParen);
      }
      items->Add(New<TvbPrintStmtExpr>(piTab, arg));
    } else {
      items->Add(New<TvbPrintStmtExpr>(piExpr, ParseExpr()));
      new_line = true;
    }
  }
  return items;
}

}  // namespace kestrel
