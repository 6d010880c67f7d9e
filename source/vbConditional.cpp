/*
 * Reads and applies a module's conditional-compilation directives one line at a time. For a
 * directive, ProcessLine runs a TCondParser over the text after "#"; the parser evaluates the
 * expression while it reads it, by the levels of the operator table. A stack holds one frame for
 * each open #If, and Active reads only the top frame. #Const values go into a map under
 * lower-cased names, which later conditions and Evaluate read, and Reset empties both the stack
 * and the map.
 */
#include "source/vbConditional.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/AsciiFold.h"
#include "source/NumBaseUtils.h"
#include "source/vbLexer.h"

namespace kestrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// True is -1, with all bits set, so the bitwise And, Or and Not below also work as the logical
// ones: Not True is ~(-1) = 0.
constexpr double kTrue = -1.0;

TvbCondValue Num(double n) {
  TvbCondValue v;
  v.kind = TvbCondValue::Number;
  v.number = n;
  return v;
}
TvbCondValue Str(std::string s) {
  TvbCondValue v;
  v.kind = TvbCondValue::String;
  v.text = std::move(s);
  return v;
}

// The operators as a directive spells them, with VB's levels: the list the
// parser reads too.
struct TCondOperator {
  std::string_view Text;
  TvbTokenKind Token;
  // A higher number binds more loosely: Binary accepts an operator only up to its maximum level.
  int Level;
  bool Prefix;
};
// One entry for each line of vbOperators.def, taking the VB spelling, the token, the level and
// whether the operator is a prefix.
constexpr TCondOperator kOperators[] = {
#define VB_BINARY(token, op, vb, level, text, delphi) {vb, TvbTokenKind::tk##token, level, false},
#define VB_PREFIX(token, op, vb, level, text, delphi) {vb, TvbTokenKind::tk##token, level, true},
#include "source/vbOperators.def"
#undef VB_BINARY
#undef VB_PREFIX
};
// The highest level in the table, worked out at compile time, so that Expr admits every operator.
constexpr int kLoosestLevel = [] {
  int loosest = 0;
  for (const TCondOperator& op : kOperators) loosest = op.Level > loosest ? op.Level : loosest;
  return loosest;
}();

// An operator spelled with letters (And, Mod) must match as a whole word; the others match as
// leading characters.
bool IsWord(std::string_view text) { return IsNameStartChar(text[0]); }

// The expression of a directive, read and evaluated in one pass, with the
// parser's rules: each level left-associative, a prefix operator taking an
// operand of its own level.
class TCondParser {
 public:
  TCondParser(std::string_view text, const std::unordered_map<std::string, TvbCondValue>& consts)
      : s_(text), consts_(consts) {}

  // Once set, it stays set: Primary then fails at once, so the recursion winds down, and callers
  // test it after Expr.
  bool failed = false;

  TvbCondValue Expr() { return Binary(kLoosestLevel); }

