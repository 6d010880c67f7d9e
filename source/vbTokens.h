// The vocabulary shared by lexer and parser: token kinds, flags, the token
// record and the keyword table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Enums.h"

namespace kestrel {

enum class TvbTokenKind : uint8_t {
#define VB_TOKEN(e, name) tk##e,
#define VB_KEYWORD(e, name, spelling, flags) tk##e,
#include "source/vbTokens.def"
#undef VB_TOKEN
#undef VB_KEYWORD
};

inline constexpr int kTokenKindCount = static_cast<int>(TvbTokenKind::tkXor) + 1;
inline constexpr int kKeywordCount =
    static_cast<int>(TvbTokenKind::tkXor) - static_cast<int>(TvbTokenKind::tkAbs) + 1;
static_assert(kTokenKindCount == 182, "182 token kinds");
static_assert(EnumIndex(TvbTokenKind::tkAbs) == 44 && EnumIndex(TvbTokenKind::tkLocal) == 124 &&
                  EnumIndex(TvbTokenKind::tkXor) == 181,
              "fixed kind numbers");
static_assert(kKeywordCount == 138, "138 keywords");

// A table with one entry per token kind, indexed by kind.
template <typename T>
using TByTokenKind = TEnumArray<TvbTokenKind, T, kTokenKindCount>;

inline constexpr bool IsKeyword(TvbTokenKind kind) {
  return kind >= TvbTokenKind::tkAbs && kind <= TvbTokenKind::tkXor;
}

// Flag bits of TvbToken::Flags.
enum class TvbTokenFlag : uint16_t {
  tfEndable = 0x0001,
  tfExitable = 0x0002,
  tfLineStart = 0x0004,
  tfCurrency = 0x0008,
  tfInteger = 0x0010,
  tfDouble = 0x0020,
  tfSingle = 0x0040,
  tfString = 0x0080,
  tfLong = 0x0100,
  tfTypeName = 0x0200,
  tfBracketed = 0x0400,
  tfDecimal = 0x0800,
  tfHex = 0x1000,
  tfOctal = 0x2000,
  tfSpaceBefore = 0x4000,
};
KESTREL_FLAG_OPERATORS(TvbTokenFlag)
using TvbTokenFlags = TFlags<TvbTokenFlag>;

// The token flag of a type character (% for tfInteger), or none.
inline constexpr TvbTokenFlags TypeCharFlag(char c) {
  constexpr std::array<TvbTokenFlags, 256> kFlags = [] {
    std::array<TvbTokenFlags, 256> flags{};
#define VB_TYPE(...)
#define VB_TYPE_CHAR(kind, keyword, def_keyword, type_class, delphi, dyn_array, literal, c) \
  flags[static_cast<unsigned char>(c)] = TvbTokenFlag::tf##kind;
#include "source/vbTypes.def"
    return flags;
  }();
  return kFlags[static_cast<unsigned char>(c)];
}

// Text views the module's buffer, or text the lexer keeps for the module
// (a string with doubled quotes); it is valid while the lexer reads that module.
struct TvbToken {
  TvbTokenKind Kind = TvbTokenKind::tkUnknown;
  std::string_view Text;
  TvbTokenFlags Flags;
  int32_t IntValue = 0;
  double FloatValue = 0.0;
};

// Display name of a kind, as used in "expected "%s"" messages.
const std::string& TokenName(TvbTokenKind kind);

struct TvbKeyword {
  TvbTokenKind Kind;
  std::string_view Text;  // spelling used for lookup
  TvbTokenFlags Flags;
};

// One record per keyword kind, in kind order (record i has kind 44 + i).
extern const std::array<TvbKeyword, kKeywordCount> Keywords;

}  // namespace kestrel
