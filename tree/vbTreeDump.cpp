/*
 * Renders a tree as indented text, one line per node. Each line holds two blanks of indent per
 * level, the role the node plays in its parent, the kind's name, and facts read from the node.
 * DumpTree hands the root to TDumper::Node, which sorts the node into expression, statement,
 * definition, name or bounds and recurses from there. Expression and statement children come from
 * the lists in vbNodes_walk.h, so the dump shows them in the order the analyses visit them. A
 * definition prints its declared type's expressions before its own members, and all the text
 * builds up in one string that DumpTree moves out.
 */
#include "tree/vbTreeDump.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "tree/vbNodes_all.h"
#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbLoopCondKind;
using enum TvbLoopOrigin;
using enum TvbOnErrorKind;
using enum TvbResumeKind;
using enum TvbNodeKind;
using enum TvbIntegerRadix;
using enum TvbPrintItemKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;

namespace {

// The facts of one line, separated by blanks.
class TFacts {
 public:
  // An empty fact adds nothing, so callers pass "" for an absent option. For example, facts <<
  // "Set" << "" << "x" reads "Set x".
  TFacts& operator<<(std::string_view fact) {
    if (fact.empty()) return *this;
    if (!text_.empty()) text_ += ' ';
    text_ += fact;
    return *this;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The shortest text that reads back as `value`, whatever the locale.
std::string NumberText(double value) {
  // std::to_chars with no format writes the shortest text that reads back exactly, ignoring the
  // locale, and 32 characters hold any double in that form.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A string literal as VB writes it, quotes doubled.
std::string QuotedText(std::string_view value) {
  // For example, a"b becomes "a""b".
  std::string text = "\"";
  for (char c : value) {
    text += c;
    if (c == '"') text += '"';
  }
  return text + '"';
}

// A.B.C from the chain of qualifiers, which can be long: no recursion.
std::string NameText(const TvbName* name) {
  // The chain runs from the last part back to the first, so A.B.C is met as C, B, A. The parts are
  // collected first and then joined in reverse.
  std::vector<std::string_view> parts;
  for (const TvbName* n = name; n != nullptr;) {
    parts.push_back(n->Name);
    n = n->Kind == nkQualifiedName ? static_cast<const TvbQualifiedName*>(n)->Qualifier : nullptr;
  }
  std::string text;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (!text.empty()) text += '.';
    text += *part;
  }
  return text;
}

// "Long", "Long()", "Lib.Shape", "String * Length" (the length, like the
// bounds of an array, is a child of the line); empty for no type.
std::string TypeText(const TvbTypeRef& type) {
  if (!type) return "";
  switch (type->Kind) {
    case vtArray: {
      // An element text that holds a blank is bracketed so that the () binds to all of it. An
      // array of fixed strings reads "(String * Length)()", and an array of Long arrays reads
      // "Long()()".
      const std::string element = TypeText(type->ElementType);
      return (element.find(' ') != std::string::npos ? "(" + element + ")" : element) + "()";
    }
    case vtNamed:
      if (type->TypeName) return NameText(type->TypeName);
      // A named type with no name falls back on its definition's name, or on "?" when it has
      // neither.
      return type->Def != nullptr ? type->Def->Name.str() : "?";
    case vtString:
      // Only the word Length is written here; TypeExprs dumps the length expression as a child
      // line.
      return type->LengthExpr ? "String * Length" : "String";
    default:
      return TypeKindName(type->Kind);
  }
}

void AddFlags(TFacts& facts, TvbNodeFlags flags) {
  static constexpr std::pair<TvbNodeFlags, const char*> kNames[] = {
      {nfFriend, "Friend"},     {nfPrivate, "Private"},       {nfPublic, "Public"},
      {nfStatic, "Static"},     {nfGlobal, "Global"},         {nfConst, "Const"},
      {nfDim, "Dim"},           {nfWithEvents, "WithEvents"}, {nfNew, "New"},
      {nfImplicit, "Implicit"}, {nfByRefArg, "ByRef"},        {nfByValArg, "ByVal"},
      {nfCalled, "Called"},     {nfLoopExits, "LoopExits"},   {nfModuleConst, "ModuleConst"},
  };
  // Words come in the table's order, one for each set flag; a flag missing from the table is not
  // shown.
  for (const auto& [flag, name] : kNames)
    if (flags & flag) facts << name;
}

void AddParamFlags(TFacts& facts, TvbParamFlags flags) {
  static constexpr std::pair<TvbParamFlags, const char*> kNames[] = {
      {pfByVal, "ByVal"},
      {pfByRef, "ByRef"},
      {pfParamArray, "ParamArray"},
      {pfOptional, "Optional"},
      {pfStringByVal, "StringByVal"},
      {pfBoolean, "Boolean"},
      {pfAnyByVal, "AnyByVal"},
      {pfAnyByRef, "AnyByRef"},
      {pfAddressOf, "AddressOf"},
      {pfConstRef, "ConstRef"},
      {pfAnsiString, "AnsiString"},
  };
  for (const auto& [flag, name] : kNames)
    if (flags & flag) facts << name;
}

void AddType(TFacts& facts, const TvbTypeRef& type) {
  // Adds "As" and the type text, or nothing for an untyped node.
  if (type) facts << "As" << TypeText(type);
}

TFacts ExprFacts(const TvbExpr* e) {
  TFacts facts;
  switch (e->Kind) {
    case nkIntegerLit: {
      auto* lit = static_cast<const TvbIntegerLit*>(e);
      // The value is always written in decimal, followed by & for a Long suffix and then "hex" or
      // "octal". For example, a hex literal with the value 255 and a Long suffix reads "255& hex".
      facts << std::to_string(lit->Value) + (lit->LongSuffix ? "&" : "");
      facts << (lit->Radix == irHex ? "hex" : lit->Radix == irOctal ? "octal" : "");
      break;
    }
    case nkFloatingLit:
      facts << NumberText(static_cast<const TvbFloatingLit*>(e)->Value);
      break;
    case nkStringLit:
      facts << QuotedText(static_cast<const TvbStringLit*>(e)->Value);
      break;
    case nkBooleanLit:
      facts << (static_cast<const TvbBooleanLit*>(e)->Value ? "True" : "False");
      break;
    case nkDateLit:
      // A date literal shows its stored number, not a date text.
      facts << NumberText(static_cast<const TvbDateLit*>(e)->Value);
      break;
    case nkBinaryExpr:
      facts << OperatorName(static_cast<const TvbBinaryExpr*>(e)->Op);
      break;
    case nkUnaryExpr:
      facts << OperatorName(static_cast<const TvbUnaryExpr*>(e)->Op);
      break;
    case nkNameExpr:
      facts << static_cast<const TvbNameExpr*>(e)->Name;
      break;
    case nkMemberAccessExpr: {
      auto* m = static_cast<const TvbMemberAccessExpr*>(e);
      // "With" marks an access bound to a With target.
      facts << m->Member << (m->WithTarget != nullptr ? "With" : "");
      break;
    }
    case nkDictAccessExpr: {
      auto* d = static_cast<const TvbDictAccessExpr*>(e);
      facts << d->Key << (d->WithTarget != nullptr ? "With" : "");
      break;
    }
    case nkCastExpr: {
      facts << CastKindName(static_cast<const TvbCastExpr*>(e)->CastKind);
      break;
    }
    case nkTypeOfExpr:
      facts << NameText(static_cast<const TvbTypeOfExpr*>(e)->TypeName);
      break;
    case nkAddressOfExpr:
      facts << NameText(static_cast<const TvbAddressOfExpr*>(e)->Target);
      break;
    case nkPrintStmtExpr: {
      const auto kind = static_cast<const TvbPrintStmtExpr*>(e)->ItemKind;
      // Spc, Tab and Zone items are named; any other item kind shows as Expr.
      facts << (kind == piSpc ? "Spc" : kind == piTab ? "Tab" : kind == piZone ? "Zone" : "Expr");
      break;
    }
    case nkCircleCallExpr:
      facts << (static_cast<const TvbCircleCallExpr*>(e)->Step ? "Step" : "");
      break;
    case nkLineCallExpr: {
      auto* l = static_cast<const TvbLineCallExpr*>(e);
      facts << (l->Step ? "Step" : "") << (l->Box ? "Box" : "") << (l->Filled ? "Filled" : "");
      break;
    }
    default:
      break;
  }
  // The parens mark and the flags follow the kind-specific facts on every expression.
  if (e->NeedsParens) facts << "parens";
  AddFlags(facts, e->Flags);
  return facts;
}

TFacts StmtFacts(const TvbStmt* s) {
  TFacts facts;
  // A missing target name shows as "?".
  auto target = [](const TvbSimpleName* name) { return name ? name->Name.str() : "?"; };
  switch (s->Kind) {
    case nkAssignStmt: {
      // The table is indexed by the assignment kind. Its empty second entry means that kind adds
      // no word.
      static constexpr const char* kKinds[] = {"Set", "", "LSet", "RSet"};
      facts << kKinds[EnumIndex(static_cast<const TvbAssignStmt*>(s)->AssignKind)];
      break;
    }
    case nkDoLoopStmt: {
      auto* d = static_cast<const TvbDoLoopStmt*>(s);
      // A loop tested at the bottom shows Loop before the condition word, as in "Loop Until". A
      // loop made from a While or a For also shows its origin.
      facts << (d->TestAtTop ? "" : "Loop") << (d->CondKind == lcWhile ? "While" : "Until");
      facts << (d->Origin == loWhile ? "origin=While" : d->Origin == loFor ? "origin=For" : "");
      break;
    }
    case nkForStmt:
      facts << (static_cast<const TvbForStmt*>(s)->DownTo ? "DownTo" : "");
      break;
    case nkExitStmt: {
      static constexpr const char* kKinds[] = {"Do", "For", "Sub", "Function", "Property"};
      facts << kKinds[EnumIndex(static_cast<const TvbExitStmt*>(s)->ExitKind)];
      break;
    }
    case nkGotoOrGosubStmt: {
      auto* g = static_cast<const TvbGotoOrGosubStmt*>(s);
      facts << (g->IsGosub ? "GoSub" : "GoTo") << target(g->Target);
      break;
    }
    case nkOnGotoOrGosubStmt: {
      auto* o = static_cast<const TvbOnGotoOrGosubStmt*>(s);
      facts << (o->IsGosub ? "GoSub" : "GoTo");
      for (const auto& name : o->Targets) facts << name->Name;
      break;
    }
    case nkOnErrorStmt: {
      auto* o = static_cast<const TvbOnErrorStmt*>(s);
      if (o->OnErrorKind == oeResumeNext) facts << "Resume Next";
      if (o->OnErrorKind == oeGotoZero) facts << "GoTo 0";
      if (o->OnErrorKind == oeGotoLabel) facts << "GoTo" << target(o->Target);
      break;
    }
    case nkResumeStmt: {
      auto* r = static_cast<const TvbResumeStmt*>(s);
      facts << (r->ResumeKind == rkNext ? "Next" : "");
      if (r->Target) facts << r->Target->Name;
      break;
    }
    case nkRaiseEventStmt:
      facts << static_cast<const TvbRaiseEventStmt*>(s)->EventName;
      break;
    case nkReDimStmt: {
      auto* r = static_cast<const TvbReDimStmt*>(s);
      facts << (r->Preserve ? "Preserve" : "") << r->Var->Name;
      // The variable's type holds the new bounds. The type text goes on this line, and
      // ForEachOwnExpr later dumps each dimension's Lower and Upper as children.
      AddType(facts, r->Var->Type);
      break;
    }
    case nkOpenStmt: {
      static constexpr const char* kModes[] = {"Append", "Binary", "Input", "Output", "Random"};
      static constexpr const char* kAccess[] = {"Read", "Write", "ReadWrite"};
      static constexpr const char* kLocks[] = {"Shared", "Read", "Write", "ReadWrite"};
      auto* o = static_cast<const TvbOpenStmt*>(s);
      // Each option is one key=value fact, taken from a fixed table by its enum index.
      facts << std::string("mode=") + kModes[EnumIndex(o->Mode)]
            << std::string("access=") + kAccess[EnumIndex(o->Access)]
            << std::string("lock=") + kLocks[EnumIndex(o->Lock)];
      break;
    }
    case nkPrintStmt:
      facts << (static_cast<const TvbPrintStmt*>(s)->NewLine ? "" : "NoNewLine");
      break;
    case nkDebugPrintStmt: {
      auto* p = static_cast<const TvbDebugPrintStmt*>(s);
      // An empty object name shows as With.
      facts << (p->ObjectName.empty() ? "With" : p->ObjectName) << (p->NewLine ? "" : "NoNewLine");
      break;
    }
    default:
      break;
  }
  // Every label on the statement is listed, following the NextLabel chain.
  for (const TvbLabelDef* label = s->Label(); label != nullptr; label = label->NextLabel)
    facts << "label=" + label->Name;
  return facts;
}

class TDumper {
 public:
  std::string Text;

  void Node(const TvbNode* node, std::string_view role, int depth) {
    // The families of kinds are ranges of numbers (vbNodeKinds.def); a
    // number no kind has tells nothing of what the node holds.
    const TvbNodeKind kind = node->Kind;
    // A kind with no name gets a bare line and no children, since nothing tells what it holds.
    if (NodeKindName(kind) == nullptr) {
      Line(depth, role, node, TFacts());
    } else if (kind >= nkAbsExpr && kind <= nkUnaryExpr) {
      Expr(static_cast<const TvbExpr*>(node), role, depth);
    } else if (kind >= nkAssignStmt && kind <= nkWriteStmt) {
      Stmt(static_cast<const TvbStmt*>(node), role, depth);
    } else if (kind <= nkVarDef) {
      Def(static_cast<const TvbDef*>(node), role, depth);
    } else if (kind == nkSimpleName || kind == nkQualifiedName) {
      Line(depth, role, NodeKindName(kind), NameText(static_cast<const TvbName*>(node)));
    } else if (kind == nkArrayBounds) {
      Line(depth, role, NodeKindName(kind), "");
      Bounds(static_cast<const TvbArrayBounds*>(node), depth + 1);
    }
  }

 private:
  void Line(int depth, std::string_view role, const char* kind, const std::string& facts) {
    // Example: depth 1, role "X", kind K and facts "5" give the line "  X: K 5".
    Text.append(static_cast<size_t>(depth) * 2, ' ');
    if (!role.empty()) Text.append(role).append(": ");
    Text += kind != nullptr ? kind : "?";
    if (!facts.empty()) Text.append(" ").append(facts);
    Text += '\n';
  }
  void Line(int depth, std::string_view role, const TvbNode* node, const TFacts& facts) {
    const char* kind = NodeKindName(node->Kind);
    if (kind == nullptr) {
      // An unnamed kind shows as "kind" followed by its number.
      Line(depth, role, ("kind " + std::to_string(EnumIndex(node->Kind))).c_str(), facts.Text());
    } else {
      Line(depth, role, kind, facts.Text());
    }
  }

  void Expr(const TvbExpr* e, std::string_view role, int depth) {
    Line(depth, role, e, ExprFacts(e));
    // Each child gets its slot as its role, such as "Color" or a named argument's name, one level
    // deeper.
    ForEachChildExpr(
        e, [&](std::string_view slot, const TvbExpr* child) { Expr(child, slot, depth + 1); });
  }

  void Block(const TvbStmtBlock* block, std::string_view role, int depth) {
    Line(depth, role, block, TFacts());
    // The block line has no facts. Its statements follow one level deeper, with no role.
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) Stmt(s, "", depth + 1);
  }

  void Stmt(const TvbStmt* s, std::string_view role, int depth) {
    // A block met as a statement is shown as a block with the role it was given.
    if (s->Kind == nkStmtBlock) return Block(static_cast<const TvbStmtBlock*>(s), role, depth);
    Line(depth, role, s, StmtFacts(s));
    ForEachOwnExpr(s, [&](std::string_view slot, const TvbExpr* e) { Expr(e, slot, depth + 1); });
    // An If is handled apart from other statements. ForEachChildBlock would list every ElseIf's
    // Then block flat, whereas here each ElseIf is dumped as a statement with its own condition
    // and block. The return keeps the blocks from being printed a second time.
    if (s->Kind == nkIfStmt) {
      // Each ElseIf is an If of its own, shown after the block before it.
      auto* i = static_cast<const TvbIfStmt*>(s);
      if (i->ThenBlock) Block(i->ThenBlock, "Then", depth + 1);
      for (int k = 0; k < i->ElseIfCount(); ++k) Stmt(i->GetElseIf(k), "ElseIf", depth + 1);
      if (i->ElseBlock) Block(i->ElseBlock, "Else", depth + 1);
      return;
    }
    // Loops and With show each block they hold under the role Body.
    ForEachChildBlock(s, [&](const TvbStmtBlock* body) { Block(body, "Body", depth + 1); });
  }

  void Bounds(const TvbArrayBounds* b, int depth) {
    if (b->Lower) Expr(b->Lower, "Lower", depth);
    if (b->Upper) Expr(b->Upper, "Upper", depth);
  }

  // The expressions of a declared type: bounds, then a fixed length.
  void TypeExprs(const TvbTypeRef& type, int depth) {
    if (!type) return;
    // Example: an array of String * n shows each dimension's Lower and Upper, then the element
    // type's Length.
    for (int i = 0; i < type->DimensionCount(); ++i) Bounds(type->GetBounds(i), depth);
    if (type->Kind == vtArray) TypeExprs(type->ElementType, depth);
    if (type->LengthExpr) Expr(type->LengthExpr, "Length", depth);
  }

  void Params(const TvbParamList* params, int depth) {
    if (params == nullptr) return;
    for (const TvbParamDef* p : params->Params) Def(p, "", depth);
  }

  template <typename T>
  void Each(const TvbList<T>& list, int depth) {
    for (const auto& def : list) Def(def, "", depth);
  }

  void Def(const TvbDef* d, std::string_view role, int depth) {
    // The facts come in a fixed order: name, accessor word, parameter flags, node flags, As type,
    // lib and alias, then implemented interfaces.
    TFacts facts;
    facts << d->Name;
    switch (d->Kind) {
      case nkFunctionDef:
      case nkDllFunctionDef: {
        static constexpr const char* kAccessors[] = {"", "Set", "Get", "Let"};
        // The table is indexed by property kind. Its empty first entry leaves a plain routine with
        // no accessor word.
        facts << kAccessors[EnumIndex(static_cast<const TvbFunctionDef*>(d)->PropertyKind)];
        break;
      }
      case nkParamDef:
        AddParamFlags(facts, static_cast<const TvbParamDef*>(d)->ParamFlags);
        break;
      default:
        break;
    }
    AddFlags(facts, d->Flags);
    AddType(facts, d->Type);
    if (d->Kind == nkDllFunctionDef) {
      auto* dll = static_cast<const TvbDllFunctionDef*>(d);
      // lib= is always written; alias= appears only when an alias is set.
      facts << "lib=" + dll->LibName << (dll->AliasName.empty() ? "" : "alias=" + dll->AliasName);
    }
    if (d->Kind == nkClassModuleDef)
      for (const TvbText& name : static_cast<const TvbClassModuleDef*>(d)->Implements)
        facts << "implements=" + name;
    Line(depth, role, d, facts);
    // Type expressions come right under the definition line, before its value, parameters or
    // members.
    TypeExprs(d->Type, depth + 1);

    switch (d->Kind) {
      case nkConstDef:
        if (auto* value = static_cast<const TvbConstDef*>(d)->Value)
          Expr(value, "Value", depth + 1);
        break;
      case nkParamDef:
        if (auto* value = static_cast<const TvbParamDef*>(d)->DefaultValue)
          Expr(value, "DefaultValue", depth + 1);
        break;
      case nkFunctionDef:
      case nkDllFunctionDef: {
        auto* fn = static_cast<const TvbFunctionDef*>(d);
        Params(fn->Params, depth + 1);
        // A routine's constants come before its variables, and both come before its body.
        for (const TvbConstDef* c : fn->Consts()) Def(c, "", depth + 1);
        for (const TvbVarDef* v : fn->Vars()) Def(v, "", depth + 1);
        if (fn->Body) Block(fn->Body, "Body", depth + 1);
        break;
      }
      case nkPropertyDef: {
        auto* p = static_cast<const TvbPropertyDef*>(d);
        if (p->Getter) Def(p->Getter, "Getter", depth + 1);
        if (p->Setter) Def(p->Setter, "Setter", depth + 1);
        break;
      }
      case nkEventDef:
        Params(static_cast<const TvbEventDef*>(d)->Params, depth + 1);
        break;
      case nkRecordDef:
      case nkEnumDef:
        Each(static_cast<const TvbTypeDef*>(d)->Members, depth + 1);
        break;
      case nkStdModuleDef:
      case nkClassModuleDef: {
        auto* m = static_cast<const TvbModuleDef*>(d);
        // Module members go out list by list in this fixed order, so every constant comes before
        // every variable, and so on.
        Each(m->Consts, depth + 1);
        Each(m->Vars, depth + 1);
        Each(m->Enums, depth + 1);
        Each(m->Records, depth + 1);
        Each(m->Events, depth + 1);
        Each(m->Declares, depth + 1);
        Each(m->Routines, depth + 1);
        Each(m->Properties, depth + 1);
        if (d->Kind == nkClassModuleDef) {
          auto* c = static_cast<const TvbClassModuleDef*>(d);
          // Initialize and Terminate follow all other members of a class.
          if (c->InitializeRoutine) Def(c->InitializeRoutine, "Initialize", depth + 1);
          if (c->TerminateRoutine) Def(c->TerminateRoutine, "Terminate", depth + 1);
        }
        break;
      }
      default:
        break;
    }
  }
};

}  // namespace

std::string DumpTree(const TvbNode* node) {
  TDumper dumper;
  // A null root gives empty text.
  if (node != nullptr) dumper.Node(node, "", 0);
  return std::move(dumper.Text);
}

}  // namespace kestrel
