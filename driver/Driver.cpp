#include "driver/Driver.h"

#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "base/LargePages.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbNaming.h"
#include "codegen/vbOptions.h"
#include "driver/OutputFile.h"
#include "driver/Wildcard.h"
#include "parser/vbFormParser.h"
#include "parser/vbParser.h"
#include "resolve/vbResolver.h"

namespace kestrel {

namespace {

// Returns 0, or the error with which the console refused the line (or an
// earlier one: the stream keeps its error).
int WriteLine(std::FILE* console, const std::string& line) {
  errno = 0;
  std::fwrite(line.data(), 1, line.size(), console);
  std::fputc('\n', console);
  if (!std::ferror(console)) return 0;
  return errno != 0 ? errno : EIO;
}

std::string NamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Index of the extension's dot within `path`, or npos when the name part has none.
size_t ExtensionStart(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::string::npos;
  return dot;
}

// The stack of every thread that converts modules, whatever `ulimit -s`
// says: the deepest input the parser accepts needs a few megabytes in a
// sanitizer build. Only the pages a conversion touches take memory.
constexpr size_t kConversionStackSize = 64u << 20;

bool StartConversionThread(pthread_t& thread, void* (*body)(void*), void* arg) {
  pthread_attr_t attr;
  if (::pthread_attr_init(&attr) != 0) return false;
  bool started = ::pthread_attr_setstacksize(&attr, kConversionStackSize) == 0 &&
                 ::pthread_create(&thread, &attr, body, arg) == 0;
  ::pthread_attr_destroy(&attr);
  return started;
}

// Runs `work` on a thread with the conversion stack and waits for it; with
// no thread to be had, on the caller's stack, which will have to do.
template <typename Work>
void RunOnConversionThread(Work& work) {
  auto body = [](void* arg) -> void* {
    (*static_cast<Work*>(arg))();
    return nullptr;
  };
  pthread_t thread;
  if (StartConversionThread(thread, body, &work)) {
    ::pthread_join(thread, nullptr);
  } else {
    work();
  }
}

}  // namespace

void ConvertModule(TModuleKind kind, const std::shared_ptr<TvbModuleInfoImpl>& source,
                   std::ostream& out, std::string* dfm) {
  // Declared first: the tree (nodes, texts, lists, scopes, types) lives in it
  // and goes with it, whichever way the conversion ends.
  TvbNodeArena arena;
  TvbNodeArena::Use use_arena(arena);
  TvbOptions options;

  // 1. Load: the caller has read the file into `source`.
  // 2. Parse: a form's designer part first, then the code, which is a class
  //    module's after it.
  TvbFormHeader* header =
      kind == TModuleKind::Form ? ParseFormHeader(*source->GetBuffer()) : nullptr;
  TvbParser parser(TvbParserSettings{options.DefaultOptionBase});
  TvbModuleDef* module = kind == TModuleKind::Standard ? parser.ParseStdModule(*source)
                                                       : parser.ParseClassModule(*source);
  // 3. Resolve: names to definitions, expressions to types.
  ResolveModule(*module);
  // 4. Name: the Delphi names of the class, accessors and records; a form's
  //    plan names its event handlers and components.
  std::string_view class_name;
  if (kind == TModuleKind::Form) {
    class_name = header->Root->Name;
  } else if (kind == TModuleKind::Class) {
    class_name = source->GetName();
  }
  NameModule(*module, options, class_name);
  std::optional<TvbFormUnit> form;
  if (header) form.emplace(*header, *module);
  // 5. Write the unit (and a form's .dfm).
  TvbDelphiConverter converter(&options);
  switch (kind) {
    case TModuleKind::Standard:
      converter.ConvertStdModule(module, out);
      break;
    case TModuleKind::Class:
      converter.ConvertClassModule(module, out);
      break;
    case TModuleKind::Form:
      converter.ConvertFormModule(module, *form, out);
      if (dfm != nullptr) *dfm = std::move(form->Dfm);
      break;
  }
  // The tree goes whole with the arena, here as on a conversion that fails
  // part way.
}

std::string ConvertSource(const std::string& file_name, TModuleKind kind,
                          const std::shared_ptr<TvbModuleInfoImpl>& source, std::ostream& out,
                          const std::string& unreadable_reason, std::string* dfm) {
  try {
    if (!source)
      throw Exception("Could not read file " + file_name + " (" + unreadable_reason + ")");
    ConvertModule(kind, source, out, dfm);
    return std::string();
  } catch (const EvbError& e) {
    return "[Error] " + file_name + "(" + std::to_string(e.Line) + ":" + std::to_string(e.Column) +
           "): " + e.Message();
  } catch (const std::bad_alloc&) {
    return "INTERNAL ERROR: Out of memory";
  } catch (const std::exception& e) {
    // Library failures are reported like our own: one line, and the run goes on.
    return std::string("INTERNAL ERROR: ") + e.what();
  }
}

// Standard module for ".bas", class module for ".cls", form for ".frm" and
// ".ctl" (in any case), else none.
std::optional<TModuleKind> ModuleKindOf(const std::string& file_name) {
  size_t dot = ExtensionStart(file_name);
  if (dot == std::string::npos) return std::nullopt;
  std::string_view extension = std::string_view(file_name).substr(dot);
  if (SameName(extension, ".bas")) return TModuleKind::Standard;
  if (SameName(extension, ".cls")) return TModuleKind::Class;
  if (SameName(extension, ".frm") || SameName(extension, ".ctl")) return TModuleKind::Form;
  return std::nullopt;
}

TConversionResult ConvertText(const std::string& file_name, std::string_view text) {
  TConversionResult result;
  std::optional<TModuleKind> kind = ModuleKindOf(file_name);
  if (!kind) {
    result.Report = "Unrecognized VB source file!!";
    return result;
  }
  std::ostringstream out;
  std::shared_ptr<TvbModuleInfoImpl> source;
  try {
    source = std::make_shared<TvbModuleInfoImpl>(ModuleNameOf(file_name), text.data(), text.size());
  } catch (const std::bad_alloc&) {
    // Reported below as a source that could not be read.
  }
  // On a thread of its own, with the stack every conversion gets: the
  // caller's may be much smaller than the deepest accepted input needs.
  auto convert = [&] {
    result.Report = ConvertSource(file_name, *kind, source, out, "out of memory", &result.Dfm);
  };
  RunOnConversionThread(convert);
  result.Unit = out.str();
  return result;
}

std::string OutputNameOf(const std::string& file_name, const char* extension) {
  size_t dot = ExtensionStart(file_name);
  return (dot == std::string::npos ? file_name : file_name.substr(0, dot)) + extension;
}

namespace {

// One match of a pattern: its console lines and, for a module, the unit file
// opened for it. Matches are shown in the order they were found, whichever
// thread converts them.
struct TMatch {
  std::string FileName;
  std::optional<TModuleKind> Kind;
  TOutputFile Out;
  std::string Header;   // "Converting ..." or a pattern's error line
  std::string Report;   // the line after it, if any
  bool Failed = false;  // a run with a failed module ends with status 2
  bool HeaderShown = false;
  bool Done = false;
};

// Never throws: it runs on worker threads, where an escaping exception
// would end the program.
void ConvertMatch(TMatch& match) noexcept {
  try {
    // Loading reports an unreadable file as no source, and ConvertSource turns
    // every fault of the conversion into its report line.
    std::string unreadable;
    std::shared_ptr<TvbModuleInfoImpl> source = LoadModuleSource(match.FileName, &unreadable);
    std::string dfm;
    std::string report =
        ConvertSource(match.FileName, *match.Kind, source, match.Out, unreadable, &dfm);
    // A module with an error in it leaves an empty unit; any other failure
    // (unreadable, out of memory, a failed write) leaves the old one.
    const bool module_error = report.rfind("[Error] ", 0) == 0;
    if (!report.empty() && !module_error && !match.Out.WriteFailed()) {
      match.Out.Discard();
    } else {
      if (module_error) match.Out.Restart();
      // A full disk is what the user must hear of, whatever it made the
      // conversion report; it may also show only when the file is closed.
      if (!match.Out.Commit())
        report = "INTERNAL ERROR: Write error: could not write " + OutputNameOf(match.FileName) +
                 " (" + match.Out.Reason() + ")";
    }
    // A form's .dfm goes beside its unit, replaced whole like it, and only
    // for a form that converted.
    if (report.empty() && *match.Kind == TModuleKind::Form) {
      const std::string dfm_name = OutputNameOf(match.FileName, ".dfm");
      TOutputFile dfm_file;
      bool written = dfm_file.Open(dfm_name);
      if (written) {
        dfm_file.write(dfm.data(), static_cast<std::streamsize>(dfm.size()));
        written = dfm_file.Commit();
      }
      if (!written)
        report = "INTERNAL ERROR: Write error: could not write " + dfm_name + " (" +
                 dfm_file.Reason() + ")";
    }
    if (!report.empty()) {
      match.Report = std::move(report);
      match.Failed = true;
    }
  } catch (...) {
    // Only making the text of a report can fail here.
    match.Out.Discard();
    match.Report = "INTERNAL ERROR: Out of memory";
    match.Failed = true;
  }
}

// Converts modules on worker threads while the driver goes on finding and
// opening the next ones, and shows every match's lines in the order found.
// Without workers each module is converted as it is submitted.
class TConversionQueue {
 public:
  TConversionQueue(std::FILE* console, unsigned workers) : console_(console) {
    for (unsigned i = 0; i < workers; ++i) {
      pthread_t thread;
      if (!StartConversionThread(
              thread,
              [](void* queue) -> void* {
                static_cast<TConversionQueue*>(queue)->Work();
                return nullptr;
              },
              this))
        break;  // fewer workers will do; with none, the driver converts
      threads_.push_back(thread);
    }
    // Bounds the matches in flight and so the unit files they hold open; the
    // driver may run well ahead of the workers, so neither waits on the other
    // for every module. (A module's memory is only ever held by its worker.)
    // A single worker converts one module at a time while the driver waits.
    limit_ = threads_.size() <= 1 ? 1 : 64;
  }

