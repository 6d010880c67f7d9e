// Every test builds its trees as the product does: in an arena in force for
// the whole test and dropped with it, never node by node from the heap. The
// arena's own tests (ArenaTest) set up each case themselves, the no-arena
// one included.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "tree/vbNodes_all.h"

namespace kestrel {
namespace {

class TArenaPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override {
    if (std::string_view(test.test_suite_name()) == "ArenaTest") return;
    arena_.emplace();
    use_ = std::make_unique<TvbNodeArena::Use>(*arena_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    use_.reset();
    arena_.reset();
  }

 private:
  std::optional<TvbNodeArena> arena_;
  std::unique_ptr<TvbNodeArena::Use> use_;
};

const bool kArenaPerTest = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TArenaPerTest);
  return true;
}();

TEST(ArenaPerTestTest, ATestHasAnArenaInForce) { EXPECT_NE(TvbNodeArena::Current(), nullptr); }

}  // namespace
}  // namespace kestrel
