// Where tree memory comes from and goes back to. A wrong guess frees arena
// memory into the heap or leaks heap memory: the sanitizer build of the
// tests reports both.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "parser/vbFormParser.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbNodeFlag;
namespace {

struct TThrowingNode : TvbNode {
  TThrowingNode() : TvbNode(nkNameExpr) { throw std::runtime_error("no node"); }
};

// A tree has one place for its objects: the arena in force. Without one,
// making a node, a list or a text is a fault of the program, not a heap
// allocation.
TEST(ArenaTest, NodesAndTextsComeOnlyFromAnArena) {
  EXPECT_THROW(New<TvbNameExpr>("nowhere"), std::logic_error);
  EXPECT_THROW(New<TvbArgList>(), std::logic_error);
  EXPECT_THROW(TvbText("nowhere"), std::logic_error);
  EXPECT_THROW(TvbCommentLines({" nowhere"}), std::logic_error);
  EXPECT_TRUE(TvbText().empty());  // the empty text needs no memory
  TvbNodeArena arena;
  TvbNodeArena::Use use(arena);
  TvbNameExpr* node = New<TvbNameExpr>("inArena");
  // A constructor that throws leaves its piece to the arena.
  EXPECT_THROW(New<TThrowingNode>(), std::runtime_error);
  EXPECT_THROW(TThrowingNode(), std::runtime_error);
  EXPECT_EQ(node->Name, "inArena");
}

TEST(ArenaTest, TextCopiesShareArenaBytesOfAnySize) {
  const std::string large(TvbNodeArena::kMaxPiece + 1, 'x');
  TvbNodeArena arena;
  TvbNodeArena::Use use(arena);
  TvbText small("Name");
  TvbText small_copy = small;
  EXPECT_EQ(small_copy.data(), small.data());
  TvbText big(large);  // too large for a shared block: one of its own, still the arena's
  TvbText big_copy = big;
  EXPECT_EQ(big_copy.data(), big.data());
  EXPECT_EQ(big_copy, large);
  TvbText moved = std::move(small_copy);
  EXPECT_TRUE(small_copy.empty());
  EXPECT_EQ(moved + "$", "Name$");
  EXPECT_EQ('[' + moved, "[Name");
  EXPECT_STREQ(TvbText().c_str(), "");
}

TEST(ArenaTest, CommentLinesShareTheirLinesAndVectorsGrowInTheArena) {
  TvbNodeArena arena;
  TvbNodeArena::Use use(arena);
  const std::vector<TvbText> more = {" three", TvbText(std::string(5000, 'c'))};
  TvbCommentLines first = {" one", " two"};
  TvbCommentLines joined = first;
  EXPECT_EQ(joined.begin(), first.begin());
  joined.Append(more);
  joined.Append({" last"});
  // Appending to a copy leaves the lines it shared as they were.
  EXPECT_EQ(first, (std::vector<std::string>{" one", " two"}));
  EXPECT_EQ(joined,
            (std::vector<std::string>{" one", " two", " three", std::string(5000, 'c'), " last"}));
  TvbVector<int> grown;  // outgrows the shared blocks: the large buffers get blocks of their own
  for (int i = 0; i < 10000; ++i) grown.push_back(i);
  EXPECT_EQ(grown[9999], 9999);
  auto node = New<TvbReturnStmt>();
  node->SetComments(joined);
  node->SetLineComment(" trailing");
  node->SetLineComment({});
  EXPECT_EQ(node->Comments().size(), 5u);
  EXPECT_TRUE(node->LineComment().empty());
}

// A form's designer tree is part of its module's tree: without an arena it
// cannot be made at all, and with one its texts and lists, the large ones
// included, go back with the arena alone.
TEST(ArenaTest, FormHeadersComeOnlyFromAnArena) {
  const std::string tip(TvbNodeArena::kMaxPiece + 1, 't');
  std::string text =
      "VERSION 5.00\r\nObject = \"{00}#1.0#0\"; \"x.ocx\"\r\nBegin VB.Form frmMain\r\n"
      "   BeginProperty Font\r\n      Name = \"Tahoma\"\r\n   EndProperty\r\n";
  // Enough controls that the form's list of them outgrows the shared blocks.
  const int controls = static_cast<int>(TvbNodeArena::kMaxPiece / sizeof(void*)) + 1;
  for (int i = 0; i < controls; ++i) {
    text += "   Begin VB.Label lbl" + std::to_string(i) + "\r\n      ToolTipText = \"" +
            (i == 0 ? tip : "") + "\"\r\n   End\r\n";
  }
  text += "End\r\nAttribute VB_Name = \"frmMain\"\r\n";
  TvbSourceBuffer buffer;
  buffer.SetText(text.data(), text.size());
  EXPECT_THROW(ParseFormHeader(buffer), std::logic_error);

  buffer.SetText(text.data(), text.size());
  TvbNodeArena arena;
  TvbNodeArena::Use use(arena);
  const TvbFormHeader* header = ParseFormHeader(buffer);
  ASSERT_EQ(header->ObjectRefs.size(), 1u);
  EXPECT_EQ(header->ObjectRefs[0], "Object = \"{00}#1.0#0\"; \"x.ocx\"");
  EXPECT_EQ(header->Root->Find("font.name")->Value, "\"Tahoma\"");
  ASSERT_EQ(header->Root->Children.size(), static_cast<size_t>(controls));
  const TvbFormObject& first = *header->Root->Children.front();
  EXPECT_EQ(first.Name, "lbl0");
  EXPECT_EQ(first.Find("ToolTipText")->Value, '"' + tip + '"');
  EXPECT_EQ(header->Root->Children.back()->Find("ToolTipText")->Value, "\"\"");
  // The sanitizer build reports a leak if a piece of the tree lived outside the arena.
}

// A tree is dropped with its arena, never node by node: what a scope holds
// outside the arena (its name table's nodes) must go back then.
TEST(ArenaTest, ScopesAreDroppedWithTheirArena) {
  const std::string long_name(40, 'n');  // beyond any short-string buffer
  {
    TvbNodeArena arena;
    TvbNodeArena::Use use(arena);
    auto module = New<TvbStdModuleDef>("Module1", nullptr);
    auto inner = New<TvbScope>(module->Scope);
    for (TvbScope* scope : {New<TvbScope>(nullptr), inner, module->Scope}) {
      auto var = New<TvbVarDef>(nfDim, vbLongType, long_name);
      ASSERT_TRUE(scope->Declare(var, nsValues));
      module->Vars.Add(var);
    }
    EXPECT_EQ(inner->Lookup(nsValues, long_name, true)->Name, long_name);
  }
  // The sanitizer build reports a leak if the arena did not drop the scopes.
}

}  // namespace
}  // namespace kestrel
