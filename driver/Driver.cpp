#include "driver/Driver.h"

#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "base/AsciiFold.h"
#include "base/LargePages.h"
#include "codegen/vbLibraryUnits.h"
#include "codegen/vbProgramFile.h"
#include "driver/OutputFile.h"
#include "driver/Report.h"
#include "driver/RuntimeUnit.h"
#include "driver/Wildcard.h"
#include "source/vbProjectFile.h"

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

// Standard module for ".bas", class module for ".cls", form for ".frm",
// ".ctl" and ".pag" (in any case), else none.
std::optional<TModuleKind> ModuleKindOf(const std::string& file_name) {
  size_t dot = ExtensionStart(file_name);
  if (dot == std::string::npos) return std::nullopt;
  std::string_view extension = std::string_view(file_name).substr(dot);
  if (SameName(extension, ".bas")) return TModuleKind::Standard;
  if (SameName(extension, ".cls")) return TModuleKind::Class;
  if (SameName(extension, ".frm") || SameName(extension, ".ctl") || SameName(extension, ".pag"))
    return TModuleKind::Form;
  return std::nullopt;
}

bool IsProjectFile(const std::string& file_name) {
  size_t dot = ExtensionStart(file_name);
  return dot != std::string::npos && SameName(std::string_view(file_name).substr(dot), ".vbp");
}

}  // namespace

TProjectResult ConvertTexts(const std::vector<std::pair<std::string, std::string>>& files) {
  TProjectResult result;
  result.Modules.resize(files.size());
  std::vector<TProjectModule> modules;
  std::vector<size_t> module_of_file(files.size(), SIZE_MAX);
  for (size_t f = 0; f < files.size(); ++f) {
    const auto& [file_name, text] = files[f];
    std::optional<TModuleKind> kind = ModuleKindOf(file_name);
    if (!kind) {
      result.Modules[f].Report = "Unrecognized VB source file!!";
      continue;
    }
    TProjectModule m;
    m.FileName = file_name;
    m.Kind = *kind;
    try {
      m.Source =
          std::make_unique<TvbModuleSource>(ModuleNameOf(file_name), text.data(), text.size());
    } catch (const std::bad_alloc&) {
      m.Unreadable = "out of memory";
    }
    module_of_file[f] = modules.size();
    modules.push_back(std::move(m));
  }
  // On a thread of its own, with the stack every conversion gets: the
  // caller's may be much smaller than the deepest accepted input needs.
  auto convert = [&] {
    TProject project(std::move(modules));
    for (size_t i = 0; i < project.Count(); ++i) project.Parse(i);
    project.Link([](const std::string&) { return false; });
    for (size_t i = 0; i < project.Count(); ++i) project.Resolve(i);
    project.Analyze();
    for (size_t f = 0; f < files.size(); ++f) {
      if (module_of_file[f] == SIZE_MAX) continue;
      const size_t i = module_of_file[f];
      std::ostringstream out;
      TConversionResult& r = result.Modules[f];
      r.Report = project.Write(i, out, &r.Dfm);
      r.Unit = out.str();
      r.UnitName = project.Module(i).UnitName;
    }
    result.Notes = project.Notes();
  };
  RunOnConversionThread(convert);
  return result;
}

TConversionResult ConvertText(const std::string& file_name, std::string_view text) {
  return std::move(ConvertTexts({{file_name, std::string(text)}}).Modules.front());
}

std::string OutputNameOf(const std::string& file_name, const char* extension) {
  size_t dot = ExtensionStart(file_name);
  return (dot == std::string::npos ? file_name : file_name.substr(0, dot)) + extension;
}