  ~TConversionQueue() {
    Drain();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (pthread_t t : threads_) ::pthread_join(t, nullptr);
  }

  // Takes a match found by the driver; one without a kind is already complete.
  void Submit(std::unique_ptr<TMatch> match) {
    TMatch* m = match.get();
    // Decided before a worker can see the match (and mark it done).
    const bool to_workers = m->Kind && !threads_.empty();
    const bool convert_here = m->Kind && threads_.empty();
    if (!m->Kind) m->Done = true;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      shown_.push_back(std::move(match));
      if (to_workers) {
        waiting_.push_back(m);
        work_ready_.notify_one();
      }
    }
    if (convert_here) {
      Show();  // its header before the work, as a terminal user expects
      ConvertMatch(*m);
      m->Done = true;
    }
    Show();
    // When full, wait for the older half rather than for each match, so the
    // driver and the workers do not wake each other for every module.
    while (shown_.size() >= limit_) WaitForFirst((limit_ - 1) / 2 + 1);
  }

  // Waits for every match submitted and shows them all.
  void Drain() {
    while (!shown_.empty()) WaitForFirst(shown_.size());
  }

  bool AnyFailed() const { return any_failed_; }
  // The error of the first console line that could not be written, or 0.
  int ConsoleError() const { return console_error_; }

