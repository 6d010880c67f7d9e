// Unit assembly: the skeleton of a Delphi unit (header, disclaimer, interface
// and implementation sections, the class frame of a class module) and the
// order in which the kinds of members are written.
#include "codegen/vbDelphiConverter.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNameTemplate;
using enum TvbPropertyKind;
using enum TvbNodeFlag;
using enum TvbNodeKind;
using enum TvbNamespace;
using enum TvbAssignKind;

// Runs one module's conversion with a fresh writer on the stream. The context is cleared, then
// Module and Writer are set, and the WithEvents and exposed-declaration plans are made before body
// writes anything, because the writing steps consult them. Flush runs only when body returns
// normally.
template <typename Body>
void TvbDelphiConverter::WithWriter(TvbModuleDef* module, std::ostream& stream, Body body) {
  auto writer = std::make_unique<TDelphiCodeWriter>(&stream, false);
  // Flags left over from a conversion that an exception cut short would
  // misplace this module's sections, so every entry starts and ends clean.
  struct Reset {
    TvbDelphiConverter* self;
    ~Reset() {
      self->Writer = nullptr;
      self->ClearContext();
    }
  };
  ClearContext();
  Module = module;
  Writer = writer.get();
  // Declared after writer, so its destructor runs first and clears Writer before the writer object
  // is freed, on normal exit and on an exception alike.
  Reset reset{this};
  PlanWithEvents();
  PlanExposedDeclarations();
  body();
  Writer->Flush();
}

void TvbDelphiConverter::ClearContext() {
  // -1 marks the interface-module answer as not yet computed; redim_lows_found_ false lets
  // FindReDimLows run again for the new module.
  interface_module_ = -1;
  redim_lows_.clear();
  redim_lows_found_ = false;
  event_links_.clear();
  event_markers_.clear();
  exposed_.clear();
  InInterface = false;
  InImplementation = false;
  InClassMember = false;
  InRecord = false;
}

// The unit line, the disclaimer and the start of the interface section.
void TvbDelphiConverter::BeginUnit(std::string_view unit_name) {
  Writer->Write("unit ");
  WriteName(unit_name);
  Writer->EndLine(true);
  Writer->NewLine();
  // Free Pascal's Delphi mode has 8-bit strings; Delphi's and the run-time
  // unit's are UTF-16.
  Writer->WriteLine("{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}", false);
  // VB's And and Or evaluate both operands, calls and all; Delphi's stop
  // early unless told.
  Writer->WriteLine("{$B+}", false);
  Writer->NewLine();
  WriteDisclaimer();

  // WriteMemberTail and WriteRoutinesAndAccessors check this flag to tell interface declarations
  // from implementation.
  InInterface = true;
  Writer->WriteLine("interface", false);
  Writer->NewLine();
  // Closed by the Outdent in EndInterfaceBeginImplementation, so the two must be called as a pair.
  Writer->Indent();
}

// The module's trailing comment lines close the interface section.
void TvbDelphiConverter::EndInterfaceBeginImplementation() {
  if (!Module->EndComments().empty()) {
    WriteComments(Module->EndComments());
    Writer->NewLine();
  }
  Writer->Outdent();
  InInterface = false;

  InImplementation = true;
  Writer->WriteLine("implementation", false);
  Writer->NewLine();
  // Closed by the Outdent each converter makes before writing end.
  Writer->Indent();
  WriteImplementationUses();
}

