// The Delphi idioms the converter repeats everywhere: lines with or without a
// semicolon, "//" and brace comments, begin/end blocks that move the
// indentation, and quoted string literals.
#pragma once

#include <cstdint>
#include <string_view>

#include "codegen/TextWriters.h"

namespace kestrel {

// Markers are written in braces; the style stays named at every call so a
// marker's delimiters can be read where it is written.
enum class TCommentStyle : uint8_t {
  csBraces = 0,  // {text}
};

class TDelphiCodeWriter final : public TIndentedTextWriter {
 public:
  using TIndentedTextWriter::TIndentedTextWriter;

  // `text`, then EndLine.
  void WriteLine(std::string_view text, bool semicolon);
  // ";" if `semicolon`, then the line end.
  void EndLine(bool semicolon);
  // "//" + `text` and the line end; a `text` of several lines gives a "//"
  // line for each.
  void WriteLineComment(std::string_view text);
  // "begin" with an optional trailing "//" comment; the lines after it are
  // indented one level deeper.
  void WriteBegin(std::string_view comment = {});
  // Back one level, then "end" (";" if `semicolon`) with an optional comment,
  // so that it lines up with its "begin".
  void WriteEnd(bool semicolon, std::string_view comment = {});
  // `text` inside the delimiters of `style`, on the current line.
  void WriteComment(std::string_view text, TCommentStyle style);
  // `text` as a Delphi string literal: in apostrophes, inner ones doubled.
  void WriteQuoted(std::string_view text);
};

}  // namespace kestrel