 private:
  void Work() {
    UseLargePagesForThreadHeap();
    for (;;) {
      TMatch* m = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        m = waiting_.front();
        waiting_.pop_front();
      }
      ConvertMatch(*m);
      bool awaited = false;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        m->Done = true;
        awaited = awaited_ == m;
      }
      if (awaited) done_.notify_one();
    }
  }

  // Waits until the first `count` matches are converted, then shows them.
  // Each wait is for one still being converted, the latest first: the
  // earlier ones are then mostly done too, and no wait ever spins.
  void WaitForFirst(size_t count) {
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      TMatch* pending = nullptr;
      for (size_t i = count; i-- > 0;) {
        if (!shown_[i]->Done) {
          pending = shown_[i].get();
          break;
        }
      }
      if (pending == nullptr) break;
      awaited_ = pending;
      done_.wait(lock, [pending] { return pending->Done; });
      awaited_ = nullptr;
    }
    Show();
  }

  // Writes the lines of the matches at the front, up to the first one still
  // being converted (whose header goes out already).
  void Show() {
    while (!shown_.empty()) {
      TMatch& m = *shown_.front();
      if (!m.HeaderShown) {
        Show(m.Header);
        m.HeaderShown = true;
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!m.Done) return;
      }
      if (!m.Report.empty()) Show(m.Report);
      if (m.Failed) any_failed_ = true;
      std::unique_ptr<TMatch> done;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done = std::move(shown_.front());
        shown_.pop_front();
      }
    }
  }

  void Show(const std::string& line) {
    int error = WriteLine(console_, line);
    if (console_error_ == 0) console_error_ = error;
  }

  std::FILE* console_;
  int console_error_ = 0;
  std::vector<pthread_t> threads_;
  size_t limit_ = 1;
  bool any_failed_ = false;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable done_;
  std::deque<std::unique_ptr<TMatch>> shown_;  // submitted, lines not all shown; in order
  std::deque<TMatch*> waiting_;                // not yet taken by a worker
  TMatch* awaited_ = nullptr;                  // the match the driver waits for
  bool stopping_ = false;
};

// Workers for the modules of a run: one per processor the run may use
// (taskset and container limits count), within reason. On a single
// processor there is still one, for the stack it brings.
unsigned WorkerCount() {
  unsigned n;
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (::sched_getaffinity(0, sizeof(cpus), &cpus) == 0) {
    n = static_cast<unsigned>(CPU_COUNT(&cpus));
  } else {
    n = std::thread::hardware_concurrency();  // reads a file: only when the call above fails
  }
  if (n <= 1) return 1;
  return n < 8 ? n : 8;
}

