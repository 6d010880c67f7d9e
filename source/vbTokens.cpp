/*
 * Builds the per-kind display names and the keyword table from the macros in vbTokens.def, so both
 * follow the enum's kind order. Names get an entry for every kind; the keyword table gets keywords
 * only.
 */
#include "source/vbTokens.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;

namespace {

const TByTokenKind<std::string> kTokenNames = {
#define VB_TOKEN(e, name) name,
#define VB_KEYWORD(e, name, spelling, flags) name,
#include "source/vbTokens.def"
#undef VB_TOKEN
#undef VB_KEYWORD
};

}  // namespace

const std::string& TokenName(TvbTokenKind kind) { return kTokenNames[kind]; }

// VB_TOKEN expands to nothing here, so only keyword lines add records, starting at tkAbs.
const std::array<TvbKeyword, kKeywordCount> Keywords = {{
#define VB_TOKEN(e, name)
#define VB_KEYWORD(e, name, spelling, flags) {tk##e, spelling, flags},
#include "source/vbTokens.def"
#undef VB_TOKEN
#undef VB_KEYWORD
}};

}  // namespace kestrel