// The interface gets the public constants, types, variables, routines and declares in that order.
// The implementation repeats these kinds for private ones, adds the routines' statics and forward
// declarations, then writes the bodies of all routines.
void TvbDelphiConverter::ConvertStdModule(TvbModuleDef* module, std::ostream& stream) {
  WithWriter(module, stream, [this] {
    BeginUnit(Module->Unit());
    WriteInterfaceUses();
    WriteConstants(nfPublic);
    WriteTypes(nfPublic);
    WriteVariables(nfPublic);
    WriteRoutines(nfPublic);
    WriteDllDeclares(nfPublic);
    EndInterfaceBeginImplementation();
    WriteConstants(nfPrivate);
    WriteTypes(nfPrivate);
    WriteVariables(nfPrivate);
    // The statics become unit variables in a var block of the implementation.
    WriteHoistedStatics(false);
    WriteDllDeclares(nfPrivate);
    // Forward declarations must precede the bodies, so that a private routine can be called before
    // its definition.
    WriteForwardDeclarations();
    WriteRoutines(nfPrivate | nfPublic);
    // The implementation's indent is closed first, so initialization and end. start at the margin.
    Writer->Outdent();
    InImplementation = false;
    // A module's variables declared As New get their objects as the
    // program starts.
    if (const std::vector<const TvbVarDef*> created = CreatedVars(); !created.empty()) {
      Writer->WriteLine("initialization", false);
      Writer->Indent();
      WriteCreations(created);
      Writer->Outdent();
      Writer->NewLine();
    }
    Writer->WriteLine("end.", false);
  });
}

void TvbDelphiConverter::ConvertClassModule(TvbModuleDef* module, std::ostream& stream) {
  WithWriter(module, stream, [this] {
    // The unit name goes through the class-unit template; a standard module's is used as it
    // stands.
    BeginUnit(Options->FormatName(Module->Unit(), ntClassUnit));
    WriteInterfaceUses();
    WriteConstants(nfPublic);
    WriteTypes(nfPublic);

    Writer->WriteLine("type", false);
    Writer->Indent();
    if (IsInterfaceModule()) {
      WriteInterfaceType();
    } else {
      WriteClassType();
    }
    Writer->Outdent();
    Writer->NewLine();
    WriteFormVariable();

    WriteDllDeclares(nfPublic);
    EndInterfaceBeginImplementation();
    WriteFormResources();
    WriteConstants(nfPrivate);
    WriteTypes(nfPrivate);
    WriteDllDeclares(nfPrivate);
    // An interface has no implementation of its own.
    if (!IsInterfaceModule()) {
      // WriteConstructorDestructor is also called while the class frame is written;
      // InImplementation is what makes it write bodies here and declarations there.
      WriteConstructorDestructor();
      WriteClassMembers(nfPrivate | nfPublic);
      WriteEventDispatchers();
    }
    Writer->Outdent();
    InImplementation = false;
    Writer->WriteLine("end.", false);
  });
}

// The class frame, at the level of the "type" line's items.
void TvbDelphiConverter::WriteClassType() {
  // Event types precede the class, so its event fields can name them.
  WriteEventTypes();
  Writer->WriteLine(ClassName() + " =", false);
  Writer->Indent();
  auto* cls = static_cast<TvbClassModuleDef*>(Module);
  // Without Implements, a form's class derives from its base class and any other class has no
  // base. With it, the base defaults to TInterfacedObject and each interface follows by its full
  // name, e.g. Lib.IShape gives class( TInterfacedObject, Lib.IShape ).
  if (cls->Implements.empty()) {
    Writer->WriteLine(Form != nullptr ? "class(" + Form->BaseClass + ")" : std::string("class"),
                      false);
  } else {
    std::string heading = "class( " + (Form != nullptr ? Form->BaseClass : "TInterfacedObject");
    for (const TvbText& name : cls->Implements) heading.append(", ").append(name.view());
    Writer->WriteLine(heading + " )", false);
  }
  // The section keywords sit one level in from the heading and members one more; the two Outdents
  // before end put end at the heading's level, and the last returns to the type item's.
  Writer->Indent();
  WriteFormFields();

  Writer->WriteLine("private", false);
  Writer->Indent();
  // Variables exist only as fields: private ones directly, public ones as
  // the backing fields of their properties.
  for (const auto& var : Module->Vars) {
    // A variable flagged neither private nor public gets no field here.
    if (var->Flags & nfPrivate) {
      WriteVarDecl(var);
    } else if (var->Flags & nfPublic) {
      Writer->Write(Options->FormatName(var->Name, ntPropertyField) + " : ");
      WriteVarType(var);
      Writer->WriteLine(";", false);
    }
  }
  // Each event gets a private field whose name and type come from the event-field and event-type
  // templates.
  for (const auto& event : Module->Events) {
    Writer->WriteLine(Options->FormatName(event->Name, ntEventField) + " : " +
                          Options->FormatName(event->Name, ntEventType),
                      true);
  }
  // With as_fields the statics become private fields, so no var block is opened.
  WriteHoistedStatics(true);
  WriteEventDispatchers();
  WriteClassMembers(nfPrivate);
  Writer->Outdent();

  Writer->WriteLine("public", false);
  Writer->Indent();
  WriteConstructorDestructor();
  WriteClassMembers(nfPublic);
  WriteProperties();
  Writer->Outdent();
  Writer->Outdent();
  Writer->WriteLine("end", true);
  Writer->Outdent();
}

