// A unit file written in place: the existing file is overwritten and cut to
// the new length when closed, rather than emptied when opened. Emptying a
// file on open makes the file system write its blocks out again on close,
// which costs more than converting the module.
#pragma once

#include <sys/types.h>

#include <ostream>
#include <streambuf>
#include <string>

namespace kestrel {

class TOutputFile : public std::ostream {
 public:
  TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  ~TOutputFile() override;

  // Opens (creating if need be) `file_name` for writing from its first byte.
  // Returns false with errno set when it cannot be opened.
  bool Open(const std::string& file_name);
  // Cuts the file to what was written and closes it. Returns false (and sets
  // the stream's failbit) when a write, the cut or the close failed.
  bool Close();

 private:
  class TBuf : public std::streambuf {
   public:
    int fd = -1;
    off_t written = 0;
    bool failed = false;

   protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type ch) override;
  };
  TBuf buf_;
  bool regular_ = false;
  off_t old_size_ = 0;  // of the file when opened
};

}  // namespace kestrel
