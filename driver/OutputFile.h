// A unit file replaced whole: the text goes to a temporary file beside the
// unit, which is renamed over the unit's name only once it is complete. An
// interrupted run, a full disk or a failed conversion therefore leave the old
// unit as it was, and a symbolic link in the unit's place is replaced rather
// than written through.
#pragma once

#include <sys/types.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace kestrel {

// Removes the temporary files of units in progress when the process is told
// to stop (SIGINT, SIGTERM, SIGHUP), then ends it by that signal; a closed
// pipe on standard output becomes a failed write instead of SIGPIPE. Call it
// once, before any other thread starts: those signals are blocked in every
// thread and taken by a thread of its own.
void InstallInterruptCleanup();

// A short unit is held in memory until it is complete: if it comes out as
// the unit already is, no file is made at all. A longer one goes on into its
// temporary file.
class TOutputFile : public std::ostream {
 public:
  TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  ~TOutputFile() override;  // discards an uncommitted text

  // Starts the text of the unit `file_name`. Returns false with errno set
  // when the unit cannot be replaced: a directory or something else that is
  // no file stands in its place, the unit or its directory may not be
  // written.
  bool Open(const std::string& file_name);
  // Drops what was written so far; the unit will be empty.
  void Restart();
  // Puts the text in the unit's place. Returns false, leaving the old unit
  // and no temporary file, when a write, the close or the rename failed.
  bool Commit();
  // Commits two files as one change, a form's unit and its .dfm: both are
  // complete in their temporary files before either is renamed, so a failed
  // write or an interruption leaves both old or both new. `second` may be
  // null. Returns false when either failed; each then tells its Reason.
  static bool CommitTogether(TOutputFile* first, TOutputFile* second);
  // Leaves the old unit as it was and removes the temporary file.
  void Discard();
  bool WriteFailed() const { return buf_.err != 0; }
  // Whether the last Open or Commit failed.
  bool Failed() const { return errno_ != 0; }
  // Why Open or Commit failed, as the system words it.
  std::string Reason() const;

 private:
  class TBuf : public std::streambuf {
   public:
    TOutputFile* owner = nullptr;
    std::string held;  // the text while no file holds it
    int fd = -1;       // the temporary file, once made
    off_t written = 0;
    int err = 0;  // of the first failed write
    // The old unit's text, read before the first write when it is short:
    // while the text written is its beginning, the bytes are only compared,
    // not held. `old_text` is null when there is none to compare with.
    std::unique_ptr<char[]> old_block;
    size_t old_capacity = 0;
    const char* old_text = nullptr;
    bool matching = false;  // every byte written so far is the old unit's
    bool old_read = false;  // the old unit was read (or could not be)

    std::streamsize WriteToFile(const char* bytes, std::streamsize count);
    void ReadOldText();
    void Depart();

   protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type ch) override;
  };
  static constexpr int kNotAFile = -1;  // in errno_: a device, pipe or socket is in the way
  static constexpr size_t kHeldMax = 256 * 1024;
  // An old unit up to this size is read whole and compared as the new text
  // comes; a larger one is compared once the new text is complete.
  static constexpr size_t kCompareMax = 4 * 1024 * 1024;
  bool MakeTempFile();
  bool Unchanged() const;
  bool Finish();
  void Place();  // under the temporary files' lock
  void Settle();
  void Close();
  TBuf buf_;
  std::string name_;  // empty when not open
  std::string temp_name_;
  mode_t mode_ = 0;
  int errno_ = 0;
  off_t old_size_ = -1;  // of the unit it replaces, when that is a file
  bool ready_ = false;   // finished, with a temporary file to rename
};

}  // namespace kestrel