namespace {

// A line of the console, or a module of a project with its console lines and
// its unit file. Matches are shown in the order they were submitted,
// whichever thread converts them.
struct TMatch {
  // Writes the unit (and a form's .dfm text) and returns the report line;
  // none for a match that is only lines.
  std::function<std::string(std::ostream& unit, std::string* dfm)> Convert;
  std::string UnitFile;
  std::string DfmFile;  // empty but for a form
  TOutputFile Out;
  std::string Header;   // "Converting ..." or a line of the run's own
  std::string Report;   // the line after it, if any
  bool Failed = false;  // a run with a failed module ends with status 2
  bool HeaderShown = false;
  bool Done = false;
  TReportEntry* Entry = nullptr;  // the module's place in the run's report
};

// Never throws: it runs on worker threads, where an escaping exception
// would end the program.
void ConvertMatch(TMatch& match) noexcept {
  try {
    std::string dfm;
    std::string report = match.Convert(match.Out, match.DfmFile.empty() ? nullptr : &dfm);
    auto write_error = [](const std::string& file, const TOutputFile& out) {
      return "INTERNAL ERROR: Write error: could not write " + file + " (" + out.Reason() + ")";
    };
    if (!report.empty() && !match.Out.WriteFailed()) {
      // A module with an error in it, or one that could not be read, leaves
      // its old unit (and .dfm) as they were: the last good conversion of a
      // module the porter may still be editing.
      match.Out.Discard();
    } else if (!report.empty()) {
      // A full disk is what the user must hear of, whatever it made the
      // conversion report; it may also show only when the file is closed.
      match.Out.Commit();
      report = write_error(match.UnitFile, match.Out);
    } else if (match.DfmFile.empty()) {
      if (!match.Out.Commit()) report = write_error(match.UnitFile, match.Out);
    } else {
      // A form's unit and .dfm are one change: both new or both old.
      TOutputFile dfm_file;
      if (!dfm_file.Open(match.DfmFile)) {
        match.Out.Discard();
        report = write_error(match.DfmFile, dfm_file);
      } else {
        dfm_file.write(dfm.data(), static_cast<std::streamsize>(dfm.size()));
        if (!TOutputFile::CommitTogether(&match.Out, &dfm_file))
          report = match.Out.Failed() ? write_error(match.UnitFile, match.Out)
                                      : write_error(match.DfmFile, dfm_file);
      }
    }
    if (!report.empty()) {
      match.Report = std::move(report);
      match.Failed = true;
    }
    if (match.Entry != nullptr) match.Entry->Report = match.Report;
  } catch (...) {
    // Only making the text of a report can fail here.
    match.Out.Discard();
    match.Report = "INTERNAL ERROR: Out of memory";
    match.Failed = true;
  }
}

// Converts modules on worker threads while the driver goes on submitting
// the next ones, and shows every match's lines in the order submitted.
// Without workers each module is converted as it is submitted. The same
// workers also run the steps of a project that show nothing (RunEach).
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
    // for every module. A single worker converts one module at a time while
    // the driver waits.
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

