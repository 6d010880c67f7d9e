#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/parser_test_support.h"

namespace kestrel {
namespace {

using parser_test::InSub;
using parser_test::ParseStd;
using parser_test::Render;
using parser_test::Stmts;

// Keeps the module alive with the statements of its Sub S.
struct Parsed {
  std::unique_ptr<TvbModuleDef> module;
  std::vector<TvbStmt*> body;
};

Parsed BodyOf(const std::string& body) {
  Parsed p;
  p.module = ParseStd(InSub(body));
  p.body = Stmts(p.module->GetRoutine(0)->Body.get());
  return p;
}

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
    Parsed p = BodyOf(std::string(c.source) + "\n");
    ASSERT_EQ(p.body.size(), 1u);
    auto* open = As<TvbOpenStmt>(p.body[0], nkOpenStmt);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Render(open->FileName.get()), "f");
    EXPECT_EQ(open->Mode, c.mode);
    EXPECT_EQ(open->Access, c.access);
    EXPECT_EQ(open->Lock, c.lock);
    EXPECT_EQ(Render(open->FileNumber.get()), c.number);
    EXPECT_EQ(Render(open->RecordLength.get()), c.length);
  }
}

TEST(ParserFileStatements, OpenKeepsCommentsAndLabel) {
  Parsed p = BodyOf("' lead\nL:\nOpen \"a\" & b For Input As #1 ' trailing\n");
  ASSERT_EQ(p.body.size(), 1u);
  auto* open = As<TvbOpenStmt>(p.body[0], nkOpenStmt);
  EXPECT_EQ(Render(open->FileName.get()), "(\"a\" & b)");
  ASSERT_NE(open->Label, nullptr);
  EXPECT_EQ(open->Label->Name, "L");
  EXPECT_EQ(open->LineComment(), " trailing");
}

TEST(ParserFileStatements, CloseMakesOneStatementPerFile) {
  Parsed p = BodyOf("L: Close #1, 2 ' c\nClose\nClose ' all\n");
  ASSERT_EQ(p.body.size(), 4u);
  auto* first = As<TvbCloseStmt>(p.body[0], nkCloseStmt);
  auto* second = As<TvbCloseStmt>(p.body[1], nkCloseStmt);
  EXPECT_EQ(Render(first->FileNumber.get()), "1");
  EXPECT_EQ(Render(second->FileNumber.get()), "2");
  ASSERT_NE(first->Label, nullptr);
  EXPECT_EQ(second->Label, nullptr);
  EXPECT_EQ(second->LineComment(), " c");
  EXPECT_EQ(As<TvbCloseStmt>(p.body[2], nkCloseStmt)->FileNumber, nullptr);
  auto* all = As<TvbCloseStmt>(p.body[3], nkCloseStmt);
  EXPECT_EQ(all->FileNumber, nullptr);
  EXPECT_EQ(all->LineComment(), " all");
}

TEST(ParserFileStatements, GetAndPut) {
  Parsed p = BodyOf("Get #1, , rec\nPut 1, 5, rec.Field\n");
  ASSERT_EQ(p.body.size(), 2u);
  auto* get = As<TvbGetStmt>(p.body[0], nkGetStmt);
  EXPECT_EQ(Render(get->FileNumber.get()), "1");
  EXPECT_EQ(get->RecordNumber, nullptr);
  EXPECT_EQ(Render(get->Variable.get()), "rec");
  auto* put = As<TvbPutStmt>(p.body[1], nkPutStmt);
  EXPECT_EQ(Render(put->RecordNumber.get()), "5");
  EXPECT_EQ(Render(put->Variable.get()), "rec.Field");
}