  void SkipBlanks() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }
  // True at the end of the text or at a comment.
  bool AtEnd() {
    SkipBlanks();
    // Rem counts only as a whole word, so a name such as Remark is not a comment.
    return pos_ >= s_.size() || s_[pos_] == '\'' || PeekWord("Rem");
  }
  bool AcceptWord(std::string_view word) {
    if (!PeekWord(word)) return false;
    pos_ += word.size();
    return true;
  }
  bool AcceptChar(char c) {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::string_view Name() {
    SkipBlanks();
    size_t start = pos_;
    if (pos_ < s_.size() && IsNameStartChar(s_[pos_])) {
      while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
    }
    return s_.substr(start, pos_ - start);
  }

 private:
  bool PeekWord(std::string_view word) {
    SkipBlanks();
    // The length test comes first so that substr never starts past the end, and the word must end
    // where the name ends: "Then1" is not Then.
    if (s_.size() - pos_ < word.size() || !SameName(s_.substr(pos_, word.size()), word))
      return false;
    size_t end = pos_ + word.size();
    return end >= s_.size() || !IsNameChar(s_[end]);
  }

  TvbCondValue Fail() {
    failed = true;
    return TvbCondValue();
  }

  // Empty, an undefined name, is 0. A string must be a whole number apart from trailing blanks:
  // "12 " is 12, while "12a" and "" set failed.
  double ToNumber(const TvbCondValue& v) {
    if (v.kind == TvbCondValue::Number) return v.number;
    if (v.kind == TvbCondValue::Empty) return 0.0;
    const char* begin = v.text.c_str();
    char* end = nullptr;
    double n = std::strtod(begin, &end);
    while (end != nullptr && IsBlank(*end)) ++end;
    if (end == begin || end == nullptr || *end != '\0') failed = true;
    return n;
  }
  // VB rounds to the even integer when it converts to a whole number.
  int64_t ToLong(const TvbCondValue& v) {
    double n = ToNumber(v);
    // The negated test also fails NaN. nearbyint, in the default rounding mode, takes 2.5 to 2 and
    // 3.5 to 4.
    if (!(std::fabs(n) < 9.2e18)) {
      failed = true;
      return 0;
    }
    return static_cast<int64_t>(std::nearbyint(n));
  }
  static std::string ToText(const TvbCondValue& v) {
    if (v.kind == TvbCondValue::String) return v.text;
    if (v.kind == TvbCondValue::Empty) return std::string();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v.number);
    return buf;
  }
  static TvbCondValue Bool(bool b) { return Num(b ? kTrue : 0.0); }

  // The operator (binary or prefix, as asked) the text goes on with, the
  // longest that fits ("<=" rather than "<"); none if no operator follows.
  const TCondOperator* PeekOperator(bool prefix) {
    SkipBlanks();
    const TCondOperator* found = nullptr;
    for (const TCondOperator& op : kOperators) {
      // An operator no longer than the one already found cannot win, so the longest match stays:
      // "<=" rather than "<". Nothing is consumed.
      if (op.Prefix != prefix || (found != nullptr && found->Text.size() >= op.Text.size()))
        continue;
      if (IsWord(op.Text) ? PeekWord(op.Text) : s_.substr(pos_).starts_with(op.Text)) found = &op;
    }
    return found;
  }

  // The operators of `max_level` and tighter.
  TvbCondValue Binary(int max_level) {
    TvbCondValue v = Unary();
    for (;;) {
      const TCondOperator* op = PeekOperator(false);
      // An operator looser than max_level is left in place for an outer call.
      if (op == nullptr || op->Level > max_level) return v;
      pos_ += op->Text.size();
      // The right operand takes only tighter operators, so operators of equal level associate to
      // the left: 1 - 2 - 3 gives -1 first, then -4.
      v = Apply(op->Token, v, Binary(op->Level - 1));
    }
  }

  TvbCondValue Unary() {
    const TCondOperator* op = PeekOperator(true);
    if (op == nullptr) return Primary();
    pos_ += op->Text.size();
    TvbCondValue v = Binary(op->Level - 1);
    switch (op->Token) {
      case TvbTokenKind::tkMinus:
        return Num(-ToNumber(v));
      case TvbTokenKind::tkPlus:
        return Num(ToNumber(v));
      default:  // Not
        // Works bitwise on the rounded value: Not 0 is -1 and Not 1 is -2.
        return Num(static_cast<double>(~ToLong(v)));
    }
  }

  TvbCondValue Apply(TvbTokenKind op, const TvbCondValue& v, const TvbCondValue& r) {
    using enum TvbTokenKind;
    switch (op) {
      case tkCaret:
        return Num(std::pow(ToNumber(v), ToNumber(r)));
      case tkStar:
        return Num(ToNumber(v) * ToNumber(r));
      case tkSlash: {
        const double a = ToNumber(v), b = ToNumber(r);
        // Division by zero fails instead of giving an infinity.
        if (b == 0.0) return Fail();
        return Num(a / b);
      }
      case tkBackslash:
      case tkMod: {
        const int64_t a = ToLong(v), b = ToLong(r);
        if (b == 0) return Fail();
        return Num(static_cast<double>(op == tkMod ? a % b : a / b));
      }
      case tkPlus:
      case tkMinus: {
        // Addition joins texts only when neither side is a number and one side is a string: "a" +
        // Empty is "a", but "1" + 2 is 3.
        const bool texts = v.kind != TvbCondValue::Number && r.kind != TvbCondValue::Number &&
                           (v.kind == TvbCondValue::String || r.kind == TvbCondValue::String);
        if (op == tkPlus && texts) return Str(ToText(v) + ToText(r));
        const double a = ToNumber(v), b = ToNumber(r);
        return Num(op == tkPlus ? a + b : a - b);
      }
      case tkAmpersand:
        return Str(ToText(v) + ToText(r));
      case tkEqual:
      case tkNotEqual:
      case tkLess:
      case tkGreater:
      case tkLessEqual:
      case tkGreaterEqual:
        return Compare(op, v, r);
      case tkAnd:
        // These work bit by bit on rounded whole numbers; with True as -1 they are the logical
        // operators too.
        return Num(static_cast<double>(ToLong(v) & ToLong(r)));
      case tkOr:
        return Num(static_cast<double>(ToLong(v) | ToLong(r)));
      case tkXor:
        return Num(static_cast<double>(ToLong(v) ^ ToLong(r)));
      // Eqv is the complement of Xor, and Imp is (Not a) Or b: True Imp False is 0.
      case tkEqv:
        return Num(static_cast<double>(~(ToLong(v) ^ ToLong(r))));
      case tkImp:
        return Num(static_cast<double>(~ToLong(v) | ToLong(r)));
      default:  // Like and Is compare what a directive cannot hold
        return Fail();
    }
  }

  // Texts compare as texts (Empty as an empty one), anything else as numbers.
  TvbCondValue Compare(TvbTokenKind op, const TvbCondValue& v, const TvbCondValue& r) {
    using enum TvbTokenKind;
    int cmp;
    bool text_left = v.kind == TvbCondValue::String, text_right = r.kind == TvbCondValue::String;
    // Text comparison needs a string on one side and a string or Empty on the other: "a" = Empty
    // compares "a" with "", while "10" < 9 compares 10 with 9. Texts compare byte by byte, so case
    // matters.
    if ((text_left || v.kind == TvbCondValue::Empty) &&
        (text_right || r.kind == TvbCondValue::Empty) && (text_left || text_right)) {
      int c = ToText(v).compare(ToText(r));
      cmp = c < 0 ? -1 : c > 0 ? 1 : 0;
    } else {
      double a = ToNumber(v), b = ToNumber(r);
      cmp = a < b ? -1 : a > b ? 1 : 0;
    }
    return Bool(op == tkEqual       ? cmp == 0
                : op == tkNotEqual  ? cmp != 0
                : op == tkLess      ? cmp < 0
                : op == tkGreater   ? cmp > 0
                : op == tkLessEqual ? cmp <= 0
                                    : cmp >= 0);
  }

  // VB's conversion and rounding functions, which #Const and #If take:
  // #Const Capture = CLng(SOME_FLAG).
  TvbCondValue Conversion(const std::string& name) {
    // Called with pos_ at the "(" that Primary found after the name; `name` is already
    // lower-cased.
    ++pos_;  // "("
    TvbCondValue v = Expr();
    if (!AcceptChar(')')) return Fail();
    if (name == "cvar") return v;
    if (name == "cstr") return v.kind == TvbCondValue::String ? v : Fail();
    const double n = ToNumber(v);
    if (failed) return Fail();
    if (name == "cbool") return Num(n != 0 ? kTrue : 0.0);
    if (name == "cdbl" || name == "csng" || name == "ccur") return Num(n);
    // The whole-number conversions round a half to the even neighbour.
    if (name == "clng" || name == "cint" || name == "cbyte" || name == "clnglng" ||
        name == "clngptr")
      return Num(std::nearbyint(n));
    // Int rounds down and Fix rounds toward zero: Int(-1.5) is -2 and Fix(-1.5) is -1.
    if (name == "int") return Num(std::floor(n));
    if (name == "fix") return Num(std::trunc(n));
    if (name == "abs") return Num(std::fabs(n));
    if (name == "sgn") return Num(n > 0 ? 1.0 : n < 0 ? -1.0 : 0.0);
    return Fail();
  }

  TvbCondValue Primary() {
    SkipBlanks();
    if (failed || pos_ >= s_.size()) return Fail();
    char c = s_[pos_];
    if (c == '(') {
      ++pos_;
      TvbCondValue v = Expr();
      if (!AcceptChar(')')) return Fail();
      return v;
    }
    if (c == '"') {
      std::string text;
      // A doubled quote stands for one quote, so "a""b" reads as a"b; a string left open to the
      // end fails.
      for (++pos_;; ++pos_) {
        if (pos_ >= s_.size()) return Fail();
        if (s_[pos_] == '"') {
          if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
            text.push_back('"');
            ++pos_;
            continue;
          }
          ++pos_;
          break;
        }
        text.push_back(s_[pos_]);
      }
      return Str(std::move(text));
    }
    if (c == '&' && pos_ + 1 < s_.size() &&
        (AsciiLower(s_[pos_ + 1]) == 'h' || AsciiLower(s_[pos_ + 1]) == 'o')) {
      bool hex = AsciiLower(s_[pos_ + 1]) == 'h';
      pos_ += 2;
      size_t start = pos_;
      while (pos_ < s_.size() && (hex ? std::isxdigit(static_cast<unsigned char>(s_[pos_])) != 0
                                      : (s_[pos_] >= '0' && s_[pos_] <= '7')))
        ++pos_;
      std::string_view digits = s_.substr(start, pos_ - start);
      int64_t value = hex ? HexToInt64(digits) : OctalToInt64(digits);
      // A trailing "&" makes a Long: &HFFFF& is 65535. Any value too wide for an Integer wraps to
      // 32 bits, so &HFFFFFFFF is -1. Six octal digits reach &O177777, which is 0xFFFF.
      bool is_long = pos_ < s_.size() && s_[pos_] == '&';
      if (is_long) ++pos_;
      // Up to four hex digits without "&" make an Integer: &HFFFF is -1.
      if (!is_long && value <= 0xFFFF && digits.size() <= (hex ? 4u : 6u))
        value = static_cast<int16_t>(static_cast<uint16_t>(value));
      else
        value = static_cast<int32_t>(static_cast<uint32_t>(value));
      return Num(static_cast<double>(value));
    }
    if ((c >= '0' && c <= '9') || c == '.') {
      size_t start = pos_;
      while (pos_ < s_.size() && ((s_[pos_] >= '0' && s_[pos_] <= '9') || s_[pos_] == '.')) ++pos_;
      if (pos_ < s_.size() && (AsciiLower(s_[pos_]) == 'e' || AsciiLower(s_[pos_]) == 'd')) {
        // An exponent counts only when digits follow it; otherwise the position goes back and the
        // letter is left behind, so "1e" ends up failing.
        size_t save = pos_++;
        if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
        if (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
          while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        } else {
          pos_ = save;
        }
      }
      std::string text(s_.substr(start, pos_ - start));
      for (char& ch : text)
        if (ch == 'd' || ch == 'D') ch = 'e';
      char* end = nullptr;
      double n = std::strtod(text.c_str(), &end);
      // The whole text must be read: "1.2.3" stops at the second dot and fails.
      if (end != text.c_str() + text.size()) return Fail();
      // A number's type character: any but a String's.
      if (pos_ < s_.size() && TypeCharFlag(s_[pos_]) && s_[pos_] != '$') ++pos_;
      return Num(n);
    }
    std::string_view name = Name();
    if (name.empty()) return Fail();
    if (pos_ < s_.size() && TypeCharFlag(s_[pos_])) ++pos_;
    if (SameName(name, "True")) return Num(kTrue);
    if (SameName(name, "False")) return Num(0.0);
    // An operator's word, or Then, stands where a value should.
    if (SameName(name, "Then")) return Fail();
    for (const TCondOperator& op : kOperators)
      if (IsWord(op.Text) && SameName(name, op.Text)) return Fail();
    std::string key = AsciiLowered(name);
    SkipBlanks();
    // A name followed by "(" is taken as a conversion function, even a name that #Const has
    // defined.
    if (pos_ < s_.size() && s_[pos_] == '(') return Conversion(key);
    // #Const values are checked before the built-in names, so #Const Win32 = 0 overrides the
    // built-in value.
    if (auto found = consts_.find(key); found != consts_.end()) return found->second;
    // The compiler's own constants (unless #Const redefined them): a 32-bit
    // VB6 on Windows.
    if (key == "win32") return Num(kTrue);
    for (std::string_view own : {"win16", "win64", "mac", "vba6", "vba7"})
      if (key == own) return Num(0.0);
    return TvbCondValue();
  }

  std::string_view s_;
  size_t pos_ = 0;
  const std::unordered_map<std::string, TvbCondValue>& consts_;
};

