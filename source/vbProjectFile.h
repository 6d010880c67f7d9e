// Reading a VB6 project file (.vbp): which modules make up the project, its
// name, its type and how it starts. Only the text is read here; finding the
// modules' files is the driver's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The kinds of module a project file lists, by the key of their lines.
enum class TvbProjectEntryKind : uint8_t { Module, Class, Form, UserControl, PropertyPage };

struct TvbProjectEntry {
  TvbProjectEntryKind Kind = TvbProjectEntryKind::Module;
  std::string Name;  // "PDMain" of "Module=PDMain; Modules\Main.bas"; empty when not given
  std::string Path;  // as written, with its "\" separators
  int Line = 0;
};

struct TvbProjectFile {
  std::string Name;     // Name=, without its quotes
  std::string Type;     // Type=: Exe, OleDll, OleExe, Control
  std::string Startup;  // Startup=, without its quotes: "Sub Main", a form's name, "(None)"
  std::vector<TvbProjectEntry> Entries;  // in the file's order
  struct TProblem {
    int Line;
    std::string Message;
  };
  std::vector<TProblem> Problems;  // lines that could not be read
};

// Reads the text of a project file. Returns false when it is no text (a NUL
// byte, as in a binary file or a UTF-16 text): nothing is read then. Lines
// that cannot be read are listed in Problems and the rest is read.
bool ReadProjectFile(std::string_view text, TvbProjectFile& project);

// The parts of a path as a project file writes it ("Modules\Main.bas" gives
// "Modules", "Main.bas"); "/" separates too, empty parts are dropped.
std::vector<std::string> ProjectPathParts(std::string_view path);

}  // namespace kestrel
