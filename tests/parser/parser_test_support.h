// Helpers for the parser tests: parse module text held in memory, reach the
// statements of a routine, and render expression and statement trees as
// compact text so that expected shapes fit in one table row; the tree dump
// shows the fields that text leaves out (which slot holds what).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "codegen/vbNaming.h"
#include "codegen/vbOptions.h"
#include "driver/Driver.h"
#include "parser/vbParser.h"
#include "resolve/vbResolver.h"
#include "source/vbModuleSource.h"
#include "tree/vbNodes_all.h"
#include "tree/vbTreeDump.h"

namespace kestrel::parser_test {

// One default TvbOptions, built on first use and shared by every NameModule call in the tests.
inline const TvbOptions& Options() {
  static const TvbOptions options;
  return options;
}

// A module's tree held as the driver holds it: made in an arena of its own
// and, at the end, dropped whole with it rather than taken apart node by
// node. Reads like a pointer to the module.
class TParsedModule {
 public:
  TParsedModule() = default;
  // A moved-from object keeps a null arena and a null module, so its destructor frees nothing.
  TParsedModule(TParsedModule&&) noexcept = default;
  // Frees this object's own arena before taking the other's, then leaves the other with a null
  // module pointer.
  TParsedModule& operator=(TParsedModule&& other) noexcept {
    Drop();
    arena_ = std::move(other.arena_);
    module_ = std::exchange(other.module_, nullptr);
    return *this;
  }
  // Freeing the arena frees every node of the module at once; nothing is deleted node by node.
  ~TParsedModule() { Drop(); }

  // These accessors return null or dereference null unless the object came from Make.
  TvbModuleDef* get() const { return module_; }
  TvbModuleDef* operator->() const { return module_; }
  TvbModuleDef& operator*() const { return *module_; }

  // Parses, resolves and names `text` as the driver does.
  static TParsedModule Make(const std::string& text, bool is_class) {
    // A local result whose arena is set before anything is parsed, so every step below can place
    // its nodes there.
    TParsedModule parsed;
    parsed.arena_ = std::make_unique<TvbNodeArena>();
    // The Use guard lives until Make returns, so parsing, resolving and naming all run while it is
    // held.
    TvbNodeArena::Use use(*parsed.arena_);
    TvbParser parser;
    // The module is named "C" for a class and "M" otherwise; the text is passed by pointer and
    // size, not copied here.
    TvbModuleSource source(is_class ? "C" : "M", text.data(), text.size());
    TvbModuleDef* module =
        is_class ? parser.ParseClassModule(source) : parser.ParseStdModule(source);
    // Resolving must come after parsing and before naming, matching the order stated for the
    // driver.
    ResolveModule(*module);
    NameModule(*module, Options(), is_class ? "C" : "");
    parsed.module_ = module;
    // Returned by move, so the arena and the module pointer pass to the caller together.
    return parsed;
  }

