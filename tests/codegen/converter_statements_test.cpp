// Statement translation, checked on hand-built trees. The expected texts use
// the converter's expression forms for names ("x"), integers ("1"), strings
// ("'a'") and file numbers ("file1"), and its comment forms ("//" + text).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/DelphiCodeWriter.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbOptions.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

using enum TvbAssignKind;
using enum TvbExitKind;
using enum TvbLoopCondKind;
using enum TvbOnErrorKind;
using enum TvbResumeKind;
using enum TvbOpenMode;
using enum TvbOpenAccess;
using enum TvbOpenLock;
using enum TvbNodeKind;
using enum TvbIntegerRadix;
using enum TvbPrintItemKind;
using enum TvbOperator;
using enum TvbNodeFlag;
namespace {

using StmtPtr = TvbStmt*;

TvbExpr* Name(const char* name) { return New<TvbNameExpr>(name); }
TvbExpr* Int(int32_t value) { return New<TvbIntegerLit>(value, irDecimal); }
TvbExpr* Str(const char* value) { return New<TvbStringLit>(value); }

// Every line of the unit ends with CR LF.
std::string Lines(std::initializer_list<std::string_view> lines) {
  // Appends CR LF after every line, the last one included, so Lines({"x := 1;"}) is "x := 1;\r\n".
  // An empty list gives an empty string.
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Always builds a Let assignment with a plain name as target. The EveryAssignKindIsAnAssignment
// test shows that the kind does not change the output.
StmtPtr Assign(const char* target, TvbExpr* value) {
  return New<TvbAssignStmt>(akLet, Name(target), value);
}

// The fold expression appends the statements in argument order. Block() with no arguments gives an
// empty block, which the tests use for empty loop and branch bodies.
template <typename... Stmts>
TvbStmtBlock* Block(Stmts... stmts) {
  auto block = New<TvbStmtBlock>();
  (block->Append(std::move(stmts)), ...);
  return block;
}

// A converter writing into a string, `level` indentation levels deep.
class Emitter {
 public:
  // The writer is attached before anything is written. Each Indent call moves the base level in by
  // two spaces, so Emitter(1) prefixes every line with "  ", as the label and If tests expect.
  explicit Emitter(int level = 0) {
    converter_.Writer = &writer_;
    for (int i = 0; i < level; ++i) writer_.Indent();
  }
  // Returns everything written since construction, because out_ is never cleared. A second call on
  // the same Emitter would return both outputs, so each check builds a fresh Emitter.
  std::string Stmt(TvbStmt* stmt, bool semicolon = true) {
    converter_.WriteStmt(stmt, semicolon);
    writer_.Flush();
    return out_.str();
  }
  // `closing` is comment text written after "end", and `semicolon` chooses "end;" or "end". For
  // example, " tail" with false gives "end // tail". Even at level 0 the block comes out one level
  // in, starting with "  begin".
  std::string Block(TvbStmtBlock* block, const std::string& closing, bool semicolon) {
    converter_.WriteBlock(block, closing, semicolon);
    writer_.Flush();
    return out_.str();
  }
  TvbDelphiConverter& Converter() { return converter_; }

 private:
  // Members are built in declaration order, so options_ and out_ exist before the converter and
  // writer that keep pointers to them are constructed.
  TvbOptions options_;
  TvbDelphiConverter converter_{&options_};
  std::ostringstream out_;
  TDelphiCodeWriter writer_{&out_, false};
};

// Emits at level 0 with the semicolon on, which is the form most expected texts use.
std::string Emit(TvbStmt* stmt) { return Emitter().Stmt(stmt); }

// `make` is a factory, so each tree is built only when its case runs. `expected` is the whole
// output, CR LF included.
struct StmtCase {
  const char* what;
  std::function<StmtPtr()> make;
  std::string expected;
};

void CheckCases(const std::vector<StmtCase>& cases) {
  for (const StmtCase& c : cases) {
    // Labels any failing expectation with the case name, since the cases share one loop.
    SCOPED_TRACE(c.what);
    StmtPtr stmt = c.make();
    EXPECT_EQ(Emit(stmt), c.expected);
  }
}

TEST(StatementTranslation, SimpleStatements) {
  CheckCases({
      {"call", [] { return New<TvbCallStmt>(Name("DoIt")); }, Lines({"DoIt;"})},
      {"graphics method is kept on its marker's line",
       [] {
         // A PSet call comes out as a comment line with a GRAPHICS prefix that keeps its
         // coordinates, rather than as Delphi code.
         auto pset = New<TvbPSetCallExpr>();
         pset->X = Int(3);
         pset->Y = Int(4);
         return New<TvbCallStmt>(pset);
       },
       Lines({"//GRAPHICS PSet ( 3, 4 );"})},
      {"goto", [] { return New<TvbGotoOrGosubStmt>(false, New<TvbSimpleName>("Retry")); },
       Lines({"goto Retry;"})},
      {"end", [] { return New<TvbPlainStmt>(nkEndStmt); }, Lines({"Halt;"})},
      {"stop", [] { return New<TvbPlainStmt>(nkStopStmt); }, Lines({"DebugBreak;"})},
      {"doevents", [] { return New<TvbPlainStmt>(nkDoEventsStmt); },
       Lines({"Application.ProcessMessages;"})},
      {"error", [] { return New<TvbErrorStmt>(Int(5)); }, Lines({"RunError( 5 );"})},
      {"date", [] { return New<TvbDateStmt>(Name("d")); }, Lines({"SetDate( d );"})},
      {"assert", [] { return New<TvbDebugAssertStmt>(Name("ok")); }, Lines({"assert( ok );"})},
      {"erase", [] { return New<TvbEraseStmt>(Name("a")); }, Lines({"setlength( a, 0 );"})},
      {"name", [] { return New<TvbNameStmt>(Str("a.txt"), Str("b.txt")); },
       Lines({"RenameFile( 'a.txt', 'b.txt' );"})},
      {"mid assign with length",
       [] {
         auto s = New<TvbMidAssignStmt>();
         s->Target = Name("s");
         s->Start = Int(2);
         s->Length = Int(3);
         s->Value = Name("t");
         return s;
       },
       Lines({"MidAssign( s, 2, 3, t );"})},
      {"mid assign without length",
       [] {
         // Start is set and Length is left null. The expected text shows the three-argument
         // MidAssign form, with no placeholder for the missing length.
         auto s = New<TvbMidAssignStmt>();
         s->Target = Name("s");
         s->Start = Int(2);
         s->Value = Name("t");
         return s;
       },
       Lines({"MidAssign( s, 2, t );"})},
      {"raise event with arguments",
       [] {
         // The event name gets a "Do" prefix. A null argument list and an empty one both give the
         // call with no parentheses, as the next two cases check.
         auto args = New<TvbArgList>();
         args->Add(Int(1));
         args->Add(Name("x"));
         return New<TvbRaiseEventStmt>("Click", args);
       },
       Lines({"DoClick( 1, x );"})},
      {"raise event without arguments", [] { return New<TvbRaiseEventStmt>("Click", nullptr); },
       Lines({"DoClick;"})},
      {"raise event with empty parentheses",
       [] { return New<TvbRaiseEventStmt>("Click", New<TvbArgList>()); }, Lines({"DoClick;"})},
  });
}

TEST(StatementTranslation, EveryAssignKindIsAnAssignment) {
  // Set, Let, LSet and RSet all come out as ":=". The stack-built statement is passed to Emit by
  // address.
  for (TvbAssignKind kind : {akSet, akLet, akLSet, akRSet}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TvbAssignStmt stmt(kind, Name("x"), Name("y"));
    EXPECT_EQ(Emit(&stmt), Lines({"x := y;"}));
  }
}

TEST(StatementTranslation, ExitLeavesLoopOrRoutine) {
  // Exits from Do and For loops become "break", and exits from Sub, Function and Property become
  // "exit", because a Delphi exit leaves the whole routine.
  const struct {
    TvbExitKind kind;
    const char* text;
  } cases[] = {{ekDo, "break;"},
               {ekFor, "break;"},
               {ekSub, "exit;"},
               {ekFunction, "exit;"},
               {ekProperty, "exit;"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TvbExitStmt stmt(c.kind);
    EXPECT_EQ(Emit(&stmt), Lines({c.text}));
  }
}

TEST(StatementTranslation, CommentsFrameTheStatementLine) {
  TvbAssignStmt stmt(akLet, Name("x"), Int(1));
  // Each leading comment gets its own line, with "//" put straight before the stored text ("
  // first" becomes "// first"). The line comment follows the statement after " //".
  stmt.SetComments({" first", " second"});
  stmt.SetLineComment(" why");
  EXPECT_EQ(Emit(&stmt), Lines({"// first", "// second", "x := 1; // why"}));
}

// Every index VB allows must exist in the 0-based Delphi array; only a
// negative lower bound keeps the count of VB's indexes.
TEST(StatementTranslation, ReDimSizesReachTheUpperBound) {
  // Both bounds are factories, so each case builds fresh expression nodes for its array type.
  struct Dim {
    std::function<TvbExpr*()> lower;
    std::function<TvbExpr*()> upper;
  };
  const struct {
    const char* what;
    std::vector<Dim> dims;
    std::string expected;
  } cases[] = {
      {"lower 1", {{[] { return Int(1); }, [] { return Int(10); }}}, "setlength( a, 10 + 1 );"},
      {"lower 0", {{[] { return Int(0); }, [] { return Int(10); }}}, "setlength( a, 10 + 1 );"},
      {"other lower", {{[] { return Int(5); }, [] { return Int(10); }}}, "setlength( a, 10 + 1 );"},
      {"lower a name",
       {{[] { return Name("lo"); }, [] { return Name("hi"); }}},
       "setlength( a, hi + 1 );"},
      {"negative lower",
       {{[] { return New<TvbUnaryExpr>(opSubtract, Int(5)); }, [] { return Int(10); }}},
       "setlength( a, 10 - -5 + 1 );"},
      {"two dimensions",
       {{[] { return Int(0); }, [] { return Name("n"); }},
        {[] { return Int(1); }, [] { return Int(3); }}},
       "setlength( a, n + 1, 3 + 1 );"},
  };
  // The size is always upper + 1, which covers every index from 0 to upper. Lower 5 and upper 10
  // give 11 slots, holding VB indexes 5 to 10. Only a negative lower bound is written into the
  // size: -5 to 10 becomes "10 - -5 + 1", which is 16, VB's own count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bounds = New<TvbList<TvbArrayBounds>>();
    for (const Dim& d : c.dims) bounds->Add(New<TvbArrayBounds>(d.lower(), d.upper()));
    auto var = New<TvbVarDef>(nfDim, TvbTypeImpl::CreateArray(vbIntegerType, bounds), "a");
    // Preserve is on, so only the sizing call is written. The emptying step is left to the next
    // test.
    TvbReDimStmt stmt(var, /*preserve=*/true);
    EXPECT_EQ(Emit(&stmt), Lines({c.expected}));
  }
}

// VB empties the array unless Preserve is given; only a ReDim that declares
// the array knows there is nothing to empty.
TEST(StatementTranslation, ReDimWithoutPreserveEmptiesFirst) {
  const struct {
    const char* what;
    bool preserve;
    // nfImplicit marks a variable that this ReDim declares, and nfDim marks one declared earlier.
    TvbNodeFlags flags;
    std::string expected;
  } cases[] = {
      {"plain", false, nfDim, Lines({"setlength( a, 0 );", "setlength( a, n + 1 ); // grow"})},
      {"preserve", true, nfDim, Lines({"setlength( a, n + 1 ); // grow"})},
      {"declaring", false, nfImplicit, Lines({"setlength( a, n + 1 ); // grow"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bounds = New<TvbList<TvbArrayBounds>>();
    bounds->Add(New<TvbArrayBounds>(Int(0), Name("n")));
    auto var = New<TvbVarDef>(c.flags, TvbTypeImpl::CreateArray(vbIntegerType, bounds), "a");
    TvbReDimStmt stmt(var, c.preserve);
    // The line comment goes on the sizing call. The "setlength( a, 0 )" call written before it in
    // the plain case has no comment.
    stmt.SetLineComment(" grow");
    EXPECT_EQ(Emit(&stmt), c.expected);
  }
}

// Markers keep the comments before them and the one on their line, and drop
// the operands.
TEST(StatementTranslation, MarkersLeaveOneCommentLine) {
  // Each of these statements has no Delphi form and comes out as one comment line, "//" + marker,
  // with its operands dropped.
  const std::vector<StmtCase> cases = {
      {"gosub", [] { return New<TvbGotoOrGosubStmt>(true, New<TvbSimpleName>("Sub1")); }, "GOSUB"},
      {"on goto",
       [] {
         auto s = New<TvbOnGotoOrGosubStmt>(Name("i"), false);
         s->AddTarget(New<TvbSimpleName>("L1"));
         return s;
       },
       "ON GOSUB/GOTO"},
      {"on error", [] { return New<TvbOnErrorStmt>(New<TvbSimpleName>("Fail"), oeGotoLabel); },
       "ON ERROR"},
      {"resume", [] { return New<TvbResumeStmt>(rkNext, nullptr); }, "RESUME"},
      {"return", [] { return New<TvbReturnStmt>(); }, "RETURN"},
      {"printer print",
       [] {
         // With Printer as the object name, the marker keeps the printed items in brackets. This
         // is the only marker here that keeps operand text.
         auto s = New<TvbDebugPrintStmt>();
         s->ObjectName = "Printer";
         s->AddItem(New<TvbPrintStmtExpr>(piExpr, Name("x")));
         return s;
       },
       "Printer.Print( [x] )"},
      {"lock",
       [] {
         auto s = New<TvbLockStmt>();
         s->FileNumber = Int(1);
         s->FromRecord = Int(5);
         return s;
       },
       "LOCK"},
      {"unlock",
       [] {
         auto s = New<TvbUnlockStmt>();
         s->FileNumber = Int(1);
         return s;
       },
       "UNLOCK"},
      {"width", [] { return New<TvbWidthStmt>(Int(1), Int(80)); }, "WIDTH"},
  };
  for (const StmtCase& c : cases) {
    SCOPED_TRACE(c.what);
    StmtPtr stmt = c.make();
    stmt->SetComments({" before"});
    stmt->SetLineComment(" kept");
    EXPECT_EQ(Emit(stmt), Lines({"// before", "//" + c.expected + " // kept"}));
    // With the line comment cleared, the trailing " // kept" goes away, but the leading comments
    // stay.
    stmt->SetLineComment({});
    EXPECT_EQ(Emit(stmt), Lines({"// before", "//" + c.expected}));
  }
}

// For Each keeps its body; the marker line before the loop still finds it.
TEST(StatementTranslation, ForEachIsAForInLoopAfterItsMarker) {
  // The "//FOREACH" marker comes after the leading comments and just before the loop. The head
  // comment follows "do", the end comment follows "end;", and the body is indented like any block.
  TvbForeachStmt loop;
  loop.Element = Name("item");
  loop.Group = Name("items");
  loop.Body = Block(Assign("x", Name("item")));
  loop.SetComments({" before"});
  loop.SetLineComment(" each");
  loop.SetEndLineComment(" next");
  EXPECT_EQ(Emit(&loop), Lines({"// before", "//FOREACH", "for item in items do // each", "  begin",
                                "    x := item;", "  end; // next"}));
}

TEST(StatementTranslation, NestedBlockIsUnimplementedWithoutItsComments) {
  // A block passed as a statement is not written out. One "// UNIMPLEMENTED" line stands for it,
  // and its own comments are dropped.
  TvbStmtBlock* inner = Block(Assign("x", Int(1)));
  inner->SetComments({" lost"});
  inner->SetLineComment(" lost too");
  EXPECT_EQ(Emit(inner), Lines({"// UNIMPLEMENTED"}));
}

TEST(StatementTranslation, LabelsStandOnTheirOwnLines) {
  TvbLabelDef first("10");
  TvbLabelDef second("Retry");
  // Labels are linked in both directions. The statement holds only the first, and the writer
  // follows NextLabel from it.
  first.NextLabel = &second;
  second.PrevLabel = &first;
  first.SetComments({" retry point"});
  second.SetLineComment(" again");

  TvbAssignStmt stmt(akLet, Name("x"), Int(1));
  stmt.SetLabel(&first);
  stmt.SetComments({" reset"});
  // Each label gets its own line at the current indentation, with its leading comments above it
  // and its line comment after it. The statement's own comments come after the last label.
  EXPECT_EQ(Emitter(1).Stmt(&stmt),
            Lines({"  // retry point", "  10:", "  Retry: // again", "  // reset", "  x := 1;"}));

  // Labels that end a block: only the labels, not the statement's comments.
  TvbLabelDefStmt tail;
  // Starting at `second`, only "Retry" is written, since it has no NextLabel. The statement's
  // leading comments are not written.
  tail.SetLabel(&second);
  tail.SetComments({" not written"});
  EXPECT_EQ(Emit(&tail), Lines({"Retry: // again"}));
}

TEST(StatementTranslation, FileStatements) {
  auto open = [](TvbOpenMode mode, TvbExpr* file_number) {
    // Access and Lock keep the values the node starts with. The expected texts show these as
    // oaReadWrite and olLockWrite.
    auto s = New<TvbOpenStmt>();
    s->FileName = Str("a.txt");
    s->Mode = mode;
    s->FileNumber = file_number;
    s->RecordLength = Int(128);
    return s;
  };
  // new_line false adds a third argument after the item list. The Spc item keeps its argument, and
  // the Tab item, which has none, comes out bare.
  auto print = [](bool new_line) {
    auto s = New<TvbPrintStmt>(Int(1));
    s->NewLine = new_line;
    s->AddItem(New<TvbPrintStmtExpr>(piExpr, Str("a")));
    s->AddItem(New<TvbPrintStmtExpr>(piSpc, Int(3)));
    s->AddItem(New<TvbPrintStmtExpr>(piTab, nullptr));
    return s;
  };
  // The cast assumes a Get or Put node, the only kinds passed in. When RecordNumber is left null,
  // "0" is written in its place.
  auto record_io = [](StmtPtr s, bool with_record) {
    auto* io = static_cast<TvbRecordIoStmt*>(s);
    io->FileNumber = Int(1);
    if (with_record) io->RecordNumber = Name("n");
    io->Variable = Name("r");
    return s;
  };
  CheckCases({
      {"open output", [&] { return open(omOutput, Int(1)); },
       Lines({"VBOpen( 1, 'a.txt', omOutput, oaReadWrite, olLockWrite, 128 );"})},
      {"open append on a name", [&] { return open(omAppend, Name("f")); },
       Lines({"VBOpen( f, 'a.txt', omAppend, oaReadWrite, olLockWrite, 128 );"})},
      {"open input", [&] { return open(omInput, Int(2)); },
       Lines({"VBOpen( 2, 'a.txt', omInput, oaReadWrite, olLockWrite, 128 );"})},
      {"open binary with its clauses",
       [&] {
         // With RecordLength null, the argument list stops at the last clause that is written.
         // Here that is the lock, giving five arguments.
         auto s = open(omBinary, Int(2));
         s->Access = oaRead;
         s->Lock = olShared;
         s->RecordLength = nullptr;
         return s;
       },
       Lines({"VBOpen( 2, 'a.txt', omBinary, oaRead, olShared );"})},
      {"open with an Access clause only",
       [&] {
         // Lock is left at its starting value and there is no record length, so the call ends
         // after the access clause. A record length of 128, as in "open output", forces both
         // default clauses to be written.
         auto s = open(omBinary, Int(2));
         s->Access = oaWrite;
         s->RecordLength = nullptr;
         return s;
       },
       Lines({"VBOpen( 2, 'a.txt', omBinary, oaWrite );"})},
      {"open random", [&] { return open(omRandom, Int(2)); },
       Lines({"VBOpen( 2, 'a.txt', omRandom, oaReadWrite, olLockWrite, 128 );"})},
      {"open with a line comment",
       [&] {
         auto s = open(omOutput, Int(1));
         s->SetLineComment(" log");
         return s;
       },
       Lines({"VBOpen( 1, 'a.txt', omOutput, oaReadWrite, olLockWrite, 128 ); // log"})},
      {"close one", [] { return New<TvbCloseStmt>(Int(1)); }, Lines({"VBClose( 1 );"})},
      {"close all", [] { return New<TvbCloseStmt>(nullptr); }, Lines({"VBClose;"})},
      {"print ending the line", [&] { return print(true); },
       Lines({"VBPrint( 1, ['a', Spc( 3 ), Tab] );"})},
      {"print keeping the line open", [&] { return print(false); },
       Lines({"VBPrint( 1, ['a', Spc( 3 ), Tab], ';;;' );"})},
      {"print of nothing", [] { return New<TvbPrintStmt>(Name("f")); }, Lines({"VBPrint( f );"})},
      {"write",
       [] {
         auto s = New<TvbWriteStmt>(Int(1));
         s->AddItem(Name("a"));
         s->AddItem(Int(2));
         return s;
       },
       Lines({"VBWrite( 1, [a, 2] );"})},
      {"input",
       [] {
         // Each input item becomes its own VBInput call, all on one line.
         auto s = New<TvbInputStmt>(Int(1));
         s->AddItem(Name("a"));
         s->AddItem(Name("b"));
         return s;
       },
       Lines({"VBInput( 1, a ); VBInput( 1, b );"})},
      {"line input", [] { return New<TvbLineInputStmt>(Int(1), Name("s")); },
       Lines({"VBLineInput( 1, s );"})},
      {"seek", [] { return New<TvbSeekStmt>(Int(1), Int(10)); }, Lines({"VBSeek( 1, 10 );"})},
      {"get with record", [&] { return record_io(New<TvbGetStmt>(), true); },
       Lines({"VBGet( 1, n, r );"})},
      {"get without record", [&] { return record_io(New<TvbGetStmt>(), false); },
       Lines({"VBGet( 1, 0, r );"})},
      {"put with record", [&] { return record_io(New<TvbPutStmt>(), true); },
       Lines({"VBPut( 1, n, r );"})},
      {"get with a line comment",
       [&] {
         StmtPtr s = record_io(New<TvbGetStmt>(), false);
         s->SetLineComment(" c");
         return s;
       },
       Lines({"VBGet( 1, 0, r ); // c"})},
  });
}

// Every statement obeys the request for no ";", file statements too.
TEST(StatementTranslation, SemicolonRequestOffOnlyAffectsOrdinaryStatements) {
  // Without the semicolon, file statements and assignments alike end bare, and each line still
  // ends with CR LF. The Open node has no record length, access or lock set, so only three
  // arguments are written.
  TvbGetStmt get;
  get.FileNumber = Int(1);
  get.Variable = Name("r");
  EXPECT_EQ(Emitter().Stmt(&get, false), Lines({"VBGet( 1, 0, r )"}));

  TvbOpenStmt open;
  open.FileName = Str("a");
  open.FileNumber = Int(1);
  open.Mode = omOutput;
  EXPECT_EQ(Emitter().Stmt(&open, false), Lines({"VBOpen( 1, 'a', omOutput )"}));

  TvbAssignStmt assign(akLet, Name("x"), Int(1));
  EXPECT_EQ(Emitter().Stmt(&assign, false), Lines({"x := 1"}));
}

TEST(StatementTranslation, BlockWritesBeginEndOneLevelIn) {
  // Statements go two levels in from the "begin" line, and end comments come just before "end".
  TvbStmtBlock* block = Block(Assign("x", Int(1)), Assign("y", Int(2)));
  block->SetEndComments({" done"});
  EXPECT_EQ(Emitter().Block(block, "", true),
            Lines({"  begin", "    x := 1;", "    y := 2;", "    // done", "  end;"}));

  // A block of comments alone keeps them: they are what makes it content.
  TvbStmtBlock* empty = Block();
  empty->SetEndComments({" TODO"});
  EXPECT_EQ(Emitter().Block(empty, " tail", false),
            Lines({"  begin", "    // TODO", "  end // tail"}));
  // A null block still writes an empty begin/end pair.
  EXPECT_EQ(Emitter().Block(nullptr, "", true), Lines({"  begin", "  end;"}));
}

TEST(StatementTranslation, HasBlockContent) {
  TvbStmtBlock* empty = Block();
  TvbStmtBlock* with_stmt = Block(Assign("x", Int(1)));
  TvbStmtBlock* with_comments = Block();
  with_comments->SetEndComments({" c"});
  Emitter e;
  TvbDelphiConverter& conv = e.Converter();
  // The second argument is closing comment text. The result is true when the block has statements
  // or end comments, or when that text is not empty. A null block counts as empty.
  EXPECT_FALSE(conv.HasBlockContent(nullptr, ""));
  EXPECT_TRUE(conv.HasBlockContent(nullptr, " c"));
  EXPECT_FALSE(conv.HasBlockContent(empty, ""));
  EXPECT_TRUE(conv.HasBlockContent(empty, " c"));
  EXPECT_TRUE(conv.HasBlockContent(with_stmt, ""));
  EXPECT_TRUE(conv.HasBlockContent(with_comments, ""));
}

// Builds an If with a name as condition. Else-if branches and an Else block are added by the
// caller.
TvbIfStmt* If(const char* condition, TvbStmtBlock* then_block) {
  return New<TvbIfStmt>(Name(condition), then_block);
}

// Delphi allows no ";" before "else": only the last branch carries one.
TEST(StatementTranslation, IfWithElseIfAndElse) {
  // Each else-if comes out as a nested "if" after "else", written at the statement's own level,
  // with its comments just above it. Only the final "end" carries ";".
  auto stmt = If("a", Block(Assign("x", Int(1))));
  stmt->SetComments({" choose"});
  stmt->SetLineComment(" first");
  auto else_if = If("b", Block(Assign("x", Int(2))));
  else_if->SetComments({" second"});
  stmt->AddElseIf(else_if);
  stmt->ElseBlock = Block(Assign("x", Int(3)));
  EXPECT_EQ(Emit(stmt), Lines({
                            "// choose",
                            "if a // first",
                            "  then",
                            "    begin",
                            "      x := 1;",
                            "    end",
                            "  else",
                            "// second",
                            "if b",
                            "  then",
                            "    begin",
                            "      x := 2;",
                            "    end",
                            "  else",
                            "    begin",
                            "      x := 3;",
                            "    end;",
                        }));
}

TEST(StatementTranslation, IfWithElseIfsOnlyEndsOnTheLastBranch) {
  auto stmt = If("a", Block(Assign("x", Int(1))));
  // An empty else-if branch writes "then" followed straight by "else", with no begin/end between
  // them.
  stmt->AddElseIf(If("b", Block()));
  stmt->AddElseIf(If("c", Block(Assign("x", Int(3)))));
  // An Else block with nothing in it is no else part.
  stmt->ElseBlock = Block();
  // The empty Else block is dropped, so the "c" branch is the last one and carries the ";".
  EXPECT_EQ(Emitter(1).Stmt(stmt), Lines({
                                       "  if a",
                                       "    then",
                                       "      begin",
                                       "        x := 1;",
                                       "      end",
                                       "    else",
                                       "  if b",
                                       "    then",
                                       "    else",
                                       "  if c",
                                       "    then",
                                       "      begin",
                                       "        x := 3;",
                                       "      end;",
                                   }));
}

TEST(StatementTranslation, IfWithEmptyBranches) {
  // Then part empty, else part present: no ";" after "then".
  auto with_else = If("a", Block());
  // With an empty then part, "then" is followed directly by "else", and the ";" goes after the
  // else block's "end".
  with_else->ElseBlock = Block(Assign("x", Int(1)));
  EXPECT_EQ(Emit(with_else),
            Lines({"if a", "  then", "  else", "    begin", "      x := 1;", "    end;"}));

  // Nothing at all: "then;".
  auto bare = If("a", Block());
  // With no branch content at all, the statement ends at "then;".
  EXPECT_EQ(Emit(bare), Lines({"if a", "  then;"}));

  // An Else holding only its End If comment still counts as an else part.
  auto commented_else = If("a", Block(Assign("x", Int(1))));
  commented_else->ElseBlock = Block();
  // An end-line comment alone makes the Else block count as content. Its empty begin/end is
  // written to carry the comment.
  commented_else->ElseBlock->SetEndLineComment(" end");
  EXPECT_EQ(Emit(commented_else), Lines({"if a", "  then", "    begin", "      x := 1;", "    end",
                                         "  else", "    begin", "    end; // end"}));
}

TEST(StatementTranslation, EndIfCommentFollowsTheThenBlock) {
  auto stmt = If("a", Block(Assign("x", Int(1))));
  // The End If comment follows the "end;" of the last block written.
  stmt->SetEndLineComment(" end if");
  EXPECT_EQ(Emit(stmt),
            Lines({"if a", "  then", "    begin", "      x := 1;", "    end; // end if"}));

  // The comment alone is enough to write the (empty) block.
  auto empty = If("a", Block());
  // With an empty then block, the comment alone is enough to force an empty begin/end pair.
  empty->SetEndLineComment(" end if");
  EXPECT_EQ(Emit(empty), Lines({"if a", "  then", "    begin", "    end; // end if"}));
}

// Step is set to 1 or -1, but the expected texts never show it. DownTo alone decides between "to"
// and "downto".
StmtPtr For(bool down_to, TvbStmtBlock* body) {
  auto s = New<TvbForStmt>();
  s->Counter = Name("i");
  s->Start = Int(down_to ? 10 : 1);
  s->Finish = Int(down_to ? 1 : 10);
  s->Step = Int(down_to ? -1 : 1);
  s->DownTo = down_to;
  s->Body = body;
  return s;
}

// at_top true gives "while ... do", and false gives "repeat ... until". An Until test at the top
// is inverted to "while not ( a )", and a While test at the bottom is inverted to "until not ( a
// )".
StmtPtr Loop(TvbLoopCondKind kind, bool at_top, TvbStmtBlock* body) {
  return New<TvbDoLoopStmt>(kind, at_top, Name("a"), body);
}

StmtPtr With(TvbStmtBlock* body) {
  auto s = New<TvbWithStmt>(Name("r"));
  s->Body = body;
  return s;
}

TEST(StatementTranslation, Loops) {
  // For, while and with loops wrap a non-empty body in begin/end one level in.
  const std::string block_body = Lines({"  begin", "    x := 1;", "  end;"});
  auto body = [] { return Block(Assign("x", Int(1))); };
  CheckCases({
      {"for to", [&] { return For(false, body()); }, Lines({"for i := 1 to 10 do"}) + block_body},
      {"for downto, empty", [] { return For(true, Block()); }, Lines({"for i := 10 downto 1 do;"})},
      {"do while", [&] { return Loop(lcWhile, true, body()); }, Lines({"while a do"}) + block_body},
      {"do until", [&] { return Loop(lcUntil, true, body()); },
       Lines({"while not ( a ) do"}) + block_body},
      {"while, empty", [] { return Loop(lcWhile, true, Block()); }, Lines({"while a do;"})},
      {"loop until", [&] { return Loop(lcUntil, false, body()); },
       Lines({"repeat", "  x := 1;", "until a;"})},
      {"loop while", [&] { return Loop(lcWhile, false, body()); },
       Lines({"repeat", "  x := 1;", "until not ( a );"})},
      {"endless",
       [&] { return New<TvbDoLoopStmt>(lcWhile, false, New<TvbBooleanLit>(true), body()); },
       Lines({"repeat", "  x := 1;", "until not ( true );"})},
      {"repeat, empty", [] { return Loop(lcUntil, false, Block()); },
       Lines({"repeat", "until a;"})},
      {"repeat of comments alone",
       [] {
         TvbStmtBlock* body = Block();
         body->SetEndComments({" TODO"});
         return Loop(lcUntil, false, body);
       },
       Lines({"repeat", "  // TODO", "until a;"})},
      {"with", [&] { return With(body()); }, Lines({"with r do"}) + block_body},
      {"with, empty", [] { return With(Block()); }, Lines({"with r do;"})},
  });
}

TEST(StatementTranslation, LoopComments) {
  // Sets a head comment and a tail comment. End comments are added only to non-empty Do and For
  // bodies, and the body is reached through the node's Kind.
  auto commented = [](StmtPtr s) {
    s->SetLineComment(" head");
    s->SetEndLineComment(" tail");
    TvbStmtBlock* body = nullptr;
    switch (s->Kind) {
      case nkDoLoopStmt:
        body = static_cast<TvbDoLoopStmt*>(s)->Body;
        break;
      case nkForStmt:
        body = static_cast<TvbForStmt*>(s)->Body;
        break;
      default:
        break;
    }
    if (body != nullptr && body->First != nullptr) body->SetEndComments({" last"});
    return s;
  };
  CheckCases({
      {"while", [&] { return commented(Loop(lcWhile, true, Block(Assign("x", Int(1))))); },
       Lines({"while a do // head", "  begin", "    x := 1;", "    // last", "  end; // tail"})},
      {"repeat", [&] { return commented(Loop(lcUntil, false, Block(Assign("x", Int(1))))); },
       Lines({"repeat // head", "  x := 1;", "  // last", "until a; // tail"})},
      // A closing comment alone opens a begin/end pair to carry it.
      {"empty for with a closing comment", [&] { return commented(For(false, Block())); },
       Lines({"for i := 1 to 10 do // head", "  begin", "  end; // tail"})},
      {"empty for with a line comment",
       [] {
         // With only a head comment and an empty body, the loop stays "do;" with its comment after
         // it. A tail comment, as in the case above, forces begin/end.
         StmtPtr s = For(false, Block());
         s->SetLineComment(" nothing");
         return s;
       },
       Lines({"for i := 1 to 10 do; // nothing"})},
  });
}

TEST(StatementTranslation, NestedBlocksIndentTwoSpacesPerLevel) {
  auto get = New<TvbGetStmt>();
  get->FileNumber = Int(1);
  get->RecordNumber = Name("i");
  get->Variable = Name("x");

  // No Step or DownTo is set, so the loop counts upward.
  auto loop = New<TvbForStmt>();
  loop->Counter = Name("i");
  loop->Start = Int(1);
  loop->Finish = Name("n");
  loop->Body = Block(With(Block(get)));

  TvbLabelDef done("Done");
  auto halt = New<TvbPlainStmt>(nkEndStmt);
  halt->SetLabel(&done);

  // The labeled Halt comes at the outer block's level, with its label on a line of its own. Each
  // block is two spaces deeper than its parent, and every closing "end" carries ";".
  TvbStmtBlock* body = Block(If("a", Block(loop)), halt);
  EXPECT_EQ(Emitter().Block(body, "", true), Lines({
                                                 "  begin",
                                                 "    if a",
                                                 "      then",
                                                 "        begin",
                                                 "          for i := 1 to n do",
                                                 "            begin",
                                                 "              with r do",
                                                 "                begin",
                                                 "                  VBGet( 1, i, x );",
                                                 "                end;",
                                                 "            end;",
                                                 "        end;",
                                                 "    Done:",
                                                 "    Halt;",
                                                 "  end;",
                                             }));
}

}  // namespace
}  // namespace kestrel
