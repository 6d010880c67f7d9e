#include "driver/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kestrel {

std::streamsize TOutputFile::TBuf::xsputn(const char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (!failed && done < count) {
    ssize_t n = ::write(fd, bytes + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = true;
      break;
    }
    done += n;
    written += n;
  }
  return done;
}

TOutputFile::TBuf::int_type TOutputFile::TBuf::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  char c = traits_type::to_char_type(ch);
  return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

TOutputFile::TOutputFile() : std::ostream(&buf_) {}

TOutputFile::~TOutputFile() { Close(); }

bool TOutputFile::Open(const std::string& file_name) {
  Close();
  buf_.fd = ::open(file_name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (buf_.fd < 0) {
    setstate(std::ios::failbit);
    return false;
  }
  struct stat st;
  // Only a regular file can be cut; a device (say /dev/null) takes the bytes as they come.
  regular_ = ::fstat(buf_.fd, &st) == 0 && S_ISREG(st.st_mode);
  old_size_ = regular_ ? st.st_size : 0;
  buf_.written = 0;
  buf_.failed = false;
  clear();
  return true;
}

bool TOutputFile::Close() {
  if (buf_.fd < 0) return !fail();
  bool ok = !buf_.failed;
  // The old text beyond the new end goes; on every path, so a failed
  // conversion leaves exactly what it wrote.
  // (Nothing to cut when the new text is at least as long as the old.)
  if (regular_ && old_size_ > buf_.written && ::ftruncate(buf_.fd, buf_.written) != 0) ok = false;
  if (::close(buf_.fd) != 0) ok = false;
  buf_.fd = -1;
  if (!ok) setstate(std::ios::failbit);
  return ok;
}

}  // namespace kestrel