// Cached per module in an int: -1 unknown, then 0 or 1 from the bool. A module with a form is
// never an interface.
bool TvbDelphiConverter::IsInterfaceModule() const {
  if (interface_module_ == -1)
    interface_module_ = Form == nullptr && kestrel::IsInterfaceModule(*Module);
  return interface_module_ == 1;
}

// Other modules name the interface by the module's name, so it keeps it.
void TvbDelphiConverter::WriteInterfaceType() {
  // An interface has no private or public sections, so every member and property goes in one list.
  WriteName(Module->Name);
  Writer->WriteLine(" =", false);
  Writer->Indent();
  Writer->WriteLine("interface", false);
  Writer->Indent();
  WriteClassMembers(nfPrivate | nfPublic);
  WriteProperties();
  Writer->Outdent();
  Writer->WriteLine("end", true);
  Writer->Outdent();
}

namespace {

// The implemented interface whose name (its last part) prefixes a routine
// name with "_", and the member name after it; the longest name wins.
bool SplitImplementing(const TvbVector<TvbText>& interfaces, std::string_view routine,
                       std::string& iface, std::string& member) {
  size_t best = 0;
  for (const TvbText& name : interfaces) {
    std::string_view short_name = name;
    if (size_t dot = short_name.rfind('.'); dot != std::string_view::npos)
      short_name.remove_prefix(dot + 1);
    const size_t n = short_name.size();
    // The name must be longer than the best so far, the routine must hold the name, an underscore
    // and at least one more character, and its prefix must pass SameName.
    if (n <= best || routine.size() <= n + 1 || routine[n] != '_' ||
        !SameName(routine.substr(0, n), short_name))
      continue;
    best = n;
    iface = short_name;
    member = routine.substr(n + 1);
  }
  return best > 0;
}

}  // namespace

void TvbDelphiConverter::WriteMemberTail(TvbFunctionDef* fn) {
  // Only declarations in the interface section get a tail.
  if (!InInterface) return;
  if (IsInterfaceModule()) {
    // The comments of the empty body stay with the header.
    if (fn->Body != nullptr && !fn->Body->EndComments().empty()) {
      Writer->Indent();
      WriteComments(fn->Body->EndComments());
      Writer->Outdent();
    }
    return;
  }
  const auto* cls =
      Module->Kind == nkClassModuleDef ? static_cast<const TvbClassModuleDef*>(Module) : nullptr;
  std::string iface, member;
  // Writes a method resolution clause: Implements IShape and routine IShape_Draw give procedure
  // IShape.Draw = followed by the routine's Delphi name.
  if (cls == nullptr || !SplitImplementing(cls->Implements, fn->Name, iface, member)) return;
  std::string target = member;
  // Accessors map to the interface's getter or setter name by the property templates; Let and Set
  // both take the setter name.
  if (fn->PropertyKind == pkGet) {
    target = Options->FormatName(member, ntPropertyGetter);
  } else if (fn->PropertyKind != pkNone) {
    target = Options->FormatName(member, ntPropertySetter);
  }
  Writer->Write(fn->Type ? "function " : "procedure ");
  WriteName(iface);
  Writer->Write(".");
  WriteName(target);
  Writer->Write(" = ");
  WriteName(fn->DelphiName);
  Writer->EndLine(true);
}

