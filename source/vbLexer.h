// Turns one module's text into tokens, with one token of read-ahead.
#pragma once

#include <deque>
#include <string>

#include "source/Buffers.h"
#include "source/vbConditional.h"
#include "source/vbTokens.h"

namespace kestrel {

// Name characters as VB6 reads them: ASCII and Windows-1252 letters and
// "_", and after the first also digits. One table serves the lexer and the
// conditional-compilation evaluator.
bool IsNameStartChar(char c);
bool IsNameChar(char c);

class TvbLexer {
 public:
  TvbLexer() { SetSource(nullptr); }
  TvbLexer(const TvbLexer&) = delete;
  TvbLexer& operator=(const TvbLexer&) = delete;

  // Attaches a buffer (or none); the next token is the first of a line. A
  // UTF-8 byte order mark is skipped; UTF-16 text raises EvbError at 1:1.
  void SetSource(TvbSourceBuffer* buffer);
  TvbSourceBuffer* Source() const { return source_; }

  void NextToken(TvbToken& token);
  // The token the next NextToken delivers, not consumed: the lexer's own
  // read-ahead, valid until the next call of NextToken or Peek.
  const TvbToken& Peek() {
    // A token of kind tkUnknown leaves the read-ahead empty: the next call
    // scans on from after it.
    if (peeked_.Kind == TvbTokenKind::tkUnknown) NextToken(peeked_);
    return peeked_;
  }

  // Raises EvbError at the buffer's current line and column.
  [[noreturn]] void Error(const std::string& message) const;

 private:
  void ScanWord(TvbToken& token, const char* start);
  void ScanBracketed(TvbToken& token);
  void ScanComment(TvbToken& token);
  void ScanString(TvbToken& token);
  void ScanNumber(TvbToken& token, const char* start, bool has_point);
  void ScanRadixNumber(TvbToken& token);
  void ScanHash(TvbToken& token);
  // A directive line or a line of an inactive branch becomes one comment.
  bool ScanConditionalLine(TvbToken& token);
  // The rare rest of it, out of line: its message and line kind would cost
  // every token the registers they take. `p` is after the indentation.
  [[gnu::noinline]] bool ScanDirectiveLine(TvbToken& token, char* p);

  TvbSourceBuffer* source_ = nullptr;
  TvbToken peeked_;  // empty while its Kind is tkUnknown
  bool at_line_start_ = true;
  TvbConditional conditional_;
  // The texts of this module's strings with doubled quotes, and its
  // bracketed names as Delphi names, which are no bytes of the buffer; a
  // deque keeps each text in place while it grows.
  std::deque<std::string> unquoted_;
};

}  // namespace kestrel
