// Where tree memory comes from and goes back to. A wrong guess frees arena
// memory into the heap or leaks heap memory: the sanitizer build of the
// tests reports both.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
// making a node is a fault of the program, not a heap allocation.
TEST(ArenaTest, NodesComeOnlyFromAnArena) {
  EXPECT_THROW(std::make_unique<TvbNameExpr>("nowhere"), std::logic_error);
  EXPECT_THROW(std::make_unique<TvbArgList>(), std::logic_error);
  TvbNodeArena arena;
  std::unique_ptr<TvbNameExpr> node;
  {
    TvbNodeArena::Use use(arena);
    node = std::make_unique<TvbNameExpr>("inArena");
    // A constructor that throws leaves nothing to give back.
    EXPECT_THROW(std::make_unique<TThrowingNode>(), std::runtime_error);
    EXPECT_THROW(TThrowingNode(), std::runtime_error);
  }
  EXPECT_EQ(node->Name, "inArena");
  node.reset();  // destroyed after the arena's use, before its end
}

TEST(ArenaTest, TextCopiesShareArenaBytesOfAnySizeAndCopyHeapOnes) {
  const std::string large(TvbNodeArena::kMaxPiece + 1, 'x');
  TvbText heap_text("plain");
  TvbText heap_copy = heap_text;
  EXPECT_NE(heap_copy.data(), heap_text.data());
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
  EXPECT_EQ(std::string(heap_copy.c_str()), "plain");
}

TEST(ArenaTest, CommentLinesAndVectorsInAndOutOfArenas) {
  const std::vector<TvbText> more = {" three", TvbText(std::string(5000, 'c'))};
  TvbCommentLines outside = {" one", " two"};
  outside.Append(more);
  EXPECT_EQ(outside.size(), 4u);
  TvbNodeArena arena;
  TvbNodeArena::Use use(arena);
  TvbCommentLines inside = outside;
  inside.Append({" last"});
  EXPECT_EQ(inside,
            (std::vector<std::string>{" one", " two", " three", std::string(5000, 'c'), " last"}));
  TvbVector<int> grown;  // outgrows the shared blocks: the large buffers get blocks of their own
  for (int i = 0; i < 10000; ++i) grown.push_back(i);
  EXPECT_EQ(grown[9999], 9999);
  auto node = std::make_unique<TvbReturnStmt>();
  node->SetComments(inside);
  node->SetLineComment(" trailing");
  node->SetLineComment({});
  EXPECT_EQ(node->Comments().size(), 5u);
  EXPECT_TRUE(node->LineComment().empty());
}

// A tree is dropped with its arena rather than node by node: what a scope
// holds outside the arena (its name table's nodes) must go back then, and a
// scope destroyed before its arena must not be dropped again.
TEST(ArenaTest, ScopesLeftInTheArenaAreDroppedWithIt) {
  const std::string long_name(40, 'n');  // beyond any short-string buffer
  TvbScope* kept = nullptr;
  {
    TvbNodeArena arena;
    TvbNodeArena::Use use(arena);
    auto module = std::make_unique<TvbStdModuleDef>("Module1", nullptr);
    auto early = std::make_unique<TvbScope>(nullptr);
    auto later = std::make_unique<TvbScope>(module->Scope.get());
    for (TvbScope* scope : {early.get(), later.get(), module->Scope.get()}) {
      auto var = std::make_unique<TvbVarDef>(nfDim, vbLongType, long_name);
      ASSERT_TRUE(scope->Declare(var.get(), nsValues));
      module->Vars.Add(std::move(var));
    }
    early.reset();           // destroyed first: it leaves the arena's list
    kept = later.release();  // left to the arena, as a converted tree is
    (void)module.release();
    EXPECT_EQ(kept->Lookup(nsValues, long_name, true)->Name, long_name);
  }
  // The sanitizer build reports a leak if the arena did not drop `kept`.
}

}  // namespace
}  // namespace kestrel