// Each line becomes a line comment, the empty last one included, and a blank line follows.
void WriteDisclaimer(TDelphiCodeWriter& writer) {
  static const char* const kLines[] = {
      " DISCLAIMER!",
      " ==================================================================",
      " This source code has been automatically generated.",
      " It still requires extensive manual fixing, debugging and testing.",
      " IT IS NOT GUARANTEED TO COMPILE",
      " AND MUCH LESS TO BEHAVE EXACTLY LIKE THE ORIGINAL SOURCE CODE.",
      " Use it at your sole risk and discretion.",
      "",
  };
  for (const char* line : kLines) writer.WriteLineComment(line);
  writer.NewLine();
}

void TvbDelphiConverter::WriteDisclaimer() { kestrel::WriteDisclaimer(*Writer); }

void TvbDelphiConverter::WriteComments(const TvbCommentLines& lines) {
  for (const TvbText& line : lines) Writer->WriteLineComment(line);
}

void TvbDelphiConverter::WriteTrailingComment(std::string_view comment) {
  // The caller has written the declaration without ending the line: with no comment the line just
  // ends, otherwise the comment follows after one space.
  if (comment.empty()) {
    Writer->NewLine();
  } else {
    Writer->Write(" ");
    Writer->WriteLineComment(comment);
  }
}

// Without as_fields a single var block is opened at the first static and closed after the last;
// nothing is written when there are none. Each static is tagged with the routine it came from.
void TvbDelphiConverter::WriteHoistedStatics(bool as_fields) {
  bool any = false;
  for (const TvbFunctionDef* fn : EveryRoutine(*Module)) {
    for (const TvbVarDef* v : fn->Vars()) {
      if (!IsHoistedStatic(v)) continue;
      if (!any && !as_fields) {
        Writer->WriteLine("var", false);
        Writer->Indent();
      }
      any = true;
      WriteComments(v->Comments());
      WriteName(v->DelphiName);
      Writer->Write(" : ");
      WriteVarType(v);
      Writer->Write("; ");
      Writer->WriteLineComment(" Static in " + fn->Name.str());
    }
  }
  if (any && !as_fields) {
    Writer->Outdent();
    Writer->NewLine();
  }
}

namespace {}  // namespace

void TvbDelphiConverter::FindReDimLows() {
  // Set first, so the search runs once per module until ClearContext resets it, even when Module
  // is null.
  redim_lows_found_ = true;
  if (Module == nullptr) return;
  for (const TvbFunctionDef* fn : EveryRoutine(*Module)) {
    // A lambda cannot name itself, so it takes itself as self to recurse into child blocks.
    const auto block = [&](auto& self, const TvbStmtBlock* b) -> void {
      for (const TvbStmt* s = b->First; s != nullptr; s = s->Next) {
        if (s->Kind == nkReDimStmt) {
          auto* r = static_cast<const TvbReDimStmt*>(s);
          const TvbVarDef* var = r->Var;
          // A ReDim with a Target, without a variable, or with no dimensions, is not recorded.
          if (r->Target != nullptr || var == nullptr || !var->Type ||
              var->Type->DimensionCount() == 0)
            continue;
          // The variable the ReDim sizes: its own declaration, or the one
          // its name finds.
          const TvbDef* def = (var->Flags & nfImplicit) || fn->Scope == nullptr
                                  ? var
                                  : fn->Scope->Lookup(nsValues, var->Name, true);
          if (def == nullptr) continue;
          // Only the first dimension's lower bound is kept, and only as a literal.
          const std::optional<int64_t> low = LiteralValue(var->Type->GetBounds(0)->Lower);
          // Every ReDim of one variable must agree: ReDim a(1 To 5) and ReDim a(1 To 9) keep 1,
          // while a later ReDim a(0 To 3) or a non-literal bound sets kMixedBounds.
          auto [it, added] = redim_lows_.emplace(def, low ? *low : kMixedBounds);
          if (!added && (!low || it->second != *low)) it->second = kMixedBounds;
        }
        ForEachChildBlock(s, [&](const TvbStmtBlock* child) { self(self, child); });
      }
    };
    if (fn->Body != nullptr) block(block, fn->Body);
  }
}

