// Finds the names of VB's run-time library that converted units use and the
// run-time unit does not declare: what Free Pascal would report as unknown.
//   runtime_names VBRuntime.pas UNIT.pas...
// The units are one project: a name one of them declares is the project's,
// not VB's. Prints "<name> <count>" for each unknown name, then
// "unknown run-time names: <total>"; exits 1 when the total is not 0.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/AsciiFold.h"
#include "codegen/vbNaming.h"

namespace {

using kestrel::AsciiLowered;

// VB's run-time library: its routines, objects and classes by VB's names
// (where the output writes another, the unit or Delphi's library declares
// it); its constants are the names that start with "vb".
std::set<std::string> LibraryNames() {
  std::set<std::string> names = {"err", "app", "debug", "collection", "dictionary"};
#define VB_RUNTIME_ROUTINE(name, written_as, result, params) names.insert(AsciiLowered(#name));
#define VB_RUNTIME_METHOD(owner, name, params)
#define VB_RUNTIME_CLASS(library, name)
#define VB_RUNTIME_PROPERTY(owner, name, type)
#include "codegen/vbRuntimeNames.def"
#undef VB_RUNTIME_ROUTINE
#undef VB_RUNTIME_METHOD
#undef VB_RUNTIME_CLASS
#undef VB_RUNTIME_PROPERTY
  return names;
}

bool IsLibraryName(const std::set<std::string>& names, const std::string& lowered,
                   std::string_view spelled) {
  if (names.count(lowered)) return true;
  // vbCrLf, VbMsgBoxResult: "vb" or "Vb" and a capital, as VB spells its
  // constants and enumerations (not VBHacks, a module).
  return spelled.size() > 2 && lowered.starts_with("vb") && spelled[1] == 'b' &&
         std::isupper(static_cast<unsigned char>(spelled[2]));
}

struct TToken {
  std::string Text;
  char Before = 0;  // the code character before it ('.' for a member)
  char After = 0;   // the code character after it
  char AfterNext = 0;
  bool LineStart = false;
};

// The identifiers of Pascal code outside comments and strings, with the
// characters around them.
std::vector<TToken> Tokens(const std::string& text) {
  std::vector<TToken> tokens;
  std::string code;  // comments and strings blanked, lines kept
  code.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '{') {
      while (i < text.size() && text[i] != '}') code += text[i++] == '\n' ? '\n' : ' ';
      ++i;
      code += ' ';
    } else if (c == '(' && i + 1 < text.size() && text[i + 1] == '*') {
      i += 2;
      while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == ')')) ++i;
      i += 2;
      code += ' ';
    } else if (c == '\'') {
      ++i;
      while (i < text.size() && text[i] != '\'' && text[i] != '\n') ++i;
      ++i;
      code += "''";
    } else {
      code += c;
      ++i;
    }
  }
  auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto next_code = [&](size_t i) {
    while (i < code.size() && (code[i] == ' ' || code[i] == '\t' || code[i] == '\r')) ++i;
    return i;
  };
  char before = '\n';
  bool line_start = true;
  for (size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '&') {
      size_t end = i + 1;
      while (end < code.size() && is_word(code[end])) ++end;
      TToken token;
      token.Text = code.substr(c == '&' ? i + 1 : i, end - (c == '&' ? i + 1 : i));
      token.Before = before;
      token.LineStart = line_start;
      const size_t after = next_code(end);
      token.After = after < code.size() ? code[after] : 0;
      token.AfterNext = after + 1 < code.size() ? code[after + 1] : 0;
      tokens.push_back(token);
      before = 'a';
      line_start = false;
      i = end;
    } else {
      if (c == '\n') line_start = true;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
        before = c;
        line_start = false;
      }
      ++i;
    }
  }
  return tokens;
}

// The names a unit declares: a name before ":" (not ":="), "," or "=" at a
// line's start, or after a routine's keyword.
void CollectDeclared(const std::vector<TToken>& tokens, std::set<std::string>& declared) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TToken& t = tokens[i];
    const std::string lowered = AsciiLowered(t.Text);
    if (lowered == "function" || lowered == "procedure" || lowered == "constructor" ||
        lowered == "property") {
      size_t k = i + 1;
      // TFoo.Bar: the method's own name.
      while (k + 1 < tokens.size() && tokens[k].After == '.') ++k;
      if (k < tokens.size()) declared.insert(AsciiLowered(tokens[k].Text));
      continue;
    }
    if ((t.After == ':' && t.AfterNext != '=') ||
        (t.LineStart && (t.After == '=' || t.After == ',')))
      declared.insert(lowered);
  }
}

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: runtime_names VBRuntime.pas UNIT.pas...\n");
    return 2;
  }
  std::string runtime;
  if (!ReadFile(argv[1], runtime)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const size_t implementation = runtime.find("\nimplementation");
  std::set<std::string> provided;
  CollectDeclared(Tokens(runtime.substr(0, implementation)), provided);

  const std::set<std::string> library = LibraryNames();
  std::set<std::string> declared;  // by the project's units
  std::map<std::string, int> used;
  std::map<std::string, std::string> spelling;
  for (int a = 2; a < argc; ++a) {
    std::string text;
    if (!ReadFile(argv[a], text)) {
      std::fprintf(stderr, "cannot read %s\n", argv[a]);
      return 2;
    }
    const std::vector<TToken> tokens = Tokens(text);
    CollectDeclared(tokens, declared);
    for (const TToken& t : tokens) {
      if (t.Before == '.') continue;  // a member of something
      const std::string lowered = AsciiLowered(t.Text);
      if (kestrel::IsDelphiReserved(lowered) || !IsLibraryName(library, lowered, t.Text)) continue;
      ++used[lowered];
      spelling.emplace(lowered, t.Text);
    }
  }
  int total = 0;
  for (const auto& [name, count] : used) {
    if (provided.count(name) || declared.count(name)) continue;
    std::printf("%s %d\n", spelling[name].c_str(), count);
    total += count;
  }
  std::printf("unknown run-time names: %d\n", total);
  return total == 0 ? 0 : 1;
}
