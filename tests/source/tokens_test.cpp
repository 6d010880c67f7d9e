#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "source/vbLexer.h"
#include "source/vbTokens.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;
namespace {

// The lexer finds a keyword by its spelling in any case: two spellings that
// differ only in case would shadow one another.
TEST(TokensTest, KeywordSpellingsAreDistinctWithoutRegardToCase) {
  std::set<std::string> seen;
  for (const TvbKeyword& k : Keywords) {
    std::string folded(k.Text);
    for (char& c : folded) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(folded).second) << k.Text;
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kKeywordCount));
}

std::string WithCase(std::string_view s, int (*convert)(int)) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(convert(static_cast<unsigned char>(c)));
  return out;
}

// Every spelling, in any case, lexes to its kind with the record's flags; the
// token keeps the spelling of the source.
TEST(TokensTest, EveryKeywordIsFoundByTheLexer) {
  for (const TvbKeyword& k : Keywords) {
    if (k.Kind == tkRem) continue;  // becomes a comment
    for (const std::string& word :
         {std::string(k.Text), WithCase(k.Text, ::tolower), WithCase(k.Text, ::toupper)}) {
      TvbSourceBuffer buffer;
      buffer.SetText(word.data(), word.size());
      TvbLexer lexer;
      lexer.SetSource(&buffer);
      TvbToken t;
      lexer.NextToken(t);
      EXPECT_EQ(static_cast<int>(t.Kind), static_cast<int>(k.Kind))
          << word << " gave " << TokenName(t.Kind);
      EXPECT_EQ(t.Text, word);
      EXPECT_EQ(t.Flags, k.Flags | tfLineStart) << word;
    }
  }
}

}  // namespace
}  // namespace kestrel