int RunDriver(const std::vector<std::string>& args, std::FILE* console, std::FILE* errors) {
  int console_error = 0;
  auto show = [&](const std::string& line) {
    int error = WriteLine(console, line);
    if (console_error == 0) console_error = error;
  };
  show("");
  show(std::string(kProgramName) + " - Convert VB6 modules to Delphi units");
  show("Writes a Delphi unit beside each VB6 .bas and .cls module");
  show("");
  // A console that cannot take the lines ends the run: its user would not
  // learn what was converted.
  auto console_failed = [&](TConversionQueue* queue) {
    if (queue) {
      queue->Drain();
      if (console_error == 0) console_error = queue->ConsoleError();
    }
    if (console_error == 0 && std::fflush(console) != 0) console_error = errno != 0 ? errno : EIO;
    if (console_error == 0) return false;
    std::fprintf(errors, "kestrel: cannot write to standard output: %s\n",
                 std::generic_category().message(console_error).c_str());
    return true;
  };
  if (args.empty()) {
    show(std::string("Usage: ") + kProgramName + " <filename>");
    show("\"filename\" supports wildcards");
    return console_failed(nullptr) ? 1 : 0;
  }

  int status = 0;
  TDirectoryCache directories;
  // The module that owns each unit path of the run: a later module with the
  // same unit (A.bas and A.BAS, X.bas and X.cls) is refused, whichever
  // processor gets to it first.
  std::unordered_map<std::string, std::string> unit_owners;
  TConversionQueue queue(console, WorkerCount());
  // Once the workers are on their way: they need not wait for it.
  UseLargePagesForThreadHeap();
  // A POSIX shell expands unquoted wildcards itself, so every argument is a
  // pattern, used as given: names may begin or end with blanks.
  for (const std::string& pattern : args) {
    if (console_error != 0 || queue.ConsoleError() != 0) break;
    size_t slash = pattern.rfind('/');
    std::string prefix = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    auto matches = directories.Matches(prefix, std::string_view(pattern).substr(prefix.size()));
    if (!matches || matches->empty()) {
      auto error = std::make_unique<TMatch>();
      error->Header = "[Error] Could not open file!";
      queue.Submit(std::move(error));
      status = 2;
      continue;
    }
    for (const std::string& name : *matches) {
      if (queue.ConsoleError() != 0) break;
      auto match = std::make_unique<TMatch>();
      match->FileName = prefix + name;
      match->Kind = ModuleKindOf(match->FileName);
      std::string output_name = OutputNameOf(match->FileName);
      match->Header = "Converting " + name + " to " + NamePart(output_name);
      if (!match->Kind) {
        match->Report = "Unrecognized VB source file!!";
      } else if (auto [owner, first] = unit_owners.try_emplace(output_name, match->FileName);
                 !first && owner->second != match->FileName) {
        match->Kind.reset();
        match->Report = "[Error] " + match->FileName + ": unit name clash: " + output_name +
                        " is the unit of " + owner->second + "; nothing written";
        match->Failed = true;
      } else {
        // Opened here, in order: a unit that cannot be created stops the run
        // before any later module is touched.
        if (!match->Out.Open(output_name)) {
          std::string reason = match->Out.Reason();
          queue.Drain();
          std::fflush(console);
          std::fprintf(errors, "kestrel: cannot create output file \"%s\": %s\n",
                       output_name.c_str(), reason.c_str());
          return 1;
        }
        directories.Added(prefix, NamePart(output_name));
        if (*match->Kind == TModuleKind::Form)
          directories.Added(prefix, NamePart(OutputNameOf(match->FileName, ".dfm")));
      }
      // No flush per file: a terminal sees each line anyway, a pipe or file
      // gets whole blocks instead of a write per module.
      queue.Submit(std::move(match));
    }
  }
  if (console_failed(&queue)) return 1;
  if (queue.AnyFailed()) status = 2;
  return status;
}

}  // namespace

int RunKestrel(const std::vector<std::string>& args, std::FILE* console, std::FILE* errors) {
  // Before any thread starts, so that every thread inherits the signal mask.
  InstallInterruptCleanup();
  PrepareHeapsForLargePages();
  // On a thread of its own, whose heap, unlike the first thread's, can have
  // large pages: the driver allocates for every file it finds.
  int status = 0;
  auto drive = [&] { status = RunDriver(args, console, errors); };
  RunOnConversionThread(drive);
  return status;
}

}  // namespace kestrel
