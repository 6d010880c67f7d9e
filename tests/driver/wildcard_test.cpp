/*
 * Tests name matching against wildcard patterns and a per-folder cache of file names.
 * MatchWildcard is checked alone: letters match in either case, '*' covers any run (even none),
 * '?' covers exactly one character, and the whole name must match. TDirectoryCache::Matches reads
 * a folder once, returns matching names sorted by byte, or no value for a missing folder; Added
 * lists a file created after that read.
 */
#include "driver/Wildcard.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(WildcardTest, MatchWildcard) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"Module1.bas", "*.bas", true},
      {"Module1.BAS", "*.bas", true},
      {"module1.bas", "MODULE?.BAS", true},
      {"Module10.bas", "Module?.bas", false},
      {"a.bas.bak", "*.bas", false},
      {"abcabd", "*abd", true},
      {"", "*", true},
      {"", "?", false},
      {"x", "", false},
      {"\xC4.bas", "\xE4.bas", false},  // ASCII letters only
  };
  // "abcabd" ~ "*abd" passes only if '*' covers "abc", so the pattern's "abd" meets the name's
  // end.
  for (const Case& c : cases)
    EXPECT_EQ(MatchWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

class DirectoryCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kestrel_dir_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
    // Three names differ only in case, so byte order shows: 'A' (0x41) sorts before 'a' (0x61),
    // giving "A.BAS", "a.Bas", "a.bas".
    for (const char* name : {"b.bas", "A.BAS", "a.bas", "a.Bas", "c.cls"})
      std::ofstream(dir_ + name) << "";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(DirectoryCacheTest, PlainNamesMatchEveryCaseInByteOrder) {
  TDirectoryCache cache;
  EXPECT_EQ(*cache.Matches(dir_, "A.bas"), (Names{"A.BAS", "a.Bas", "a.bas"}));
  EXPECT_EQ(*cache.Matches(dir_, "C.CLS"), (Names{"c.cls"}));
  EXPECT_EQ(*cache.Matches(dir_, "c.cl"), Names{});
  EXPECT_EQ(*cache.Matches(dir_, "?.bas"), (Names{"A.BAS", "a.Bas", "a.bas", "b.bas"}));
  // A missing folder yields no value, unlike an empty list.
  EXPECT_FALSE(cache.Matches(dir_ + "missing/", "*").has_value());
}

TEST_F(DirectoryCacheTest, CreatedFilesAreSeenWithoutReadingAgain) {
  TDirectoryCache cache;
  ASSERT_EQ(*cache.Matches(dir_, "*.pas"), Names{});
  std::ofstream(dir_ + "B.pas") << "";
  std::ofstream(dir_ + "unnoticed.pas") << "";  // made behind the cache's back
  cache.Added(dir_, "B.pas");
  // A second Added of the same name still leaves one entry, and unnoticed.pas stays unseen, so the
  // folder is never read again.
  cache.Added(dir_, "B.pas");
  EXPECT_EQ(*cache.Matches(dir_, "*.pas"), Names{"B.pas"});
  EXPECT_EQ(*cache.Matches(dir_, "b.PAS"), Names{"B.pas"});
}

}  // namespace
}  // namespace kestrel
