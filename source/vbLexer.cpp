#include "source/vbLexer.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <array>
#include <memory>

#include "driver/vbError.h"
#include "source/NumBaseUtils.h"

namespace kestrel {

namespace {

// The keywords, found in an open-addressing table by a hash of a word's
// length and three of its letters: a few steps and, nearly always, one
// comparison per word. Built on first use and kept for the whole run.
class TKeywordTable {
 public:
  TKeywordTable() {
    for (const TvbKeyword& k : Keywords) {
      Slot entry{&k, static_cast<uint8_t>(k.Text.size()), {}};
      for (size_t i = 0; i < k.Text.size(); ++i) entry.folded[i] = Fold(k.Text[i]);
      size_t slot = SlotOf(entry.folded, k.Text.size());
      while (slots_[slot].keyword != nullptr) slot = (slot + 1) & kMask;
      slots_[slot] = entry;
    }
  }

  // `word` holds word characters only (letters, digits, "_").
  const TvbKeyword* Find(std::string_view word) const {
    if (word.size() < kShortest || word.size() > kLongest) return nullptr;
    char folded[kLongest];
    for (size_t i = 0; i < word.size(); ++i) folded[i] = Fold(word[i]);
    for (size_t slot = SlotOf(folded, word.size()); slots_[slot].keyword != nullptr;
         slot = (slot + 1) & kMask) {
      const Slot& s = slots_[slot];
      if (s.size == word.size() && std::memcmp(s.folded, folded, word.size()) == 0)
        return s.keyword;
    }
    return nullptr;
  }

 private:
  static constexpr size_t kMask = 511;
  static constexpr size_t kShortest = 2;   // "As", "Do", "If", ...
  static constexpr size_t kLongest = 10;   // "ParamArray", "RaiseEvent", ...
  struct Slot {
    const TvbKeyword* keyword = nullptr;
    uint8_t size = 0;
    char folded[kLongest] = {};
  };
  // Keywords are letters only, and a word is letters, digits and "_": setting
  // the 0x20 bit lower-cases the letters and confuses no word character with
  // a letter ("_" becomes DEL).
  static char Fold(char c) { return static_cast<char>(c | 0x20); }
  static size_t SlotOf(const char* folded, size_t size) {
    const auto byte = [&](size_t i) {
      return static_cast<size_t>(static_cast<uint8_t>(folded[i]));
    };
    return (size * 131 + byte(0) * 31 + byte(1) * 7 + byte(size - 1) * 3 + byte(size / 2)) & kMask;
  }
  std::array<Slot, kMask + 1> slots_{};
};

const TKeywordTable& KeywordTable() {
  static const TKeywordTable table;
  return table;
}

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
double ParseFloat(const char* first, const char* last) {
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports underflow and overflow alike; only overflow is an error.
    std::string text(first, last);
    double approx = std::strtod(text.c_str(), nullptr);
    if (std::isinf(approx))
      throw Exception("'" + text + "' is not a valid floating point value");
    return approx;
  }
  if (ec != std::errc()) throw Exception("'" + std::string(first, last) + "' is not a valid floating point value");
  return value;
}

int64_t ParseInteger(const char* first, const char* last) {
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last)
    throw Exception("'" + std::string(first, last) + "' is not a valid integer value");
  return value;
}

}  // namespace

void TvbLexer::SetSource(TvbSourceBuffer* buffer) {
  source_ = buffer;
  at_line_start_ = true;
  conditional_.Reset();
  peeked_.Kind = tkUnknown;
}

void TvbLexer::Error(const std::string& message) const {
  throw EvbError(message, "<filaname>", source_ ? source_->Line : 0,
                 source_ ? source_->Column() : 0);
}

void TvbLexer::PeekToken(int n, TvbToken& token) {
  if (n != 0) {
    token.Kind = tkUnknown;
    return;
  }
  token = Peek();
}

const TvbToken& TvbLexer::Peek() {
  // A token of kind tkUnknown leaves the read-ahead empty: the next call
  // scans on from after it.
  if (peeked_.Kind == tkUnknown) NextToken(peeked_);
  return peeked_;
}