const char kBadExpression[] = "invalid conditional-compilation expression";

}  // namespace

void TvbConditional::Reset() {
  frames_.clear();
  consts_.clear();
}

bool TvbConditional::Evaluate(std::string_view text, TvbCondValue& value,
                              std::string& message) const {
  // The text must hold one expression with nothing after it but blanks or a comment; the constants
  // are only read.
  TCondParser p(text, consts_);
  value = p.Expr();
  if (p.failed || !p.AtEnd()) {
    message = kBadExpression;
    return false;
  }
  return true;
}

namespace {

// The condition of #If or #ElseIf runs up to "Then"; only a comment may follow.
bool Condition(TCondParser& p, bool& result, std::string& message) {
  TvbCondValue value = p.Expr();
  if (p.failed) {
    message = kBadExpression;
    return false;
  }
  if (!p.AcceptWord("Then")) {
    message = "expected \"Then\"";
    return false;
  }
  if (!p.AtEnd()) {
    message = kBadExpression;
    return false;
  }
  // Empty, an undefined constant, is false. A string must be a whole number: #If "0" Then is
  // false, while #If "abc" Then and an empty string fail.
  double n = 0.0;
  if (value.kind == TvbCondValue::Number) {
    n = value.number;
  } else if (value.kind == TvbCondValue::String) {
    char* end = nullptr;
    n = std::strtod(value.text.c_str(), &end);
    if (value.text.empty() || *end != '\0') {
      message = kBadExpression;
      return false;
    }
  }
  result = n != 0.0;
  return true;
}

}  // namespace