// For each WithEvents variable, routines named variable_event are its handlers: variable btn and
// routine btn_Click give event Click. If the variable's class is creatable in the project and
// declares the event, the handler is linked to the event property. Otherwise the routine gets a
// marker naming the variable and the property.
void TvbDelphiConverter::PlanWithEvents() {
  for (const TvbVarDef* var : Module->Vars) {
    if (!(var->Flags & nfWithEvents)) continue;
    const TvbModuleDef* source = CreatableClass(var->Type);
    // The entry is made even when no handler links, which is why WriteEventLinks checks the list
    // for emptiness.
    std::vector<TEventLink>& links = event_links_[var];
    const std::string_view name = var->Name;
    for (const TvbFunctionDef* fn : Module->Routines) {
      const std::string_view routine = fn->Name;
      if (routine.size() <= name.size() + 1 || routine[name.size()] != '_' ||
          !SameName(routine.substr(0, name.size()), name))
        continue;
      const std::string_view event = routine.substr(name.size() + 1);
      const TvbDef* found =
          source != nullptr ? source->Scope->Lookup(nsEvents, event, false) : nullptr;
      const std::string property = Options->FormatName(event, ntEventProperty);
      if (found != nullptr) {
        links.push_back({property, fn->DelphiName.str()});
      } else {
        // No class of the project raises it: the porter wires it.
        event_markers_[fn] = std::string(name) + "." + property;
      }
    }
  }
}

// Gives an empty string when the routine has no marker; the empty check skips the lookup for
// modules without markers.
std::string TvbDelphiConverter::WithEventsMarker(const TvbFunctionDef* fn) const {
  if (event_markers_.empty()) return std::string();
  auto it = event_markers_.find(fn);
  return it == event_markers_.end() ? std::string() : it->second;
}

// Finds this module's own records, enums and constants that are neither public nor global yet are
// named by what the interface declares, directly or through other such definitions, so that
// InSection can place them in the public part.
void TvbDelphiConverter::PlanExposedDeclarations() {
  const auto own = [this](const TvbDef* def) {
    switch (def->Kind) {
      case nkRecordDef:
        return std::find(Module->Records.begin(), Module->Records.end(), def) !=
               Module->Records.end();
      case nkEnumDef:
        return std::find(Module->Enums.begin(), Module->Enums.end(), def) != Module->Enums.end();
      case nkConstDef:
        return std::find(Module->Consts.begin(), Module->Consts.end(), def) != Module->Consts.end();
      default:
        return false;
    }
  };
  std::vector<const TvbDef*> work;
  // The set's insert result keeps each definition from being queued twice.
  const auto expose = [&](const TvbDef* def) {
    if (def != nullptr && !(def->Flags & (nfPublic | nfGlobal)) && own(def) &&
        exposed_.insert(def).second)
      work.push_back(def);
  };
  const auto names_of = [&](const TvbExpr* expr) {
    if (expr == nullptr) return;
    VisitExprTree(expr, [&](const TvbExpr* e) {
      if (e->Kind == nkNameExpr) expose(static_cast<const TvbNameExpr*>(e)->Def);
    });
  };
  // Follows the element-type chain, taking each level's definition and the names in its array
  // bounds and length expression.
  const auto type_of = [&](const TvbTypeRef& type) {
    for (const TvbTypeImpl* t = type.get(); t != nullptr; t = t->ElementType.get()) {
      if (t->Def != nullptr) expose(t->Def);
      for (int i = 0; i < t->DimensionCount(); ++i) {
        names_of(t->GetBounds(i)->Lower);
        names_of(t->GetBounds(i)->Upper);
      }
      names_of(t->LengthExpr);
    }
  };
  const auto signature = [&](const TvbFunctionDef* fn) {
    if (fn == nullptr) return;
    type_of(fn->Type);
    for (int i = 0; i < fn->ParamCount(); ++i) type_of(fn->GetParam(i)->Type);
  };
  // What the interface declares: a class all its members, a standard
  // module its public ones.
  const bool whole = Module->Kind != nkStdModuleDef;
  // A class module's interface holds all its members, so whole makes every variable, routine and
  // accessor count; constants and declares still need a public or global flag.
  const auto in_interface = [whole](const TvbDef* def) {
    return whole || bool(def->Flags & (nfPublic | nfGlobal));
  };
  for (const TvbVarDef* v : Module->Vars)
    if (in_interface(v)) type_of(v->Type);
  for (const TvbConstDef* c : Module->Consts)
    if (c->Flags & (nfPublic | nfGlobal)) type_of(c->Type), names_of(c->Value);
  for (const TvbFunctionDef* fn : Module->Routines)
    if (in_interface(fn)) signature(fn);
  for (const TvbPropertyDef* p : Module->Properties) {
    for (const TvbFunctionDef* a : {p->Getter, p->Setter})
      if (a != nullptr && in_interface(a)) signature(a);
  }
  for (const TvbDllFunctionDef* d : Module->Declares)
    if (d->Flags & (nfPublic | nfGlobal)) signature(d);
  for (const TvbEventDef* e : Module->Events)
    for (int i = 0; i < e->ParamCount(); ++i) type_of(e->Params->GetParam(i)->Type);
  // Public records are queued without being exposed, so that the types of their fields are still
  // followed.
  for (const TvbRecordDef* r : Module->Records)
    if (r->Flags & (nfPublic | nfGlobal)) work.push_back(r);
  // What they name names more in turn: a record's fields, a constant's value.
  while (!work.empty()) {
    // Enums are exposed but name nothing further, so only records and constants are expanded.
    const TvbDef* def = work.back();
    work.pop_back();
    if (def->Kind == nkRecordDef) {
      for (const TvbDef* field : static_cast<const TvbRecordDef*>(def)->Members)
        type_of(field->Type);
    } else if (def->Kind == nkConstDef) {
      type_of(def->Type);
      names_of(static_cast<const TvbConstDef*>(def)->Value);
    }
  }
}

