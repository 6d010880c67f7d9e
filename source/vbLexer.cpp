#include "source/vbLexer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/vbError.h"
#include "source/NumBaseUtils.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;

namespace {

// The keywords, found in an open-addressing table by a hash of a word's
// folded bytes, read as two 64-bit numbers: a few steps and, nearly always,
// one comparison per word. Built before main and kept for the whole run.
class TKeywordTable {
 public:
  TKeywordTable() {
    static_assert(kKeywordCount < 255, "slots hold a keyword's number in a byte");
    for (size_t n = 0; n < Keywords.size(); ++n) {
      const TvbKeyword& k = Keywords[n];
      char padded[kReadAhead] = {};
      std::memcpy(padded, k.Text.data(), k.Text.size());
      Entry& entry = entries_[n];
      entry.key = KeyOf(padded, k.Text.size());
      entry.keyword = &k;
      size_t slot = SlotOf(entry.key, k.Text.size());
      while (slots_[slot] != 0) slot = (slot + 1) & kMask;
      slots_[slot] = static_cast<uint8_t>(n + 1);
    }
  }

  // `word` holds word characters only (letters, digits, "_"), and the 16
  // bytes from its start may be read (the buffer's read-ahead).
  const TvbKeyword* Find(std::string_view word) const {
    if (word.size() < kShortest || word.size() > kLongest) return nullptr;
    const TKey key = KeyOf(word.data(), word.size());
    for (size_t slot = SlotOf(key, word.size()); slots_[slot] != 0; slot = (slot + 1) & kMask) {
      const Entry& e = entries_[slots_[slot] - 1];
      if (e.key.lo == key.lo && e.key.hi == key.hi) return e.keyword;
    }
    return nullptr;
  }

 private:
  static constexpr size_t kMask = 511;
  static constexpr size_t kShortest = 2;  // "As", "Do", "If", ...
  static constexpr size_t kLongest = 10;  // "ParamArray", "RaiseEvent", ...
  static constexpr size_t kReadAhead = 16;
  static_assert(kLongest <= kReadAhead && kReadAhead <= TBuffer::kReadAhead);
  // A word's bytes folded, and zero beyond its end: no word holds a NUL, so
  // words of different lengths never share a key.
  struct TKey {
    uint64_t lo, hi;
  };
  struct Entry {
    TKey key{};
    const TvbKeyword* keyword = nullptr;
  };
  // Keywords are letters only, and a word is letters, digits and "_": setting
  // the 0x20 bit lower-cases the letters and confuses no word character with
  // a letter ("_" becomes DEL).
  static TKey KeyOf(const char* word, size_t size) {
    constexpr uint64_t kFold = 0x2020202020202020u;
    uint64_t lo, hi;
    std::memcpy(&lo, word, 8);
    std::memcpy(&hi, word + 8, 8);
    if (size < 8) return {(lo | kFold) & ((uint64_t{1} << (8 * size)) - 1), 0};
    return {lo | kFold, (hi | kFold) & ((uint64_t{1} << (8 * (size - 8))) - 1)};
  }
  static size_t SlotOf(const TKey& key, size_t size) {
    return static_cast<size_t>(((key.lo ^ (key.hi << 1) ^ size) * 0x9E3779B97F4A7C15u) >> 55);
  }
  static_assert((size_t{1} << (64 - 55)) == kMask + 1);
  // The slots hold a keyword's number + 1, or 0: most words are no keyword,
  // and a table of bytes keeps their misses within a few cache lines.
  std::array<uint8_t, kMask + 1> slots_{};
  std::array<Entry, kKeywordCount> entries_{};
};

// Built before main: a function-local table would test its guard for every word.
const TKeywordTable kKeywordTable;

// Character classes by table: the scanning loops test one byte per step.
enum : uint8_t { ccLetter = 1, ccDigit = 2, ccUnderscore = 4, ccBlank = 8 };
constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 32] = ccLetter;
  // The letters of Windows-1252 are name characters too, as in VB6.
  for (int c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA}) t[c] = ccLetter;
  for (int c = 0xC0; c <= 0xFF; ++c)
    if (c != 0xD7 && c != 0xF7) t[c] = ccLetter;
  for (int c = '0'; c <= '9'; ++c) t[c] = ccDigit;
  t['_'] = ccUnderscore;
  t[' '] = t['\t'] = t['\v'] = t['\f'] = ccBlank;
  return t;
}
constexpr std::array<uint8_t, 256> kCharClasses = MakeCharClasses();
inline uint8_t ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }

inline bool IsDigit(char c) { return ClassOf(c) & ccDigit; }
inline bool IsLetter(char c) { return ClassOf(c) & ccLetter; }
inline bool IsWordChar(char c) { return ClassOf(c) & (ccLetter | ccDigit | ccUnderscore); }
inline bool IsBlank(char c) { return ClassOf(c) & ccBlank; }
inline bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
inline bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The value of a decimal floating literal, "." being the decimal separator
// whatever the environment. A missing exponent ("1e") reads as the mantissa.
// False when the value is beyond the range of a double.
bool ParseFloat(const char* first, const char* last, double& value) {
  value = 0.0;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports underflow and overflow alike; only overflow is an error.
    value = std::strtod(std::string(first, last).c_str(), nullptr);
    return !std::isinf(value);
  }
  return ec == std::errc();
}

// False when the digits are beyond the signed 64-bit range.
bool ParseInteger(const char* first, const char* last, int64_t& value) {
  value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

// Whether hexadecimal (4 bits a digit) or octal (3 bits) digits fit in 32
// bits, leading zeros aside; VB refuses the literals that do not.
bool FitsIn32Bits(std::string_view digits, int bits_per_digit) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return true;
  const size_t count = digits.size() - first;
  const int lead = digits[first] - '0';  // octal only: its bits matter for the last digit
  if (bits_per_digit == 4) return count <= 8;
  return count < 11 || (count == 11 && lead <= 3);
}

// The report of a literal too large to represent: its text, cut short when long.
std::string TooLarge(const char* first, const char* last) {
  constexpr size_t kShown = 40;
  std::string_view text(first, static_cast<size_t>(last - first));
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown) shown += "\u2026";
  return "number too large to represent: " + shown;
}

}  // namespace

bool IsNameStartChar(char c) { return ClassOf(c) & (ccLetter | ccUnderscore); }
bool IsNameChar(char c) { return IsWordChar(c); }