  // Takes a match; one without work is complete already.
  void Submit(std::unique_ptr<TMatch> match) {
    TMatch* m = match.get();
    const bool has_work = bool(m->Convert);
    // Decided before a worker can see the match (and mark it done).
    const bool to_workers = has_work && !threads_.empty();
    const bool convert_here = has_work && threads_.empty();
    if (!has_work) m->Done = true;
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

  // A line of the run's own (and the one after it, if any).
  void SubmitLines(std::string header, std::string report = {}, bool failed = false) {
    auto match = std::make_unique<TMatch>();
    match->Header = std::move(header);
    match->Report = std::move(report);
    match->Failed = failed;
    Submit(std::move(match));
  }

  // Waits for every match submitted and shows them all.
  void Drain() {
    while (!shown_.empty()) WaitForFirst(shown_.size());
  }

  // Runs `task`(0) ... `task`(count - 1) on the workers (or here, without
  // any) and waits for them all; the matches submitted are shown first.
  void RunEach(size_t count, const std::function<void(size_t)>& task) {
    Drain();
    if (threads_.empty()) {
      for (size_t i = 0; i < count; ++i) task(i);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      task_ = &task;
      task_count_ = count;
      next_task_ = 0;
      tasks_done_ = 0;
    }
    work_ready_.notify_all();
    std::unique_lock<std::mutex> lock(mutex_);
    tasks_finished_.wait(lock, [this] { return tasks_done_ == task_count_; });
    task_ = nullptr;
    task_count_ = 0;
    next_task_ = 0;
  }

  bool AnyFailed() const { return any_failed_; }
  // The error of the first console line that could not be written, or 0.
  int ConsoleError() const { return console_error_; }

 private:
  void Work() {
    UseLargePagesForThreadHeap();
    for (;;) {
      TMatch* m = nullptr;
      size_t task = 0;
      const std::function<void(size_t)>* task_fn = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_ready_.wait(
            lock, [this] { return stopping_ || !waiting_.empty() || next_task_ < task_count_; });
        if (next_task_ < task_count_) {
          task = next_task_++;
          task_fn = task_;
        } else if (!waiting_.empty()) {
          m = waiting_.front();
          waiting_.pop_front();
        } else {
          return;
        }
      }
      if (task_fn != nullptr) {
        (*task_fn)(task);
        std::lock_guard<std::mutex> lock(mutex_);
        if (++tasks_done_ == task_count_) tasks_finished_.notify_all();
        continue;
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
  std::condition_variable tasks_finished_;
  std::deque<std::unique_ptr<TMatch>> shown_;          // submitted, lines not all shown; in order
  std::deque<TMatch*> waiting_;                        // not yet taken by a worker
  TMatch* awaited_ = nullptr;                          // the match the driver waits for
  const std::function<void(size_t)>* task_ = nullptr;  // RunEach's
  size_t task_count_ = 0;
  size_t next_task_ = 0;
  size_t tasks_done_ = 0;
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

// What stands at the run's arguments, in their order: lines of their own (a
// pattern that matched nothing, a file of no VB kind) or a project. The
// module files given directly make one project, at the place of the first.
struct TRunItem {
  std::string Header;  // a line of its own
  std::string Report;
  bool Failed = false;
  bool IsProject = false;
  std::string ProjectFile;  // a .vbp; empty for the project of the module files given
  std::string File;         // an unrecognised file, for the report
  std::vector<std::pair<std::string, std::string>> Modules;  // name as matched, path
};

// A file's identity: the same file named twice (or by two projects) is one
// module.
std::string FileIdentity(const std::string& path) {
  struct stat st;
  if (::stat(path.empty() ? "." : path.c_str(), &st) != 0) return "path:" + path;
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

class TRun {
 public:
  TRun(std::FILE* console, std::FILE* errors)
      : console_(console), errors_(errors), queue_(console, WorkerCount()) {}

  TConversionQueue& Queue() { return queue_; }
  TDirectoryCache& Directories() { return directories_; }

  // Converts a project; returns false when the run must stop (an output
  // file could not be created: the reason is on standard error).
  bool Convert(const TRunItem& item);
  // A file of the run that is no module: it has a line in the report.
  void NoteUnconverted(const std::string& source, const std::string& report);
  // Writes kestrel-report.html beside the run's first project file or
  // module, and says on the console how many markers are left and where.
  void WriteReport();

 private:
  struct TListed {
    std::string Name;    // as the project lists it
    std::string Path;    // as found on disk
    std::string Listed;  // the project file's own spelling of the path
    std::string ListedName;
  };
  bool ReadProject(const TRunItem& item, TvbProjectFile& project);
  // The file a project file's path names, matched without regard to case as
  // Windows does; empty when it is not there.
  std::string Find(const std::string& directory, const std::string& path);
  bool ConvertModules(const std::string& label, std::vector<TListed>& listed,
                      const TvbProjectFile* project_file, const std::string& program_file);
  // Writes the run-time unit into `directory`, once per run.
  void WriteRuntimeUnit(const std::string& directory);
  // Replaces `file` whole by `text`; false, with the run's INTERNAL ERROR
  // line, where it cannot.
  bool WriteWhole(const std::string& file, std::string_view text);

  std::deque<TReportEntry> report_;  // stays in place: matches point into it
  std::string report_directory_;
  bool report_placed_ = false;

  std::FILE* console_;
  std::FILE* errors_;
  TConversionQueue queue_;
  TDirectoryCache directories_;
  // The modules converted so far (by file identity), with the project that
  // converted them and their unit's name; the unit files written so far.
  std::map<std::string, std::pair<std::string, std::string>> converted_;  // project, unit
  std::set<std::string> unit_files_;
  std::set<std::string> runtime_files_;
};

std::string DirectoryPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TRun::Find(const std::string& directory, const std::string& path) {
  std::string found = directory;
  for (const std::string& part : ProjectPathParts(path)) {
    if (part == "." || part == "..") {
      found += part + "/";
      continue;
    }
    auto matches = directories_.Matches(found, part);
    if (!matches) return std::string();
    const std::string* pick = nullptr;
    for (const std::string& name : *matches) {
      if (!SameName(name, part)) continue;  // a part with * or ? names no pattern here
      if (pick == nullptr || name == part) pick = &name;
    }
    if (pick == nullptr) return std::string();
    found += *pick + "/";
  }
  found.pop_back();
  return found;
}

bool TRun::ReadProject(const TRunItem& item, TvbProjectFile& project) {
  const std::string& file = item.ProjectFile;
  std::string reason;
  std::unique_ptr<TvbModuleSource> text = LoadModuleSource(file, &reason);
  const std::string name_part = NamePart(file);
  if (!text) {
    queue_.SubmitLines("Converting " + name_part,
                       "INTERNAL ERROR: Could not read file " + file + " (" + reason + ")", true);
    return false;
  }
  const TvbSourceBuffer& buffer = *text->GetBuffer();
  if (!ReadProjectFile(std::string_view(buffer.Data, buffer.Size), project)) {
    queue_.SubmitLines("Converting " + name_part,
                       "[Error] " + file + ": not a VB project file (binary data)", true);
    return false;
  }
  return true;
}

void TRun::NoteUnconverted(const std::string& source, const std::string& report) {
  // Listed, but it places no report: a run that met no module writes none.
  TReportEntry& entry = report_.emplace_back();
  entry.Source = source;
  entry.Report = report;
}

void TRun::WriteReport() {
  queue_.Drain();
  if (!report_placed_) return;
  std::vector<const TReportEntry*> entries;
  for (const TReportEntry& e : report_) entries.push_back(&e);
  const std::string file = report_directory_ + "kestrel-report.html";
  if (WriteWhole(file, ReportHtml(entries)))
    queue_.SubmitLines(std::to_string(MarkerCount(entries)) +
                       " markers left for the porter; the report is " + file);
  queue_.Drain();
}

bool TRun::Convert(const TRunItem& item) {
  // The report goes beside the first project file, or the first module.
  if (!report_placed_ && (!item.ProjectFile.empty() || !item.Modules.empty())) {
    report_directory_ =
        DirectoryPart(item.ProjectFile.empty() ? item.Modules.front().second : item.ProjectFile);
    report_placed_ = true;
  }
  std::vector<TListed> listed;
  if (item.ProjectFile.empty()) {
    for (const auto& [name, path] : item.Modules) listed.push_back({name, path, "", ""});
    return ConvertModules("", listed, nullptr, "");
  }
  TvbProjectFile project;
  if (!ReadProject(item, project)) return true;
  const std::string& file = item.ProjectFile;
  const std::string directory = DirectoryPart(file);
  // Only an executable has a program file.
  const bool executable = project.Type.empty() || SameName(project.Type, "Exe");
  const std::string program_name = project.Name.empty() ? ModuleNameOf(file) : project.Name;
  const std::string program_file = directory + program_name + ".dpr";
  if (executable) {
    queue_.SubmitLines("Converting " + NamePart(file) + " to " + NamePart(program_file));
  } else {
    queue_.SubmitLines("Converting " + NamePart(file) + " (Type=" + project.Type +
                       ": no program file)");
  }
  for (const TvbProjectFile::TProblem& problem : project.Problems)
    queue_.SubmitLines(
        "[Error] " + file + "(" + std::to_string(problem.Line) + "): " + problem.Message, {}, true);
  // VB refuses a project that lists two modules of one name.
  std::set<std::string> names;
  for (const TvbProjectEntry& entry : project.Entries) {
    if (!entry.Name.empty() && !names.insert(AsciiLowered(entry.Name)).second)
      queue_.SubmitLines("[Error] " + file + "(" + std::to_string(entry.Line) +
                             "): module name already used: " + entry.Name,
                         {}, true);
    std::string path = Find(directory, entry.Path);
    if (path.empty()) {
      queue_.SubmitLines("[Error] " + file + "(" + std::to_string(entry.Line) +
                             "): module file not found: " + entry.Path,
                         {}, true);
      continue;
    }
    listed.push_back({NamePart(path), path, entry.Path, entry.Name});
  }
  return ConvertModules(file, listed, &project, executable ? program_file : std::string());
}

bool TRun::ConvertModules(const std::string& label, std::vector<TListed>& listed,
                          const TvbProjectFile* project_file, const std::string& program_file) {
  std::vector<TProjectModule> modules;
  std::vector<const TListed*> sources;
  std::vector<std::string> notes;
  std::set<std::string> own;
  for (const TListed& l : listed) {
    std::optional<TModuleKind> kind = ModuleKindOf(l.Path);
    if (!kind) {
      queue_.SubmitLines("Converting " + l.Name + " to " + NamePart(OutputNameOf(l.Name)),
                         "Unrecognized VB source file!!");
      NoteUnconverted(l.Path, "Unrecognized VB source file!!");
      continue;
    }
    const std::string identity = FileIdentity(l.Path);
    if (!own.insert(identity).second) continue;  // named twice: one module
    TProjectModule m;
    m.FileName = l.Path;
    m.Kind = *kind;
    m.ListedName = l.ListedName;
    // A module an earlier project converted is written once, but its names
    // serve this project too.
    auto earlier = converted_.find(identity);
    if (earlier != converted_.end()) {
      notes.push_back(l.Path + " is converted with " +
                      (earlier->second.first.empty() ? std::string("the modules given")
                                                     : earlier->second.first) +
                      (label.empty() ? std::string(", not again") : ", not again with " + label));
      m.ConvertedAs = earlier->second.second;
    }
    modules.push_back(std::move(m));
    sources.push_back(&l);
  }

  TProject project(std::move(modules));
  queue_.RunEach(project.Count(), [&project](size_t i) { project.Parse(i); });
  project.Link([this](const std::string& path) { return unit_files_.count(path) != 0; });
  queue_.RunEach(project.Count(), [&project](size_t i) { project.Resolve(i); });
  project.Analyze();

  std::vector<std::string> unit_paths(project.Count());
  for (size_t i = 0; i < project.Count(); ++i) {
    auto match = std::make_unique<TMatch>();
    match->UnitFile = project.UnitFile(i);
    if (project.Module(i).Kind == TModuleKind::Form) match->DfmFile = project.UnitFile(i, ".dfm");
    match->Header = "Converting " + sources[i]->Name + " to " + NamePart(match->UnitFile);
    // The program file names the unit by its path from the program file,
    // as the project file names the module (in Windows' form).
    if (!sources[i]->Listed.empty()) {
      std::string path = match->UnitFile;
      const std::string base = DirectoryPart(label);
      if (path.compare(0, base.size(), base) == 0) path.erase(0, base.size());
      for (char& c : path)
        if (c == '/') c = '\\';
      unit_paths[i] = path;
    }
    if (!project.Module(i).ConvertedAs.empty()) continue;  // written by its first project
    converted_.emplace(FileIdentity(sources[i]->Path),
                       std::make_pair(label, project.Module(i).UnitName));
    // Opened here, in order: a unit that cannot be created stops the run
    // before any later module is touched.
    if (!match->Out.Open(match->UnitFile)) {
      std::string reason = match->Out.Reason();
      queue_.Drain();
      std::fflush(console_);
      std::fprintf(errors_, "kestrel: cannot create output file \"%s\": %s\n",
                   match->UnitFile.c_str(), reason.c_str());
      return false;
    }
    unit_files_.insert(match->UnitFile);
    const std::string directory = DirectoryPart(match->UnitFile);
    directories_.Added(directory, NamePart(match->UnitFile));
    if (!match->DfmFile.empty()) directories_.Added(directory, NamePart(match->DfmFile));
    TReportEntry& entry = report_.emplace_back();
    entry.Source = sources[i]->Path;
    entry.Unit = match->UnitFile;
    entry.IsForm = !match->DfmFile.empty();
    match->Entry = &entry;
    match->Convert = [&project, i, &entry](std::ostream& unit, std::string* dfm) {
      std::string report = project.Write(i, unit, dfm);
      TProjectModule& m = project.Module(i);
      entry.VbLines = m.VbLines;
      entry.Markers = std::move(m.Markers);
      entry.Placeholders = std::move(m.Placeholders);
      return report;
    };
    // No flush per file: a terminal sees each line anyway, a pipe or file
    // gets whole blocks instead of a write per module.
    queue_.Submit(std::move(match));
    if (queue_.ConsoleError() != 0) break;
  }
  queue_.Drain();

  if (!program_file.empty() && project_file != nullptr) {
    TOutputFile out;
    bool written = out.Open(program_file);
    if (written) {
      WriteProgramFile(
          project.Program(ModuleNameOf(program_file), project_file->Startup, unit_paths), out);
      written = out.Commit();
    }
    if (!written)
      queue_.SubmitLines("INTERNAL ERROR: Write error: could not write " + program_file + " (" +
                             out.Reason() + ")",
                         {}, true);
  }
  // The run-time unit the units use, beside the project file or the
  // project's first module.
  if (!label.empty()) {
    WriteRuntimeUnit(DirectoryPart(label));
  } else if (!listed.empty()) {
    WriteRuntimeUnit(DirectoryPart(listed.front().Path));
  }
  for (const std::string& note : project.Notes()) queue_.SubmitLines(note);
  for (const std::string& note : notes) queue_.SubmitLines(note);
  return true;
}

void TRun::WriteRuntimeUnit(const std::string& directory) {
  const std::string file = directory + std::string(kRuntimeUnit) + ".pas";
  if (!runtime_files_.insert(file).second) return;
  const std::string_view text = RuntimeUnitText();
  // The porter may have changed a unit of that name: it is left as it is.
  std::string reason;
  std::unique_ptr<TvbModuleSource> old = LoadModuleSource(file, &reason);
  if (old && std::string_view(old->GetBuffer()->Data, old->GetBuffer()->Size) != text) {
    queue_.SubmitLines("Kept " + file + ": it differs from kestrel's run-time unit, which was " +
                       "not written");
    return;
  }
  WriteWhole(file, text);
  directories_.Added(directory, NamePart(file));
}

bool TRun::WriteWhole(const std::string& file, std::string_view text) {
  TOutputFile out;
  bool written = out.Open(file);
  if (written) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    written = out.Commit();
  }
  if (!written)
    queue_.SubmitLines(
        "INTERNAL ERROR: Write error: could not write " + file + " (" + out.Reason() + ")", {},
        true);
  return written;
}

int RunDriver(const std::vector<std::string>& args, std::FILE* console, std::FILE* errors) {
  int console_error = 0;
  auto show = [&](const std::string& line) {
    int error = WriteLine(console, line);
    if (console_error == 0) console_error = error;
  };
  show("");
  show(std::string(kProgramName) + " - Convert VB6 modules to Delphi units");
  show("Writes a Delphi unit beside each VB6 module, form and user control");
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
  TRun run(console, errors);
  // Once the workers are on their way: they need not wait for it.
  UseLargePagesForThreadHeap();
  // A POSIX shell expands unquoted wildcards itself, so every argument is a
  // pattern, used as given: names may begin or end with blanks.
  std::vector<TRunItem> items;
  size_t modules_item = SIZE_MAX;
  for (const std::string& pattern : args) {
    size_t slash = pattern.rfind('/');
    std::string prefix = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    auto matches =
        run.Directories().Matches(prefix, std::string_view(pattern).substr(prefix.size()));
    if (!matches || matches->empty()) {
      TRunItem item;
      item.Header = "[Error] Could not open file!";
      item.Failed = true;
      items.push_back(std::move(item));
      status = 2;
      continue;
    }
    for (const std::string& name : *matches) {
      const std::string path = prefix + name;
      if (IsProjectFile(path)) {
        TRunItem item;
        item.IsProject = true;
        item.ProjectFile = path;
        items.push_back(std::move(item));
      } else if (ModuleKindOf(path)) {
        if (modules_item == SIZE_MAX) {
          modules_item = items.size();
          TRunItem item;
          item.IsProject = true;
          items.push_back(std::move(item));
        }
        items[modules_item].Modules.emplace_back(name, path);
      } else {
        TRunItem item;
        item.Header = "Converting " + name + " to " + NamePart(OutputNameOf(path));
        item.Report = "Unrecognized VB source file!!";
        item.File = path;
        items.push_back(std::move(item));
      }
    }
  }
  for (const TRunItem& item : items) {
    if (console_error != 0 || run.Queue().ConsoleError() != 0) break;
    if (!item.IsProject) {
      run.Queue().SubmitLines(item.Header, item.Report, item.Failed);
      if (!item.File.empty()) run.NoteUnconverted(item.File, item.Report);
    } else if (!run.Convert(item)) {
      return 1;
    }
  }
  if (console_error == 0 && run.Queue().ConsoleError() == 0) run.WriteReport();
  if (console_failed(&run.Queue())) return 1;
  if (run.Queue().AnyFailed()) status = 2;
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
