#include "codegen/DelphiCodeWriter.h"

#include <cstring>
#include <string>

namespace kestrel {

using enum TCommentStyle;

void TDelphiCodeWriter::WriteLine(std::string_view text, bool semicolon) {
  Write(text);
  EndLine(semicolon);
}

void TDelphiCodeWriter::EndLine(bool semicolon) {
  if (semicolon) Write(";");
  NewLine();
}

void TDelphiCodeWriter::WriteLineComment(std::string_view text) {
  // A VB comment continued with " _" holds line breaks: each of its lines
  // becomes a "//" line of its own, at the same indentation.
  for (;;) {
    // Two scans by memchr: find_first_of("\r\n") asks memchr about the set
    // for every byte, and comments are much of what a unit holds.
    const char* lf = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
    const size_t before_lf = lf == nullptr ? text.size() : static_cast<size_t>(lf - text.data());
    const char* cr = static_cast<const char*>(std::memchr(text.data(), '\r', before_lf));
    const size_t brk = cr == nullptr ? before_lf : static_cast<size_t>(cr - text.data());
    Write("//");
    WriteLine(text.substr(0, brk), false);
    if (brk == text.size()) return;
    text.remove_prefix(
        brk + (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1));
  }
}

void TDelphiCodeWriter::WriteBegin(std::string_view comment) {
  Write("begin");
  if (comment.empty()) {
    NewLine();
  } else {
    Write(" ");
    WriteLineComment(comment);
  }
  Indent();
}

void TDelphiCodeWriter::WriteEnd(bool semicolon, std::string_view comment) {
  Outdent();
  Write(semicolon ? "end;" : "end");
  if (comment.empty()) {
    NewLine();
  } else {
    Write(" ");
    WriteLineComment(comment);
  }
}

void TDelphiCodeWriter::WriteComment(std::string_view text, TCommentStyle style) {
  switch (style) {
    case csBraces:
      Write("{");
      Write(text);
      Write("}");
      break;
  }
}

void TDelphiCodeWriter::WriteQuoted(std::string_view text) {
  Write("'");
  // The text goes in runs up to and including each quote, which is doubled.
  for (size_t quote; (quote = text.find('\'')) != std::string_view::npos;) {
    Write(text.substr(0, quote + 1));
    Write("'");
    text.remove_prefix(quote + 1);
  }
  Write(text);
  Write("'");
}

}  // namespace kestrel