bool TvbDelphiConverter::InSection(const TvbDef& def, TvbNodeFlags selector) const {
  // An exposed definition answers as if it were public, whatever its own flags: it is left out for
  // nfPrivate alone and included for nfPublic or both.
  if (!exposed_.empty() && exposed_.count(&def) != 0) return bool(selector & nfPublic);
  return bool(def.Flags & selector);
}

// Called twice around a Set to a WithEvents variable. With before true it writes only for Set to
// Nothing, setting the handlers to nil ahead of the release. With before false it writes only for
// any other value, assigning the handlers after the assignment.
void TvbDelphiConverter::WriteEventLinks(const TvbStmt* stmt, bool before) {
  if (event_links_.empty() || stmt->Kind != nkAssignStmt) return;
  auto* assign = static_cast<const TvbAssignStmt*>(stmt);
  if (assign->AssignKind != akSet || assign->Target == nullptr ||
      assign->Target->Kind != nkNameExpr)
    return;
  auto it = event_links_.find(static_cast<const TvbNameExpr*>(assign->Target)->Def);
  if (it == event_links_.end() || it->second.empty()) return;
  // A New object cannot be nil, so only other values get the nil check.
  const bool nothing = assign->Value != nullptr && assign->Value->Kind == nkNothingLit;
  const bool fresh = assign->Value != nullptr && assign->Value->Kind == nkNewExpr;
  if (before != nothing) return;
  const std::string variable = FieldName(static_cast<const TvbVarDef*>(it->first));
  // VB stops delivering the events of an object the variable lets go of,
  // and delivers those of the object it is set to.
  if (!fresh) {
    Writer->Write("if ");
    WriteName(variable);
    Writer->WriteLine(" <> nil then", false);
    Writer->Indent();
    Writer->WriteBegin();
  }
  for (const TEventLink& link : it->second) {
    WriteName(variable);
    Writer->Write(".");
    WriteName(link.Property);
    Writer->Write(" := ");
    Writer->Write(nothing ? std::string("nil") : link.Handler);
    Writer->EndLine(true);
  }
  if (!fresh) {
    Writer->WriteEnd(true);
    Writer->Outdent();
  }
}