 private:
  void Drop() {
    // Cleared first so the pointer never outlives the blocks it points into.
    module_ = nullptr;  // its nodes go with the arena's blocks
    arena_.reset();
  }
  std::unique_ptr<TvbNodeArena> arena_;
  TvbModuleDef* module_ = nullptr;
};

// The tree of a module as the driver builds it: parsed, resolved and named.
inline TParsedModule ParseStd(const std::string& text) { return TParsedModule::Make(text, false); }
inline TParsedModule ParseClass(const std::string& text) { return TParsedModule::Make(text, true); }

// The "[Error] ..." line the driver reports for a module file of this name,
// or an empty string when it converts.
inline std::string ReportOf(const std::string& text, const std::string& file_name = "M.bas") {
  // Runs the driver's full conversion on the text; the default name "M.bas" makes it a standard
  // module file.
  return ConvertText(file_name, text).Report;
}

// Walks the First/Next chain in order. A null block gives an empty vector, so callers can loop
// without checking.
inline std::vector<TvbStmt*> Stmts(const TvbStmtBlock* block) {
  std::vector<TvbStmt*> list;
  if (block == nullptr) return list;
  for (TvbStmt* s = block->First; s != nullptr; s = s->Next) list.push_back(s);
  return list;
}

inline std::string NameText(const TvbName* name) {
  if (name == nullptr) return "<none>";
  if (name->Kind == TvbNodeKind::nkQualifiedName)
    return NameText(static_cast<const TvbQualifiedName*>(name)->Qualifier) + "." + name->Name;
  return name->Name.str();
}

inline std::string Render(const TvbExpr* e);

// Named arguments print as "name:=value", and items are joined with ", ". An omitted argument
// renders as "_", so "Foo a, , c" shows "a, _, c". A null list gives an empty string.
inline std::string RenderArgs(const TvbArgList* args) {
  std::string s;
  if (args == nullptr) return s;
  for (int i = 0; i < args->Count(); ++i) {
    if (i > 0) s += ", ";
    if (!args->NameAt(i).empty()) s += args->NameAt(i) + ":=";
    s += Render(args->GetArg(i));
  }
  return s;
}

// Binary and unary nodes always show their grouping as "(...)"; a node whose
// NeedsParens is set is wrapped in "[...]" as well.
inline std::string RenderBare(const TvbExpr* e) {
  auto opt = [](const TvbExpr* x) { return x ? Render(x) : std::string("~"); };
  // Only the kinds below that take one or two plain operands read this.
  const TvbCompoundExpr* operands = e->Compound();  // none for a leaf
  switch (e->Kind) {
    case TvbNodeKind::nkIntegerLit: {
      auto* lit = static_cast<const TvbIntegerLit*>(e);
      return std::to_string(lit->Value);
    }
    case TvbNodeKind::nkFloatingLit: {
      std::ostringstream out;
      out << static_cast<const TvbFloatingLit*>(e)->Value;
      return out.str();
    }
    case TvbNodeKind::nkStringLit:
      return "\"" + static_cast<const TvbStringLit*>(e)->Value + "\"";
    case TvbNodeKind::nkBooleanLit:
      return static_cast<const TvbBooleanLit*>(e)->Value ? "True" : "False";
    case TvbNodeKind::nkDateLit: {
      std::ostringstream out;
      out << "#" << static_cast<const TvbDateLit*>(e)->Value << "#";
      return out.str();
    }
    case TvbNodeKind::nkNothingLit:
      return "Nothing";
    case TvbNodeKind::nkMeExpr:
      return "Me";
    case TvbNodeKind::nkDateExpr:
      return "Date";
    case TvbNodeKind::nkOmittedArgExpr:
      return "_";
    case TvbNodeKind::nkFunctionResultExpr:
      return "<result>";
    case TvbNodeKind::nkNameExpr:
      return static_cast<const TvbNameExpr*>(e)->Name.str();
    case TvbNodeKind::nkBinaryExpr: {
      auto* b = static_cast<const TvbBinaryExpr*>(e);
      // For example, "x > 0" renders as "(x > 0)", and as "[(x > 0)]" when NeedsParens is set.
      return "(" + opt(b->Left) + " " + OperatorName(b->Op) + " " + opt(b->Right) + ")";
    }
    case TvbNodeKind::nkUnaryExpr: {
      auto* u = static_cast<const TvbUnaryExpr*>(e);
      // Only Not gets a space after it; other unary operators are joined directly, as in "(-1)".
      std::string op = u->Op == TvbOperator::opNot ? "Not " : OperatorName(u->Op);
      return "(" + op + opt(u->Left) + ")";
    }
    case TvbNodeKind::nkMemberAccessExpr: {
      auto* m = static_cast<const TvbMemberAccessExpr*>(e);
      // With no Left, a member inside a With block shows "<with>" as its object; otherwise the
      // text starts with the ".".
      std::string object = m->Left ? Render(m->Left) : m->WithTarget ? "<with>" : "";
      return object + "." + m->Member;
    }
    case TvbNodeKind::nkDictAccessExpr: {
      auto* d = static_cast<const TvbDictAccessExpr*>(e);
      std::string object = d->Left ? Render(d->Left) : d->WithTarget ? "<with>" : "";
      return object + "!" + d->Key;
    }
    case TvbNodeKind::nkCallOrIndexerExpr: {
      auto* c = static_cast<const TvbCallOrIndexerExpr*>(e);
      return opt(c->Left) + "(" + RenderArgs(c->Args) + ")";
    }
    case TvbNodeKind::nkCastExpr: {
      auto* c = static_cast<const TvbCastExpr*>(e);
      return std::string(CastKindName(c->CastKind)) + "(" + opt(c->Left) + ")";
    }
    case TvbNodeKind::nkAbsExpr:
    case TvbNodeKind::nkFixExpr:
    case TvbNodeKind::nkIntExpr:
    case TvbNodeKind::nkLenExpr:
    case TvbNodeKind::nkLenBExpr:
    case TvbNodeKind::nkSgnExpr:
    case TvbNodeKind::nkSeekExpr:
    case TvbNodeKind::nkLBoundExpr:
    case TvbNodeKind::nkUBoundExpr: {
      // The function's name is its kind's, without "Expr": "LenB(s)".
      std::string_view name = NodeKindName(e->Kind);
      // For example, "AbsExpr" becomes "Abs".
      name.remove_suffix(4);
      return std::string(name) + "(" + opt(operands->Left) + ")";
    }
    case TvbNodeKind::nkMidExpr: {
      auto* m = static_cast<const TvbMidExpr*>(e);
      std::string s = "Mid$(" + opt(m->Left) + ", " + opt(m->Right);
      // Mid's third argument is optional and is shown only when present.
      if (m->Length) s += ", " + Render(m->Length);
      return s + ")";
    }
    case TvbNodeKind::nkStringExpr:
      return "String$(" + opt(operands->Left) + ", " + opt(operands->Right) + ")";
    case TvbNodeKind::nkInputExpr:
      return "Input(" + opt(operands->Left) + ", " + opt(operands->Right) + ")";
    case TvbNodeKind::nkArrayExpr: {
      auto* a = static_cast<const TvbArrayExpr*>(e);
      std::string s = "Array(";
      for (int i = 0; i < a->ElementCount(); ++i) s += (i ? ", " : "") + Render(a->GetElement(i));
      return s + ")";
    }
    case TvbNodeKind::nkTypeOfExpr: {
      auto* t = static_cast<const TvbTypeOfExpr*>(e);
      return "TypeOf " + opt(t->Left) + " Is " + NameText(t->TypeName);
    }
    case TvbNodeKind::nkAddressOfExpr:
      return "AddressOf " + NameText(static_cast<const TvbAddressOfExpr*>(e)->Target);
    case TvbNodeKind::nkNewExpr:
      return "New " + opt(operands->Left);
    case TvbNodeKind::nkPrintStmtExpr: {
      auto* p = static_cast<const TvbPrintStmtExpr*>(e);
      // A bare Zone or Tab has no Left, so it renders with empty parentheses, as in "Zone()" or
      // "Tab()".
      const char* kind = p->ItemKind == TvbPrintItemKind::piSpc    ? "Spc"
                         : p->ItemKind == TvbPrintItemKind::piTab  ? "Tab"
                         : p->ItemKind == TvbPrintItemKind::piZone ? "Zone"
                                                                   : "Expr";
      return std::string(kind) + "(" + (p->Left ? Render(p->Left) : "") + ")";
    }
    case TvbNodeKind::nkCircleCallExpr: {
      auto* c = static_cast<const TvbCircleCallExpr*>(e);
      // Each omitted Circle argument prints as "~", giving for example "Circle[Picture1 (5, 5), 2,
      // ~, ~, ~, ~]".
      return "Circle[" + opt(c->Target) + (c->Step ? " Step" : "") + " (" + opt(c->X) + ", " +
             opt(c->Y) + "), " + opt(c->Radius) + ", " + opt(c->Color) + ", " + opt(c->StartAngle) +
             ", " + opt(c->EndAngle) + ", " + opt(c->Aspect) + "]";
    }
    case TvbNodeKind::nkLineCallExpr: {
      auto* l = static_cast<const TvbLineCallExpr*>(e);
      // Box and Filled append " B" and "F", so a filled box ends in " BF".
      return "Line[" + opt(l->Target) + " (" + opt(l->X1) + ", " + opt(l->Y1) + ")-" +
             (l->Step ? "Step " : "") + "(" + opt(l->X2) + ", " + opt(l->Y2) + "), " +
             opt(l->Color) + (l->Box ? " B" : "") + (l->Filled ? "F" : "") + "]";
    }
    case TvbNodeKind::nkPSetCallExpr: {
      auto* p = static_cast<const TvbPSetCallExpr*>(e);
      return "PSet[" + opt(p->Target) + " (" + opt(p->X) + ", " + opt(p->Y) + "), " +
             opt(p->Color) + "]";
    }
    default:
      // Kinds with no case here show their enum index, so an expected string still pins down the
      // node.
      return "<kind " + std::to_string(EnumIndex(e->Kind)) + ">";
  }
}

inline std::string Render(const TvbExpr* e) {
  if (e == nullptr) return "<none>";
  std::string s = RenderBare(e);
  // The ByVal and ByRef prefixes are added inside the brackets, so a parenthesised ByVal argument
  // shows as "[ByVal ...]".
  if (e->Flags & TvbNodeFlag::nfByValArg) s = "ByVal " + s;
  if (e->Flags & TvbNodeFlag::nfByRefArg) s = "ByRef " + s;
  return e->NeedsParens ? "[" + s + "]" : s;
}

inline std::string RenderBlock(const TvbStmtBlock* block);

// One statement, with its nested blocks in braces.
inline std::string RenderStmt(const TvbStmt* s) {
  auto r = [](const TvbExpr* e) { return e ? Render(e) : "~"; };
  switch (s->Kind) {
    case TvbNodeKind::nkAssignStmt: {
      auto* a = static_cast<const TvbAssignStmt*>(s);
      // Indexed by AssignKind's enum index, so this table must list the kinds in the enum's order:
      // Set, plain, LSet, RSet.
      static const char* const kKinds[] = {"Set ", "", "LSet ", "RSet "};
      return kKinds[EnumIndex(a->AssignKind)] + r(a->Target) + " = " + r(a->Value);
    }
    case TvbNodeKind::nkCallStmt:
      return "Call " + r(static_cast<const TvbCallStmt*>(s)->Call);
    case TvbNodeKind::nkIfStmt: {
      auto* i = static_cast<const TvbIfStmt*>(s);
      std::string t = "If " + r(i->Condition) + " Then " + RenderBlock(i->ThenBlock);
      for (int k = 0; k < i->ElseIfCount(); ++k) {
        const TvbIfStmt* e = i->GetElseIf(k);
        t += " ElseIf " + r(e->Condition) + " Then " + RenderBlock(e->ThenBlock);
      }
      if (i->ElseBlock) t += " Else " + RenderBlock(i->ElseBlock);
      return t;
    }
    case TvbNodeKind::nkDoLoopStmt: {
      auto* d = static_cast<const TvbDoLoopStmt*>(s);
      std::string cond =
          (d->CondKind == TvbLoopCondKind::lcWhile ? "While " : "Until ") + r(d->Condition);
      // TestAtTop decides whether the condition is written before the body or after it as "Loop
      // ...".
      return d->TestAtTop ? "Do " + cond + " " + RenderBlock(d->Body)
                          : "Do " + RenderBlock(d->Body) + " Loop " + cond;
    }
    case TvbNodeKind::nkForStmt: {
      auto* f = static_cast<const TvbForStmt*>(s);
      // DownTo is set for counting-down loops; tests show "Step -1" rendering as "DownTo".
      std::string t = "For " + r(f->Counter) + " = " + r(f->Start) +
                      (f->DownTo ? " DownTo " : " To ") + r(f->Finish);
      if (f->Step) t += " Step " + r(f->Step);
      return t + " " + RenderBlock(f->Body);
    }
    case TvbNodeKind::nkForeachStmt: {
      auto* f = static_cast<const TvbForeachStmt*>(s);
      return "For Each " + r(f->Element) + " In " + r(f->Group) + " " + RenderBlock(f->Body);
    }
    case TvbNodeKind::nkWithStmt: {
      auto* w = static_cast<const TvbWithStmt*>(s);
      return "With " + r(w->Target) + " " + RenderBlock(w->Body);
    }
    case TvbNodeKind::nkExitStmt: {
      // Indexed by ExitKind's enum index and must follow the enum's order.
      static const char* const kKinds[] = {"Do", "For", "Sub", "Function", "Property"};
      return std::string("Exit ") + kKinds[EnumIndex(static_cast<const TvbExitStmt*>(s)->ExitKind)];
    }
    case TvbNodeKind::nkLabelDefStmt:
      // A statement that holds only labels, such as a label at the end of a block.
      return "<labels>";
    case TvbNodeKind::nkGotoOrGosubStmt: {
      auto* g = static_cast<const TvbGotoOrGosubStmt*>(s);
      return (g->IsGosub ? "GoSub " : "GoTo ") + g->Target->Name;
    }
    case TvbNodeKind::nkOnGotoOrGosubStmt: {
      auto* o = static_cast<const TvbOnGotoOrGosubStmt*>(s);
      std::string t = "On " + r(o->Selector) + (o->IsGosub ? " GoSub" : " GoTo");
      for (int k = 0; k < o->Targets.Count(); ++k) t += (k ? ", " : " ") + o->Targets[k]->Name;
      return t;
    }
    case TvbNodeKind::nkOnErrorStmt: {
      auto* o = static_cast<const TvbOnErrorStmt*>(s);
      if (o->OnErrorKind == TvbOnErrorKind::oeResumeNext) return "On Error Resume Next";
      if (o->OnErrorKind == TvbOnErrorKind::oeGotoZero) return "On Error GoTo 0";
      return "On Error GoTo " + (o->Target ? o->Target->Name : std::string("~"));
    }
    case TvbNodeKind::nkResumeStmt: {
      auto* o = static_cast<const TvbResumeStmt*>(s);
      if (o->ResumeKind == TvbResumeKind::rkNext) return "Resume Next";
      // A plain Resume that still carries a target prints "Resume ~"; without one it prints
      // "Resume", which is how "Resume 0" shows.
      if (o->ResumeKind == TvbResumeKind::rkPlain) return o->Target ? "Resume ~" : "Resume";
      return "Resume " + (o->Target ? o->Target->Name : std::string("~"));
    }
    case TvbNodeKind::nkReturnStmt:
      return "Return";
    case TvbNodeKind::nkStopStmt:
      return "Stop";
    case TvbNodeKind::nkEndStmt:
      return "End";
    case TvbNodeKind::nkDoEventsStmt:
      return "DoEvents";
    case TvbNodeKind::nkRaiseEventStmt: {
      auto* e = static_cast<const TvbRaiseEventStmt*>(s);
      return "RaiseEvent " + e->EventName + "(" + RenderArgs(e->Args) + ")";
    }
    case TvbNodeKind::nkReDimStmt: {
      auto* d = static_cast<const TvbReDimStmt*>(s);
      // Only the variable's name is shown; the bounds are not rendered.
      return std::string("ReDim ") + (d->Preserve ? "Preserve " : "") + d->Var->Name;
    }
    case TvbNodeKind::nkEraseStmt:
      return "Erase " + r(static_cast<const TvbEraseStmt*>(s)->Target);
    case TvbNodeKind::nkMidAssignStmt: {
      auto* m = static_cast<const TvbMidAssignStmt*>(s);
      return "Mid(" + r(m->Target) + ", " + r(m->Start) + (m->Length ? ", " + r(m->Length) : "") +
             ") = " + r(m->Value);
    }
    case TvbNodeKind::nkNameStmt: {
      auto* n = static_cast<const TvbNameStmt*>(s);
      return "Name " + r(n->OldPath) + " As " + r(n->NewPath);
    }
    case TvbNodeKind::nkErrorStmt:
      return "Error " + r(static_cast<const TvbErrorStmt*>(s)->ErrorNumber);
    case TvbNodeKind::nkDateStmt:
      return "Date = " + r(static_cast<const TvbDateStmt*>(s)->Value);
    case TvbNodeKind::nkDebugAssertStmt:
      return "Debug.Assert " + r(static_cast<const TvbDebugAssertStmt*>(s)->Condition);
    case TvbNodeKind::nkCloseStmt:
      // A Close with no file number prints "Close ~".
      return "Close " + r(static_cast<const TvbCloseStmt*>(s)->FileNumber);
    default:
      // Statement kinds with no case here show their enum index, for the same reason as in
      // RenderBare.
      return "<stmt " + std::to_string(EnumIndex(s->Kind)) + ">";
  }
}

inline std::string RenderBlock(const TvbStmtBlock* block) {
  if (block == nullptr) return "<none>";
  std::string t = "{";
  bool first = true;
  for (const TvbStmt* s : Stmts(block)) {
    t += first ? " " : "; ";
    t += RenderStmt(s);
    first = false;
  }
  return t + " }";
}

// The first routine of a parsed module (Sub, Function or accessor).
inline TvbFunctionDef* Routine(const TvbModuleDef& module, int index = 0) {
  // The index counts routines in the module's own list; the default 0 is the first.
  return module.GetRoutine(index);
}

// A module with one Sub S whose body is `body` (lines end in "\n").
inline std::string InSub(const std::string& body, const std::string& decls = "") {
  // Declarations go before the Sub, so decls can add module variables or other routines.
  return decls + "Sub S()\n" + body + "End Sub\n";
}

// The tree dumps of the statements of Sub S holding `body`, one after the
// other.
inline std::string DumpBody(const std::string& body, const std::string& decls = "") {
  // Uses the last routine, so any routines in decls come before Sub S and are skipped.
  auto module = ParseStd(InSub(body, decls));
  std::string text;
  // Each statement's dump already ends in "\n", so the dumps are concatenated directly.
  for (const TvbStmt* s : Stmts(module->GetRoutine(module->RoutineCount() - 1)->Body))
    text += DumpTree(s);
  return text;
}

}  // namespace kestrel::parser_test