void TvbLexer::NextToken(TvbToken& token) {
  if (peeked_.Kind != tkUnknown) {
    token = std::move(peeked_);
    peeked_.Kind = tkUnknown;
    return;
  }
  token.Kind = tkUnknown;
  token.Text.clear();
  token.Flags = 0;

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

  // Blanks and line continuations ("_" before a line break).
  for (;;) {
    if (IsBlank(*src.Cur)) {
      token.Flags |= tfSpaceBefore;
      do ++src.Cur;
      while (IsBlank(*src.Cur));
      continue;
    }
    if (*src.Cur != '_') break;
    const char* p = src.Cur + 1;
    while (IsBlank(*p)) ++p;
    if (*p != '\r' && *p != '\n') break;
    if (*p == '\r' && p[1] == '\n') ++p;
    src.Cur = const_cast<char*>(p) + 1;
    if (src.Cur > src.EndPtr) {
      // The continuation's break was the sentinel: the text has ended.
      token.Kind = tkEndOfFile;
      return;
    }
  }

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
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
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
      if (IsLetter(*src.Cur) || *src.Cur == '_') ScanBracketed(token);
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
    case '!': token.Kind = tkBang; break;
    case '(': token.Kind = tkLParen; break;
    case ')': token.Kind = tkRParen; break;
    case ',': token.Kind = tkComma; break;
    case ';': token.Kind = tkSemicolon; break;
    case '=': token.Kind = tkEqual; break;
    case '/': token.Kind = tkSlash; break;
    case '\\': token.Kind = tkBackslash; break;
    case '^': token.Kind = tkCaret; break;
    case '*': token.Kind = tkStar; break;
    case '+': token.Kind = tkPlus; break;
    case '-': token.Kind = tkMinus; break;
    default:
      if (IsLetter(ch) || ch == '_') ScanWord(token, start);
      // Anything else stays tkUnknown with the byte consumed.
      break;
  }
  at_line_start_ = token.Kind == tkEndOfLine;
}

void TvbLexer::ScanWord(TvbToken& token, const char* start) {
  TvbSourceBuffer& src = *source_;
  while (IsWordChar(*src.Cur)) ++src.Cur;
  token.Kind = tkIdentifier;
  token.Text.assign(start, static_cast<size_t>(src.Cur - start));
  if (const TvbKeyword* keyword = KeywordTable().Find(token.Text)) {
    token.Kind = keyword->Kind;
    token.Flags |= keyword->Flags;
  }
  switch (*src.Cur) {
    case '%': token.Flags |= tfInteger; ++src.Cur; break;
    case '&': token.Flags |= tfLong; ++src.Cur; break;
    case '@': token.Flags |= tfCurrency; ++src.Cur; break;
    case '#': token.Flags |= tfDouble; ++src.Cur; break;
    case '$': token.Flags |= tfString; ++src.Cur; break;
    case '!': {
      // "rs!Name" is a dictionary access, not a Single type character.
      char next = src.Cur[1];
      if (!IsLetter(next) && next != '_' && next != '[') {
        token.Flags |= tfSingle;
        ++src.Cur;
      }
      break;
    }
    default: break;
  }
  if (token.Kind == tkRem) ScanComment(token);
}

void TvbLexer::ScanBracketed(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  const char* start = src.Cur;
  while (IsWordChar(*src.Cur)) ++src.Cur;
  // VBA names anything up to "]" on the line this way ([Sheet 1]).
  if (*src.Cur != ']') {
    const char* p = src.Cur;
    while (*p != ']' && *p != '\r' && *p != '\n') ++p;
    if (*p == ']') src.Cur = const_cast<char*>(p);
  }
  token.Kind = tkIdentifier;
  token.Text.assign(start, static_cast<size_t>(src.Cur - start));
  token.Flags |= tfBracketed;
  if (*src.Cur == ']') ++src.Cur;
}

void TvbLexer::ScanComment(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  const char* start = src.Cur;
  // The line feed sentinel bounds the search; a CR before it ends the comment sooner.
  const char* lf = static_cast<const char*>(
      std::memchr(start, '\n', static_cast<size_t>(src.EndPtr - start) + 1));
  const char* cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<size_t>(lf - start)));
  src.Cur = const_cast<char*>(cr != nullptr ? cr : lf);
  token.Kind = tkComment;
  token.Text.assign(start, static_cast<size_t>(src.Cur - start));
}

