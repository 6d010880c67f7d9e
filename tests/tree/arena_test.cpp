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
namespace {

struct TThrowingNode : TvbNode {
  TThrowingNode() : TvbNode(nkNameExpr) { throw std::runtime_error("no node"); }
};

TEST(ArenaTest, NodesGoBackWhereTheyCameFrom) {
  auto heap_node = std::make_unique<TvbNameExpr>("onHeap");
  EXPECT_THROW(TThrowingNode(), std::runtime_error);
  EXPECT_THROW(std::make_unique<TThrowingNode>(), std::runtime_error);
  {
    TvbNodeArena arena;
    std::unique_ptr<TvbNameExpr> arena_node;
    {
      TvbNodeArena::Use use(arena);
      arena_node = std::make_unique<TvbNameExpr>("inArena");
      EXPECT_THROW(std::make_unique<TThrowingNode>(), std::runtime_error);
      heap_node.reset();  // made before the arena: back to the heap
    }
    EXPECT_EQ(arena_node->Name, "inArena");
    arena_node.reset();  // after the arena's use, before its end
  }
}

TEST(ArenaTest, TextCopiesShareArenaBytesAndCopyHeapOnes) {
  const std::string large(TvbNodeArena::kMaxPiece + 1, 'x');
  TvbText heap_text("plain");
  TvbText heap_copy = heap_text;
  EXPECT_NE(heap_copy.data(), heap_text.data());
  TvbNodeArena arena;
  TvbNodeArena::Use use(arena);
  TvbText small("Name");
  TvbText small_copy = small;
  EXPECT_EQ(small_copy.data(), small.data());
  TvbText big(large);  // too large for a block: on the heap
  TvbText big_copy = big;
  EXPECT_NE(big_copy.data(), big.data());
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
  TvbVector<int> grown;  // outgrows the arena's pieces: the large buffers are the heap's
  for (int i = 0; i < 10000; ++i) grown.push_back(i);
  EXPECT_EQ(grown[9999], 9999);
  auto node = std::make_unique<TvbNameExpr>("x");
  node->SetComments(inside);
  node->SetLineComment(" trailing");
  node->SetLineComment({});
  EXPECT_EQ(node->Comments().size(), 5u);
  EXPECT_TRUE(node->LineComment().empty());
}

}  // namespace
}  // namespace kestrel
