#include "source/Buffers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "driver/vbError.h"
#include "source/BlockCache.h"

namespace kestrel {

std::string TBuffer::GetText(const char* from) const {
  if (from == nullptr || from >= Cur) return std::string();
  return std::string(from, static_cast<size_t>(Cur - from));
}

TBuffer::~TBuffer() { Release(); }

void TBuffer::Allocate(uint64_t size) {
  Release();
  block_ = TBlockCache::TakeText(size + 1, capacity_);
  Data = block_.get();
  Size = size;
  EndPtr = Data + size;
  *EndPtr = '\n';
  Cur = Data;
}

void TBuffer::Release() {
  TBlockCache::GiveText(std::move(block_), capacity_);
  capacity_ = 0;
  Data = EndPtr = Cur = nullptr;
  Size = 0;
}

void TvbSourceBuffer::SetText(const char* text, uint64_t size) {
  Release();
  Allocate(size);
  if (size > 0) std::memcpy(Data, text, size);
  LineStart = Data;
}

namespace {

// Closes the descriptor (and so drops the lock) on every path out of Load.
struct FileHandle {
  int fd;
  ~FileHandle() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void Fail(const std::string& file_name, const char* what, int err) {
  throw Exception("Could not read file " + file_name + ": " + what + " (" +
                  std::generic_category().message(err) + ")");
}

}  // namespace

void TvbSourceFileBuffer::Load(const std::string& file_name) {
  Release();
  LineStart = nullptr;  // a failed load must not leave it in the released block
  FileName = file_name;
  FileHandle file{::open(file_name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (file.fd < 0) Fail(file_name, "cannot open", errno);
  // Others may read while we do, but a writer holding an exclusive lock keeps us out.
  if (::flock(file.fd, LOCK_SH | LOCK_NB) != 0) Fail(file_name, "locked", errno);
  struct stat st;
  if (::fstat(file.fd, &st) != 0) Fail(file_name, "cannot stat", errno);
  // Directories, pipes and devices are no module text (and a pipe could block).
  if (!S_ISREG(st.st_mode)) Fail(file_name, "not a regular file", EISDIR);

  Allocate(static_cast<uint64_t>(st.st_size));
  LineStart = Data;
  uint64_t done = 0;
  while (done < Size) {
    ssize_t n = ::read(file.fd, Data + done, static_cast<size_t>(Size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = n < 0 ? errno : EIO;
      Release();
      LineStart = nullptr;
      Fail(file_name, n < 0 ? "read failed" : "file shrank while reading", err);
    }
    done += static_cast<uint64_t>(n);
  }
}

}  // namespace kestrel
