#include "driver/OutputFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace kestrel {

namespace {

// The temporary files in existence. Creating one and recording it is done
// under the lock, so an interruption finds every file there is.
std::mutex& TempLock() {
  static std::mutex lock;
  return lock;
}
std::set<const std::string*>& TempNames() {
  static std::set<const std::string*> names;
  return names;
}

// 0666 less the umask, as creating the file in place would have given.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

[[noreturn]] void CleanUpAndStop(int signal_number) {
  // The lock is never given back: no file is created or recorded after this.
  TempLock().lock();
  for (const std::string* name : TempNames()) ::unlink(name->c_str());
  // End the way the signal would have ended the process.
  ::signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::kill(::getpid(), signal_number);
  std::_Exit(128 + signal_number);
}

// The held text's buffer of the unit before, kept by the thread that wrote it:
// growing a new one for every unit costs more, in page faults, than the
// conversion that fills it.
std::string& SpareHeld() {
  thread_local std::string spare;
  return spare;
}

// The same for the old unit's text, read for the comparison.
struct TSpareOld {
  std::unique_ptr<char[]> block;
  size_t capacity = 0;
};
TSpareOld& SpareOld() {
  thread_local TSpareOld spare;
  return spare;
}

// Hands `held`'s buffer over to the thread's spare, leaving `held` empty.
void KeepHeld(std::string& held) {
  std::string& spare = SpareHeld();
  if (held.capacity() > spare.capacity()) {
    held.clear();
    spare.swap(held);
  }
  held = std::string();
}

}  // namespace

void InstallInterruptCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    NewFileMode();  // reads the umask while no other thread can create files
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t set = StopSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    try {
      std::thread([set] {
        int signal_number = 0;
        while (::sigwait(&set, &signal_number) != 0) {
        }
        CleanUpAndStop(signal_number);
      }).detach();
    } catch (const std::system_error&) {
      // No thread to take the signals: let them end the process as before.
      ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
  });
}

