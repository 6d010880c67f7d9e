/*
 * Reads a project file's text line by line into a TvbProjectFile: the Name, Type and Startup
 * values and one entry per module line. Lines that cannot be read become Problems with their line
 * number instead of ending the read. Reading stops at the first section header.
 */
#include "source/vbProjectFile.h"

#include "base/AsciiFold.h"

namespace kestrel {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Only one pair of enclosing quotes is removed, after trimming: ` "App" ` gives App, and a lone
// `"` stays as it is.
std::string_view Unquoted(std::string_view text) {
  text = Trimmed(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return text;
}

struct TEntryKey {
  std::string_view Key;
  TvbProjectEntryKind Kind;
};
constexpr TEntryKey kEntryKeys[] = {
    {"Module", TvbProjectEntryKind::Module},
    {"Class", TvbProjectEntryKind::Class},
    {"Form", TvbProjectEntryKind::Form},
    {"UserControl", TvbProjectEntryKind::UserControl},
    {"PropertyPage", TvbProjectEntryKind::PropertyPage},
};

}  // namespace

bool ReadProjectFile(std::string_view text, TvbProjectFile& project) {
  // Text holding a NUL byte is refused whole with false; any other text returns true, with its
  // faults listed in Problems.
  if (text.find('\0') != std::string_view::npos) return false;
  int line_number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    ++line_number;
    // A CR LF is one line end.
    start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    if (line.empty()) continue;
    // The sections after the project's own lines belong to other tools.
    if (line.front() == '[') break;
    const size_t equals = line.find('=');
    // A line that starts with "=" has no key and counts as invalid.
    if (equals == std::string_view::npos || equals == 0) {
      project.Problems.push_back({line_number, "invalid project line"});
      continue;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (SameName(key, "Name")) {
      project.Name = Unquoted(value);
    } else if (SameName(key, "Type")) {
      project.Type = Unquoted(value);
    } else if (SameName(key, "Startup")) {
      project.Startup = Unquoted(value);
    }
    for (const TEntryKey& entry : kEntryKeys) {
      if (!SameName(key, entry.Key)) continue;
      TvbProjectEntry e;
      e.Kind = entry.Kind;
      e.Line = line_number;
      std::string_view path = value;
      // "Class=CFoo; CFoo.cls" gives Name "CFoo" and Path "CFoo.cls"; without a semicolon the
      // whole value is the path and Name is not set.
      if (const size_t semicolon = value.find(';'); semicolon != std::string_view::npos) {
        e.Name = Trimmed(value.substr(0, semicolon));
        path = value.substr(semicolon + 1);
      }
      e.Path = Unquoted(path);
      // A path made only of separators, such as "\\", has no parts and is reported like an empty
      // one.
      if (e.Path.empty() || ProjectPathParts(e.Path).empty()) {
        project.Problems.push_back({line_number, "module file name expected"});
        break;
      }
      project.Entries.push_back(std::move(e));
      break;
    }
  }
  return true;
}

std::vector<std::string> ProjectPathParts(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // With `<=` the last segment is still reached; empty segments from leading or doubled separators
  // are dropped, so "..\\a//b.bas" gives "..", "a", "b.bas".
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace kestrel