TEST(ParserFileStatements, PrintListItemsAndLineBreak) {
  struct {
    const char* source;
    const char* items;
    bool new_line;
  } const cases[] = {
      {"Print #1, \"a\"; \"b\"", "Expr(\"a\") Expr(\"b\") ", true},
      {"Print #1, \"a\";", "Expr(\"a\") ", false},
      {"Print #1, \"a\",", "Expr(\"a\") Tab() ", false},
      {"Print #1,", "", true},
      {"Print #1, Spc(3); x; Tab(10); y; Tab", "Spc(3) Expr(x) Tab(10) Expr(y) Tab() ", true},
      {"Print #f + 1, a, b ' c", "Expr(a) Tab() Expr(b) ", true},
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
  Parsed labelled = BodyOf("L: Print #1, a: x = 1\n");
  ASSERT_EQ(labelled.body.size(), 2u);
  EXPECT_NE(labelled.body[0]->Label, nullptr);
}

TEST(ParserFileStatements, WriteAndInputItems) {
  Parsed p =
      BodyOf("Write #1,\nWrite #1, a, b + 1\nInput #1, a, b\nIf c Then Write #1, a Else x = 1\n");
  ASSERT_EQ(p.body.size(), 4u);
  EXPECT_EQ(As<TvbWriteStmt>(p.body[0], nkWriteStmt)->ItemCount(), 0);
  auto* write = As<TvbWriteStmt>(p.body[1], nkWriteStmt);
  ASSERT_EQ(write->ItemCount(), 2);
  EXPECT_EQ(Render(write->GetItem(1)), "(b + 1)");
  auto* input = As<TvbInputStmt>(p.body[2], nkInputStmt);
  EXPECT_EQ(Render(input->FileNumber.get()), "1");
  EXPECT_EQ(input->ItemCount(), 2);
  auto* branch = As<TvbIfStmt>(p.body[3], nkIfStmt);
  ASSERT_NE(branch->ElseBlock, nullptr);
  EXPECT_EQ(static_cast<TvbWriteStmt*>(branch->ThenBlock->First)->ItemCount(), 1);
}

TEST(ParserFileStatements, LockSeekWidthAndLineInput) {
  Parsed p = BodyOf(
      "Lock #1, 3 To 7\nLock 1, 5\nUnlock #1\nUnlock #1, 3 To 7\n"
      "Seek #1, 10\nWidth #1, 80\nLine Input #1, s\nLine Input 2, t.Name\n");
  ASSERT_EQ(p.body.size(), 8u);
  auto* lock = As<TvbLockStmt>(p.body[0], nkLockStmt);
  EXPECT_EQ(Render(lock->FromRecord.get()), "3");
  EXPECT_EQ(Render(lock->ToRecord.get()), "7");
  auto* single = As<TvbLockStmt>(p.body[1], nkLockStmt);
  EXPECT_EQ(Render(single->FromRecord.get()), "5");
  EXPECT_EQ(single->ToRecord, nullptr);
  auto* unlock = As<TvbUnlockStmt>(p.body[2], nkUnlockStmt);
  EXPECT_EQ(Render(unlock->FileNumber.get()), "1");
  EXPECT_EQ(unlock->FromRecord, nullptr);
  EXPECT_EQ(unlock->ToRecord, nullptr);
  auto* range = As<TvbUnlockStmt>(p.body[3], nkUnlockStmt);
  EXPECT_EQ(Render(range->ToRecord.get()), "7");
  auto* seek = As<TvbSeekStmt>(p.body[4], nkSeekStmt);
  EXPECT_EQ(Render(seek->FileNumber.get()), "1");
  EXPECT_EQ(Render(seek->Position()), "10");
  auto* width = As<TvbWidthStmt>(p.body[5], nkWidthStmt);
  EXPECT_EQ(Render(width->FileNumber.get()), "1");
  EXPECT_EQ(Render(width->Width()), "80");
  auto* line = As<TvbLineInputStmt>(p.body[6], nkLineInputStmt);
  EXPECT_EQ(Render(line->FileNumber.get()), "1");
  EXPECT_EQ(Render(line->Variable()), "s");
  auto* line2 = As<TvbLineInputStmt>(p.body[7], nkLineInputStmt);
  EXPECT_EQ(Render(line2->FileNumber.get()), "2");
  EXPECT_EQ(Render(line2->Variable()), "t.Name");
}

}  // namespace
}  // namespace kestrel
