// The vocabulary shared by lexer and parser: token kinds, flags, the token
// record and the keyword table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

enum TvbTokenKind : uint8_t {
#define VB_TOKEN(e, name) tk##e,
#define VB_KEYWORD(e, name, spelling, flags) tk##e,
#include "source/vbTokens.def"
#undef VB_TOKEN
#undef VB_KEYWORD
};

inline constexpr int kTokenKindCount = tkXor + 1;
inline constexpr int kKeywordCount = tkXor - tkAbs + 1;
static_assert(kTokenKindCount == 182, "182 token kinds");
static_assert(tkAbs == 44 && tkLocal == 124 && tkXor == 181, "fixed kind numbers");
static_assert(kKeywordCount == 138, "138 keywords");

inline constexpr bool IsKeyword(int kind) { return kind >= tkAbs && kind <= tkXor; }

// Flag bits of TvbToken::Flags.
enum TvbTokenFlag : uint16_t {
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
using TvbTokenFlags = uint16_t;

// The type-character bits in the order the parser tests them: % & ! # $ @.
inline constexpr TvbTokenFlags kTypeCharFlags =
    tfInteger | tfLong | tfSingle | tfDouble | tfString | tfCurrency;

// Text views the module's buffer, or text the lexer keeps for the module
// (a string with doubled quotes); it is valid while the lexer reads that module.
struct TvbToken {
  TvbTokenKind Kind = tkUnknown;
  std::string_view Text;
  TvbTokenFlags Flags = 0;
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
