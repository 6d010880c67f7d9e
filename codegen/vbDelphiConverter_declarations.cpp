// Declaration emission: the const, type, var and external sections, routine
// headers with their parameter lists and local declarations, and the members
// that a class module adds (properties, event types, event dispatchers).
#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/Restore.h"
#include "codegen/vbDelphiConverter.h"

namespace kestrel {

using enum TvbNameTemplate;
using enum TCommentStyle;
using enum TvbNodeKind;
using enum TvbOperator;
using enum TvbNodeFlag;
using enum TvbParamFlag;
using enum TvbTypeKind;

namespace {

// Unlike InSection, which the const and type sections use, this is true when the definition
// carries any one of the selector's flag bits, and the var and external sections select by it.
bool Matches(const TvbNode& def, TvbNodeFlags selector) { return bool(def.Flags & selector); }

}  // namespace

// Folds an integer literal under any number of unary plus or minus signs into its value; for
// example -(+5) gives -5. A null expression or any other node kind gives no value.
std::optional<int64_t> LiteralValue(const TvbExpr* expr) {
  if (expr == nullptr) return std::nullopt;
  if (expr->Kind == nkIntegerLit) return static_cast<const TvbIntegerLit*>(expr)->Value;
  if (expr->Kind == nkUnaryExpr) {
    const auto* unary = static_cast<const TvbUnaryExpr*>(expr);
    std::optional<int64_t> operand = LiteralValue(unary->Left);
    if (!operand) return std::nullopt;
    if (unary->Op == opSubtract) return -*operand;
    if (unary->Op == opAdd) return operand;
  }
  return std::nullopt;
}

// --- sections ---

void TvbDelphiConverter::WriteConstants(TvbNodeFlags selector) {
  // The "const" header and its indent open only when the first matching constant appears, so a
  // section with no match writes nothing at all.
  bool any = false;
  for (const auto& c : Module->Consts) {
    if (!InSection(*c, selector)) continue;
    if (!any) {
      Writer->WriteLine("const", false);
      Writer->Indent();
      any = true;
    }
    WriteConstDecl(c);
  }
  if (any) {
    Writer->Outdent();
    Writer->NewLine();
  }
}

// Enums and records share one "type" header; the open lambda writes it once, on the first match of
// either kind.
void TvbDelphiConverter::WriteTypes(TvbNodeFlags selector) {
  bool opened = false;
  auto open = [&] {
    if (opened) return;
    Writer->WriteLine("type", false);
    Writer->Indent();
    opened = true;
  };
  bool any_enum = false;
  for (const auto& e : Module->Enums) {
    if (!InSection(*e, selector)) continue;
    open();
    WriteEnumType(e);
    any_enum = true;
  }
  // The blank line separates enums from records and appears only when an enum was written. Records
  // need none, since WriteRecordType ends each one with a new line.
  if (any_enum) Writer->NewLine();
  for (const auto& r : Module->Records) {
    if (!InSection(*r, selector)) continue;
    open();
    WriteRecordType(r);
  }
  if (opened) Writer->Outdent();
}

void TvbDelphiConverter::WriteEnumType(TvbEnumDef* def) {
  WriteComments(def->Comments());
  WriteName(def->Name);
  Writer->Write(" = (");
  WriteTrailingComment(def->LineComment());
  Writer->Indent();
  const int count = def->MemberCount();
  for (int i = 0; i < count; ++i) {
    TvbDef* member = def->GetMember(i);
    WriteComments(member->Comments());
    WriteName(member->Name);
    // Only a member that is a constant with a value gets "= value"; other members are written as
    // bare names.
    if (member->Kind == nkConstDef && static_cast<TvbConstDef*>(member)->Value) {
      Writer->Write(" = ");
      WriteExpr(static_cast<TvbConstDef*>(member)->Value);
    }
    // The comma goes before the member's trailing comment so the comment follows the separator;
    // the last member gets none, and ");" follows the end comments.
    if (i < count - 1) Writer->Write(", ");
    WriteTrailingComment(member->LineComment());
  }
  WriteComments(def->EndComments());
  Writer->Write(");");
  WriteTrailingComment(def->EndLineComment());
  Writer->Outdent();
}

void TvbDelphiConverter::WriteRecordType(TvbRecordDef* def) {
  WriteComments(def->Comments());
  WriteName(def->Name);
  Writer->Write(" = ");
  WriteTrailingComment(def->LineComment());
  Writer->Indent();
  Writer->WriteLine("packed record", false);
  Writer->Indent();
  // While InRecord is set, FixedLength gives null, so a String * N member keeps the type WriteType
  // gives it rather than plain "string". It is reset right after the members.
  InRecord = true;
  for (const auto& m : def->Members) {
    if (m->Kind == nkVarDef) WriteVarDecl(static_cast<TvbVarDef*>(m));
  }
  InRecord = false;
  WriteComments(def->EndComments());
  Writer->WriteEnd(true, def->EndLineComment());
  Writer->Outdent();
  Writer->NewLine();
}

void TvbDelphiConverter::WriteVariables(TvbNodeFlags selector) {
  bool any = false;
  for (const auto& v : Module->Vars) {
    if (!Matches(*v, selector)) continue;
    if (!any) {
      Writer->WriteLine("var", false);
      Writer->Indent();
      any = true;
    }
    WriteVarDecl(v);
  }
  if (any) {
    Writer->Outdent();
    Writer->NewLine();
  }
}

void TvbDelphiConverter::WriteDllDeclares(TvbNodeFlags selector) {
  bool any = false;
  for (const auto& d : Module->Declares) {
    if (!Matches(*d, selector)) continue;
    WriteComments(d->Comments());
    // A declare with a return type becomes a function, and one without becomes a procedure.
    Writer->Write(d->Type ? "function " : "procedure ");
    WriteName(d->Name);
    // External headers keep their parameter defaults, since this is the only place they are
    // declared.
    WriteParamList(d->Params, true);
    if (d->Type) {
      Writer->Write(" : ");
      WriteType(d->Type);
    }
    // Quoted rather than pasted so that an apostrophe in a name stays valid.
    Writer->Write("; stdcall; external ");
    Writer->WriteQuoted(d->LibName);
    // The name clause is written only when VB gave an alias, so Delphi binds the entry point under
    // the Delphi name otherwise.
    if (!d->AliasName.empty()) {
      Writer->Write(" name ");
      Writer->WriteQuoted(d->AliasName);
    }
    Writer->Write(";");
    WriteTrailingComment(d->LineComment());
    any = true;
  }
  if (any) Writer->NewLine();
}

void TvbDelphiConverter::WriteRoutines(TvbNodeFlags selector) {
  // A standard module's property accessors come after its routines, as
  // routines under their accessor names: the porter must not lose them.
  const bool written = WriteRoutinesAndAccessors(selector);
  // The blank line after the routines is written only in the interface and outside a class
  // member's declarations, and only when something was written.
  if (InInterface && !InClassMember && written) Writer->NewLine();
}

// --- single declarations ---

void TvbDelphiConverter::WriteConstDecl(TvbConstDef* def) {
  WriteComments(def->Comments());
  WriteName(def->Name);
  if (def->Type) {
    Writer->Write(" : ");
    WriteType(def->Type);
  }
  Writer->Write(" = ");
  if (def->Value) {
    // A constant's value is a constant expression: no calls.
    const TRestore<bool> in_constant(in_constant_, true);
    WriteExpr(def->Value);
  }
  Writer->Write("; ");
  WriteTrailingComment(def->LineComment());
}

void TvbDelphiConverter::WriteVarDecl(TvbVarDef* def) {
  WriteComments(def->Comments());
  // The declaration uses DelphiName, which may differ from the VB name.
  WriteName(def->DelphiName);
  Writer->Write(" : ");
  WriteVarType(def);
  Writer->Write("; ");
  WriteTrailingComment(def->LineComment());
}

// Gives the length expression of a String * N variable outside a record. It gives null for any
// other variable, for a variable without a type, and for a null one.
const TvbExpr* TvbDelphiConverter::FixedLength(const TvbVarDef* var) const {
  if (InRecord || var == nullptr || !var->Type || var->Type->GetKind() != vtString) return nullptr;
  return var->Type->GetLength();
}

bool TvbDelphiConverter::StartsWithValue(const TvbVarDef* var) const {
  // These are the variables that get a value where their life starts: As New of a creatable class,
  // or a fixed-length string. CreatedVars and WriteRoutineBody collect them for creation.
  return ((var->Flags & nfNew) && IsCreatable(var->Type)) || FixedLength(var) != nullptr;
}

void TvbDelphiConverter::WriteVarType(const TvbVarDef* def) {
  if (FixedLength(def) != nullptr) {
    // VB's String * N is always N long: a string the run-time unit keeps so.
    Writer->Write("string");
    return;
  }
  // An implicitly declared variable (nfImplicit) has its type written by WriteReDimType instead of
  // WriteType.
  if (def->Flags & nfImplicit) {
    WriteReDimType(def->Type);
  } else {
    WriteType(def->Type);
  }
  // VB created the object on first use; in Delphi the porter must create
  // one of a class that is not the project's.
  if ((def->Flags & nfNew) && !IsCreatable(def->Type)) WriteMarkerText(TvbMarker::mkAsNew);
}

std::string TvbDelphiConverter::FieldName(const TvbVarDef* var) const {
  // In a class module, a public variable that is one of the module's own lives in a field named by
  // the ntPropertyField template, matching the "read/write" field WriteProperties writes. Every
  // other variable uses its DelphiName.
  if (Module->Kind == nkClassModuleDef && (var->Flags & nfPublic) &&
      std::find(Module->Vars.begin(), Module->Vars.end(), var) != Module->Vars.end())
    return Options->FormatName(var->Name, ntPropertyField);
  return var->DelphiName.str();
}

// Keeps the order of Module->Vars, so creations come out in declaration order.
std::vector<const TvbVarDef*> TvbDelphiConverter::CreatedVars() const {
  std::vector<const TvbVarDef*> vars;
  for (const TvbVarDef* var : Module->Vars)
    if (StartsWithValue(var)) vars.push_back(var);
  return vars;
}

// Called once while writing the interface and again for the implementation; InInterface,
// InImplementation and InClassMember choose which parts are written on each pass.
void TvbDelphiConverter::WriteRoutine(TvbFunctionDef* fn, std::string_view name) {
  const bool is_private = fn->Flags.Has(nfPrivate);
  // Comments go with the first place the routine appears: the interface for
  // class members and public routines, the implementation for private ones.
  const bool with_comments = InClassMember ? InInterface : (InInterface || is_private);
  if (with_comments) WriteComments(fn->Comments());
  const TvbEventHandler* handler = HandlerOf(fn);
  // An unwired handler's marker appears only once, above its interface header.
  if (handler != nullptr && !handler->Wired && InInterface) {
    WriteMarkerText(TvbMarker::mkEvent, " " + handler->Marker);
    Writer->EndLine(false);
  }
  if (InInterface) {
    if (const std::string marker = WithEventsMarker(fn); !marker.empty()) {
      WriteMarkerText(TvbMarker::mkEvent, " " + marker);
      Writer->EndLine(false);
    }
  }
  Writer->Write(fn->Type ? "function " : "procedure ");
  // Implementation headers of class members are qualified with the class name, as Delphi requires.
  if (InImplementation && InClassMember) Writer->Write(ClassName() + ".");
  if (name.empty()) {
    WriteName(fn->DelphiName);
  } else {
    Writer->Write(name);
  }
  // A wired handler takes the VCL's Sender in place of its VB parameters.
  if (handler != nullptr && handler->Wired) {
    Writer->Write("( Sender : TObject )");
  } else {
    // Defaults are written only in a routine's first header: the interface one, or, for a private
    // routine, its implementation header.
    WriteParamList(fn->Params, InInterface || is_private);
  }
  if (fn->Type) {
    Writer->Write(" : ");
    WriteType(fn->Type);
  }
  Writer->Write(";");
  if (with_comments) {
    WriteTrailingComment(fn->LineComment());
  } else {
    Writer->NewLine();
  }
  if (InImplementation) {
    WriteRoutineBody(fn);
    Writer->NewLine();
  }
}

// True only for an optional parameter that is neither var nor untyped, is not Variant or Object,
// and has an explicit default or one its type implies.
bool TvbDelphiConverter::CanCarryDefault(const TvbParamDef* param) const {
  if (!(param->ParamFlags & pfOptional) || IsVarParam(param) || !param->Type) return false;
  const TvbTypeKind kind = param->Type->GetKind();
  // Delphi gives an OleVariant parameter no default value.
  if (kind == vtVariant || kind == vtObject) return false;
  return param->DefaultValue != nullptr || HasDefaultValue(kind);
}

// Gives the index where the trailing run of parameters that can carry defaults begins, or 0 for a
// null list. For example, with (a; b Optional Long; c Optional String) it is 1, and with a last
// parameter of Optional Variant it equals the count, so no parameter gets a default.
int TvbDelphiConverter::DefaultsFrom(const TvbParamList* params) const {
  if (params == nullptr) return 0;
  // Delphi gives a parameter a default only when every later one has one.
  int from = params->Count();
  while (from > 0 && CanCarryDefault(params->GetParam(from - 1))) --from;
  return from;
}

void TvbDelphiConverter::WriteParamList(const TvbParamList* params, bool with_defaults) {
  if (params == nullptr || params->Count() == 0) return;
  // Without defaults the threshold equals the count, so every parameter is marked as unable to
  // take one.
  const int defaults_from = with_defaults ? DefaultsFrom(params) : params->Count();
  Writer->Write("( ");
  for (int i = 0; i < params->Count(); ++i) {
    if (i > 0) Writer->Write("; ");
    WriteParam(params->GetParam(i), with_defaults, i >= defaults_from);
  }
  Writer->Write(" )");
}

void TvbDelphiConverter::WriteParam(const TvbParamDef* param, bool with_defaults,
                                    bool default_allowed) {
  const TvbParamFlags flags = param->ParamFlags;
  // By-reference parameters of any type become untyped var parameters, and by-value ones of any
  // type become pointers; neither gets a default.
  if (flags & pfAnyByRef) {
    Writer->Write("var ");
    WriteName(param->DelphiName);
    return;
  }
  if (flags & (pfAnyByVal | pfAddressOf)) {
    WriteName(param->DelphiName);
    Writer->Write(" : pointer");
    return;
  }
  // A plain ByRef parameter becomes var, or const when pfConstRef is set; ByVal gets no prefix.
  if (flags & pfByRef) Writer->Write((flags & pfConstRef) ? "const " : "var ");
  WriteName(param->DelphiName);
  Writer->Write(" : ");
  // A ParamArray is recognised by identity with vbParamArrayType and becomes an open array of
  // const.
  if (param->Type == vbParamArrayType) {
    Writer->Write("array of const");
    return;
  }
  if (flags & pfStringByVal) {
    // Unicode Delphi's pchar is wide: an ANSI entry point reads one letter.
    Writer->Write((flags & pfAnsiString) ? "PAnsiChar" : "pchar");
    return;
  }
  if (flags & pfBoolean) {
    Writer->Write("wordbool");
    return;
  }
  WriteType(param->Type);
  // Defaults are considered only when the header takes them: see WriteRoutine and the external
  // declarations.
  if (!with_defaults) return;
  // A default Delphi cannot take here (a var parameter's, an OleVariant's,
  // one before a parameter without) stays as a comment; the calls that leave
  // the parameter out pass it themselves.
  const bool type_default =
      (flags & pfOptional) && param->Type && HasDefaultValue(param->Type->GetKind());
  if (!param->DefaultValue && !type_default) return;
  // For example, an Optional Variant with a default of 0 gives "{ = 0}", because Delphi cannot
  // take the value but the reader still sees it.
  const bool commented = !default_allowed || !CanCarryDefault(param);
  Writer->Write(commented ? "{ = " : " = ");
  if (param->DefaultValue) {
    WriteDefaultArg(param->DefaultValue, true);
  } else {
    WriteDefaultValue(param->Type->GetKind());
  }
  if (commented) Writer->Write("}");
}

// Gives the text a routine's result (result true) or a local starts with, or null when no start is
// needed. An empty string rather than null marks a type that HasDefaultValue covers.
const char* TvbDelphiConverter::StartValue(const TvbTypeRef& type, bool result) const {
  if (!type) return nullptr;
  switch (type->GetKind()) {
    case vtString:
      // A local text starts empty in Delphi too; a result holds what the
      // caller's variable held. A fixed-length one starts as its blanks.
      return result && type->GetLength() == nullptr ? "''" : nullptr;
    case vtVariant:
    case vtObject:
      return result ? "Unassigned" : nullptr;
    case vtNamed:
      // An unresolved named type starts as nil only when it names a run-time class.
      if (type->Def == nullptr) return RuntimeClassOf(type).empty() ? nullptr : "nil";
      if (type->Def->Kind == nkClassModuleDef) return "nil";
      // Every field at 0, False or empty.
      if (type->Def->Kind == nkRecordDef) return "Default";
      return nullptr;
    default:
      return HasDefaultValue(type->GetKind()) ? "" : nullptr;
  }
}

// Collects the non-static locals that need a start value and are not already created through
// StartsWithValue. start_finder_ then decides which of them, and the result, actually need one.
// The returned span views the member starts_, so it is overwritten by the next call.
std::span<const TvbDelphiConverter::TStart> TvbDelphiConverter::Starts(const TvbFunctionDef* fn) {
  start_locals_.clear();
  for (const TvbVarDef* v : fn->Vars()) {
    // A variable As New, or String * N, gets its value where its life starts.
    if (!(v->Flags & nfStatic) && !StartsWithValue(v) && StartValue(v->Type, false) != nullptr)
      start_locals_.push_back(v);
  }
  starts_.clear();
  const bool result = StartValue(fn->Type, true) != nullptr;
  // With neither a result nor a candidate local, the finder is skipped entirely.
  if (!result && start_locals_.empty()) return starts_;
  start_finder_.Find(*fn, result, start_locals_);
  if (start_finder_.ResultNeeded()) starts_.push_back({"result", fn->Type, true});
  for (size_t i = 0; i < start_locals_.size(); ++i) {
    if (start_finder_.LocalNeeded(i))
      starts_.push_back({start_locals_[i]->DelphiName, start_locals_[i]->Type});
  }
  return starts_;
}

void TvbDelphiConverter::WriteRoutineBody(TvbFunctionDef* fn) {
  int typed_statics = 0;
  for (const TvbVarDef* v : fn->Vars())
    if ((v->Flags & nfStatic) && !IsHoistedStatic(v)) ++typed_statics;
  // Local constants and non-hoisted Static locals share one const section, indented twice to sit
  // under the routine header.
  if (fn->ConstCount() > 0 || typed_statics > 0) {
    Writer->Indent();
    Writer->WriteLine("const", false);
    Writer->Indent();
    for (TvbConstDef* c : fn->Consts()) WriteConstDecl(c);
    for (TvbVarDef* v : fn->Vars()) {
      if ((v->Flags & nfStatic) && !IsHoistedStatic(v)) WriteStaticLocal(v);
    }
    Writer->Outdent();
    Writer->Outdent();
  }
  // Planning argument temporaries must come before the var section, because WriteArgTempDecls
  // declares what it planned.
  PlanArgTemps(fn);
  PlanCountedLoops(fn);
  // A handler shared by a control array reads VB's Index from the Sender.
  const TvbEventHandler* handler = HandlerOf(fn);
  // sender_index_ is set only for a handler whose one parameter is VB's Index; that parameter is
  // then declared as a local that the body reads from Sender.
  sender_index_ = handler != nullptr && handler->IndexFromSender && fn->ParamCount() == 1
                      ? fn->Params->GetParam(0)
                      : nullptr;
  // VarCount above StaticVarCount means at least one non-static local exists; statics were written
  // as typed constants above.
  if (fn->VarCount() > fn->StaticVarCount || !arg_temps_.empty() || sender_index_ != nullptr) {
    Writer->Indent();
    Writer->WriteLine("var", false);
    Writer->Indent();
    if (sender_index_ != nullptr) {
      WriteName(sender_index_->DelphiName);
      Writer->Write(" : ");
      WriteType(sender_index_->Type);
      Writer->EndLine(true);
    }
    for (TvbVarDef* v : fn->Vars()) {
      if (!(v->Flags & nfStatic)) WriteVarDecl(v);
    }
    WriteArgTempDecls();
    Writer->Outdent();
    Writer->Outdent();
  }
  // PlanLoopExits fills exit_label_order_, whose labels are declared below next to the VB labels
  // the try shape keeps.
  PlanLoopExits(fn);
  try_shape_ = FindTryShape(*fn);
  std::vector<std::string_view> labels;
  for (const TvbLabelDef* label : fn->Labels())
    if (try_shape_.Dropped.count(label) == 0) labels.push_back(label->Name.view());
  for (const std::string& name : exit_label_order_) labels.push_back(name);
  if (!labels.empty()) {
    Writer->Indent();
    Writer->WriteLine("label", false);
    Writer->Indent();
    for (size_t i = 0; i < labels.size(); ++i) {
      WriteName(labels[i]);
      // Labels are separated by commas, with a semicolon after the last one.
      Writer->WriteLine(i + 1 < labels.size() ? "," : ";", false);
    }
    Writer->Outdent();
    Writer->Outdent();
  }
  // Field creations queued for this body are taken and the member cleared, so they are written
  // into this routine only.
  std::vector<const TvbVarDef*> creations = std::move(field_creations_);
  field_creations_.clear();
  for (const TvbVarDef* v : fn->Vars())
    if (StartsWithValue(v)) creations.push_back(v);
  routine_ = fn;
  WriteBlock(fn->Body, fn->EndLineComment(), true, Starts(fn), creations,
             std::exchange(constructor_tail_, nullptr));
  // Per-routine state is cleared after the block so that the next routine starts clean.
  routine_ = nullptr;
  sender_index_ = nullptr;
  try_shape_ = {};
  resume_next_ = false;
  ClearLoopExits();
  ClearArgTemps();
}

// A Static local keeps its value between calls: in Delphi that is a typed
// constant made writeable.
void TvbDelphiConverter::WriteStaticLocal(TvbVarDef* def) {
  WriteComments(def->Comments());
  // The directive pair lets the typed constant be assigned, which gives a Static local its value
  // across calls.
  Writer->WriteLine("{$WRITEABLECONST ON}", false);
  WriteName(def->Name);
  Writer->Write(" : ");
  WriteVarType(def);
  // Types with a VB default start from it, and creatable classes start as nil; any other type is
  // written with no initializer.
  if (def->Type && HasDefaultValue(def->Type->GetKind())) {
    Writer->Write(" = ");
    WriteDefaultValue(def->Type->GetKind());
  } else if (IsCreatable(def->Type)) {
    Writer->Write(" = nil");
  }
  Writer->Write(";");
  WriteTrailingComment(def->LineComment());
  Writer->WriteLine("{$WRITEABLECONST OFF}", false);
}

// --- class-module members ---

void TvbDelphiConverter::WriteProperties() {
  // Public module variables come first as field-backed properties, then public VB properties
  // through their accessors, and then every event as an event property.
  for (const auto& v : Module->Vars) {
    if (!(v->Flags & nfPublic)) continue;
    // The field name follows the same ntPropertyField template as FieldName, so the property and
    // its field agree.
    const std::string field = Options->FormatName(v->Name, ntPropertyField);
    WriteComments(v->Comments());
    Writer->Write("property ");
    WriteName(v->DelphiName);
    Writer->Write(" : ");
    WriteVarType(v);
    Writer->Write(" read " + field + " write " + field + "; ");
    WriteTrailingComment(v->LineComment());
  }
  for (const auto& p : Module->Properties) {
    if (!(p->Flags & nfPublic)) continue;
    Writer->Write("property ");
    WriteName(p->DelphiName);
    // An indexed property lists its parameters in brackets, without defaults.
    if (p->ParamCount() > 0) {
      Writer->Write("[");
      for (int i = 0; i < p->ParamCount(); ++i) {
        if (i > 0) Writer->Write("; ");
        WriteParam(p->GetParam(i), false, false);
      }
      Writer->Write("]");
    }
    Writer->Write(" : ");
    WriteType(p->Type);
    // Only the accessors that exist are named, so a property without a setter is read-only.
    if (p->Getter) Writer->Write(" read " + p->Getter->DelphiName);
    if (p->Setter) Writer->Write(" write " + p->Setter->DelphiName);
    Writer->EndLine(true);
  }
  for (const auto& e : Module->Events) {
    const std::string field = Options->FormatName(e->Name, ntEventField);
    Writer->WriteLine("property " + Options->FormatName(e->Name, ntEventProperty) + " : " +
                          Options->FormatName(e->Name, ntEventType) + " read " + field + " write " +
                          field,
                      true);
  }
}

void TvbDelphiConverter::WriteEventTypes() {
  // With no events, the blank line after the types is not written either.
  if (Module->EventCount() == 0) return;
  // The event's comments go with its type, the first place it appears.
  for (const auto& e : Module->Events) {
    WriteComments(e->Comments());
    Writer->Write(Options->FormatName(e->Name, ntEventType) + " = procedure");
    // A method-pointer type takes no defaults.
    WriteParamList(e->Params, false);
    Writer->Write(" of object;");
    WriteTrailingComment(e->LineComment());
  }
  Writer->NewLine();
}

void TvbDelphiConverter::WriteEventDispatchers() {
  for (const auto& e : Module->Events) {
    const std::string dispatcher = Options->FormatName(e->Name, ntEventDispatcher);
    // In the interface, only the dispatcher's declaration is written, with defaults; in the
    // implementation its body calls the event field if it is assigned.
    if (!InImplementation) {
      Writer->Write("procedure " + dispatcher);
      WriteParamList(e->Params, true);
      Writer->EndLine(true);
      continue;
    }
    const std::string field = Options->FormatName(e->Name, ntEventField);
    Writer->Write("procedure " + ClassName() + "." + dispatcher);
    WriteParamList(e->Params, false);
    Writer->EndLine(true);
    Writer->Indent();
    Writer->WriteBegin();
    // A method pointer is tested with Assigned: "<> nil" would call it.
    Writer->WriteLine("if Assigned( " + field + " )", false);
    Writer->Indent();
    Writer->Write("then " + field);
    if (e->ParamCount() > 0) {
      Writer->Write("( ");
      for (int i = 0; i < e->ParamCount(); ++i) {
        if (i > 0) Writer->Write(", ");
        // Arguments are passed in the event's parameter order, each under its VB Name.
        WriteName(e->Params->GetParam(i)->Name);
      }
      Writer->Write(" )");
    }
    Writer->EndLine(true);
    Writer->Outdent();
    Writer->WriteEnd(true);
    Writer->Outdent();
    Writer->NewLine();
  }
}

}  // namespace kestrel
