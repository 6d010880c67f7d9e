#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/LargePages.h"

namespace kestrel {
namespace {

// The line of /sys that says whether the system gives large pages on request.
std::string LargePageMode() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  std::getline(in, line);
  return line;
}

// The "THPeligible" value of the mapping that holds `address`, from
// /proc/self/smaps; empty when no mapping holds it.
std::string EligibilityOf(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream in("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
      inside = from <= at && at < to;
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      return line.substr(line.find_first_not_of(" ", 12));
    }
  }
  return "";
}

// A glibc whose heaps are laid out otherwise shows here rather than as a
// silently slower run.
TEST(LargePagesTest, AThreadHeapBecomesEligible) {
  if (!LargePagesBuilt()) GTEST_SKIP() << "no large pages in this build";
  const std::string mode = LargePageMode();
  if (mode.empty() || mode.find("[never]") != std::string::npos)
    GTEST_SKIP() << "the system gives no large pages";
  PrepareHeapsForLargePages();
  bool advised = false;
  std::string before, after;
  std::thread([&] {
    void* block = std::calloc(1, 100);
    before = EligibilityOf(block);
    advised = UseLargePagesForThreadHeap();
    after = EligibilityOf(block);
    std::free(block);
  }).join();
  EXPECT_TRUE(advised);
  if (mode.find("[madvise]") != std::string::npos) {
    EXPECT_EQ(before, "0");
  }
  EXPECT_EQ(after, "1");
}

}  // namespace
}  // namespace kestrel
