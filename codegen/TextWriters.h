// Writers through which all generated text reaches the output: a plain writer
// that tracks whether the next text starts a line, and one that indents every
// non-empty line. Text gathers in a block of the writer's and reaches the
// stream in large pieces; bytes pass through unchanged and lines end with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "base/BlockCache.h"

namespace kestrel {

// General-format text of `value`: rounded to 15 significant digits, no
// trailing zeros or point, "." as separator whatever the locale; exponent form
// for very large or very small magnitudes (see the definition for the limits).
std::string FormatFloatGeneral(double value);
// The same layout with `shortest`: the fewest significant digits that read
// back as `value` (up to 17), as a literal of the source keeps its digits.
std::string FormatFloat(double value, bool shortest);

class TTextWriter {
 public:
  // When `owns_stream` is true the writer deletes `stream` when destroyed.
  TTextWriter(std::ostream* stream, bool owns_stream);
  TTextWriter(const TTextWriter&) = delete;
  TTextWriter& operator=(const TTextWriter&) = delete;
  virtual ~TTextWriter();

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
  // Empty lines carry no blanks: the line end is never indented.
  virtual void NewLine();
  // The line being written, 1 for the first.
  int32_t LineNumber() const { return lines_ + 1; }
  // Hands the text written so far to the stream; a failing stream raises
  // Exception here (the destructor flushes too, but cannot report).
  void Flush();

 protected:
  bool LineStarted() const { return !at_line_start_; }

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
    char* to = pending_.get() + pending_size_;
    // Most pieces are a few bytes: two overlapping moves of a fixed size
    // cost less than a call of memcpy.
    if (count >= 8 && count <= 16) {
      std::memcpy(to, bytes, 8);
      std::memcpy(to + count - 8, bytes + count - 8, 8);
    } else if (count >= 4 && count < 8) {
      std::memcpy(to, bytes, 4);
      std::memcpy(to + count - 4, bytes + count - 4, 4);
    } else if (count < 4) {
      for (size_t i = 0; i < count; ++i) to[i] = bytes[i];
    } else {
      std::memcpy(to, bytes, count);
    }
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
  int32_t lines_ = 0;  // line ends written
};

class TIndentedTextWriter : public TTextWriter {
 public:
  TIndentedTextWriter(std::ostream* stream, bool owns_stream);

  // Puts the indentation in front of the first text of a line. Inline and
  // final, with Write: a unit is written in millions of small pieces.
  void WriteBuffer(const char* bytes, size_t count) final {
    if (!LineStarted() && !indent_text_.empty())
      TTextWriter::WriteBuffer(indent_text_.data(), indent_text_.size());
    TTextWriter::WriteBuffer(bytes, count);
  }
  void Write(std::string_view text) final {
    TIndentedTextWriter::WriteBuffer(text.data(), text.size());
  }

  // A change of level applies from the next line that receives text.
  void Indent();
  // May go below 0; such levels indent nothing, and Indent climbs back.
  void Outdent();
  int32_t IndentLevel() const { return indent_level_; }

 private:
  void UpdateIndentText();

  std::string indent_unit_ = "  ";
  int32_t indent_level_ = 0;
  std::string_view indent_text_;
  std::string indent_units_;  // indent_unit_ repeated for the deepest level so far
};

}  // namespace kestrel
