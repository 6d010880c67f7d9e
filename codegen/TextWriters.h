// Writers through which all generated text reaches the output: a plain writer
// that tracks whether the next text starts a line, and one that indents every
// non-empty line. Text goes straight to the stream (no buffering of our own),
// bytes pass through unchanged and lines end with CR LF.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "source/BlockCache.h"

namespace kestrel {

// General-format text of `value`: rounded to 15 significant digits, no
// trailing zeros or point, "." as separator whatever the locale; exponent form
// for very large or very small magnitudes (see the definition for the limits).
std::string FormatFloatGeneral(double value);

namespace text_writers_internal {

template <typename>
inline constexpr bool kUnsupportedArg = false;

// Text of one WriteFmt argument: strings as they are, a char as one byte,
// integers in decimal, floating-point values in general format.
template <typename T>
std::string FormatArg(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    std::array<char, 24> buf;
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), result.ptr);
  } else if constexpr (std::is_floating_point_v<T>) {
    return FormatFloatGeneral(static_cast<double>(value));
  } else {
    static_assert(kUnsupportedArg<T>, "WriteFmt takes strings, chars, integers and floats");
  }
}

// Replaces each "%s" or "%d" of `format` by the next of `args` and "%%" by
// "%". Any other directive, or a count of directives that differs from the
// count of arguments, throws Exception: formats are written by us, so a
// mismatch is a fault to surface rather than text to guess at.
std::string FormatDirectives(std::string_view format, std::span<const std::string> args);

}  // namespace text_writers_internal

class TTextWriter {
 public:
  // When `owns_stream` is true the writer deletes `stream` when destroyed.
  TTextWriter(std::ostream* stream, bool owns_stream);
  TTextWriter(const TTextWriter&) = delete;
  TTextWriter& operator=(const TTextWriter&) = delete;
  virtual ~TTextWriter();

  virtual std::ostream* GetStream() const;
  // Redirects the output. Ownership does not move: a stream the writer owns
  // stays alive until the writer is destroyed, and `stream` is never deleted.
  virtual void SetStream(std::ostream* stream);
  // True when nothing has been written since the last line end.
  virtual bool AtLineStart() const;

  // Writes exactly `count` bytes; throws Exception when the stream fails.
  // Clears AtLineStart, also for zero bytes.
  virtual void WriteBuffer(const char* bytes, size_t count) {
    if (!Gather(bytes, count)) WriteBufferSlowly(bytes, count);
  }
  virtual void Write(std::string_view text);
  virtual void WriteInt(int64_t value);
  virtual void WriteFloat(double value);
  virtual void WriteLn(std::string_view text);
  virtual void WriteLnInt(int64_t value);
  virtual void WriteLnFloat(double value);
  virtual void NewLine();
  // Hands the text written so far to the stream; a failing stream raises
  // Exception here (the destructor flushes too, but cannot report).
  void Flush();

  // Write of `format` with its "%s" / "%d" directives replaced by the
  // arguments' text (see FormatDirectives). Not virtual because it is a
  // template; the text still goes through the virtual Write.
  template <typename... Args>
  void WriteFmt(std::string_view format, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{
        text_writers_internal::FormatArg(args)...};
    Write(text_writers_internal::FormatDirectives(format, texts));
  }

 private:
  // Units are written in many small pieces: they gather in the pending block
  // and reach the stream in large blocks. The common case of WriteBuffer,
  // inline: a sound stream and room in the block. Answers false, having done
  // nothing, when that is not the case.
  bool Gather(const char* bytes, size_t count) {
    if (stream_ == nullptr || stream_->fail() || count > kFlushSize - pending_size_) return false;
    Append(bytes, count);
    return true;
  }
  // Adds `count` bytes to the pending block, which has room for them.
  void Append(const char* bytes, size_t count) {
    if (count != 0) std::memcpy(pending_.get() + pending_size_, bytes, count);
    pending_size_ += count;
    at_line_start_ = false;
  }
  // The rest of WriteBuffer: a failed stream, or a piece that does not fit.
  void WriteBufferSlowly(const char* bytes, size_t count);
  void WriteThrough(const char* bytes, size_t count);
  static constexpr size_t kFlushSize = TBlockCache::kBlockSize;
  // Taken from the thread's cache: writers come and go with every module.
  struct TGiveBack {
    void operator()(char* block) const { TBlockCache::Give(block); }
  };
  std::unique_ptr<char[], TGiveBack> pending_{TBlockCache::Take()};
  size_t pending_size_ = 0;
  std::ostream* stream_;
  std::unique_ptr<std::ostream> owned_stream_;
  bool at_line_start_ = true;
};

class TIndentedTextWriter : public TTextWriter {
 public:
  TIndentedTextWriter(std::ostream* stream, bool owns_stream);

  // Puts the indentation in front of the first text of a line.
  void WriteBuffer(const char* bytes, size_t count) override;
  // Ends the line without indenting it, so empty lines carry no blanks.
  void NewLine() override;

  // A change of level applies from the next line that receives text.
  void Indent();
  // May go below 0; such levels indent nothing, and Indent climbs back.
  void Outdent();
  int32_t IndentLevel() const { return indent_level_; }

 private:
  void UpdateIndentText();

  std::string indent_unit_ = "  ";
  bool indent_enabled_ = true;
  int32_t indent_level_ = 0;
  std::string_view indent_text_;
  std::string indent_units_;  // indent_unit_ repeated for the deepest level so far
};

}  // namespace kestrel
