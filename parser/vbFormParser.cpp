// Form header: VERSION, Object references, then one Begin ... End tree of
// controls with property lines and BeginProperty ... EndProperty groups.
// Read line by line on the raw bytes; the code after it goes to the lexer.
#include "parser/vbFormParser.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/vbError.h"
#include "parser/vbLimits.h"
#include "tree/vbNodes.h"

namespace kestrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

class THeaderReader {
 public:
  explicit THeaderReader(TvbSourceBuffer& buffer) : buf_(buffer), pos_(buffer.Data) {}

  TvbFormHeader* Read();

 private:
  // Moves to the next line; false at the end of the text.
  bool NextLine();
  // The next word of the current line (letters, digits, "_", "." and
  // brackets), after blanks; empty when none.
  std::string_view Word();
  void SkipBlanks() {
    while (at_ < end_ && IsBlank(*at_)) ++at_;
  }
  bool AtLineEnd() {
    SkipBlanks();
    return at_ == end_ || *at_ == '\'';
  }
  [[noreturn]] void Error(const std::string& message) const {
    throw EvbError(message, line_, static_cast<int32_t>(at_ - start_));
  }
  [[noreturn]] void ErrorAtEnd(const std::string& message) const {
    // After the last line, as the lexer reports the end of the text.
    throw EvbError(message, line_ + 1, 0);
  }
  void ReadObject(TvbFormObject& object);
  void ReadProperty(std::string_view name, const std::string& group, TvbFormObject& object);
  void AddProperty(TvbFormObject& object, std::string_view name, const char* value,
                   const char* value_end);
  TvbFormObject* ReadBeginLine();
  void CheckName(const TvbFormObject& object, int32_t line, int32_t column);

  TvbSourceBuffer& buf_;
  const char* pos_;              // start of the next line
  const char* start_ = nullptr;  // current line
  const char* end_ = nullptr;
  const char* at_ = nullptr;  // scanning position within it
  int32_t line_ = 0;
  int32_t name_column_ = 0;   // just after the name of the last Begin line
  int32_t class_column_ = 0;  // just after its class
  // Controls so far, by lower-case name: -1 for a single control, else the
  // indexes of the array's elements.
  std::map<std::string, std::set<long>> names_;
};

bool THeaderReader::NextLine() {
  if (pos_ >= buf_.EndPtr) return false;
  start_ = at_ = pos_;
  const char* p = pos_;
  while (*p != '\r' && *p != '\n') ++p;  // the sentinel stops this
  end_ = p;
  if (p < buf_.EndPtr) {
    if (*p == '\r' && p + 1 < buf_.EndPtr && p[1] == '\n') ++p;
    ++p;
  }
  pos_ = p;
  ++line_;
  return true;
}

std::string_view THeaderReader::Word() {
  SkipBlanks();
  const char* b = at_;
  while (at_ < end_ && (IsNameChar(*at_) || *at_ == '.' || *at_ == '(' || *at_ == ')')) ++at_;
  return std::string_view(b, static_cast<size_t>(at_ - b));
}

TvbFormHeader* THeaderReader::Read() {
  TvbFormHeader* header = New<TvbFormHeader>();
  auto next_content_line = [this] {
    while (NextLine()) {
      if (!AtLineEnd()) return true;
    }
    return false;
  };
  if (!next_content_line()) ErrorAtEnd("expected \"Begin\"");
  std::string_view word = Word();
  if (SameName(word, "VERSION")) {
    if (!next_content_line()) ErrorAtEnd("expected \"Begin\"");
    word = Word();
  }
  while (SameName(word, "Object")) {
    SkipBlanks();
    if (at_ == end_ || *at_ != '=') Error("invalid \"Object\" line");
    header->ObjectRefs.emplace_back(std::string_view(start_, static_cast<size_t>(end_ - start_)));
    if (!next_content_line()) ErrorAtEnd("expected \"Begin\"");
    word = Word();
  }
  if (!SameName(word, "Begin")) Error("expected \"Begin\"");
  header->Root = ReadBeginLine();
  std::string_view cls = header->Root->ClassName;
  if (!SameName(cls, "VB.Form") && !SameName(cls, "VB.MDIForm") &&
      !SameName(cls, "VB.UserControl") && !SameName(cls, "VB.PropertyPage")) {
    at_ = start_ + class_column_;
    Error("expected \"VB.Form\" or \"VB.UserControl\"");
  }
  ReadObject(*header->Root);

  // The code starts on the next line; the lexer counts on from here.
  buf_.Cur = const_cast<char*>(pos_);
  buf_.LineStart = buf_.Cur;
  buf_.Line = line_;
  return header;
}

// "Begin" has been read: the class and the name follow.
TvbFormObject* THeaderReader::ReadBeginLine() {
  TvbFormObject* object = New<TvbFormObject>();
  object->Line = line_;
  SkipBlanks();
  if (at_ < end_ && *at_ == '{') {
    // A class known only by its id: {8767A745-088E-4CA6-8594-073D6D2DE57A}.
    const char* b = at_;
    while (at_ < end_ && *at_ != '}') ++at_;
    if (at_ == end_) Error("control class expected");
    ++at_;
    object->ClassName = std::string_view(b, static_cast<size_t>(at_ - b));
  } else {
    object->ClassName = Word();
  }
  class_column_ = static_cast<int32_t>(at_ - start_);
  if (object->ClassName.empty()) Error("control class expected");
  std::string_view name = Word();
  name_column_ = static_cast<int32_t>(at_ - start_);
  // The name becomes a component and field name: a plain identifier.
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) plain = plain && IsNameChar(c) && static_cast<unsigned char>(c) < 0x80;
  if (!plain || !AtLineEnd()) Error("control name expected");
  object->Name = name;
  return object;
}

