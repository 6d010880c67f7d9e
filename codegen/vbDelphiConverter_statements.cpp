// Statements: routine bodies as Delphi begin/end blocks. Statements without a
// Delphi counterpart leave a "//" marker line so the porter can find them.
#include "codegen/vbDelphiConverter.h"

namespace kestrel {

void TvbDelphiConverter::WriteBlock(TvbStmtBlock* block, std::string_view closing_comment,
                                    bool semicolon) {
  Writer->Indent();
  Writer->WriteBegin();
  if (block != nullptr) {
    for (TvbStmt* s = block->First; s != nullptr; s = s->Next) WriteStmt(s, true);
    // Also for a block without statements: its comments are what made it
    // worth writing (HasBlockContent), and dropping them would lose the
    // source's notes, e.g. a "TODO" inside an empty If.
    WriteComments(block->EndComments());
  }
  Writer->WriteEnd(semicolon, closing_comment);
  Writer->Outdent();
}

bool TvbDelphiConverter::HasBlockContent(TvbStmtBlock* block,
                                         std::string_view closing_comment) const {
  return (block != nullptr && (block->First != nullptr || !block->EndComments().empty())) ||
         !closing_comment.empty();
}

void TvbDelphiConverter::WriteLabels(TvbLabelDef* first) {
  for (TvbLabelDef* label = first; label != nullptr; label = label->NextLabel) {
    WriteComments(label->Comments());
    Writer->Write(label->Name);
    Writer->Write(":");
    WriteTrailingComment(label->LineComment());
  }
}

void TvbDelphiConverter::WriteMarker(TvbStmt* stmt, const char* text) {
  WriteComments(stmt->Comments());
  Writer->WriteLineComment(text);
}

void TvbDelphiConverter::WriteReDimSize(const TvbArrayBounds* bounds) {
  WriteExpr(bounds->Upper.get());
  if (IsIntegerLiteral(bounds->Lower.get(), 1)) return;
  // A missing lower bound counts as Option Base 0.
  if (bounds->Lower == nullptr || IsIntegerLiteral(bounds->Lower.get(), 0)) {
    Writer->Write(" + 1");
    return;
  }
  Writer->Write(" - ");
  WriteExpr(bounds->Lower.get());
  Writer->Write(" + 1");
}

void TvbDelphiConverter::WriteLoopBody(TvbStmt* stmt, TvbStmtBlock* body, bool semicolon) {
  if (HasBlockContent(body, stmt->EndLineComment())) {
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
  TvbStmtBlock* body = stmt->Body.get();
  // repeat ... until is a block of its own in Delphi: no begin/end. A body
  // of comments alone keeps them, as WriteBlock does.
  if (body != nullptr && (body->First != nullptr || !body->EndComments().empty())) {
    Writer->Indent();
    for (TvbStmt* s = body->First; s != nullptr; s = s->Next) WriteStmt(s, true);
    WriteComments(body->EndComments());
    Writer->Outdent();
  }
  Writer->Write("until ");
  if (stmt->CondKind == lcWhile) Writer->Write("not ( ");
  WriteExpr(stmt->Condition.get());
  if (stmt->CondKind == lcWhile) Writer->Write(" )");
  if (semicolon) Writer->Write(";");
  WriteTrailingComment(stmt->EndLineComment());
}

void TvbDelphiConverter::WriteIfBranch(TvbIfStmt* branch, bool semicolon) {
  WriteComments(branch->Comments());
  Writer->Write("if ");
  WriteExpr(branch->Condition.get());
  WriteTrailingComment(branch->LineComment());
  Writer->Indent();
  Writer->Write("then");
  if (HasBlockContent(branch->ThenBlock.get(), branch->EndLineComment())) {
    Writer->NewLine();
    WriteBlock(branch->ThenBlock.get(), branch->EndLineComment(), semicolon);
  } else {
    Writer->EndLine(semicolon);
  }
  Writer->Outdent();
}

void TvbDelphiConverter::WriteIf(TvbIfStmt* stmt, bool semicolon) {
  TvbStmtBlock* else_block = stmt->ElseBlock.get();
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

void TvbDelphiConverter::WriteFileStmt(TvbStmt* stmt, bool semicolon) {
  WriteComments(stmt->Comments());
  switch (stmt->Kind) {
    case nkOpenStmt: {
      auto* s = static_cast<TvbOpenStmt*>(stmt);
      Writer->Write("Assign( ");
      WriteFileNumber(s->FileNumber.get());
      Writer->Write(", ");
      WriteExpr(s->FileName.get());
      Writer->Write(" ); ");
      WriteTrailingComment(s->LineComment());
      switch (s->Mode) {
        case omAppend:
          Writer->Write("Append( ");
          break;
        case omOutput:
          Writer->Write("Rewrite( ");
          break;
        case omInput:
        case omBinary:
        case omRandom:
          Writer->Write("Reset( ");
          break;
      }
      WriteFileNumber(s->FileNumber.get());
      Writer->WriteLine(" )", true);
      return;
    }
    case nkCloseStmt: {
      auto* s = static_cast<TvbCloseStmt*>(stmt);
      if (s->FileNumber != nullptr) {
        Writer->Write("CloseFile( ");
        WriteFileNumber(s->FileNumber.get());
        Writer->Write(" )");
      } else {
        Writer->Write("CloseAllFiles");
        Writer->WriteComment("UNIMPLEMENTED", csBraces);
      }
      break;
    }
    case nkPrintStmt: {
      auto* s = static_cast<TvbPrintStmt*>(stmt);
      Writer->Write(s->NewLine ? "WriteLn( " : "Write( ");
      WriteFileNumber(s->FileNumber.get());
      for (int i = 0; i < s->ItemCount(); ++i) {
        TvbExpr* item = s->GetItem(i);
        if (item->Kind != nkPrintStmtExpr) {
          // Not produced by the parser; keep the value rather than lose it.
          Writer->Write(", ");
          WriteExpr(item);
          continue;
        }
        auto* p = static_cast<TvbPrintStmtExpr*>(item);
        switch (p->ItemKind) {
          case piSpc:
            Writer->Write(", StringOfChar( #32, ");
            WriteExpr(p->Left.get());
            Writer->Write(" )");
            break;
          case piTab:
            Writer->Write(", #9");
            break;
          case piExpr:
            Writer->Write(", ");
            WriteExpr(p->Left.get());
            break;
        }
      }
      Writer->Write(" )");
      break;
    }
    case nkWriteStmt:
    case nkInputStmt: {
      auto* s = static_cast<TvbItemsStmt*>(stmt);
      Writer->Write(stmt->Kind == nkWriteStmt ? "WriteLn( " : "Read( ");
      WriteFileNumber(s->FileNumber.get());
      for (int i = 0; i < s->ItemCount(); ++i) {
        Writer->Write(", ");
        WriteExpr(s->GetItem(i));
      }
      Writer->Write(" )");
      break;
    }
    case nkLineInputStmt:
    case nkSeekStmt: {
      auto* s = static_cast<TvbFileValueStmt*>(stmt);
      Writer->Write(stmt->Kind == nkLineInputStmt ? "ReadLn( " : "seek( ");
      WriteFileNumber(s->FileNumber.get());
      Writer->Write(", ");
      WriteExpr(s->Value.get());
      Writer->Write(" )");
      break;
    }
    case nkGetStmt:
    case nkPutStmt: {
      auto* s = static_cast<TvbRecordIoStmt*>(stmt);
      if (s->RecordNumber != nullptr) {
        Writer->Write("Seek( ");
        WriteFileNumber(s->FileNumber.get());
        Writer->Write(", ");
        WriteExpr(s->RecordNumber.get());
        Writer->WriteLine(" )", true);
      }
      Writer->Write(stmt->Kind == nkGetStmt ? "Read( " : "Write( ");
      WriteFileNumber(s->FileNumber.get());
      Writer->Write(", ");
      WriteExpr(s->Variable.get());
      Writer->Write(" );");
      WriteTrailingComment(s->LineComment());
      return;
    }
    default:
      return;
  }
  if (semicolon) Writer->Write(";");
  WriteTrailingComment(stmt->LineComment());
}

void TvbDelphiConverter::WriteStmt(TvbStmt* stmt, bool semicolon) {
  WriteLabels(stmt->Label);

  switch (stmt->Kind) {
    case nkLabelDefStmt:
      return;

    // Markers: operands and trailing comment are dropped.
    case nkGotoOrGosubStmt:
      if (static_cast<TvbGotoOrGosubStmt*>(stmt)->IsGosub) {
        WriteMarker(stmt, "GOSUB");
        return;
      }
      break;
    case nkOnGotoOrGosubStmt:
      WriteMarker(stmt, "ON GOSUB/GOTO");
      return;
    case nkOnErrorStmt:
      WriteMarker(stmt, "ON ERROR");
      return;
    case nkResumeStmt:
      WriteMarker(stmt, "RESUME");
      return;
    case nkReturnStmt:
      WriteMarker(stmt, "RETURN");
      return;
    case nkForeachStmt:
      WriteMarker(stmt, "FOREACH");
      return;
    case nkDebugPrintStmt:
      WriteMarker(stmt, (static_cast<TvbDebugPrintStmt*>(stmt)->ObjectName + ".Print").c_str());
      return;
    case nkLockStmt:
      WriteMarker(stmt, "LOCK");
      return;
    case nkUnlockStmt:
      WriteMarker(stmt, "UNLOCK");
      return;
    case nkWidthStmt:
      WriteMarker(stmt, "WIDTH");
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
    case nkDoLoopStmt:
      break;

    default:
      // Includes a nested block, which the parser never produces.
      Writer->WriteLineComment(" UNIMPLEMENTED");
      return;
  }

  WriteComments(stmt->Comments());
  switch (stmt->Kind) {
    case nkAssignStmt: {
      auto* s = static_cast<TvbAssignStmt*>(stmt);
      WriteExpr(s->Target.get());
      Writer->Write(" := ");
      WriteExpr(s->Value.get());
      break;
    }
    case nkCallStmt:
      WriteExpr(static_cast<TvbCallStmt*>(stmt)->Call.get());
      break;
    case nkExitStmt:
      switch (static_cast<TvbExitStmt*>(stmt)->ExitKind) {
        case ekDo:
        case ekFor:
          Writer->Write("break");
          break;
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
      if (s->Target != nullptr) Writer->Write(s->Target->Name);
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
      WriteExpr(static_cast<TvbErrorStmt*>(stmt)->ErrorNumber.get());
      Writer->Write(" )");
      break;
    case nkDateStmt:
      Writer->Write("SetDate( ");
      WriteExpr(static_cast<TvbDateStmt*>(stmt)->Value.get());
      Writer->Write(" )");
      break;
    case nkDebugAssertStmt:
      Writer->Write("assert( ");
      WriteExpr(static_cast<TvbDebugAssertStmt*>(stmt)->Condition.get());
      Writer->Write(" )");
      break;
    case nkEraseStmt:
      Writer->Write("setlength( ");
      WriteExpr(static_cast<TvbEraseStmt*>(stmt)->Target.get());
      Writer->Write(", 0 )");
      break;
    case nkNameStmt: {
      auto* s = static_cast<TvbNameStmt*>(stmt);
      Writer->Write("RenameFile( ");
      WriteExpr(s->OldPath.get());
      Writer->Write(", ");
      WriteExpr(s->NewPath.get());
      Writer->Write(" )");
      break;
    }
    case nkMidAssignStmt: {
      auto* s = static_cast<TvbMidAssignStmt*>(stmt);
      WriteExpr(s->Target.get());
      Writer->Write(" := StuffString( ");
      WriteExpr(s->Target.get());
      Writer->Write(", ");
      WriteExpr(s->Start.get());
      Writer->Write(", ");
      if (s->Length != nullptr) {
        WriteExpr(s->Length.get());
      } else {
        Writer->Write("length( ");
        WriteExpr(s->Value.get());
        Writer->Write(" )");
      }
      Writer->Write(", ");
      WriteExpr(s->Value.get());
      Writer->Write(" )");
      break;
    }
    case nkReDimStmt: {
      auto* s = static_cast<TvbReDimStmt*>(stmt);
      Writer->Write("setlength( ");
      if (s->Target != nullptr) {
        WriteExpr(s->Target.get());
      } else {
        Writer->Write(s->Var->Name);
      }
      Writer->Write(", ");
      const IvbType& type = s->Var->Type;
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
        WriteArgs(s->Args.get(), nullptr);
        Writer->Write(" )");
      }
      break;
    }
    case nkWithStmt: {
      auto* s = static_cast<TvbWithStmt*>(stmt);
      Writer->Write("with ");
      WriteExpr(s->Target.get());
      Writer->Write(" do");
      WriteLoopBody(s, s->Body.get(), semicolon);
      return;
    }
    case nkForStmt: {
      auto* s = static_cast<TvbForStmt*>(stmt);
      Writer->Write("for ");
      WriteExpr(s->Counter.get());
      Writer->Write(" := ");
      WriteExpr(s->Start.get());
      Writer->Write(s->DownTo ? " downto " : " to ");
      WriteExpr(s->Finish.get());
      Writer->Write(" do");
      WriteLoopBody(s, s->Body.get(), semicolon);
      return;
    }
    case nkDoLoopStmt: {
      auto* s = static_cast<TvbDoLoopStmt*>(stmt);
      if (!s->TestAtTop) {
        WriteRepeat(s, semicolon);
        return;
      }
      Writer->Write("while ");
      if (s->CondKind == lcUntil) Writer->Write("not ( ");
      WriteExpr(s->Condition.get());
      if (s->CondKind == lcUntil) Writer->Write(" )");
      Writer->Write(" do");
      WriteLoopBody(s, s->Body.get(), semicolon);
      return;
    }
    default:
      break;
  }
  if (semicolon) Writer->Write(";");
  WriteTrailingComment(stmt->LineComment());
}

}  // namespace kestrel
