/*
 * Checks how the parser turns file statements into tree nodes: Open, Close, Get, Put, Print #,
 * Write #, Input #, Lock, Unlock, Seek, Width and Line Input. Each test wraps its source lines in
 * a Sub S through the support header, then compares node fields or the tree dump against expected
 * values. BodyOf returns the parsed module together with the statement pointers, so the nodes stay
 * alive while a test reads them. As checks a node's kind before it downcasts. The table-driven
 * tests wrap each row in SCOPED_TRACE, so a failure names its source line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/parser_test_support.h"

namespace kestrel {

using enum TvbOpenMode;
using enum TvbOpenAccess;
using enum TvbOpenLock;
using enum TvbNodeKind;
namespace {

using parser_test::DumpBody;
using parser_test::InSub;
using parser_test::ParseStd;
using parser_test::Render;
using parser_test::Stmts;

// Keeps the module alive with the statements of its Sub S.
struct Parsed {
  // Owns the arena that every pointer in body points into, so it must outlive any use of body.
  parser_test::TParsedModule module;
  std::vector<TvbStmt*> body;
};

// The caller must end each line of body with "\n", because InSub appends "End Sub\n" directly
// after the text.
Parsed BodyOf(const std::string& body) {
  Parsed p;
  p.module = ParseStd(InSub(body));
  // Routine 0 is Sub S, since InSub adds no declarations here.
  p.body = Stmts(p.module->GetRoutine(0)->Body);
  return p;
}

// On a kind mismatch this records a non-fatal failure and returns nullptr instead of a wrong cast,
// so callers should ASSERT_NE before dereferencing.
template <typename T>
T* As(TvbStmt* s, TvbNodeKind kind) {
  EXPECT_EQ(s->Kind, kind);
  return s->Kind == kind ? static_cast<T*>(s) : nullptr;
}

TEST(ParserFileStatements, OpenClausesAndDefaults) {
  struct {
    const char* source;
    TvbOpenMode mode;
    TvbOpenAccess access;
    TvbOpenLock lock;
    const char* number;
    const char* length;
  } const cases[] = {
      {"Open f For Input As #1", omInput, oaReadWrite, olLockWrite, "1", "<none>"},
      {"Open f For Binary Access Read Write Lock Read As 2 Len = 128", omBinary, oaReadWrite,
       olLockRead, "2", "128"},
      {"Open f For Random Shared As #1", omRandom, oaReadWrite, olShared, "1", "<none>"},
      {"Open f As #1", omRandom, oaReadWrite, olLockWrite, "1", "<none>"},
      {"Open f For Append Access Write Lock Read Write As #3", omAppend, oaWrite, olLockReadWrite,
       "3", "<none>"},
      {"Open f For Output Access Read Lock Write As n + 1", omOutput, oaRead, olLockWrite,
       "(n + 1)", "<none>"},
      {"open f for binary access read as 1 len = r", omBinary, oaRead, olLockWrite, "1", "r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Each row is one source line without a line end, so one is added here.
    Parsed p = BodyOf(std::string(c.source) + "\n");
    ASSERT_EQ(p.body.size(), 1u);
    auto* open = As<TvbOpenStmt>(p.body[0], nkOpenStmt);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Render(open->FileName), "f");
    EXPECT_EQ(open->Mode, c.mode);
    EXPECT_EQ(open->Access, c.access);
    EXPECT_EQ(open->Lock, c.lock);
    // The "#" is not part of the file-number expression, so "#1" renders as "1" and "n + 1"
    // renders as "(n + 1)".
    EXPECT_EQ(Render(open->FileNumber), c.number);
    EXPECT_EQ(Render(open->RecordLength), c.length);
  }
}

TEST(ParserFileStatements, OpenKeepsCommentsAndLabel) {
  // A comment line, then a label line, then the statement: the label and the trailing comment both
  // end up on the Open node. The & operator renders as a grouped binary expression.
  Parsed p = BodyOf("' lead\nL:\nOpen \"a\" & b For Input As #1 ' trailing\n");
  ASSERT_EQ(p.body.size(), 1u);
  auto* open = As<TvbOpenStmt>(p.body[0], nkOpenStmt);
  EXPECT_EQ(Render(open->FileName), "(\"a\" & b)");
  ASSERT_NE(open->Label(), nullptr);
  EXPECT_EQ(open->Label()->Name, "L");
  EXPECT_EQ(open->LineComment(), " trailing");
}

// "Close #1, 2" yields one CloseStmt per file number. The label goes only to the first of them,
// and the trailing comment goes to the last (body[1]). A bare Close has no FileNumber slot in the
// dump.
TEST(ParserFileStatements, CloseMakesOneStatementPerFile) {
  const std::string body = "L: Close #1, 2 ' c\nClose\nClose ' all\n";
  EXPECT_EQ(DumpBody(body),
            "CloseStmt label=L\n"
            "  FileNumber: IntegerLit 1\n"
            "CloseStmt\n"
            "  FileNumber: IntegerLit 2\n"
            "CloseStmt\n"
            "CloseStmt\n");
  Parsed p = BodyOf(body);
  ASSERT_EQ(p.body.size(), 4u);
  EXPECT_EQ(p.body[1]->LineComment(), " c");
  EXPECT_EQ(p.body[3]->LineComment(), " all");
}

// The empty middle argument of Get leaves RecordNumber null, so the dump has no RecordNumber line
// for it.
TEST(ParserFileStatements, GetAndPut) {
  EXPECT_EQ(DumpBody("Get #1, , rec\nPut 1, 5, rec.Field\n"),
            "GetStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  Variable: NameExpr rec\n"
            "PutStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  RecordNumber: IntegerLit 5\n"
            "  Variable: MemberAccessExpr Field\n"
            "    NameExpr rec\n");
}

// A ";" separator adds no item, while a "," adds a Zone() item. A trailing ";" or "," clears
// NewLine. "Print #1," has no items and keeps the line break. A bare Tab renders as "Tab()", and a
// trailing comment adds no item.
TEST(ParserFileStatements, PrintListItemsAndLineBreak) {
  struct {
    const char* source;
    const char* items;
    bool new_line;
  } const cases[] = {
      {"Print #1, \"a\"; \"b\"", "Expr(\"a\") Expr(\"b\") ", true},
      {"Print #1, \"a\";", "Expr(\"a\") ", false},
      {"Print #1, \"a\",", "Expr(\"a\") Zone() ", false},
      {"Print #1,", "", true},
      {"Print #1, Spc(3); x; Tab(10); y; Tab", "Spc(3) Expr(x) Tab(10) Expr(y) Tab() ", true},
      {"Print #f + 1, a, b ' c", "Expr(a) Zone() Expr(b) ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Parsed p = BodyOf(std::string(c.source) + "\n");
    ASSERT_EQ(p.body.size(), 1u);
    auto* print = As<TvbPrintStmt>(p.body[0], nkPrintStmt);
    ASSERT_NE(print, nullptr);
    std::string items;
    for (int i = 0; i < print->ItemCount(); ++i) items += Render(print->GetItem(i)) + " ";
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(print->NewLine, c.new_line);
  }
  // The ":" ends the Print item list, so the line yields two statements, and the label stays on
  // the first.
  Parsed labelled = BodyOf("L: Print #1, a: x = 1\n");
  ASSERT_EQ(labelled.body.size(), 2u);
  EXPECT_NE(labelled.body[0]->Label(), nullptr);
}

// Write and Input print their file number in the FileNumber slot and their items as unnamed child
// lines. "Write #1," with no items leaves only the file number. In a single-line If, the Write
// goes inside the Then block.
TEST(ParserFileStatements, WriteAndInputItems) {
  EXPECT_EQ(DumpBody("Write #1,\nWrite #1, a, b + 1\nInput #1, a, b\n"
                     "If c Then Write #1, a Else x = 1\n"),
            "WriteStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "WriteStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  NameExpr a\n"
            "  BinaryExpr +\n"
            "    NameExpr b\n"
            "    IntegerLit 1\n"
            "InputStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  NameExpr a\n"
            "  NameExpr b\n"
            "IfStmt\n"
            "  Condition: NameExpr c\n"
            "  Then: StmtBlock\n"
            "    WriteStmt\n"
            "      FileNumber: IntegerLit 1\n"
            "      NameExpr a\n"
            "  Else: StmtBlock\n"
            "    AssignStmt\n"
            "      Target: NameExpr x\n"
            "      Value: IntegerLit 1\n");
}

// A single record number fills only FromRecord. Unlock without a range has only FileNumber. The
// "#" is optional for Lock and Line Input too.
TEST(ParserFileStatements, LockSeekWidthAndLineInput) {
  EXPECT_EQ(DumpBody("Lock #1, 3 To 7\nLock 1, 5\nUnlock #1\nUnlock #1, 3 To 7\n"
                     "Seek #1, 10\nWidth #1, 80\nLine Input #1, s\nLine Input 2, t.Name\n"),
            "LockStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  FromRecord: IntegerLit 3\n"
            "  ToRecord: IntegerLit 7\n"
            "LockStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  FromRecord: IntegerLit 5\n"
            "UnlockStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "UnlockStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  FromRecord: IntegerLit 3\n"
            "  ToRecord: IntegerLit 7\n"
            "SeekStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  Position: IntegerLit 10\n"
            "WidthStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  Width: IntegerLit 80\n"
            "LineInputStmt\n"
            "  FileNumber: IntegerLit 1\n"
            "  Variable: NameExpr s\n"
            "LineInputStmt\n"
            "  FileNumber: IntegerLit 2\n"
            "  Variable: MemberAccessExpr Name\n"
            "    NameExpr t\n");
}

}  // namespace
}  // namespace kestrel
