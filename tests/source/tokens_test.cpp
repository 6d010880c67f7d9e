#include "source/vbTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "source/HashList.h"
#include "source/vbLexer.h"

namespace kestrel {
namespace {

TEST(TokensTest, DisplayNames) {
  const struct {
    int kind;
    const char* name;
  } cases[] = {
      {0, "UNKNOWN"},    {1, "end-of-file"}, {2, "end-of-line"}, {3, "date/time constant"},
      {7, "identifier"}, {8, "comment"},     {9, "End Enum"},    {16, "End With"},
      {17, "Exit Do"},   {21, "Exit Sub"},   {22, "!"},          {24, ":="},
      {34, "#"},         {35, "div"},        {40, "<>"},         {43, "^"},
      {44, "Abs"},       {45, "Address Of"}, {94, "Else If"},    {108, "GoSub"},
      {109, "GoTo"},     {124, "Loca"},      {150, "ReDim"},     {181, "Xor"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TokenName(static_cast<TvbTokenKind>(c.kind)), c.name) << c.kind;
}

TEST(TokensTest, KeywordKindsAreContiguous) {
  EXPECT_FALSE(IsKeyword(tkCaret));
  EXPECT_TRUE(IsKeyword(tkAbs));
  EXPECT_TRUE(IsKeyword(tkXor));
  EXPECT_FALSE(IsKeyword(182));
}

// Record i has kind 44 + i, spellings run in case-insensitive alphabetical
// order, and a spelling differs from its display name only in six records.
TEST(TokensTest, KeywordTable) {
  const std::map<int, std::string> respelled = {{tkAddressOf, "AddressOf"}, {tkElseIf, "ElseIf"},
                                                {tkGoSub, "Gosub"},         {tkGoTo, "Goto"},
                                                {tkLocal, "Local"},         {tkReDim, "Redim"}};
  TCaseInsensitiveTraits traits;
  for (size_t i = 0; i < Keywords.size(); ++i) {
    const TvbKeyword& k = Keywords[i];
    EXPECT_EQ(static_cast<int>(k.Kind), 44 + static_cast<int>(i));
    auto it = respelled.find(k.Kind);
    EXPECT_EQ(std::string(k.Text), it != respelled.end() ? it->second : TokenName(k.Kind));
    if (i > 0) {
      EXPECT_LT(traits.Compare(Keywords[i - 1].Text, k.Text), 0) << k.Text;
    }
  }
}

TEST(TokensTest, KeywordFlags) {
  const std::map<int, TvbTokenFlags> flagged = {
      {tkEnum, tfEndable},
      {tkIf, tfEndable},
      {tkSelect, tfEndable},
      {tkType, tfEndable},
      {tkWith, tfEndable},
      {tkDo, tfExitable},
      {tkFor, tfExitable},
      {tkFunction, tfEndable | tfExitable},
      {tkProperty, tfEndable | tfExitable},
      {tkSub, tfEndable | tfExitable},
      {tkAny, tfTypeName},
      {tkBoolean, tfTypeName},
      {tkByte, tfTypeName},
      {tkCurrency, tfTypeName},
      {tkDate, tfTypeName},
      {tkDecimal, tfTypeName},
      {tkDouble, tfTypeName},
      {tkInteger, tfTypeName},
      {tkLong, tfTypeName},
      {tkObject, tfTypeName},
      {tkSingle, tfTypeName},
      {tkString, tfTypeName},
      {tkVariant, tfTypeName},
  };
  for (const TvbKeyword& k : Keywords) {
    auto it = flagged.find(k.Kind);
    EXPECT_EQ(k.Flags, it != flagged.end() ? it->second : 0) << k.Text;
  }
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