// A private routine used before its place in DefinitionOrder is declared forward: with order A, B
// and A calling private B, B is marked.
void TvbDelphiConverter::WriteForwardDeclarations() {
  // Only a private routine is unknown until its definition: a public one
  // is declared in the interface.
  const std::vector<TvbFunctionDef*> order = DefinitionOrder(*Module);
  std::unordered_map<const TvbDef*, size_t> position;
  for (size_t i = 0; i < order.size(); ++i)
    if (!(order[i]->Flags & nfPublic)) position.emplace(order[i], i);
  if (position.empty()) return;
  std::vector<bool> forward(order.size(), false);
  // A plain use marks the routine only when it is defined after the using one, so a routine
  // calling itself is not marked.
  const auto used_at = [&](const TvbDef* def, size_t at) {
    if (def == nullptr) return;
    // A property stands for its accessors.
    if (def->Kind == nkPropertyDef) {
      auto* prop = static_cast<const TvbPropertyDef*>(def);
      for (const TvbDef* accessor :
           {static_cast<const TvbDef*>(prop->Getter), static_cast<const TvbDef*>(prop->Setter)})
        if (auto it = position.find(accessor); it != position.end() && it->second < at) return;
      for (const TvbDef* accessor :
           {static_cast<const TvbDef*>(prop->Getter), static_cast<const TvbDef*>(prop->Setter)})
        if (auto it = position.find(accessor); it != position.end()) forward[it->second] = true;
      return;
    }
    auto it = position.find(def);
    if (it != position.end() && it->second > at) forward[it->second] = true;
  };
  // Routines without a body are skipped; the expressions of each statement of a body are visited.
  for (size_t at = 0; at < order.size(); ++at) {
    if (order[at]->Body == nullptr) continue;
    for (const TvbStmt* s = order[at]->Body->First; s != nullptr; s = s->Next) {
      VisitStmtExprs(s, [&](const TvbExpr* e) {
        switch (e->Kind) {
          case nkNameExpr:
            used_at(static_cast<const TvbNameExpr*>(e)->Def, at);
            break;
          case nkMemberAccessExpr:
            used_at(static_cast<const TvbMemberAccessExpr*>(e)->Def, at);
            break;
          case nkAddressOfExpr:
            if (const TvbName* target = static_cast<const TvbAddressOfExpr*>(e)->Target)
              used_at(target->Def, at);
            break;
          default:
            break;
        }
      });
    }
  }
  bool any = false;
  for (size_t i = 0; i < order.size(); ++i) {
    if (!forward[i]) continue;
    TvbFunctionDef* fn = order[i];
    Writer->Write(fn->Type ? "function " : "procedure ");
    WriteName(fn->DelphiName);
    WriteParamList(fn->Params, true);
    if (fn->Type) {
      Writer->Write(" : ");
      WriteType(fn->Type);
    }
    Writer->WriteLine("; forward;", false);
    any = true;
  }
  if (any) Writer->NewLine();
}

// Returns whether anything was written. Routines come first, then each property's accessors, then
// any displaced Let or Set.
bool TvbDelphiConverter::WriteRoutinesAndAccessors(TvbNodeFlags selector) {
  bool written = false;
  for (const auto& fn : Module->Routines) {
    // A wired handler is declared with the components.
    if (InInterface && HandlerOf(fn) != nullptr && HandlerOf(fn)->Wired) continue;
    if (fn->Flags & selector) {
      WriteRoutine(fn);
      WriteMemberTail(fn);
      written = true;
    }
  }
  // Each accessor goes by its own flags: a property may mix a public getter
  // with a private setter.
  for (const auto& prop : Module->Properties) {
    for (TvbFunctionDef* accessor : {prop->Getter, prop->Setter}) {
      if (accessor != nullptr && (accessor->Flags & selector)) {
        WriteRoutine(accessor);
        WriteMemberTail(accessor);
        written = true;
      }
    }
    // A Delphi property has one write accessor: the other of Let and Set
    // becomes a method of its own, so that its code is not lost.
    for (const auto& other : prop->Displaced()) {
      // A displaced routine is written only when it is a Let or Set, the property keeps a setter,
      // and its kind differs from the setter's.
      if (!(other->Flags & selector) || prop->Setter == nullptr ||
          (other->PropertyKind != pkLet && other->PropertyKind != pkSet) ||
          other->PropertyKind == prop->Setter->PropertyKind)
        continue;
      WriteRoutine(other, OtherAccessorName(*other, *prop->Setter));
      written = true;
    }
  }
  return written;
}