namespace {

// UTF-16 text: a byte order mark, or a first line with NUL bytes in every
// other position (the high bytes of ANSI characters), and something else in
// the rest.
bool LooksLikeUtf16(const char* text, const char* end) {
  if (end - text >= 2 &&
      ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')))
    return true;
  const char* line_end =
      static_cast<const char*>(std::memchr(text, '\n', static_cast<size_t>(end - text)));
  if (line_end == nullptr) line_end = end;
  if (line_end - text < 4) return false;  // a character and a CR at least
  bool used_at[2] = {false, false};       // a byte other than NUL at even, odd positions
  for (const char* p = text; p < line_end; ++p)
    if (*p != '\0') used_at[static_cast<size_t>(p - text) & 1] = true;
  return used_at[0] != used_at[1];
}

}  // namespace

void TvbLexer::SetSource(TvbSourceBuffer* buffer) {
  source_ = buffer;
  at_line_start_ = true;
  conditional_.Reset();
  unquoted_.clear();
  peeked_.Kind = tkUnknown;
  if (buffer == nullptr || buffer->Cur == nullptr) return;
  if (LooksLikeUtf16(buffer->Cur, buffer->EndPtr))
    throw EvbError("UTF-16 text is not supported; save the module as ANSI", 1, 1);
  // A UTF-8 byte order mark is no part of the module.
  if (buffer->EndPtr - buffer->Cur >= 3 && std::memcmp(buffer->Cur, "\xEF\xBB\xBF", 3) == 0) {
    buffer->Cur += 3;
    buffer->LineStart = buffer->Cur;
  }
}

void TvbLexer::Error(const std::string& message) const {
  throw EvbError(message, source_ ? source_->Line : 0, source_ ? source_->Column() : 0);
}

void TvbLexer::NextToken(TvbToken& token) {
  if (peeked_.Kind != tkUnknown) {
    token = std::move(peeked_);
    peeked_.Kind = tkUnknown;
    return;
  }
  token.Kind = tkUnknown;
  token.Text = {};
  token.Flags = {};

  TvbSourceBuffer& src = *source_;
  if (at_line_start_) {
    token.Flags |= tfLineStart;
    src.LineStart = src.Cur;
    ++src.Line;
  }
  if (src.Cur >= src.EndPtr) {
    if (!conditional_.Closed()) Error("\"#If\" without \"#End If\"");
    token.Kind = tkEndOfFile;
    return;
  }
  if (at_line_start_ && ScanConditionalLine(token)) {
    at_line_start_ = false;
    return;
  }

  // Blanks and line continuations ("_" before a line break). The scanning
  // loops here and below move a local cursor: the buffer's own would be
  // stored back at every byte, since a char load may alias it.
  char* cur = src.Cur;
  for (;;) {
    if (IsBlank(*cur)) {
      token.Flags |= tfSpaceBefore;
      do ++cur;
      while (IsBlank(*cur));
      continue;
    }
    if (*cur != '_') break;
    char* p = cur + 1;
    while (IsBlank(*p)) ++p;
    if (*p != '\r' && *p != '\n') break;
    if (*p == '\r' && p[1] == '\n') ++p;
    cur = p + 1;
    if (cur > src.EndPtr) {
      // The continuation's break was the sentinel: the text has ended.
      src.Cur = cur;
      token.Kind = tkEndOfFile;
      return;
    }
    // Positions count physical lines: the token goes on on the next one.
    ++src.Line;
    src.LineStart = cur;
  }
  src.Cur = cur;

  const char* start = src.Cur;
  char ch = *src.Cur++;
  switch (ch) {
    case '\r':
      if (*src.Cur == '\n') ++src.Cur;
      token.Kind = tkEndOfLine;
      break;
    case '\n':
      token.Kind = tkEndOfLine;
      break;
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      ScanNumber(token, start, false);
      break;
    case '.':
      if (IsDigit(*src.Cur)) {
        ScanNumber(token, start, true);
      } else {
        token.Kind = tkDot;
      }
      break;
    case '&':
      if (*src.Cur == 'H' || *src.Cur == 'h' || *src.Cur == 'O' || *src.Cur == 'o') {
        ScanRadixNumber(token);
      } else {
        token.Kind = tkAmpersand;
      }
      break;
    case '"':
      ScanString(token);
      break;
    case '\'':
      ScanComment(token);
      break;
    case '#':
      ScanHash(token);
      break;
    case '[':
      if (*src.Cur != ']' && *src.Cur != '\r' && *src.Cur != '\n') ScanBracketed(token);
      break;
    case ':':
      if (*src.Cur == '=') {
        ++src.Cur;
        token.Kind = tkColonEquals;
      } else {
        token.Kind = tkColon;
      }
      break;
    case '<':
      if (*src.Cur == '=') {
        ++src.Cur;
        token.Kind = tkLessEqual;
      } else if (*src.Cur == '>') {
        ++src.Cur;
        token.Kind = tkNotEqual;
      } else {
        token.Kind = tkLess;
      }
      break;
    case '>':
      if (*src.Cur == '=') {
        ++src.Cur;
        token.Kind = tkGreaterEqual;
      } else {
        token.Kind = tkGreater;
      }
      break;
    case '!':
      token.Kind = tkBang;
      break;
    case '(':
      token.Kind = tkLParen;
      break;
    case ')':
      token.Kind = tkRParen;
      break;
    case ',':
      token.Kind = tkComma;
      break;
    case ';':
      token.Kind = tkSemicolon;
      break;
    case '=':
      token.Kind = tkEqual;
      break;
    case '/':
      token.Kind = tkSlash;
      break;
    case '\\':
      token.Kind = tkBackslash;
      break;
    case '^':
      token.Kind = tkCaret;
      break;
    case '*':
      token.Kind = tkStar;
      break;
    case '+':
      token.Kind = tkPlus;
      break;
    case '-':
      token.Kind = tkMinus;
      break;
    default:
      if (IsLetter(ch) || ch == '_') ScanWord(token, start);
      // Anything else stays tkUnknown with the byte consumed.
      break;
  }
  at_line_start_ = token.Kind == tkEndOfLine;
}

namespace {

// The end of the word characters from `p` on. Sixteen bytes at a step where
// the processor can: a word ends within the first step nearly always, and
// the byte-by-byte loop would mispredict its end once per word. The read-ahead
// after the sentinel makes the loads safe.
char* WordEnd(char* p) {
#if defined(__SSE2__)
  for (;;) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Letters fold to lower case with the 0x20 bit; signed compares see the
    // bytes from 0x80 on as negative, and those go the byte-by-byte way.
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
    const __m128i underscore = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'));
    const __m128i high = _mm_cmplt_epi8(bytes, _mm_setzero_si128());
    const unsigned word = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
    const unsigned other = ~word & 0xFFFFu;
    if (other == 0) {
      p += 16;
      continue;
    }
    const unsigned first = static_cast<unsigned>(__builtin_ctz(other));
    // A byte from 0x80 on is a name character when it is a letter of
    // Windows-1252: the table decides from there.
    if ((static_cast<unsigned>(_mm_movemask_epi8(high)) >> first) & 1u) {
      p += first;
      break;
    }
    return p + first;
  }
#endif
  while (IsWordChar(*p)) ++p;
  return p;
}

}  // namespace

