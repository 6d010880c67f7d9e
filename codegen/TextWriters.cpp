#include "codegen/TextWriters.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ios>

#include "base/vbError.h"

namespace kestrel {

namespace {

constexpr int kSignificantDigits = 15;

// Like Delphi's general format with 15 digits: positional notation while the
// rounded value's decimal exponent is in [-4, 14], i.e. from 0.0001 up to
// 999999999999999; beyond that, mantissa + "E" + exponent with a sign only
// when negative and no leading zeros (1E15, 1.5E-5). Negative zero prints as
// "0": the sign carries no meaning in generated source.
constexpr int kMinPositionalExponent = -4;
constexpr int kMaxPositionalExponent = 14;

}  // namespace

std::string FormatFloatGeneral(double value) { return FormatFloat(value, false); }

std::string FormatFloat(double value, bool shortest) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  // to_chars rounds correctly and never consults the locale. Scientific form
  // with 14 fraction digits gives exactly the 15 significant digits we keep;
  // without a precision, the fewest digits that read back as the value.
  std::array<char, 64> buf;
  const auto result = shortest
                          ? std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                          std::chars_format::scientific)
                          : std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                          std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view sci(buf.data(), static_cast<size_t>(result.ptr - buf.data()));
  const size_t e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos)) {
    if (c != '.') digits += c;
  }
  const int exponent = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = value < 0 ? "-" : "";
  if (exponent < kMinPositionalExponent || exponent > kMaxPositionalExponent) {
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(exponent);
  } else if (exponent >= 0) {
    const size_t int_digits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= int_digits) {
      text += digits;
      text.append(int_digits - digits.size(), '0');
    } else {
      text.append(digits, 0, int_digits);
      text += '.';
      text.append(digits, int_digits);
    }
  } else {
    text += "0.";
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text += digits;
  }
  return text;
}

TTextWriter::TTextWriter(std::ostream* stream, bool owns_stream)
    : stream_(stream), owned_stream_(owns_stream ? stream : nullptr) {}

TTextWriter::~TTextWriter() {
  // Text written before a failure elsewhere still reaches the stream.
  try {
    Flush();
  } catch (const Exception&) {
    // Nothing more can be done for a stream that fails now.
  }
}

bool TTextWriter::AtLineStart() const { return at_line_start_; }

void TTextWriter::WriteBufferSlowly(const char* bytes, size_t count) {
  if (stream_ == nullptr) throw Exception("Write error: no output stream");
  if (!*stream_) throw Exception("Write error: the output stream has failed");
  // The piece does not fit beside what is gathered, which goes first.
  Flush();
  if (count >= kFlushSize) {
    // A piece too large to gather goes straight through.
    WriteThrough(bytes, count);
    at_line_start_ = false;
    return;
  }
  Append(bytes, count);
}

void TTextWriter::Flush() {
  if (pending_size_ == 0) return;
  size_t count = pending_size_;
  // What the stream refuses is lost, as with any failed write.
  pending_size_ = 0;
  WriteThrough(pending_.get(), count);
}

void TTextWriter::WriteThrough(const char* bytes, size_t count) {
  if (stream_ == nullptr) throw Exception("Write error: no output stream");
  std::streamsize written = 0;
  try {
    if (*stream_) written = stream_->rdbuf()->sputn(bytes, static_cast<std::streamsize>(count));
  } catch (const std::exception& e) {
    stream_->setstate(std::ios_base::badbit);
    throw Exception(std::string("Write error: ") + e.what());
  }
  if (written != static_cast<std::streamsize>(count)) {
    try {
      stream_->setstate(std::ios_base::badbit);
    } catch (const std::ios_base::failure&) {
      // A stream set up to throw reports the same fault as one that only sets its state.
    }
    throw Exception("Write error: could not write " + std::to_string(count) +
                    " bytes to the output stream");
  }
}

void TTextWriter::Write(std::string_view text) { WriteBuffer(text.data(), text.size()); }

void TTextWriter::WriteInt(int64_t value) {
  std::array<char, 24> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  Write(std::string_view(digits.data(), static_cast<size_t>(result.ptr - digits.data())));
}

void TTextWriter::WriteFloat(double value) { Write(FormatFloatGeneral(value)); }

void TTextWriter::WriteLn(std::string_view text) {
  Write(text);
  NewLine();
}

void TTextWriter::NewLine() {
  // Not through the virtual WriteBuffer: a line end is never indented.
  TTextWriter::WriteBuffer("\r\n", 2);
  at_line_start_ = true;
  ++lines_;
}

TIndentedTextWriter::TIndentedTextWriter(std::ostream* stream, bool owns_stream)
    : TTextWriter(stream, owns_stream) {}

void TIndentedTextWriter::Indent() {
  ++indent_level_;
  UpdateIndentText();
}

void TIndentedTextWriter::Outdent() {
  --indent_level_;
  UpdateIndentText();
}

void TIndentedTextWriter::UpdateIndentText() {
  // Levels come and go with every block: every level's text is a prefix of
  // the deepest one made so far.
  if (indent_level_ <= 0) {
    indent_text_ = std::string_view();
    return;
  }
  size_t size = static_cast<size_t>(indent_level_) * indent_unit_.size();
  while (indent_units_.size() < size) indent_units_ += indent_unit_;
  indent_text_ = std::string_view(indent_units_).substr(0, size);
}

}  // namespace kestrel