void TvbLexer::ScanString(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  const char* start = src.Cur;
  bool doubled = false;
  while (src.Cur < src.EndPtr) {
    if (*src.Cur == '"') {
      if (src.Cur[1] != '"') break;
      doubled = true;
      src.Cur += 2;
    } else if (*src.Cur == '\r') {
      break;
    } else {
      ++src.Cur;
    }
  }
  token.Kind = tkStringLit;
  if (!doubled) {
    token.Text.assign(start, static_cast<size_t>(src.Cur - start));
  } else {
    token.Text.clear();
    for (const char* p = start; p < src.Cur; ++p) {
      token.Text.push_back(*p);
      if (*p == '"') ++p;  // a pair stands for one quote
    }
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
  char c = *src.Cur;
  if (c == 'D' || c == 'd' || c == 'E' || c == 'e') {
    has_exponent = true;
    if (c == 'D' || c == 'd') {
      *src.Cur = 'e';
      token.Flags |= tfDouble;
    }
    ++src.Cur;
    if (*src.Cur == '+' || *src.Cur == '-') ++src.Cur;
    while (IsDigit(*src.Cur)) ++src.Cur;
  }
  if (has_point || has_exponent) {
    token.Kind = tkFloatLit;
    token.FloatValue = ParseFloat(start, src.Cur);
  } else {
    const int64_t value = ParseInteger(start, src.Cur);
    if (value >= INT32_MIN && value <= INT32_MAX) {
      token.Kind = tkIntegerLit;
      token.IntValue = static_cast<int32_t>(value);
      token.Flags |= tfDecimal;
    } else {
      // Beyond Long, VB reads a whole number as a Double: keep its value.
      token.Kind = tkFloatLit;
      token.FloatValue = static_cast<double>(value);
    }
  }

  c = *src.Cur;
  if (!has_point && !has_exponent && c == '&') {
    token.Flags |= tfLong;
    ++src.Cur;
  } else if (c == '!' || c == '#' || c == '@') {
    token.Flags |= c == '!' ? tfSingle : c == '#' ? tfDouble : tfCurrency;
    ++src.Cur;
    if (token.Kind == tkIntegerLit) {
      token.Kind = tkFloatLit;
      token.FloatValue = static_cast<double>(token.IntValue);
      token.Flags &= static_cast<TvbTokenFlags>(~tfDecimal);
    }
  }
}

void TvbLexer::ScanRadixNumber(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  char radix = *src.Cur++;
  const char* digits = src.Cur;
  int64_t value;
  if (radix == 'H' || radix == 'h') {
    token.Flags |= tfHex;
    while (IsHexDigit(*src.Cur)) ++src.Cur;
    value = HexToInt64(std::string_view(digits, static_cast<size_t>(src.Cur - digits)));
  } else {
    token.Flags |= tfOctal;
    while (IsOctalDigit(*src.Cur)) ++src.Cur;
    value = OctalToInt64(std::string_view(digits, static_cast<size_t>(src.Cur - digits)));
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
  while (IsBlank(*p)) ++p;
  if (*p != '#' && conditional_.Active()) return false;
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
  token.Text.assign(p, static_cast<size_t>(end - p));
  return true;
}

// #month/day/year[ hh:mm:ss AM|PM]# -- the order in which VB saves date
// literals whatever the locale. Anything short of that shape is a lone "#".
void TvbLexer::ScanHash(TvbToken& token) {
  TvbSourceBuffer& src = *source_;
  char* const after_hash = src.Cur;
  char* p = src.Cur;
  auto number = [&p](int max_digits, int& value) {
    if (!IsDigit(*p)) return false;
    value = 0;
    for (int n = 0; n < max_digits && IsDigit(*p); ++n) value = value * 10 + (*p++ - '0');
    return true;
  };
  auto expect = [&p](char c) {
    if (*p != c) return false;
    ++p;
    return true;
  };

  int month, day, year, hour = 0, minute = 0, second = 0;
  bool pm = false, has_time = false;
  bool shaped = number(2, month) && expect('/') && number(2, day) && expect('/') &&
                number(4, year);
  if (shaped && *p == ' ') {
    ++p;
    has_time = number(2, hour) && expect(':') && number(2, minute) && expect(':') &&
               number(2, second) && expect(' ');
    if (has_time) {
      char c = *p;
      if ((c == 'A' || c == 'a' || c == 'P' || c == 'p') && (p[1] == 'M' || p[1] == 'm')) {
        pm = c == 'P' || c == 'p';
        p += 2;
      } else {
        has_time = false;
      }
    }
    shaped = has_time;
  }
  shaped = shaped && expect('#');
  if (!shaped) {
    src.Cur = after_hash;
    token.Kind = tkHash;
    return;
  }
  src.Cur = p;
  bool valid = true;
  if (has_time) {
    // 12 AM is midnight, 12 PM is noon; a clock hour above 12 is no time.
    if (hour > 12) valid = false;
    if (pm && hour < 12) hour += 12;
    if (!pm && hour == 12) hour = 0;
  }
  double value = 0.0;
  if (!valid || !TryEncodeDateTime(year, month, day, hour, minute, second, 0, value))
    Error("invalid date literal");
  token.Kind = tkDateLit;
  token.FloatValue = value;
}

}  // namespace kestrel