std::streamsize TOutputFile::TBuf::WriteToFile(const char* bytes, std::streamsize count) {
  std::streamsize done = 0;
  while (err == 0 && done < count) {
    ssize_t n = ::write(fd, bytes + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    done += n;
    written += n;
  }
  return done;
}

void TOutputFile::TBuf::ReadOldText() {
  old_read = true;
  const off_t size = owner->old_size_;
  if (size <= 0 || static_cast<size_t>(size) > kCompareMax) return;
  int old = ::open(owner->name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (old < 0) return;
  // The thread's spare block when it is large enough; Close gives it back.
  TSpareOld& spare = SpareOld();
  if (spare.capacity >= static_cast<size_t>(size)) {
    old_block = std::move(spare.block);
    old_capacity = std::exchange(spare.capacity, 0);
  } else {
    old_capacity = std::max(static_cast<size_t>(size), kHeldMax);
    old_block.reset(new char[old_capacity]);
  }
  if (::pread(old, old_block.get(), static_cast<size_t>(size), 0) == size) {
    old_text = old_block.get();
    matching = written == 0;
  }
  ::close(old);
}

// The text departs from the old unit: what came before is the old unit's
// beginning, held from here on like any text.
void TOutputFile::TBuf::Depart() {
  matching = false;
  const off_t prefix = written;
  // Too long to hold: a temporary file takes it at once.
  if (fd < 0 && static_cast<size_t>(prefix) > kHeldMax && !owner->MakeTempFile()) return;
  if (fd >= 0) {
    written = 0;
    WriteToFile(old_text, static_cast<std::streamsize>(prefix));
    return;
  }
  if (held.capacity() < SpareHeld().capacity()) held.swap(SpareHeld());
  held.assign(old_text, static_cast<size_t>(prefix));
}

std::streamsize TOutputFile::TBuf::xsputn(const char* bytes, std::streamsize count) {
  if (err != 0) return 0;
  if (!old_read) ReadOldText();
  if (matching) {
    if (written + count <= owner->old_size_ &&
        std::memcmp(old_text + written, bytes, static_cast<size_t>(count)) == 0) {
      written += count;
      return count;
    }
    Depart();
  }
  if (fd < 0) {
    if (held.size() + static_cast<size_t>(count) <= kHeldMax) {
      if (held.empty() && held.capacity() < SpareHeld().capacity()) held.swap(SpareHeld());
      held.append(bytes, static_cast<size_t>(count));
      written += count;
      return count;
    }
    if (!owner->MakeTempFile()) return 0;
  }
  return WriteToFile(bytes, count);
}

TOutputFile::TBuf::int_type TOutputFile::TBuf::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  char c = traits_type::to_char_type(ch);
  return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

TOutputFile::TOutputFile() : std::ostream(&buf_) { buf_.owner = this; }

TOutputFile::~TOutputFile() { Discard(); }

bool TOutputFile::Open(const std::string& file_name) {
  Discard();
  old_size_ = -1;
  mode_ = NewFileMode();
  errno_ = 0;
  struct stat st;
  if (::lstat(file_name.c_str(), &st) == 0) {
    // A link is replaced, a file keeps its permissions; anything else in the
    // way is no unit to replace.
    if (S_ISREG(st.st_mode)) {
      // A unit the user may not write stays as it is, as when it was
      // written in place: renaming would replace it all the same. The
      // owner's write bit (or the superuser) answers without asking the
      // system, which costs a system call per unit; a read-only file
      // system shows in the directory's check below.
      static const uid_t user = ::getuid();  // as access() judges
      const bool writable = user == 0 || (st.st_uid == user && (st.st_mode & S_IWUSR) != 0);
      if (!writable && ::access(file_name.c_str(), W_OK) != 0) errno_ = errno;
      mode_ = st.st_mode & 07777;
      old_size_ = st.st_size;
    } else if (!S_ISLNK(st.st_mode)) {
      errno_ = S_ISDIR(st.st_mode) ? EISDIR : kNotAFile;
    }
  }
  // The temporary file is made in the unit's directory, later. Units come
  // directory by directory: each is asked about once in a row.
  if (errno_ == 0) {
    thread_local bool checked = false;
    thread_local std::string checked_dir;
    thread_local int checked_errno = 0;
    size_t slash = file_name.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : file_name.substr(0, slash + 1);
    if (!checked || dir != checked_dir) {
      checked_errno = ::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0 ? errno : 0;
      checked_dir = std::move(dir);
      checked = true;
    }
    errno_ = checked_errno;
  }
  if (errno_ != 0) {
    errno = errno_;
    setstate(std::ios::failbit);
    return false;
  }
  name_ = file_name;
  buf_.written = 0;
  buf_.err = 0;
  clear();
  return true;
}

bool TOutputFile::MakeTempFile() {
  size_t slash = name_.rfind('/');
  size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  // ".name.kestrel-XXXXXX", the name cut so that the whole fits in a
  // directory entry (255 bytes) whatever the unit's name; the X's keep it
  // unique.
  constexpr size_t kNameMax = 255;
  constexpr std::string_view kSuffix = ".kestrel-XXXXXX";
  const size_t kept = std::min(name_.size() - name_at, kNameMax - 1 - kSuffix.size());
  std::string temp =
      name_.substr(0, name_at) + "." + name_.substr(name_at, kept) + std::string(kSuffix);
  {
    std::lock_guard<std::mutex> lock(TempLock());
    buf_.fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (buf_.fd < 0) {
      buf_.err = errno;
      return false;
    }
    temp_name_ = std::move(temp);
    TempNames().insert(&temp_name_);
  }
  if (::fchmod(buf_.fd, mode_) != 0) {
    buf_.err = errno;
    return false;
  }
  std::string held = std::move(buf_.held);
  buf_.held = std::string();
  buf_.written = 0;
  const bool written = buf_.WriteToFile(held.data(), static_cast<std::streamsize>(held.size())) ==
                       static_cast<std::streamsize>(held.size());
  KeepHeld(held);
  return written;
}

std::string TOutputFile::Reason() const {
  return errno_ == kNotAFile ? "not a regular file" : std::generic_category().message(errno_);
}

void TOutputFile::Restart() {
  buf_.held.clear();
  buf_.matching = buf_.old_text != nullptr;
  if (buf_.fd >= 0 && buf_.written != 0 &&
      (::ftruncate(buf_.fd, 0) != 0 || ::lseek(buf_.fd, 0, SEEK_SET) != 0)) {
    if (buf_.err == 0) buf_.err = errno;
  }
  buf_.written = 0;
}

// True when the unit already holds exactly the text written.
bool TOutputFile::Unchanged() const {
  if (old_size_ != buf_.written || buf_.err != 0) return false;
  // Compared as it was written: a text that departed is another text.
  if (buf_.old_text != nullptr) return buf_.matching;
  int old = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (old < 0) return false;
  // A unit too large to compare as it came is compared here, in chunks as
  // large as a held text.
  thread_local std::unique_ptr<char[]> chunks(new char[2 * kHeldMax]);
  char* const mine = chunks.get();
  char* const theirs = mine + kHeldMax;
  bool same = true;
  for (off_t at = 0; same && at < old_size_;) {
    size_t n = static_cast<size_t>(std::min<off_t>(old_size_ - at, kHeldMax));
    const char* text = mine;
    if (buf_.fd < 0) {
      text = buf_.held.data() + at;
    } else {
      same = ::pread(buf_.fd, mine, n, at) == static_cast<ssize_t>(n);
    }
    same = same && ::pread(old, theirs, n, at) == static_cast<ssize_t>(n) &&
           std::memcmp(text, theirs, n) == 0;
    at += static_cast<off_t>(n);
  }
  ::close(old);
  return same;
}

void TOutputFile::Close() {
  if (buf_.fd >= 0) ::close(buf_.fd);
  buf_.fd = -1;
  if (!temp_name_.empty()) {
    ::unlink(temp_name_.c_str());
    std::lock_guard<std::mutex> lock(TempLock());
    TempNames().erase(&temp_name_);
  }
  temp_name_.clear();
  KeepHeld(buf_.held);  // units in flight hold no memory
  TSpareOld& spare = SpareOld();
  if (buf_.old_capacity > spare.capacity) {
    spare.block.swap(buf_.old_block);
    std::swap(spare.capacity, buf_.old_capacity);
  }
  buf_.old_block.reset();
  buf_.old_capacity = 0;
  buf_.old_text = nullptr;
  buf_.matching = buf_.old_read = false;
  name_.clear();
}

// Everything of a commit but the rename: the text is complete in its
// temporary file, or found to be the unit's already.
bool TOutputFile::Finish() {
  if (name_.empty()) return false;
  ready_ = false;
  // Renaming over a file makes some file systems write the new one out at
  // once; a run over units that come out as they were need not pay for it.
  if (!Unchanged()) {
    // A text that ended as the old unit's beginning was only compared so far.
    if (buf_.matching) buf_.Depart();
    // A short text reaches a file only now.
    if (buf_.err == 0 && buf_.fd < 0) MakeTempFile();
    // Some file systems report a full disk only when the file is closed.
    if (buf_.fd >= 0 && ::close(buf_.fd) != 0 && buf_.err == 0) buf_.err = errno;
    buf_.fd = -1;
    ready_ = buf_.err == 0;
  }
  return buf_.err == 0;
}

void TOutputFile::Place() {
  if (ready_ && ::rename(temp_name_.c_str(), name_.c_str()) != 0) buf_.err = errno;
  if (ready_ && buf_.err == 0) {
    TempNames().erase(&temp_name_);
    temp_name_.clear();  // it is the unit now
  }
  ready_ = false;
}

void TOutputFile::Settle() {
  errno_ = buf_.err;
  Close();  // removes a temporary file left over
  if (errno_ != 0) setstate(std::ios::failbit);
}

bool TOutputFile::Commit() { return CommitTogether(this, nullptr); }

bool TOutputFile::CommitTogether(TOutputFile* first, TOutputFile* second) {
  bool finished = first->Finish();
  if (second != nullptr) finished = second->Finish() && finished;
  if (finished) {
    // Under the lock an interruption waits until both names are placed:
    // it finds both temporary files or neither.
    std::lock_guard<std::mutex> lock(TempLock());
    first->Place();
    if (second != nullptr && first->buf_.err == 0) second->Place();
  }
  first->Settle();
  if (second != nullptr) second->Settle();
  return first->errno_ == 0 && (second == nullptr || second->errno_ == 0);
}

void TOutputFile::Discard() {
  if (name_.empty() && temp_name_.empty()) return;
  Close();
}

}  // namespace kestrel