bool TvbConditional::ProcessLine(std::string_view line, LineKind& kind, std::string& message) {
  // Set before the line is read: a line that is not a directive counts as code or as inactive, by
  // the branch it stands in.
  kind = Active() ? lkCode : lkInactive;
  if (line.empty() || line[0] != '#') return true;
  TCondParser p(line.substr(1), consts_);
  std::string_view word = p.Name();
  enum { None, If, ElseIf, Else, EndIf, Const } directive = None;
  if (SameName(word, "If")) {
    directive = If;
  } else if (SameName(word, "ElseIf")) {
    directive = ElseIf;
  } else if (SameName(word, "Else")) {
    directive = Else;
  } else if (SameName(word, "EndIf") || (SameName(word, "End") && p.AcceptWord("If"))) {
    directive = EndIf;
  } else if (SameName(word, "Const")) {
    directive = Const;
  }
  // A "#" line with no directive word, such as one that starts with a date literal, stays a line
  // of code.
  if (directive == None) return true;
  kind = lkDirective;
  switch (directive) {
    case If: {
      // The frame is pushed even inside an inactive branch, so its #End If still pairs. The
      // condition is evaluated only where the code around it is active, so a bad condition there
      // goes unreported.
      Frame f{Active(), false, false, false};
      if (f.outer_active) {
        bool value;
        if (!Condition(p, value, message)) return false;
        f.active = f.taken = value;
      }
      frames_.push_back(f);
      return true;
    }
    case ElseIf: {
      if (frames_.empty()) {
        message = "\"#ElseIf\" without \"#If\"";
        return false;
      }
      Frame& f = frames_.back();
      if (f.in_else) {
        message = "\"#ElseIf\" after \"#Else\"";
        return false;
      }
      // The previous branch ends here. This one is tested only while no earlier branch was taken:
      // after #If True, an #ElseIf is never evaluated.
      f.active = false;
      if (f.outer_active && !f.taken) {
        bool value;
        if (!Condition(p, value, message)) return false;
        f.active = f.taken = value;
      }
      return true;
    }
    case Else: {
      if (frames_.empty()) {
        message = "\"#Else\" without \"#If\"";
        return false;
      }
      Frame& f = frames_.back();
      if (f.in_else) {
        message = "\"#Else\" after \"#Else\"";
        return false;
      }
      f.in_else = true;
      // Active only when no earlier branch was taken; in_else then rejects any later #ElseIf or
      // #Else.
      f.active = f.outer_active && !f.taken;
      f.taken = true;
      return true;
    }
    case EndIf:
      if (frames_.empty()) {
        message = "\"#End If\" without \"#If\"";
        return false;
      }
      frames_.pop_back();
      return true;
    case Const: {
      // A #Const in an inactive branch is neither checked nor stored.
      if (!Active()) return true;
      TCondParser& c = p;
      std::string_view name = c.Name();
      if (name.empty() || !c.AcceptChar('=')) {
        message = "invalid \"#Const\"";
        return false;
      }
      TvbCondValue value = c.Expr();
      if (c.failed || !c.AtEnd()) {
        message = kBadExpression;
        return false;
      }
      consts_[AsciiLowered(name)] = std::move(value);
      return true;
    }
    case None:
      break;
  }
  return true;
}

}  // namespace kestrel
