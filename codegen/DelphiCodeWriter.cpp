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
  Write("//");
  WriteLine(text, false);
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