// The lines of an object up to its End: properties, groups and the objects
// it contains. Nesting is followed with an explicit stack, so that no header
// can exhaust the program's own.
void THeaderReader::ReadObject(TvbFormObject& root) {
  struct TOpen {
    TvbFormObject* Object;
    std::vector<std::string> Groups;  // open BeginProperty names
    int32_t Line, Column;             // just after its name on the Begin line
  };
  std::vector<TOpen> open{{&root, {}, line_, name_column_}};
  auto group_prefix = [](const std::vector<std::string>& groups) {
    std::string prefix;
    for (const std::string& g : groups) prefix += g + ".";
    return prefix;
  };
  while (!open.empty()) {
    if (!NextLine())
      ErrorAtEnd(open.back().Groups.empty() ? "expected \"End\"" : "expected \"EndProperty\"");
    if (AtLineEnd()) continue;
    TOpen& top = open.back();
    std::string_view word = Word();
    if (SameName(word, "End")) {
      if (!top.Groups.empty()) Error("expected \"EndProperty\"");
      if (!AtLineEnd()) Error("invalid \"End\" line");
      CheckName(*top.Object, top.Line, top.Column);
      open.pop_back();
    } else if (SameName(word, "Begin")) {
      if (!top.Groups.empty()) Error("expected \"EndProperty\"");
      if (open.size() >= static_cast<size_t>(kMaxNestingDepth)) Error("nesting too deep");
      TvbFormObject* child = ReadBeginLine();
      top.Object->Children.push_back(child);
      open.push_back({child, {}, line_, name_column_});
    } else if (SameName(word, "BeginProperty")) {
      std::string_view group = Word();
      if (group.empty()) Error("property name expected");
      if (top.Groups.size() >= static_cast<size_t>(kMaxNestingDepth)) Error("nesting too deep");
      top.Groups.emplace_back(group);
      // A class id may follow the group's name: {0BE35203-8F91-11CE-9DE3-00AA004BB851}.
    } else if (SameName(word, "EndProperty")) {
      if (top.Groups.empty()) Error("unexpected \"EndProperty\"");
      if (!AtLineEnd()) Error("invalid \"EndProperty\" line");
      top.Groups.pop_back();
    } else if (SameName(word, "Attribute")) {
      Error("expected \"End\"");
    } else {
      ReadProperty(word, group_prefix(top.Groups), *top.Object);
    }
  }
}

// Control names must tell the components apart: one name per control, or
// one name and distinct indexes for a control array.
void THeaderReader::CheckName(const TvbFormObject& object, int32_t line, int32_t column) {
  const std::string key = AsciiLowered(object.Name);
  long index = object.Index();
  auto [it, added] = names_.try_emplace(key);
  bool clash = !added && (index < 0 || it->second.count(-1) != 0 || it->second.count(index) != 0);
  if (clash) throw EvbError("control name already used", line, column);
  it->second.insert(index);
}

// Name = value [ 'comment ]. A value is a string ("..." with doubled quotes),
// a binary reference ("File.frx":offset or $"File.frx":offset), or anything
// else up to a comment.
void THeaderReader::ReadProperty(std::string_view name, const std::string& group,
                                 TvbFormObject& object) {
  if (name.empty()) Error("invalid property line");
  SkipBlanks();
  if (at_ == end_ || *at_ != '=') Error("invalid property line");
  ++at_;
  SkipBlanks();
  const char* value = at_;
  if (at_ < end_ && *at_ == '$') ++at_;
  if (at_ < end_ && *at_ == '"') {
    ++at_;
    for (;;) {
      if (at_ == end_) Error("unterminated string");
      if (*at_ == '"') {
        ++at_;
        if (at_ < end_ && *at_ == '"') {
          ++at_;
          continue;
        }
        break;
      }
      ++at_;
    }
    if (at_ < end_ && *at_ == ':') {
      ++at_;
      while (at_ < end_ && IsNameChar(*at_)) ++at_;
    }
    const char* value_end = at_;
    if (!AtLineEnd()) Error("invalid property line");
    AddProperty(object, group + std::string(name), value, value_end);
    return;
  }
  if (value != at_) Error("invalid property line");  // a "$" without its string
  while (at_ < end_ && *at_ != '\'') ++at_;
  const char* value_end = at_;
  while (value_end > value && IsBlank(value_end[-1])) --value_end;
  if (value_end == value) Error("property value expected");
  AddProperty(object, group + std::string(name), value, value_end);
}

// A control array element's Index names its component: a whole number.
void THeaderReader::AddProperty(TvbFormObject& object, std::string_view name, const char* value,
                                const char* value_end) {
  if (SameName(name, "Index")) {
    bool number = value < value_end && value_end - value <= 5;
    for (const char* p = value; p < value_end; ++p) number = number && *p >= '0' && *p <= '9';
    if (!number) Error("invalid \"Index\"");
  }
  object.Properties.push_back(
      {name, std::string_view(value, static_cast<size_t>(value_end - value)), line_});
}

}  // namespace

TvbFormHeader* ParseFormHeader(TvbSourceBuffer& buffer) {
  THeaderReader reader(buffer);
  return reader.Read();
}

}  // namespace kestrel