void TvbLexer::ScanWord(TvbToken& token, const char* start) {
  char* p = WordEnd(source_->Cur);
  token.Kind = tkIdentifier;
  token.Text = std::string_view(start, static_cast<size_t>(p - start));
  if (const TvbKeyword* keyword = kKeywordTable.Find(token.Text)) {
    token.Kind = keyword->Kind;
    token.Flags |= keyword->Flags;
  }
  // "rs!Name" is a dictionary access, not a Single type character.
  if (const TvbTokenFlags type_char = TypeCharFlag(*p);
      type_char && (*p != '!' || (!IsLetter(p[1]) && p[1] != '_' && p[1] != '['))) {
    token.Flags |= type_char;
    ++p;
  }
  source_->Cur = p;
  if (token.Kind == tkRem) ScanComment(token);
}

void TvbLexer::ScanBracketed(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  const char* start = src.Cur;
  while (IsWordChar(*src.Cur)) ++src.Cur;
  // VB names anything up to "]" on the line this way ([Sheet 1], [(n)]).
  if (*src.Cur != ']') {
    const char* p = src.Cur;
    while (*p != ']' && *p != '\r' && *p != '\n') ++p;
    if (*p == ']') {
      src.Cur = const_cast<char*>(p);
    } else if (start == src.Cur) {
      token.Kind = tkUnknown;  // a lone "["
      return;
    }
  }
  token.Kind = tkIdentifier;
  token.Text = std::string_view(start, static_cast<size_t>(src.Cur - start));
  token.Flags |= tfBracketed;
  if (*src.Cur == ']') ++src.Cur;
  // A name Delphi can take: each other character "_", "_" first before a
  // digit. After "!" the text is a key (rs![Last Name]) and stays.
  bool plain = !token.Text.empty() && !IsDigit(token.Text[0]);
  for (char c : token.Text)
    plain = plain && (IsWordChar(c) || static_cast<unsigned char>(c) >= 0x80);
  if (plain || (start - 2 >= src.LineStart && start[-2] == '!')) return;
  std::string& text = unquoted_.emplace_back();
  if (token.Text.empty() || IsDigit(token.Text[0])) text += '_';
  for (char c : token.Text)
    text += IsWordChar(c) || static_cast<unsigned char>(c) >= 0x80 ? c : '_';
  token.Text = text;
}

