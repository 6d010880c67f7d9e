#include "codegen/DelphiCodeWriter.h"

#include <string>

namespace kestrel {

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
    size_t brk = text.find_first_of("\r\n");
    Write("//");
    WriteLine(text.substr(0, brk), false);
    if (brk == std::string_view::npos) return;
    brk += text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1;
    text.remove_prefix(brk);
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
  std::string literal = "'";
  for (char c : text) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  literal += '\'';
  Write(literal);
}

}  // namespace kestrel
