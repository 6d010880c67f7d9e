#include "driver/Driver.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <sstream>

#include "codegen/vbOptions.h"
#include "driver/OutputFile.h"
#include "driver/Wildcard.h"
#include "codegen/vbDelphiConverter.h"
#include "parser/vbParser.h"

namespace kestrel {

namespace {

void WriteLine(std::FILE* console, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), console);
  std::fputc('\n', console);
}

std::string NamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Index of the extension's dot within `path`, or npos when the name part has none.
size_t ExtensionStart(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

}  // namespace

void ConvertModule(TModuleKind kind, const std::shared_ptr<TvbModuleInfoImpl>& source,
                   std::ostream& out) {
  // Declared first: the tree's nodes live in it and go before it.
  TvbNodeArena arena;
  TvbNodeArena::Use use_arena(arena);
  TvbOptions options;
  TvbParser parser(&options);
  TvbDelphiConverter converter(&options);
  if (kind == TModuleKind::Standard) {
    std::unique_ptr<TvbModuleDef> module = parser.ParseStdModule(*source);
    converter.ConvertStdModule(module.get(), out);
  } else {
    std::unique_ptr<TvbModuleDef> module = parser.ParseClassModule(*source);
    module->DelphiName = options.FormatName(source->GetName(), ntClassType);
    converter.ConvertClassModule(module.get(), out);
  }
}

std::string ConvertSource(const std::string& file_name, TModuleKind kind,
                          const std::shared_ptr<TvbModuleInfoImpl>& source, std::ostream& out) {
  try {
    if (!source) throw Exception("Could not read file " + file_name);
    ConvertModule(kind, source, out);
    return std::string();
  } catch (const EvbError& e) {
    return "[Error] " + file_name + "(" + std::to_string(e.Line) + ":" +
           std::to_string(e.Column) + "): " + e.Message();
  } catch (const std::bad_alloc&) {
    return "INTERNAL ERROR: Out of memory";
  } catch (const std::exception& e) {
    // Library failures are reported like our own: one line, and the run goes on.
    return std::string("INTERNAL ERROR: ") + e.what();
  }
}

// Standard module for ".bas", class module for ".cls" (in any case), else none.
std::optional<TModuleKind> ModuleKindOf(const std::string& file_name) {
  size_t dot = ExtensionStart(file_name);
  if (dot == std::string::npos) return std::nullopt;
  std::string_view extension = std::string_view(file_name).substr(dot);
  if (SameName(extension, ".bas")) return TModuleKind::Standard;
  if (SameName(extension, ".cls")) return TModuleKind::Class;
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
  result.Report = ConvertSource(file_name, *kind, source, out);
  result.Unit = out.str();
  return result;
}

std::string OutputNameOf(const std::string& file_name) {
  size_t dot = ExtensionStart(file_name);
  return (dot == std::string::npos ? file_name : file_name.substr(0, dot)) + ".pas";
}

TFileOutcome ConvertFile(const std::string& file_name, std::FILE* console) {
  std::string output_name = OutputNameOf(file_name);
  std::optional<TModuleKind> kind = ModuleKindOf(file_name);
  TOutputFile out;
  if (kind) {
    if (!out.Open(output_name)) {
      throw EOutputFile("cannot create output file \"" + output_name + "\": " +
                        std::strerror(errno));
    }
  }
  WriteLine(console, "Converting " + NamePart(file_name) + " to " + NamePart(output_name));
  if (!kind) {
    WriteLine(console, "Unrecognized VB source file!!");
    return TFileOutcome::Unrecognized;
  }

  std::shared_ptr<TvbModuleInfoImpl> source =
      *kind == TModuleKind::Standard
          ? std::static_pointer_cast<TvbModuleInfoImpl>(LoadStdModuleSource(file_name))
          : std::static_pointer_cast<TvbModuleInfoImpl>(LoadClassModuleSource(file_name));
  std::string report = ConvertSource(file_name, *kind, source, out);
  // A failed write (a full disk, say) is what the user must hear of, whatever
  // it made the conversion report; it may also show only at the final cut.
  if (!out.Close()) report = "INTERNAL ERROR: Write error: could not write " + output_name;
  if (report.empty()) return TFileOutcome::Converted;
  WriteLine(console, report);
  return TFileOutcome::Failed;
}

int RunKestrel(const std::vector<std::string>& args, std::FILE* console, std::FILE* errors) {
  WriteLine(console, "");
  WriteLine(console, std::string(kProgramName) + " - Convert VB6 modules to Delphi units");
  WriteLine(console, "Writes a Delphi unit beside each VB6 .bas and .cls module");
  WriteLine(console, "");
  if (args.empty()) {
    WriteLine(console, std::string("Usage: ") + kProgramName + " <filename>");
    WriteLine(console, "\"filename\" supports wildcards");
    std::fflush(console);
    return 0;
  }

  int status = 0;
  TDirectoryCache directories;
  // A POSIX shell expands unquoted wildcards itself, so every argument is a pattern.
  for (const std::string& arg : args) {
    std::string pattern = Trim(arg);
    size_t slash = pattern.rfind('/');
    std::string prefix = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    auto matches = directories.Matches(prefix, std::string_view(pattern).substr(prefix.size()));
    if (!matches || matches->empty()) {
      WriteLine(console, "[Error] Could not open file!");
      status = 2;
      continue;
    }
    for (const std::string& name : *matches) {
      try {
        TFileOutcome outcome = ConvertFile(prefix + name, console);
        if (outcome == TFileOutcome::Failed) status = 2;
        if (outcome != TFileOutcome::Unrecognized)
          directories.Added(prefix, NamePart(OutputNameOf(prefix + name)));
      } catch (const EOutputFile& e) {
        std::fflush(console);
        std::fprintf(errors, "kestrel: %s\n", e.what());
        return 1;
      }
      // No flush per file: a terminal sees each line anyway, a pipe or file
      // gets whole blocks instead of a write per module.
    }
  }
  std::fflush(console);
  return status;
}

}  // namespace kestrel