void TvbLexer::ScanComment(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  const char* start = src.Cur;
  for (;;) {
    // The line feed sentinel bounds the search; a CR before it ends the line sooner.
    const char* line = src.Cur;
    const char* lf = static_cast<const char*>(
        std::memchr(line, '\n', static_cast<size_t>(src.EndPtr - line) + 1));
    const char* cr =
        static_cast<const char*>(std::memchr(line, '\r', static_cast<size_t>(lf - line)));
    src.Cur = const_cast<char*>(cr != nullptr ? cr : lf);
    // As in VB, a comment line that ends in " _" goes on on the next line;
    // the comment keeps the line breaks.
    const char* end = src.Cur;
    while (end > line && IsBlank(end[-1])) --end;
    if (end - line < 2 || end[-1] != '_' || !IsBlank(end[-2])) break;
    const char* next = src.Cur + (*src.Cur == '\r' && src.Cur[1] == '\n' ? 2 : 1);
    if (next >= src.EndPtr) break;  // no line follows: the text ends here
    src.Cur = const_cast<char*>(next);
    ++src.Line;
    src.LineStart = src.Cur;
  }
  token.Kind = tkComment;
  token.Text = std::string_view(start, static_cast<size_t>(src.Cur - start));
}

void TvbLexer::ScanString(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  const char* start = src.Cur;
  bool doubled = false;
  char* p = src.Cur;
  char* const end = src.EndPtr;
  while (p < end) {
    if (*p == '"') {
      if (p[1] != '"') break;
      doubled = true;
      p += 2;
    } else if (*p == '\r') {
      break;
    } else {
      ++p;
    }
  }
  src.Cur = p;
  token.Kind = tkStringLit;
  if (!doubled) {
    token.Text = std::string_view(start, static_cast<size_t>(src.Cur - start));
  } else {
    std::string& text = unquoted_.emplace_back();
    for (const char* p = start; p < src.Cur; ++p) {
      text.push_back(*p);
      if (*p == '"') ++p;  // a pair stands for one quote
    }
    token.Text = text;
  }
  // Step over the closing quote or the CR of an unterminated string.
  if (src.Cur < src.EndPtr) ++src.Cur;
}

