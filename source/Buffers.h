// Source text held whole in memory, ending in a line-feed sentinel so that the
// lexer's scanning loops stop at the end of the text without bounds tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kestrel {

class TBuffer {
 public:
  // Bytes after the sentinel that may be read, so that a scanner can read a
  // short word's bytes in a few loads; they hold zeros.
  static constexpr size_t kReadAhead = 16;

  TBuffer() = default;
  TBuffer(const TBuffer&) = delete;
  TBuffer& operator=(const TBuffer&) = delete;
  virtual ~TBuffer();

  char* Data = nullptr;
  char* EndPtr = nullptr;  // the sentinel byte, Data + Size
  uint64_t Size = 0;
  char* Cur = nullptr;

 protected:
  // Allocates Size + 1 bytes with the sentinel, and the read-ahead, and
  // resets the positions.
  void Allocate(uint64_t size);
  void Release();

 private:
  std::unique_ptr<char[]> block_;
  uint64_t capacity_ = 0;  // of block_
};

class TvbSourceBuffer : public TBuffer {
 public:
  // Bytes from the start of the current logical line to the scanner.
  int32_t Column() const { return static_cast<int32_t>(Cur - LineStart); }

  // Replaces the held text by a copy of `size` bytes (in-memory sources).
  void SetText(const char* text, uint64_t size);

  char* LineStart = nullptr;
  int32_t Line = 0;
};

class TvbSourceFileBuffer : public TvbSourceBuffer {
 public:
  TvbSourceFileBuffer() = default;
  explicit TvbSourceFileBuffer(const std::string& file_name) { Load(file_name); }

  // Reads the whole file in one block while holding a shared lock on it.
  // Throws Exception when the file cannot be opened or read, its message the
  // reason alone ("is a directory", "locked by another program", ...); the
  // buffer then holds no text.
  void Load(const std::string& file_name);

  std::string FileName;
};

}  // namespace kestrel
