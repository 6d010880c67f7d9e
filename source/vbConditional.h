// Conditional compilation: #Const, #If, #ElseIf, #Else and #End If lines,
// evaluated as the VB6 compiler does before it parses a module.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrel {

// A conditional-compilation value: Empty (a name never defined), a number
// (True is -1) or a string.
struct TvbCondValue {
  enum Kind { Empty, Number, String } kind = Empty;
  double number = 0.0;
  std::string text;
};

class TvbConditional {
 public:
  // What one source line is to the lexer.
  enum LineKind {
    lkCode,       // an active line of code: scan it as usual
    lkDirective,  // a directive line: keep it as a comment
    lkInactive,   // a line of an inactive branch: keep it as a comment
  };

  void Reset();
  // Classifies the line whose text (without indentation and line break) is
  // `line` and applies it when it is a directive; false, with the message,
  // for a malformed directive.
  bool ProcessLine(std::string_view line, LineKind& kind, std::string& message);
  // False while some #If is still open.
  bool Closed() const { return frames_.empty(); }
  bool Active() const { return frames_.empty() || frames_.back().active; }

  // Evaluates a condition text with the constants defined so far; false and
  // a message when it cannot be evaluated.
  bool Evaluate(std::string_view text, TvbCondValue& value, std::string& message) const;

 private:
  struct Frame {
    bool outer_active;  // the code around the #If is active
    bool taken;         // some branch has been active
    bool in_else;       // #Else seen
    bool active;        // the current branch is active
  };

  std::vector<Frame> frames_;
  std::unordered_map<std::string, TvbCondValue> consts_;  // keys in lower case
};

}  // namespace kestrel