std::string TvbDelphiConverter::OtherAccessorName(const TvbFunctionDef& other,
                                                  const TvbFunctionDef& kept) {
  const char* kind = other.PropertyKind == pkLet ? "Let" : "Set";
  // A displaced Set of Value becomes SetValue; if the kept Let is already named SetValue, it
  // becomes SetObjectValue.
  std::string name = kind + other.Name;
  // The kept Let may already be named "Set" + name by the setter template.
  if (SameName(name, kept.DelphiName)) name = kind + ("Object" + other.Name);
  return name;
}

void TvbDelphiConverter::WriteClassMembers(TvbNodeFlags selector) {
  // InClassMember is true only while these members are written; ClearContext resets it if writing
  // stops with an exception.
  InClassMember = true;
  WriteRoutinesAndAccessors(selector);
  InClassMember = false;
}

// Only class modules get these. The same conditions decide the declaration in the interface and
// the body in the implementation, so the two match.
void TvbDelphiConverter::WriteConstructorDestructor() {
  auto* cls = Module->Kind == nkClassModuleDef ? static_cast<TvbClassModuleDef*>(Module) : nullptr;
  if (cls == nullptr) return;
  TvbFunctionDef* init = cls->InitializeRoutine;
  TvbFunctionDef* term = cls->TerminateRoutine;
  // A form's fields are the components: its objects are the porter's.
  const std::vector<const TvbVarDef*> created =
      Form == nullptr ? CreatedVars() : std::vector<const TvbVarDef*>();
  // VB raises InitProperties after Initialize for each new object.
  const TvbFunctionDef* init_properties = nullptr;
  // The last routine named Class_InitProperties with no parameters wins. A form gets none, as it
  // gets no created fields.
  if (Form == nullptr)
    for (const TvbFunctionDef* fn : Module->Routines)
      if (SameName(fn->Name, "Class_InitProperties") && fn->ParamCount() == 0) init_properties = fn;
  if (InImplementation) {
    if (init != nullptr) {
      Writer->WriteLine("constructor " + ClassName() + ".Create", true);
      // These members carry the created fields and InitProperties into the body written for
      // Initialize; without Initialize, WriteBlock takes the same two values as arguments.
      field_creations_ = created;
      constructor_tail_ = init_properties;
      WriteRoutineBody(init);
      Writer->NewLine();
    } else if (!created.empty() || init_properties != nullptr) {
      // Without Initialize, a constructor with no statements of its own is still made when fields
      // need creating or InitProperties must run.
      Writer->WriteLine("constructor " + ClassName() + ".Create", true);
      WriteBlock(nullptr, {}, true, {}, created, init_properties);
      Writer->NewLine();
    }
    if (term != nullptr) {
      // Terminate becomes the destructor, which the interface declares as override.
      Writer->WriteLine("destructor " + ClassName() + ".Destroy", true);
      WriteRoutineBody(term);
      Writer->NewLine();
    }
  } else {
    // The declarations keep the routines' comments, and WriteTrailingComment ends each line.
    if (init != nullptr) {
      WriteComments(init->Comments());
      Writer->Write("constructor Create;");
      WriteTrailingComment(init->LineComment());
    } else if (!created.empty() || init_properties != nullptr) {
      Writer->WriteLine("constructor Create;", false);
    }
    if (term != nullptr) {
      WriteComments(term->Comments());
      Writer->Write("destructor Destroy; override;");
      WriteTrailingComment(term->LineComment());
    }
  }
}

}  // namespace kestrel
