// The program file (.dpr) of a VB project that builds an executable: its
// units and a body as Delphi's IDE writes it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrel {

struct TvbProgramUnit {
  std::string Unit;  // the unit's name
  std::string Path;  // its file, relative to the program file, with "\" separators
  std::string Form;  // the form it declares, else empty
};

struct TvbProgram {
  std::string Name;
  std::vector<TvbProgramUnit> Units;  // in the project's order
  // The forms the program creates, the startup form first: class and
  // variable.
  std::vector<std::pair<std::string, std::string>> Forms;
  // Startup="Sub Main": the program calls Main (qualified by its unit, when
  // known) instead of creating forms.
  bool CallsMain = false;
  std::string MainUnit;
};

// Writes the program file's text, lines ending in CR LF.
void WriteProgramFile(const TvbProgram& program, std::ostream& out);

}  // namespace kestrel