void TvbLexer::ScanNumber(TvbToken& token, const char* start, bool has_point) {
  TvbSourceBuffer& src = *source_;
  while (IsDigit(*src.Cur)) ++src.Cur;
  if (!has_point && *src.Cur == '.' && IsDigit(src.Cur[1])) {
    has_point = true;
    ++src.Cur;
    while (IsDigit(*src.Cur)) ++src.Cur;
  }
  bool has_exponent = false;
  const char* d_exponent = nullptr;  // a "D" exponent marks a Double
  char c = *src.Cur;
  if (c == 'D' || c == 'd' || c == 'E' || c == 'e') {
    has_exponent = true;
    if (c == 'D' || c == 'd') {
      d_exponent = src.Cur;
      token.Flags |= tfDouble;
    }
    ++src.Cur;
    if (*src.Cur == '+' || *src.Cur == '-') ++src.Cur;
    while (IsDigit(*src.Cur)) ++src.Cur;
  }
  if (has_point || has_exponent) {
    token.Kind = tkFloatLit;
    bool in_range;
    if (d_exponent == nullptr) {
      in_range = ParseFloat(start, src.Cur, token.FloatValue);
    } else {
      // The number reader knows "e" only: read a copy, the source stays as it is.
      std::string text(start, static_cast<size_t>(src.Cur - start));
      text[static_cast<size_t>(d_exponent - start)] = 'e';
      in_range = ParseFloat(text.data(), text.data() + text.size(), token.FloatValue);
    }
    if (!in_range) Error(TooLarge(start, src.Cur));
  } else {
    int64_t value;
    if (ParseInteger(start, src.Cur, value) && value >= INT32_MIN && value <= INT32_MAX) {
      token.Kind = tkIntegerLit;
      token.IntValue = static_cast<int32_t>(value);
      token.Flags |= tfDecimal;
    } else {
      // Beyond Long, VB reads a whole number as a Double: keep its value.
      token.Kind = tkFloatLit;
      if (!ParseFloat(start, src.Cur, token.FloatValue)) Error(TooLarge(start, src.Cur));
    }
  }

  c = *src.Cur;
  if (!has_point && !has_exponent && c == '&') {
    // A Long beyond the Long range is no Double: VB refuses it.
    if (token.Kind == tkFloatLit) Error(TooLarge(start, src.Cur));
    token.Flags |= tfLong;
    ++src.Cur;
  } else if (c == '!' || c == '#' || c == '@') {
    token.Flags |= TypeCharFlag(c);
    ++src.Cur;
    if (token.Kind == tkIntegerLit) {
      token.Kind = tkFloatLit;
      token.FloatValue = static_cast<double>(token.IntValue);
      token.Flags &= ~tfDecimal;
    }
  }
}

void TvbLexer::ScanRadixNumber(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  const char* ampersand = src.Cur - 1;
  char radix = *src.Cur++;
  const char* digits = src.Cur;
  int64_t value;
  if (radix == 'H' || radix == 'h') {
    token.Flags |= tfHex;
    while (IsHexDigit(*src.Cur)) ++src.Cur;
    std::string_view text(digits, static_cast<size_t>(src.Cur - digits));
    if (!FitsIn32Bits(text, 4)) Error(TooLarge(ampersand, src.Cur));
    value = HexToInt64(text);
  } else {
    token.Flags |= tfOctal;
    while (IsOctalDigit(*src.Cur)) ++src.Cur;
    std::string_view text(digits, static_cast<size_t>(src.Cur - digits));
    if (!FitsIn32Bits(text, 3)) Error(TooLarge(ampersand, src.Cur));
    value = OctalToInt64(text);
  }
  token.Kind = tkIntegerLit;
  token.IntValue = static_cast<int32_t>(static_cast<uint32_t>(value));
  if (*src.Cur == '&') {
    token.Flags |= tfLong;
    ++src.Cur;
  }
}

bool TvbLexer::ScanConditionalLine(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  char* p = src.Cur;
  // Indentation is mostly spaces: eight at a step. The sentinel stops the
  // steps before the read-ahead ends.
  for (uint64_t eight; std::memcpy(&eight, p, 8), eight == 0x2020202020202020u;) p += 8;
  while (IsBlank(*p)) ++p;
  if (*p != '#' && conditional_.Active()) {
    // A line of code: its indentation is skipped here once.
    if (p != src.Cur) {
      token.Flags |= tfSpaceBefore;
      src.Cur = p;
    }
    return false;
  }
  return ScanDirectiveLine(token, p);
}

