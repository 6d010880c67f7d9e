// What a form or user control adds to the class unit: the uses clause, the
// components and wired handlers in the class's first section, the form
// variable, the .dfm resource and the list of what the .dfm left out.
#include <algorithm>
#include <cmath>

#include "base/Restore.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbLibraryUnits.h"
#include "codegen/vbNaming.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbTypeKind;

// Form points at this form's data while the class module is converted, so every writer below that
// reads Form sees it; they all treat a null Form as a plain class module and write nothing
// form-specific.
void TvbDelphiConverter::ConvertFormModule(TvbModuleDef* module, const TvbFormUnit& form,
                                           std::ostream& stream) {
  TRestore<const TvbFormUnit*> current(Form, &form);
  ConvertClassModule(module, stream);
}

// A typed name resolves through its type's definition, and only a function definition can have a
// handler. An untyped name falls back to a linear search by spelling, and the first handler whose
// routine matches wins.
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

// Duplicates are not removed. A unit listed both in the library table and in InterfaceUnits is
// written twice.
void TvbDelphiConverter::WriteInterfaceUses() {
  std::string units;
  const auto add = [&units](std::string_view unit) {
    if (!units.empty()) units += ", ";
    units += unit;
  };
  // The library's units in their order, then the project's, whose names
  // win over the run-time library's as VB's do.
  for (const TvbLibraryUnit& unit : kLibraryUnits) {
    // A library unit joins a form's clause when the table marks it for every form or the form
    // lists it. EveryUnit units join every unit, form or not.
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

// An empty list writes nothing, so a unit with no dependencies gets no bare "uses" line.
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
  // InClassMember is set only around this loop, so WriteRoutine knows it is writing inside the
  // class. Handlers that are not wired are written elsewhere.
  InClassMember = true;
  for (const auto& fn : Module->Routines) {
    const TvbEventHandler* handler = HandlerOf(fn);
    if (handler != nullptr && handler->Wired) WriteRoutine(fn);
  }
  InClassMember = false;
  // WriteFormResources makes the same call. InImplementation decides whether it writes this
  // one-line declaration or the method body.
  for (const auto& [key, array] : Form->Arrays) WriteControlArrayAccessor(key, array);
  Writer->Outdent();
}

// cmd(i) of a control array in code: a method that finds the element.
void TvbDelphiConverter::WriteControlArrayAccessor(const std::string& key,
                                                   const TvbControlArray& array) {
  const std::string name = ControlArrayName(key);
  // For example, key "cmd" with elements 0 → cmd_0 and 2 → cmd_2 of class TButton gives "function
  // TForm1.cmd( Index : Integer ) : TButton;", then a case with arms "0: result := cmd_0;" and "2:
  // result := cmd_2;", and an else arm that sets nil and raises.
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
    // Raise is a Delphi reserved word, so the & prefix lets it be used as a method name.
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

namespace {

// The component of a control array's element by a literal index, or empty.
std::string ElementAt(const TvbControlArray& array, const TvbExpr* index) {
  // Only a plain integer literal resolves at conversion time. A variable, an expression or even
  // "-1" returns empty, and the caller falls back to the accessor method.
  if (index == nullptr || index->Kind != nkIntegerLit) return {};
  const long value = static_cast<const TvbIntegerLit*>(index)->Value;
  for (const auto& [element, component] : array.Elements)
    if (element == value) return component;
  return {};
}

}  // namespace

// The array a callee names: "cmd" or "Me.cmd", as VB leaves them unresolved.
const TvbControlArray* TvbDelphiConverter::ControlArrayOf(const TvbExpr* callee) const {
  // Only a name with no definition counts, so a local variable spelled like an array hides it.
  // Arrays is keyed by the lowercased name, hence the AsciiLowered lookup.
  if (Form == nullptr || Form->Arrays.empty() || callee == nullptr) return nullptr;
  const TvbText* name = nullptr;
  if (callee->Kind == nkNameExpr && static_cast<const TvbNameExpr*>(callee)->Def == nullptr) {
    name = &static_cast<const TvbNameExpr*>(callee)->Name;
  } else if (callee->Kind == nkMemberAccessExpr) {
    const auto* access = static_cast<const TvbMemberAccessExpr*>(callee);
    if (access->Left != nullptr && access->Left->Kind == nkMeExpr) name = &access->Member;
  }
  if (name == nullptr) return nullptr;
  const auto it = Form->Arrays.find(AsciiLowered(*name));
  return it == Form->Arrays.end() ? nullptr : &it->second;
}

std::string TvbDelphiConverter::ControlArrayElement(const TvbCallOrIndexerExpr* call) const {
  // The call must have exactly one positional argument. Something like cmd(Index:=1), or a call
  // with two arguments, gives empty.
  if (call->Args == nullptr || call->Args->Count() != 1 || !call->Args->NameAt(0).empty())
    return {};
  const TvbControlArray* array = ControlArrayOf(call->Left);
  // None for an index the array lacks: the method raises VB's error 340.
  return array == nullptr ? std::string() : ElementAt(*array, call->Args->GetArg(0));
}

// A handler marked IndexFromSender receives the sender component instead of VB's Index argument.
// So cmd_Click 2 becomes "cmd_Click( cmd_2 )" when element 2 was designed, and "cmd_Click( cmd( i
// ) )" through the accessor otherwise. Returning false leaves the call to the normal writer.
bool TvbDelphiConverter::WriteArrayHandlerCall(TvbCallOrIndexerExpr* call) {
  const TvbEventHandler* handler = HandlerNamed(call->Left);
  if (handler == nullptr || !handler->IndexFromSender || call->Args == nullptr ||
      call->Args->Count() != 1 || handler->Array.empty())
    return false;
  const auto it = Form->Arrays.find(handler->Array);
  if (it == Form->Arrays.end()) return false;
  Writer->Write(handler->Routine->DelphiName);
  Writer->Write("( ");
  if (const std::string element = ElementAt(it->second, call->Args->GetArg(0)); !element.empty()) {
    WriteName(element);
  } else {
    Writer->Write(ControlArrayName(handler->Array) + "( ");
    WriteExpr(call->Args->GetArg(0));
    Writer->Write(" )");
  }
  Writer->Write(" )");
  return true;
}

std::string TvbDelphiConverter::ControlArrayName(const std::string& key) const {
  // at() throws std::out_of_range for an unknown key. Every caller here passes a key taken from
  // Form->Arrays or already found in it.
  const std::string& name = Form->Arrays.at(key).Name;
  // A name that is a Delphi reserved word gets the & escape, as Raise does above.
  return IsDelphiReserved(name) ? "&" + name : name;
}

// Code that names the form (frmMain.Show) finds it here; a user control has
// an instance per use, so it gets none.
void TvbDelphiConverter::WriteFormVariable() {
  // A user control, or a unit that is not a form at all, writes no var section.
  if (Form == nullptr || Form->IsUserControl) return;
  Writer->WriteLine("var", false);
  Writer->Indent();
  Writer->WriteLine(Form->FormName + " : " + std::string(std::string_view(ClassName())), true);
  Writer->Outdent();
  Writer->NewLine();
}

void TvbDelphiConverter::WriteFormResources() {
  if (Form == nullptr) return;
  // The directive is written one level further out than the surrounding code; the Indent that
  // follows restores the level.
  Writer->Outdent();
  Writer->WriteLine("{$R *.dfm}", false);
  Writer->Indent();
  Writer->NewLine();
  // Each entry is written as its own comment line under a heading, followed by a blank line. With
  // no entries, nothing is written.
  if (!Form->NotCarried.empty()) {
    Writer->WriteLineComment(" Not carried over to the .dfm (control.property = value):");
    for (const std::string& line : Form->NotCarried) Writer->WriteLineComment("   " + line);
    Writer->NewLine();
  }
  // These are the accessor bodies, since the resource directive puts this in the implementation
  // part.
  for (const auto& [key, array] : Form->Arrays) WriteControlArrayAccessor(key, array);
}

}  // namespace kestrel

// --- form code: the controls as the VCL names their members ---

namespace kestrel {

namespace {

using enum TvbNodeKind;

// vbControls.def is included twice, each time with one row macro defined, to fill the two tables
// below.
struct TMemberRow {
  // "*" matches every class in ClassIn. Otherwise the row applies only to the blank-separated
  // class names listed.
  const char* Classes;  // blank-separated, or "*"
  const char* Vb;
  const char* Delphi;
};

constexpr TMemberRow kControlMembers[] = {
#define VB_CONTROL_MEMBER(classes, vb, delphi) {classes, vb, delphi},
#include "codegen/vbControls.def"
};

// Default-property rows have no VB member name; only the class list and the Delphi member are
// used.
constexpr TMemberRow kDefaultMembers[] = {
#define VB_DEFAULT_MEMBER(classes, delphi) {classes, "", delphi},
#include "codegen/vbControls.def"
};

bool ClassIn(std::string_view classes, std::string_view cls) {
  return classes == "*" || IsWordOf(classes, cls);
}

// The member VB's default property of a component class is; State for a
// check box, whose VB value is the state's number.
const char* DefaultMemberOf(std::string_view cls) {
  // This check comes before the table, so no table row can give a check box a different default.
  if (cls == "TCheckBox") return "State";
  // The first row whose class list matches wins, so the order of rows in the .def file matters.
  for (const TMemberRow& row : kDefaultMembers)
    if (ClassIn(row.Classes, cls)) return row.Delphi;
  return nullptr;
}

bool IsPosition(std::string_view member) {
  return SameName(member, "Left") || SameName(member, "Top") || SameName(member, "Width") ||
         SameName(member, "Height");
}

// An integer written out, with its sign.
bool LiteralInteger(const TvbExpr* e, long& value) {
  bool negative = false;
  if (e != nullptr && e->Kind == nkUnaryExpr &&
      static_cast<const TvbUnaryExpr*>(e)->Op == TvbOperator::opSubtract) {
    negative = true;
    e = static_cast<const TvbUnaryExpr*>(e)->Left;
  }
  if (e == nullptr || e->Kind != nkIntegerLit) return false;
  value = static_cast<long>(static_cast<const TvbIntegerLit*>(e)->Value);
  if (negative) value = -value;
  return true;
}

}  // namespace

// Me gives the form's base class, an unresolved name gives its control's class, and a one-argument
// call on a control array gives the array's element class. Everything else gives empty. Callers
// that want only controls must exclude Me themselves, as WriteControlValue and WriteFormStatement
// do.
std::string TvbDelphiConverter::ControlClassOf(const TvbExpr* expr) const {
  if (Form == nullptr || expr == nullptr) return {};
  if (expr->Kind == nkMeExpr) return Form->BaseClass;
  if (expr->Kind == nkNameExpr) {
    const auto* name = static_cast<const TvbNameExpr*>(expr);
    if (name->Def != nullptr) return {};
    const auto it = Form->ControlClasses.find(AsciiLowered(name->Name));
    return it == Form->ControlClasses.end() ? std::string() : it->second;
  }
  if (expr->Kind == nkCallOrIndexerExpr) {
    const auto* call = static_cast<const TvbCallOrIndexerExpr*>(expr);
    if (call->Args == nullptr || call->Args->Count() != 1) return {};
    const TvbControlArray* array = ControlArrayOf(call->Left);
    return array == nullptr ? std::string() : array->Class;
  }
  return {};
}

// The first row whose VB name matches and whose class list holds the object's class wins; "*" rows
// apply to any control.
const char* TvbDelphiConverter::ControlMember(const TvbExpr* object,
                                              std::string_view member) const {
  const std::string cls = ControlClassOf(object);
  if (cls.empty()) return nullptr;
  for (const TMemberRow& row : kControlMembers)
    if (SameName(member, row.Vb) && ClassIn(row.Classes, cls)) return row.Delphi;
  return nullptr;
}

const char* TvbDelphiConverter::FormMember(std::string_view member) const {
  // A member spelled like one of the form's controls is that control, not a form property, so it
  // gets no rename. Only rows that list the form's base class by name apply, and hWnd is the
  // fallback.
  if (Form == nullptr || Form->ControlClasses.count(AsciiLowered(member)) != 0) return nullptr;
  for (const TMemberRow& row : kControlMembers)
    if (row.Classes != std::string_view("*") && SameName(member, row.Vb) &&
        ClassIn(row.Classes, Form->BaseClass))
      return row.Delphi;
  if (SameName(member, "hWnd")) return "Handle";
  return nullptr;
}

// Example: an array designed with indices 0, 2 and 5 gives Count 3, LBound 0 and UBound 5. UBound
// is written as "5 " followed by a braces comment reading "cmd.UBound as designed".
bool TvbDelphiConverter::WriteControlArrayMember(const TvbMemberAccessExpr* access) {
  if (Form == nullptr || access->Left == nullptr) return false;
  // cmd(i).Name is VB's name of the whole array, not the component's.
  if (access->Left->Kind == nkCallOrIndexerExpr && SameName(access->Member, "Name")) {
    const auto* call = static_cast<const TvbCallOrIndexerExpr*>(access->Left);
    if (const TvbControlArray* array = ControlArrayOf(call->Left);
        array != nullptr && call->Args != nullptr && call->Args->Count() == 1) {
      Writer->WriteQuoted(array->Name);
      return true;
    }
    return false;
  }
  // cmd.UBound, cmd.LBound, cmd.Count: the elements the form was designed
  // with; a Load in the code makes more.
  const TvbControlArray* array = ControlArrayOf(access->Left);
  if (array == nullptr || array->Elements.empty()) return false;
  long value = 0;
  if (SameName(access->Member, "Count")) {
    value = static_cast<long>(array->Elements.size());
  } else if (SameName(access->Member, "UBound") || SameName(access->Member, "LBound")) {
    const bool upper = SameName(access->Member, "UBound");
    // Seeding from the first element avoids a sentinel; the empty check above guarantees that
    // element exists.
    value = array->Elements.front().first;
    for (const auto& [index, component] : array->Elements)
      value = upper ? std::max(value, index) : std::min(value, index);
  } else {
    return false;
  }
  Writer->Write(std::to_string(value) + " ");
  Writer->WriteComment(
      array->Name + "." + std::string(std::string_view(access->Member)) + " as designed",
      TCommentStyle::csBraces);
  return true;
}

// A control used as a value stands for its default property, so a TEdit-like control becomes
// "Edit1.Text". A check box becomes "Ord( Check1.State )".
bool TvbDelphiConverter::WriteControlValue(TvbExpr* expr) {
  if (expr == nullptr || expr->Kind == nkMeExpr) return false;
  const std::string cls = ControlClassOf(expr);
  const char* member = cls.empty() ? nullptr : DefaultMemberOf(cls);
  if (member == nullptr) return false;
  // VB's 0, 1, 2 of a check box are the VCL's states in order.
  if (cls == "TCheckBox") Writer->Write("Ord( ");
  WriteControlObject(expr);
  Writer->Write(std::string(".") + member);
  if (cls == "TCheckBox") Writer->Write(" )");
  return true;
}
// A control-array element with a literal index is written as its component's name. A bare name is
// written as the control itself, and anything else goes through the general expression writer.
void TvbDelphiConverter::WriteControlObject(TvbExpr* expr) {
  if (const std::string element =
          expr->Kind == nkCallOrIndexerExpr
              ? ControlArrayElement(static_cast<TvbCallOrIndexerExpr*>(expr))
              : std::string();
      !element.empty()) {
    WriteName(element);
    return;
  }
  if (expr->Kind == nkNameExpr) {
    WriteName(static_cast<TvbNameExpr*>(expr)->Name);
    return;
  }
  WriteExpr(expr);
}

// Returns true when the whole statement was written here. Returning false lets the caller write it
// as usual; the twips case also returns false, but only after writing its marker line.
bool TvbDelphiConverter::WriteFormStatement(TvbStmt* stmt) {
  if (Form == nullptr) return false;
  if (stmt->Kind == nkAssignStmt) {
    auto* s = static_cast<TvbAssignStmt*>(stmt);
    if (s->AssignKind != TvbAssignKind::akLet || s->Target == nullptr) return false;
    // A control's name as the target: its default property.
    if (const std::string cls = ControlClassOf(s->Target);
        !cls.empty() && s->Target->Kind != nkMeExpr) {
      const char* member = DefaultMemberOf(cls);
      if (member == nullptr) return false;
      const bool state = cls == "TCheckBox";
      WriteControlObject(s->Target);
      // The check box's number is cast to a state: chk = 1 becomes "chk.State := TCheckBoxState( 1
      // )", in the same order as VB's 0, 1 and 2.
      Writer->Write(std::string(".") + member + (state ? " := TCheckBoxState( " : " := "));
      value_place_ = true;
      WriteExpr(s->Value);
      if (state) Writer->Write(" )");
      return true;
    }
    // A position or size: twips (or the container's scale) in VB, pixels
    // in the VCL. The form's own are always twips.
    const TvbExpr* object = nullptr;
    std::string_view member;
    if (s->Target->Kind == nkMemberAccessExpr) {
      const auto* access = static_cast<const TvbMemberAccessExpr*>(s->Target);
      // A With block's member has no left side here, so its object and scale are unknown and the
      // statement is left alone.
      if (access->Left == nullptr) return false;  // a With block's member: not known here
      object = access->Left;
      member = access->Member;
    } else if (s->Target->Kind == nkNameExpr &&
               static_cast<const TvbNameExpr*>(s->Target)->Def == nullptr) {
      member = static_cast<const TvbNameExpr*>(s->Target)->Name;
    }
    if (!IsPosition(member)) return false;
    // A bare Left, or Me.Left, is the form's own, so its scale is 1 (twips). A control's position
    // uses the form's ScaleMode.
    const bool own = object == nullptr || object->Kind == nkMeExpr;
    if (!own && ControlClassOf(object).empty()) return false;
    const long scale = own ? 1 : Form->ScaleMode;
    if (scale == 3) return false;  // pixels already
    long value = 0;
    // Only a literal in twips is converted, divided by 15 and rounded: 1440 gives 96, 100 gives
    // lround(6.67) = 7, and -30 gives -2.
    if (scale == 1 && LiteralInteger(s->Value, value)) {
      target_ = true;
      WriteExpr(s->Target);
      Writer->Write(" := " + std::to_string(std::lround(static_cast<double>(value) / 15.0)));
      return true;
    }
    // A computed value, or any other scale, is not converted. A marker line names the member and
    // its unit, and the statement then follows unchanged.
    WriteMarkerText(TvbMarker::mkTwips, std::string(" ") + std::string(member) +
                                            (scale == 1 ? " in twips" : " in the form's scale"));
    Writer->EndLine(false);
    return false;  // written as it stands, after the marker
  }
  if (stmt->Kind != nkCallStmt) return false;
  TvbExpr* call = static_cast<TvbCallStmt*>(stmt)->Call;
  if (call == nullptr || call->Kind != nkCallOrIndexerExpr) return false;
  auto* c = static_cast<TvbCallOrIndexerExpr*>(call);
  const int args = c->Args != nullptr ? c->Args->Count() : 0;
  // Unload and Load of a form.
  if (c->Left != nullptr && c->Left->Kind == nkNameExpr &&
      static_cast<const TvbNameExpr*>(c->Left)->Def == nullptr && args == 1 &&
      c->Args->NameAt(0).empty()) {
    const TvbText& verb = static_cast<const TvbNameExpr*>(c->Left)->Name;
    TvbExpr* target = c->Args->GetArg(0);
    // Load or Unload of a control-array element becomes a marker followed by the element
    // expression, since the designed elements are all the .dfm creates.
    if ((SameName(verb, "Load") || SameName(verb, "Unload")) && target != nullptr &&
        target->Kind == nkCallOrIndexerExpr &&
        ControlArrayOf(static_cast<TvbCallOrIndexerExpr*>(target)->Left) != nullptr) {
      WriteMarkerText(TvbMarker::mkControlLoad, " " + std::string(std::string_view(verb)) + " ");
      WriteExpr(target);
      return true;
    }
    // Unload frm becomes frm.Close, and Unload Me becomes a bare Close.
    if (SameName(verb, "Unload") && target != nullptr) {
      if (target->Kind != nkMeExpr) {
        WriteExpr(target);
        Writer->Write(".");
      }
      Writer->Write("Close");
      return true;
    }
    // Load of a name that is not a control becomes a braces comment, which is what VB's Load does
    // not need here.
    if (SameName(verb, "Load") && target != nullptr && target->Kind == nkNameExpr &&
        ControlClassOf(target).empty()) {
      // An empty statement that says why.
      Writer->Write("{ Load ");
      WriteExpr(target);
      Writer->Write(": the program creates every form when it starts }");
      return true;
    }
    return false;
  }
  if (c->Left == nullptr || c->Left->Kind != nkMemberAccessExpr) return false;
  auto* access = static_cast<TvbMemberAccessExpr*>(c->Left);
  const std::string cls = ControlClassOf(access->Left);
  // frm.Show vbModal: ShowModal.
  if (SameName(access->Member, "Show") && args >= 1 && c->Args->NameAt(0).empty() &&
      (access->Left == nullptr || access->Left->Kind != nkNameExpr || cls.empty())) {
    const TvbExpr* mode = c->Args->GetArg(0);
    long value = 0;
    // Modal means the vbModal name or the literal 1. Any other mode argument gives a plain Show,
    // and the rest of the arguments are dropped.
    const bool modal = (mode != nullptr && mode->Kind == nkNameExpr &&
                        SameName(static_cast<const TvbNameExpr*>(mode)->Name, "vbModal")) ||
                       (LiteralInteger(mode, value) && value == 1);
    if (access->Left != nullptr && access->Left->Kind != nkMeExpr) {
      WriteExpr(access->Left);
      Writer->Write(".");
    }
    Writer->Write(modal ? "ShowModal" : "Show");
    return true;
  }
  // The remaining rewrites need a known control and at least one argument.
  if (cls.empty() || args < 1) return false;
  // List1.AddItem x[, i]: Items.Add( x ), Items.Insert( i, x ).
  if (SameName(access->Member, "AddItem") &&
      (cls == "TListBox" || cls == "TCheckListBox" || cls == "TComboBox")) {
    WriteControlObject(access->Left);
    if (args == 1) {
      Writer->Write(".Items.Add( ");
      WriteExpr(c->Args->GetArg(0));
    } else {
      Writer->Write(".Items.Insert( ");
      WriteExpr(c->Args->GetArg(1));
      Writer->Write(", ");
      WriteExpr(c->Args->GetArg(0));
    }
    Writer->Write(" )");
    return true;
  }
  return false;
}

}  // namespace kestrel
