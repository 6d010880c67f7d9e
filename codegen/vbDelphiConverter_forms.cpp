// What a form or user control adds to the class unit: the uses clause, the
// components and wired handlers in the class's first section, the form
// variable, the .dfm resource and the list of what the .dfm left out.
#include <algorithm>

#include "base/Restore.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbLibraryUnits.h"
#include "codegen/vbNaming.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbTypeKind;

void TvbDelphiConverter::ConvertFormModule(TvbModuleDef* module, const TvbFormUnit& form,
                                           std::ostream& stream) {
  TRestore<const TvbFormUnit*> current(Form, &form);
  ConvertClassModule(module, stream);
}

const TvbEventHandler* TvbDelphiConverter::FormHandlerNamed(const TvbExpr* expr) const {
  if (expr == nullptr || expr->Kind != nkNameExpr) return nullptr;
  const TvbTypeRef& type = expr->Type;
  if (type) {
    if (type->GetKind() != vtNamed || type->GetDef() == nullptr ||
        type->GetDef()->Kind != nkFunctionDef)
      return nullptr;
    return HandlerOf(static_cast<const TvbFunctionDef*>(type->GetDef()));
  }
  // A name the passes left untyped (the target of a Call statement) goes by
  // its spelling.
  const TvbText& name = static_cast<const TvbNameExpr*>(expr)->Name;
  for (const TvbEventHandler& handler : Form->Handlers)
    if (SameName(handler.Routine->Name, name)) return &handler;
  return nullptr;
}

void TvbDelphiConverter::WriteInterfaceUses() {
  std::string units;
  const auto add = [&units](std::string_view unit) {
    if (!units.empty()) units += ", ";
    units += unit;
  };
  // The library's units in their order, then the project's, whose names
  // win over the run-time library's as VB's do.
  for (const TvbLibraryUnit& unit : kLibraryUnits) {
    const bool for_form =
        Form != nullptr && (unit.EveryForm || std::find(Form->Units.begin(), Form->Units.end(),
                                                        unit.Name) != Form->Units.end());
    if (unit.EveryUnit || for_form) add(unit.Name);
  }
  for (const std::string& unit : InterfaceUnits) add(unit);
  WriteUses(units);
}

void TvbDelphiConverter::WriteImplementationUses() {
  std::string units;
  for (const std::string& unit : ImplementationUnits) units += (units.empty() ? "" : ", ") + unit;
  WriteUses(units);
}

void TvbDelphiConverter::WriteUses(const std::string& units) {
  if (units.empty()) return;
  Writer->WriteLine("uses", false);
  Writer->Indent();
  Writer->WriteLine(units, true);
  Writer->Outdent();
  Writer->NewLine();
}

// The unnamed first section: what the .dfm creates and wires.
void TvbDelphiConverter::WriteFormFields() {
  if (Form == nullptr) return;
  Writer->Indent();
  for (const auto& [name, cls] : Form->Fields) Writer->WriteLine(name + " : " + cls, true);
  InClassMember = true;
  for (const auto& fn : Module->Routines) {
    const TvbEventHandler* handler = HandlerOf(fn);
    if (handler != nullptr && handler->Wired) WriteRoutine(fn);
  }
  InClassMember = false;
  for (const auto& [key, array] : Form->Arrays) WriteControlArrayAccessor(key, array);
  Writer->Outdent();
}

// cmd(i) of a control array in code: a method that finds the element.
void TvbDelphiConverter::WriteControlArrayAccessor(const std::string& key,
                                                   const TvbControlArray& array) {
  const std::string name = ControlArrayName(key);
  if (InImplementation) {
    Writer->WriteLine("function " + std::string(std::string_view(ClassName())) + "." + name +
                          "( Index : Integer ) : " + array.Class + ";",
                      false);
    Writer->Indent();
    Writer->WriteBegin();
    Writer->WriteLine("case Index of", false);
    Writer->Indent();
    for (const auto& [index, component] : array.Elements)
      Writer->WriteLine(std::to_string(index) + ": result := " + component + ";", false);
    Writer->Outdent();
    Writer->WriteLine("else", false);
    Writer->Indent();
    // VB: "Control array element 'n' doesn't exist".
    Writer->WriteLine("result := nil;", false);
    Writer->WriteLine("Err.&Raise( 340 );", false);
    Writer->Outdent();
    Writer->WriteLine("end;", false);
    Writer->WriteEnd(true, {});
    Writer->Outdent();
    Writer->NewLine();
  } else {
    Writer->WriteLine("function " + name + "( Index : Integer ) : " + array.Class + ";", false);
  }
}

std::string TvbDelphiConverter::ControlArrayElement(const TvbCallOrIndexerExpr* call) const {
  if (Form == nullptr || Form->Arrays.empty() || call->Left == nullptr ||
      call->Left->Kind != nkNameExpr || call->Args == nullptr || call->Args->Count() != 1 ||
      !call->Args->NameAt(0).empty())
    return {};
  const auto* name = static_cast<const TvbNameExpr*>(call->Left);
  const TvbExpr* index = call->Args->GetArg(0);
  if (name->Def != nullptr || index == nullptr || index->Kind != nkIntegerLit) return {};
  const auto it = Form->Arrays.find(AsciiLowered(name->Name));
  if (it == Form->Arrays.end()) return {};
  const long value = static_cast<const TvbIntegerLit*>(index)->Value;
  for (const auto& [element, component] : it->second.Elements)
    if (element == value) return component;
  return {};  // VB's error 340 at run time: the method raises it
}

std::string TvbDelphiConverter::ControlArrayName(const std::string& key) const {
  const std::string& name = Form->Arrays.at(key).Name;
  return IsDelphiReserved(name) ? "&" + name : name;
}

// Code that names the form (frmMain.Show) finds it here; a user control has
// an instance per use, so it gets none.
void TvbDelphiConverter::WriteFormVariable() {
  if (Form == nullptr || Form->IsUserControl) return;
  Writer->WriteLine("var", false);
  Writer->Indent();
  Writer->WriteLine(Form->FormName + " : " + std::string(std::string_view(ClassName())), true);
  Writer->Outdent();
  Writer->NewLine();
}

void TvbDelphiConverter::WriteFormResources() {
  if (Form == nullptr) return;
  Writer->Outdent();
  Writer->WriteLine("{$R *.dfm}", false);
  Writer->Indent();
  Writer->NewLine();
  if (!Form->NotCarried.empty()) {
    Writer->WriteLineComment(" Not carried over to the .dfm (control.property = value):");
    for (const std::string& line : Form->NotCarried) Writer->WriteLineComment("   " + line);
    Writer->NewLine();
  }
  for (const auto& [key, array] : Form->Arrays) WriteControlArrayAccessor(key, array);
}

}  // namespace kestrel