bool TvbLexer::ScanDirectiveLine(TvbToken& token, char* p) {
  TvbSourceBuffer& src = *source_;
  // The line feed sentinel bounds the line.
  char* end = p;
  while (*end != '\r' && *end != '\n') ++end;
  TvbConditional::LineKind kind;
  std::string message;
  if (!conditional_.ProcessLine(std::string_view(p, static_cast<size_t>(end - p)), kind, message)) {
    src.Cur = end;
    Error(message);
  }
  if (kind == TvbConditional::lkCode) return false;
  // Kept as the comment line "'" + the text without its indentation would be.
  if (p != src.Cur) token.Flags |= tfSpaceBefore;
  src.Cur = end;
  token.Kind = tkComment;
  token.Text = std::string_view(p, static_cast<size_t>(end - p));
  return true;
}

// A date literal as VB reads it: #month/day/year#, also with "-" between the
// parts or as year-month-day, with a time after a blank, or a time alone
// (#13:45#, #10:30:00 PM#, #1 PM#). A year of one or two digits is 1930-2029.
// Anything short of that shape is a lone "#".
void TvbLexer::ScanHash(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  char* const after_hash = src.Cur;
  char* p = src.Cur;
  // Up to `max_digits` digits into `value`; how many were read.
  auto number = [&p](int max_digits, int& value) {
    value = 0;
    int n = 0;
    for (; n < max_digits && IsDigit(*p); ++n) value = value * 10 + (*p++ - '0');
    return n;
  };
  auto expect = [&p](char c) {
    if (*p != c) return false;
    ++p;
    return true;
  };
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  bool has_date = false, has_time = false, pm = false, clock = false;
  // The date, when the first number is followed by a date separator.
  char* const start = p;
  int first = 0;
  const int first_digits = number(4, first);
  if ((first_digits == 4 || (first_digits > 0 && first_digits <= 2)) && (*p == '/' || *p == '-')) {
    const char separator = *p++;
    int second_part = 0, third = 0;
    int third_digits = 0;
    if (number(2, second_part) == 0 || !expect(separator) ||
        (third_digits = number(4, third)) == 0) {
      src.Cur = after_hash;
      token.Kind = tkHash;
      return;
    }
    has_date = true;
    int year_digits = third_digits;
    if (first_digits > 2) {  // year-month-day
      year = first, month = second_part, day = third, year_digits = first_digits;
    } else {
      month = first, day = second_part, year = third;
    }
    if (year_digits <= 2) year += year < 30 ? 2000 : 1900;
    if (*p == ' ' && IsDigit(p[1])) ++p;
  } else {
    p = start;
  }
  // The time: h[:mm[:ss]] with AM or PM, or h:mm[:ss] on a 24-hour clock.
  if (IsDigit(*p) && (!has_date || p[-1] == ' ')) {
    char* const time_start = p;
    number(2, hour);
    bool minutes = false;
    if (expect(':')) {
      minutes = number(2, minute) > 0;
      if (minutes && expect(':') && number(2, second) == 0) minutes = false;
    }
    char* q = p;
    if (*q == ' ') ++q;
    const char c = *q;
    if ((c == 'A' || c == 'a' || c == 'P' || c == 'p') && (q[1] == 'M' || q[1] == 'm')) {
      pm = c == 'P' || c == 'p';
      clock = true;
      p = q + 2;
    }
    has_time = minutes || (clock && p != time_start);
    if (!has_time) p = time_start;
  }
  if ((!has_date && !has_time) || !expect('#')) {
    src.Cur = after_hash;
    token.Kind = tkHash;
    return;
  }
  src.Cur = p;
  bool valid = minute < 60 && second < 60;
  if (clock) {
    // 12 AM is midnight, 12 PM is noon; a clock hour above 12 is no time.
    if (hour > 12 || hour == 0) valid = false;
    if (pm && hour < 12) hour += 12;
    if (!pm && hour == 12) hour = 0;
  } else if (hour > 23) {
    valid = false;
  }
  double value = 0.0;
  if (!valid || !TryEncodeDateTime(year, month, day, hour, minute, second, 0, value))
    Error("invalid date literal");
  token.Kind = tkDateLit;
  token.FloatValue = value;
}

}  // namespace kestrel
