/*
 * Writes a Delphi program file from a TvbProgram. It writes the program heading, then a uses
 * clause listing Forms, the run-time unit and each project unit with its path and form. The body
 * initializes the application, then either calls Main or creates each form, and finally runs it.
 */
#include "codegen/vbProgramFile.h"

#include <memory>

#include "codegen/DelphiCodeWriter.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbLibraryUnits.h"
#include "codegen/vbNaming.h"

namespace kestrel {

namespace {

// A reserved word in any case gets an "&" in front, so a VB name such as "Type" stays usable in
// Delphi.
std::string Escaped(const std::string& name) { return IsDelphiReserved(name) ? "&" + name : name; }

}  // namespace

void WriteProgramFile(const TvbProgram& program, std::ostream& out) {
  TDelphiCodeWriter writer(&out, false);
  writer.WriteLine("program " + Escaped(program.Name), true);
  writer.NewLine();
  WriteDisclaimer(writer);
  writer.WriteLine("uses", false);
  writer.Indent();
  // The VCL's Forms declares Application; the run-time unit lies beside the
  // program file.
  writer.Write("Forms");
  writer.WriteLine(",", false);
  writer.Write(std::string(kRuntimeUnit) + " in ");
  writer.WriteQuoted(std::string(kRuntimeUnit) + ".pas");
  // The comma goes before each further entry, so the list never ends with a comma and the ';'
  // after the loop closes it.
  for (const TvbProgramUnit& unit : program.Units) {
    writer.WriteLine(",", false);
    std::string line = Escaped(unit.Unit) + " in ";
    writer.Write(line);
    writer.WriteQuoted(unit.Path);
    // The form's name follows the path in a brace comment.
    if (!unit.Form.empty()) writer.Write(" {" + unit.Form + "}");
  }
  writer.WriteLine(";", false);
  writer.Outdent();
  writer.NewLine();
  writer.WriteLine("{$R *.res}", false);
  writer.NewLine();
  writer.WriteLine("begin", false);
  writer.Indent();
  writer.WriteLine("Application.Initialize", true);
  if (program.CallsMain) {
    // With no unit known, Main is called unqualified; otherwise it is qualified by the escaped
    // unit name, as in "Module1.Main".
    writer.WriteLine(program.MainUnit.empty() ? "Main" : Escaped(program.MainUnit) + ".Main", true);
  } else {
    for (const auto& [cls, variable] : program.Forms)
      writer.WriteLine("Application.CreateForm( " + cls + ", " + Escaped(variable) + " )", true);
  }
  writer.WriteLine("Application.Run", true);
  writer.Outdent();
  writer.WriteLine("end.", false);
  writer.Flush();
}

}  // namespace kestrel
