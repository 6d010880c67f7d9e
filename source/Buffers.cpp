#include "source/Buffers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/BlockCache.h"
#include "base/vbError.h"

namespace kestrel {

TBuffer::~TBuffer() { Release(); }

void TBuffer::Allocate(uint64_t size) {
  Release();
  block_ = TBlockCache::TakeText(size + 1 + kReadAhead, capacity_);
  Data = block_.get();
  Size = size;
  EndPtr = Data + size;
  *EndPtr = '\n';
  std::memset(EndPtr + 1, 0, kReadAhead);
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

// The failure's reason alone is the message: the driver names the file.
[[noreturn]] void Fail(const std::string& reason) { throw Exception(reason); }

// The system's wording of `err`, as a phrase in a sentence ("permission denied").
std::string ReasonOf(int err) {
  std::string text = std::generic_category().message(err);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

}  // namespace

void TvbSourceFileBuffer::Load(const std::string& file_name) {
  Release();
  LineStart = nullptr;  // a failed load must not leave it in the released block
  FileName = file_name;
  FileHandle file{::open(file_name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (file.fd < 0) Fail(ReasonOf(errno));
  struct stat st;
  if (::fstat(file.fd, &st) != 0) Fail(ReasonOf(errno));
  // Directories, pipes and devices are no module text (and a pipe could block).
  if (S_ISDIR(st.st_mode)) Fail(ReasonOf(EISDIR));
  if (!S_ISREG(st.st_mode)) Fail("not a regular file");
  // Others may read while we do, but a writer holding an exclusive lock keeps us out.
  if (::flock(file.fd, LOCK_SH | LOCK_NB) != 0)
    Fail(errno == EWOULDBLOCK ? "locked by another program" : ReasonOf(errno));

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
      Fail(n < 0 ? ReasonOf(err) : "file shrank while reading");
    }
    done += static_cast<uint64_t>(n);
  }
}

}  // namespace kestrel
