// Expressions: each node kind has one fixed Delphi form, chosen by the kind
// and, for conversions and a few intrinsics, by the operand types the tree
// computed. Forms with no Delphi counterpart become "{UNIMPLEMENTED}".
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/Restore.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbRuntimeNames.h"
#include "source/NumBaseUtils.h"

namespace kestrel {

using enum TCommentStyle;
using enum TvbNodeKind;
using enum TvbCastKind;
using enum TvbIntegerRadix;
using enum TvbTypeKind;
using enum TvbOperator;
using enum TvbNodeFlag;
using enum TvbParamFlag;

namespace {

// Delphi's binding levels, tightest first. An operand is parenthesised where
// Delphi would otherwise group it differently from the tree.
enum TDelphiLevel : int {
  dlPrimary = 0,
  dlUnary = 1,
  dlMultiplicative = 2,
  dlAdditive = 3,
  dlRelational = 4,
};

// The Delphi spelling of an operator and how loosely its form binds.
struct TDelphiOperator {
  const char* Text = nullptr;
  TDelphiLevel Level = dlPrimary;
};

struct TDelphiOperators {
  TEnumArray<TvbOperator, TDelphiOperator, kOperatorCount> Binary{};
  TEnumArray<TvbOperator, TDelphiOperator, kOperatorCount> Prefix{};
};

constexpr TDelphiOperators BuildDelphiOperators() {
  TDelphiOperators t;
#define VB_BINARY(token, op, vb, level, text, delphi) t.Binary[op] = {text, dl##delphi};
#define VB_PREFIX(token, op, vb, level, text, delphi) t.Prefix[op] = {text, dl##delphi};
#include "source/vbOperators.def"
#undef VB_BINARY
#undef VB_PREFIX
  return t;
}
constexpr TDelphiOperators kOperators = BuildDelphiOperators();

bool IsStringOrVariant(const TvbTypeRef& t) { return t == vbVariantType || IsString(t); }

// Len and LenB count characters unless the operand is known to be neither a
// String nor a Variant: an operand of unknown type is most often text.
// The operand of an intrinsic (Abs, Len, Seek, LBound...).
TvbExpr* Operand(TvbExpr* intrinsic) { return static_cast<TvbIntrinsicExpr*>(intrinsic)->Left; }

bool WritesLength(const TvbExpr* e) {
  const TvbExpr* operand = static_cast<const TvbIntrinsicExpr*>(e)->Left;
  return operand && (!operand->Type || IsStringOrVariant(operand->Type));
}

// True when LenB is written "length( x ) * 2", a product.
bool WritesDoubledLength(const TvbExpr* e) { return e->Kind == nkLenBExpr && WritesLength(e); }

// How loosely the written form of `e` binds; dlPrimary when it needs no
// parentheses anywhere (also when it brings its own pair).
int DelphiLevel(const TvbExpr* e) {
  if (e == nullptr || e->NeedsParens) return dlPrimary;
  switch (e->Kind) {
    case nkBinaryExpr:
      return kOperators.Binary[static_cast<const TvbBinaryExpr*>(e)->Op].Level;
    case nkUnaryExpr:
    case nkAddressOfExpr:
      return dlUnary;
    case nkTypeOfExpr:
      return dlRelational;
    case nkLenBExpr:
      return WritesDoubledLength(e) ? dlMultiplicative : dlPrimary;
    default:
      return dlPrimary;
  }
}

// A form that "not" or a sign can stand before as it is: a primary, "@x",
// or a form that starts with "not". A signed operand is none: "-( -x )"
// rather than "--x".
bool IsSingleTerm(const TvbExpr* e) {
  switch (DelphiLevel(e)) {
    case dlPrimary:
      return true;
    case dlUnary:
      return e->Kind != nkUnaryExpr || static_cast<const TvbUnaryExpr*>(e)->Op == opNot;
    default:
      return false;
  }
}

// The function that turns an operand of "&" into text, by its known type;
// none for a String or an operand of unknown type.
const char* TextConversion(const TvbTypeRef& t) {
  if (!t || IsString(t)) return nullptr;
  if (t == vbBooleanType) return "BoolToStr";
  if (IsIntegral(t)) return "IntToStr";
  // VB's CStr text (1.5E-05, not 0.000015), and nothing for a Null.
  if (t == vbSingleType) return "SingleText";
  if (t == vbDoubleType || t == vbDateType || t == vbCurrencyType) return "CStr";
  if (t == vbVariantType) return "ConcatText";
  return nullptr;
}

// An unresolved name: one VB's library may give.
bool IsUnresolvedName(const TvbExpr* e, std::string_view name = {}) {
  return e != nullptr && e->Kind == nkNameExpr &&
         static_cast<const TvbNameExpr*>(e)->Def == nullptr && !e->Type &&
         (name.empty() || SameName(static_cast<const TvbNameExpr*>(e)->Name, name));
}

// VBA.Left, VBA.vbCrLf: a name of the run-time library, qualified by it.
bool IsLibraryQualified(const TvbMemberAccessExpr* access) {
  return access->Left != nullptr && IsUnresolvedName(access->Left, "VBA");
}

// The run-time routine or method a call's callee names, or none: an
// unresolved name or one VBA qualifies, Err's methods, and the methods of an
// object of a run-time class.
const TvbRuntimeRoutine* RuntimeCallee(const TvbExpr* callee) {
  if (callee == nullptr) return nullptr;
  if (IsUnresolvedName(callee))
    return FindRuntimeRoutine(static_cast<const TvbNameExpr*>(callee)->Name);
  if (callee->Kind != nkMemberAccessExpr) return nullptr;
  auto* access = static_cast<const TvbMemberAccessExpr*>(callee);
  if (IsLibraryQualified(access)) return FindRuntimeRoutine(access->Member);
  if (IsUnresolvedName(access->Left, "Err")) return FindRuntimeMethod("Err", access->Member);
  if (access->Left != nullptr) {
    const std::string_view cls = RuntimeClassOf(access->Left->Type);
    if (!cls.empty()) return FindRuntimeMethod(cls, access->Member);
  }
  return nullptr;
}

// The run-time class that New's operand names (Collection,
// Scripting.Dictionary) where nothing of the project takes the name.
std::string_view RuntimeClassNamedBy(const TvbExpr* e) {
  if (IsUnresolvedName(e)) return RuntimeClassNamed({}, static_cast<const TvbNameExpr*>(e)->Name);
  if (e == nullptr || e->Kind != nkMemberAccessExpr) return {};
  auto* access = static_cast<const TvbMemberAccessExpr*>(e);
  if (access->Left == nullptr || !IsUnresolvedName(access->Left)) return {};
  return RuntimeClassNamed(static_cast<const TvbNameExpr*>(access->Left)->Name, access->Member);
}

// An object of a run-time class called with arguments, or its Item: the
// default property, indexed.
bool IsRuntimeItem(const TvbExpr* callee) {
  if (callee == nullptr) return false;
  if (!RuntimeClassOf(callee->Type).empty()) return true;
  if (callee->Kind != nkMemberAccessExpr) return false;
  auto* access = static_cast<const TvbMemberAccessExpr*>(callee);
  return access->Left != nullptr && SameName(access->Member, "Item") &&
         !RuntimeClassOf(access->Left->Type).empty();
}

// The type of an operand's value: its own, or for a value of VB's run-time
// library (an InStr, Now, an item of a Collection) what VB gives it.
TvbTypeRef ValueTypeOf(const TvbExpr* e) {
  if (e->Type) return e->Type;
  const TvbRuntimeRoutine* routine = nullptr;
  if (e->Kind == nkCallOrIndexerExpr) {
    const TvbExpr* callee = static_cast<const TvbCallOrIndexerExpr*>(e)->Left;
    if (IsRuntimeItem(callee)) return vbVariantType;
    routine = RuntimeCallee(callee);
  } else if (IsUnresolvedName(e)) {
    routine = FindRuntimeRoutine(static_cast<const TvbNameExpr*>(e)->Name);
  } else if (e->Kind == nkMemberAccessExpr &&
             IsLibraryQualified(static_cast<const TvbMemberAccessExpr*>(e))) {
    routine = FindRuntimeRoutine(static_cast<const TvbMemberAccessExpr*>(e)->Member);
  } else if (const TvbTypeRef* property = RuntimePropertyOf(e)) {
    return *property;  // Err.Number, App.Major
  }
  if (routine == nullptr || routine->Result == nullptr) return nullptr;
  // Left$, Time$: the "$" form is text.
  const TvbExpr* callee =
      e->Kind == nkCallOrIndexerExpr ? static_cast<const TvbCallOrIndexerExpr*>(e)->Left : e;
  const std::string_view name =
      callee->Kind == nkNameExpr ? static_cast<const TvbNameExpr*>(callee)->Name.view()
                                 : static_cast<const TvbMemberAccessExpr*>(callee)->Member.view();
  return name.ends_with('$') ? vbStringType : *routine->Result;
}

const TvbParamList* ParamsOfCallee(const TvbTypeRef& t) {
  if (!t || t->GetKind() != vtNamed || t->GetDef() == nullptr) return nullptr;
  TvbDef* def = t->GetDef();
  switch (def->Kind) {
    case nkFunctionDef:
    case nkDllFunctionDef:
      return static_cast<TvbFunctionDef*>(def)->Params;
    case nkPropertyDef:
      return &static_cast<TvbPropertyDef*>(def)->Params;
    default:
      return nullptr;
  }
}

// The comment text of a date literal: month/day/year as VB writes date
// literals, then the 24-hour time unless it is midnight.
std::string DateLiteralText(double value) {
  int y, m, d, h, n, s;
  if (!DecodeDateTime(value, y, m, d, h, n, s)) return std::string();
  char buf[48];
  if (h == 0 && n == 0 && s == 0) {
    std::snprintf(buf, sizeof buf, "%d/%d/%d", m, d, y);
  } else {
    std::snprintf(buf, sizeof buf, "%d/%d/%d %02d:%02d:%02d", m, d, y, h, n, s);
  }
  return buf;
}

}  // namespace

bool IsIndexing(const TvbCallOrIndexerExpr* call) {
  const TvbTypeRef callee = call->Left ? call->Left->Type : nullptr;
  return callee == vbVariantType || IsArray(callee) || IsPropertyRef(callee);
}

const TvbPropertyDef* TvbDelphiConverter::UnitProperty(const TvbExpr* expr) const {
  if (expr == nullptr) return nullptr;
  const TvbDef* def = nullptr;
  if (expr->Kind == nkNameExpr) {
    def = static_cast<const TvbNameExpr*>(expr)->Def;
  } else if (expr->Kind == nkMemberAccessExpr) {
    def = static_cast<const TvbMemberAccessExpr*>(expr)->Def;
  }
  if (def == nullptr || def->Kind != nkPropertyDef) return nullptr;
  const TvbModuleDef* owner = nullptr;
  if (Module != nullptr && std::find(Module->Properties.begin(), Module->Properties.end(), def) !=
                               Module->Properties.end()) {
    owner = Module;
  } else if (Project != nullptr) {
    const int index = Project->ModuleOf(def);
    if (index >= 0) owner = Project->Module(index);
  }
  if (owner == nullptr || owner->Kind != nkStdModuleDef) return nullptr;
  return static_cast<const TvbPropertyDef*>(def);
}

bool TvbDelphiConverter::WriteUnitPropertySet(TvbExpr* target, TvbExpr* value, bool set) {
  TvbExpr* access = target;
  const TvbArgList* args = nullptr;
  if (target != nullptr && target->Kind == nkCallOrIndexerExpr) {
    access = static_cast<TvbCallOrIndexerExpr*>(target)->Left;
    args = static_cast<TvbCallOrIndexerExpr*>(target)->Args;
  }
  const TvbPropertyDef* prop = UnitProperty(access);
  // A Let and a Set of one name: the property writes through the later, the
  // other is a method of its own, which an assignment of its kind calls.
  const TvbFunctionDef* other = nullptr;
  if (prop == nullptr && access != nullptr) {
    const TvbDef* def = access->Kind == nkNameExpr ? static_cast<TvbNameExpr*>(access)->Def
                        : access->Kind == nkMemberAccessExpr
                            ? static_cast<TvbMemberAccessExpr*>(access)->Def
                            : nullptr;
    if (def != nullptr && def->Kind == nkPropertyDef) {
      prop = static_cast<const TvbPropertyDef*>(def);
      other = OtherAccessorFor(*prop, set);
      if (other == nullptr) return false;
    }
  } else if (prop != nullptr) {
    other = OtherAccessorFor(*prop, set);
  }
  if (prop == nullptr || prop->Setter == nullptr) return false;
  if (access->Kind == nkMemberAccessExpr) {
    auto* member = static_cast<TvbMemberAccessExpr*>(access);
    TvbExpr* object = member->Left ? member->Left : SpelledOutWith(member->WithTarget);
    if (object != nullptr) {
      WriteExpr(object);
      Writer->Write(".");
    }
  }
  if (other != nullptr) {
    WriteName(OtherAccessorName(*other, *prop->Setter));
  } else {
    WriteName(prop->Setter->DelphiName);
  }
  Writer->Write("( ");
  if (args != nullptr && args->Count() > 0) {
    WriteArgs(args, &prop->Params);
    Writer->Write(", ");
  }
  WriteExpr(value);
  Writer->Write(" )");
  return true;
}

const TvbFunctionDef* TvbDelphiConverter::OtherAccessorFor(const TvbPropertyDef& prop, bool set) {
  if (prop.Setter == nullptr) return nullptr;
  const TvbPropertyKind kind = set ? TvbPropertyKind::pkSet : TvbPropertyKind::pkLet;
  if (prop.Setter->PropertyKind == kind) return nullptr;
  for (const TvbFunctionDef* other : prop.Displaced())
    if (other->PropertyKind == kind) return other;
  return nullptr;
}

void TvbDelphiConverter::WriteExpr(TvbExpr* expr, bool parenthesise) {
  if (expr == nullptr) return;
  // A value of a class that an interface names as TObject is read as its
  // class; what is assigned keeps its declared type.
  const bool as_target = std::exchange(target_, false);
  const bool as_value = std::exchange(value_place_, false);
  if (as_value && Form != nullptr && WriteControlValue(expr)) return;
  if (!as_target && expr->Type && expr->Type->Weak && expr->Type->Def != nullptr) {
    WriteName(expr->Type->Def->DelphiName);
    Writer->Write("( ");
    target_ = true;  // the value itself, within the cast
    WriteExpr(expr, false);
    Writer->Write(" )");
    return;
  }
  const bool parens = parenthesise || expr->NeedsParens;
  if (parens) Writer->Write("( ");

  switch (expr->Kind) {
    case nkIntegerLit: {
      auto* lit = static_cast<TvbIntegerLit*>(expr);
      // Digits that VB reads as a negative number are cast to the type it
      // reads them as, so that Delphi gets the same value.
      const char* cast = lit->IsNegativeInteger()                ? "smallint( "
                         : lit->Radix == irHex && lit->Value < 0 ? "longint( "
                                                                 : nullptr;
      if (cast != nullptr) Writer->Write(cast);
      if (lit->Radix == irHex) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(lit->Value));
        Writer->Write(buf);
      } else {
        Writer->WriteInt(lit->Value);
      }
      if (cast != nullptr) Writer->Write(" )");
      break;
    }
    case nkFloatingLit: {
      // Every digit the literal has, and a real in Delphi too (2# is 2.0).
      std::string text = FormatFloat(static_cast<TvbFloatingLit*>(expr)->Value, true);
      if (text.find_first_of(".EIN") == std::string::npos) text += ".0";
      Writer->Write(text);
      break;
    }
    case nkStringLit:
      Writer->WriteQuoted(static_cast<TvbStringLit*>(expr)->Value);
      break;
    case nkBooleanLit:
      Writer->Write(static_cast<TvbBooleanLit*>(expr)->Value ? "true" : "false");
      break;
    case nkDateLit: {
      const double value = static_cast<TvbDateLit*>(expr)->Value;
      if (!in_constant_ && default_place_ == TDefaultPlace::None && WriteDateValue(value)) break;
      Writer->WriteFloat(value);
      const std::string text = DateLiteralText(value);
      if (!text.empty()) Writer->WriteComment(text, csBraces);
      break;
    }
    case nkNothingLit:
      Writer->Write("nil");
      break;
    case nkOmittedArgExpr:
      Writer->Write("Unassigned");
      break;
    case nkNameExpr:
      if (const TvbEventHandler* handler = HandlerNamed(expr)) {
        // A handler is renamed; a wired one is called with its sender.
        Writer->Write(handler->Routine->DelphiName);
        if (handler->Wired) Writer->Write("( self )");
        break;
      }
      if (const TvbPropertyDef* prop = UnitProperty(expr); prop != nullptr && prop->Getter) {
        WriteName(prop->Getter->DelphiName);
        break;
      }
      if (const TvbDef* def = static_cast<TvbNameExpr*>(expr)->Def;
          def != nullptr && def->Kind == nkStdModuleDef) {
        // A module by its VB name, written as its unit (PDMain.Foo: Main.Foo).
        WriteName(static_cast<const TvbModuleDef*>(def)->Unit());
        break;
      }
      if (const TvbDef* def = static_cast<TvbNameExpr*>(expr)->Def;
          default_place_ != TDefaultPlace::None && def != nullptr && def->Kind == nkConstDef &&
          static_cast<const TvbConstDef*>(def)->Value != nullptr &&
          (!IsVisibleHere(def) ||
           (default_place_ == TDefaultPlace::Header && def->Type && (def->Flags & nfConst)))) {
        // A constant the default's place cannot see or take: its value.
        WriteExpr(static_cast<const TvbConstDef*>(def)->Value, true);
        break;
      }
      if (IsUnresolvedName(expr)) {
        // A member of the form by its name alone (ScaleWidth, hWnd).
        if (Form != nullptr) {
          if (const char* member = FormMember(static_cast<TvbNameExpr*>(expr)->Name)) {
            Writer->Write(member);
            break;
          }
        }
        WriteLibraryName(static_cast<TvbNameExpr*>(expr)->Name);
        break;
      }
      if (const TvbDef* def = static_cast<TvbNameExpr*>(expr)->Def; IsRenamedValue(def)) {
        WriteName(def->DelphiName);
        break;
      }
      WriteName(static_cast<TvbNameExpr*>(expr)->Name);
      break;
    case nkNewExpr:
      if (IsCreatable(expr->Type)) {
        WriteCreation(expr->Type);
      } else if (const std::string_view cls =
                     RuntimeClassNamedBy(static_cast<TvbNewExpr*>(expr)->Left);
                 !cls.empty()) {
        Writer->Write(cls);
        Writer->Write(".Create");
      } else {
        WriteMarkerText(TvbMarker::mkUnimplemented);
      }
      break;
    case nkMemberAccessExpr: {
      auto* access = static_cast<TvbMemberAccessExpr*>(expr);
      if (IsLibraryQualified(access)) {
        // The run-time unit has the library's names; where the module has
        // one of the same name (a class's Replace), VBA's stays qualified.
        if (Module != nullptr && Module->Scope != nullptr &&
            Module->Scope->Lookup(TvbNamespace::nsValues, access->Member, false) != nullptr)
          Writer->Write("VBRuntime.");
        WriteLibraryName(access->Member);
        break;
      }
      if (WriteControlArrayMember(access)) break;
      TvbExpr* object = access->Left ? access->Left : SpelledOutWith(access->WithTarget);
      if (object != nullptr) {
        WriteExpr(object);
        Writer->Write(".");
      }
      if (const TvbPropertyDef* prop = UnitProperty(expr); prop != nullptr && prop->Getter) {
        WriteName(prop->Getter->DelphiName);
        break;
      }
      if (const char* member = ControlMember(object, access->Member); member != nullptr) {
        Writer->Write(member);
        break;
      }
      WriteName(access->Member);
      break;
    }
    case nkDictAccessExpr: {
      auto* access = static_cast<TvbDictAccessExpr*>(expr);
      TvbExpr* object = access->Left ? access->Left : SpelledOutWith(access->WithTarget);
      if (object != nullptr) {
        WriteExpr(object);
      } else {
        Writer->Write("DEFAULTPROPERTY");
      }
      Writer->Write("['");
      Writer->Write(access->Key);
      Writer->Write("']");
      break;
    }
    case nkMeExpr:
      Writer->Write("self");
      break;
    case nkFunctionResultExpr:
      Writer->Write("result");
      break;
    case nkAddressOfExpr:
      Writer->Write("@");
      WriteTypeName(static_cast<TvbAddressOfExpr*>(expr)->Target);
      break;
    case nkTypeOfExpr:
      WriteExpr(static_cast<TvbTypeOfExpr*>(expr)->Left);
      Writer->Write(" is ");
      WriteTypeName(static_cast<TvbTypeOfExpr*>(expr)->TypeName);
      break;
    case nkCallOrIndexerExpr: {
      auto* call = static_cast<TvbCallOrIndexerExpr*>(expr);
      // An element of a control array by a literal index is its component
      // (cmd(1) is cmd_1); any other index goes through the array's method.
      if (const std::string element = ControlArrayElement(call); !element.empty()) {
        WriteName(element);
        break;
      }
      // cmd_Click 1: the shared handler, with the element as its sender.
      if (WriteArrayHandlerCall(call)) break;
      WriteExpr(call->Left);
      if (!call->Args) {
        WriteLeftOutArgs(ParamsOfCallee(call->Left ? call->Left->Type : nullptr), call);
        break;
      }
      if (call->Args->Count() == 0 && HandlerNamed(call->Left) != nullptr &&
          HandlerNamed(call->Left)->Wired)
        break;  // its sender is passed already
      // List1.List(i): the VCL's Items[ i ].
      if (call->Left != nullptr && call->Left->Kind == nkMemberAccessExpr &&
          call->Args->Count() == 1) {
        const auto* access = static_cast<const TvbMemberAccessExpr*>(call->Left);
        if (const char* member = ControlMember(access->Left, access->Member);
            member != nullptr && std::string_view(member) == "Items") {
          Writer->Write("[ ");
          WriteExpr(call->Args->GetArg(0));
          Writer->Write(" ]");
          break;
        }
      }
      const TvbTypeRef callee = call->Left ? call->Left->Type : nullptr;
      // A unit property's getter takes its index as arguments.
      const bool indexer =
          (IsIndexing(call) && UnitProperty(call->Left) == nullptr) || IsRuntimeItem(call->Left);
      Writer->Write(indexer ? "[" : "( ");
      if (const TvbRuntimeRoutine* routine = RuntimeCallee(call->Left);
          routine != nullptr && !routine->Params.empty()) {
        WriteRuntimeArgs(call->Args, *routine);
      } else {
        WriteArgs(call->Args, ParamsOfCallee(callee));
      }
      Writer->Write(indexer ? "]" : " )");
      break;
    }
    case nkBinaryExpr:
      WriteBinary(static_cast<TvbBinaryExpr*>(expr));
      break;
    case nkUnaryExpr: {
      const char* text = kOperators.Prefix[static_cast<TvbUnaryExpr*>(expr)->Op].Text;
      if (text == nullptr) {
        WriteMarkerText(TvbMarker::mkUnimplemented);
        break;
      }
      Writer->Write(text);
      WritePrefixOperand(static_cast<TvbUnaryExpr*>(expr)->Left);
      break;
    }
    case nkCastExpr:
      WriteCast(static_cast<TvbCastExpr*>(expr));
      break;
    case nkAbsExpr:
      WriteFunctionCall("Abs", Operand(expr));
      break;
    case nkIntExpr:
      WriteFunctionCall("Floor", Operand(expr));
      break;
    case nkFixExpr:
      // Fix truncates toward zero.
      WriteFunctionCall("Trunc", Operand(expr));
      break;
    case nkSgnExpr:
      WriteFunctionCall("Sign", Operand(expr));
      break;
    case nkLBoundExpr:
    case nkUBoundExpr:
      WriteBound(expr);
      break;
    case nkLenExpr:
    case nkLenBExpr:
      if (WritesLength(expr)) {
        WriteFunctionCall("length", Operand(expr));
        if (WritesDoubledLength(expr)) Writer->Write(" * 2");
      } else {
        WriteFunctionCall("sizeof", Operand(expr));
      }
      break;
    case nkStringExpr: {
      auto* fill = static_cast<TvbStringExpr*>(expr);
      const TvbExpr* ch = fill->Right;
      const bool one_letter = ch != nullptr && ch->Kind == nkStringLit &&
                              static_cast<const TvbStringLit*>(ch)->Value.size() == 1;
      const bool ascii_code = ch != nullptr && ch->Kind == nkIntegerLit &&
                              static_cast<const TvbIntegerLit*>(ch)->Value >= 0 &&
                              static_cast<const TvbIntegerLit*>(ch)->Value < 128;
      if (!one_letter && !ascii_code) {
        // A code above 127 is an ANSI one, a longer text gives its first
        // letter: the run-time unit's String does as VB's.
        Writer->Write("StrFill( ");
        WriteExpr(fill->Left);
        Writer->Write(", ");
        WriteExpr(fill->Right);
        Writer->Write(" )");
        break;
      }
      Writer->Write("StringOfChar( ");
      if (ascii_code) {
        Writer->Write("#");
        Writer->Write(std::to_string(static_cast<const TvbIntegerLit*>(ch)->Value));
      } else {
        WriteExpr(fill->Right);
      }
      Writer->Write(", ");
      WriteExpr(fill->Left);
      Writer->Write(" )");
      break;
    }
    case nkMidExpr: {
      auto* mid = static_cast<TvbMidExpr*>(expr);
      TvbExpr* s = mid->Left;
      if (IsIntegerLiteral(mid->Length, 1) && s != nullptr && s->Kind != nkStringLit) {
        // The index must apply to the whole string operand.
        WriteExpr(s, DelphiLevel(s) > dlPrimary);
        Writer->Write("[");
        WriteExpr(mid->Right);
        Writer->Write("]");
      } else {
        Writer->Write("copy( ");
        WriteExpr(s);
        Writer->Write(", ");
        WriteExpr(mid->Right);
        Writer->Write(", ");
        if (mid->Length) {
          WriteExpr(mid->Length);
        } else {
          Writer->Write("MaxInt");  // copy stops at the end of the string
        }
        Writer->Write(" )");
      }
      break;
    }
    case nkArrayExpr: {
      auto* array = static_cast<TvbArrayExpr*>(expr);
      Writer->Write("VarArrayOf( [");
      for (int i = 0; i < array->ElementCount(); ++i) {
        if (i > 0) Writer->Write(", ");
        WriteExpr(array->GetElement(i));
      }
      Writer->Write("] )");
      break;
    }
    case nkDateExpr:
      Writer->Write("variant( Date )");
      break;
    case nkInputExpr:
      Writer->Write("VBInputStr( ");
      WriteExpr(static_cast<TvbInputExpr*>(expr)->Left);
      Writer->Write(", ");
      WriteExpr(static_cast<TvbInputExpr*>(expr)->Right);
      Writer->Write(" )");
      break;
    case nkSeekExpr:
      WriteFunctionCall("VBSeek", Operand(expr));
      break;
    case nkCircleCallExpr:
    case nkLineCallExpr:
    case nkPSetCallExpr:
      // Kept, with its arguments, on the marker's line for the porter.
      WriteGraphicsMarker(expr);
      break;
    default:  // New, Print items and anything unknown
      WriteMarkerText(TvbMarker::mkUnimplemented);
      break;
  }

  if (parens) Writer->Write(" )");
}

namespace {

// VB compares as texts two Strings, or a String and a Variant (whatever the
// Variant holds, Null aside).
bool ComparesText(const TvbExpr* a, const TvbExpr* b) {
  if (a == nullptr || b == nullptr) return false;
  auto is_variant = [](const TvbTypeRef& t) { return t && t->Kind == vtVariant; };
  return (IsString(a->Type) && (IsString(b->Type) || is_variant(b->Type))) ||
         (IsString(b->Type) && is_variant(a->Type));
}

}  // namespace

void TvbDelphiConverter::WriteBinary(TvbBinaryExpr* bin) {
  TvbExpr* a = bin->Left;
  TvbExpr* b = bin->Right;
  const TDelphiOperator& form = kOperators.Binary[bin->Op];
  switch (bin->Op) {
    case opEqv: {
      const int level = kOperators.Binary[opXor].Level;
      Writer->Write("not ( ");
      WriteOperand(a, level, false);
      Writer->Write(form.Text);
      WriteOperand(b, level, true);
      Writer->Write(" )");
      return;
    }
    case opImp:
      Writer->Write("( not ");
      WritePrefixOperand(a);
      Writer->Write(" )");
      Writer->Write(form.Text);
      WriteOperand(b, form.Level, true);
      return;
    case opPower:
      if (IsIntegerLiteral(b, 2)) {
        WriteFunctionCall("sqr", a);
      } else {
        Writer->Write("Power( ");
        WriteExpr(a);
        Writer->Write(form.Text);
        WriteExpr(b);
        Writer->Write(" )");
      }
      return;
    case opConcat:
      WriteTextOperand(a, form.Level, false);
      Writer->Write(form.Text);
      WriteTextOperand(b, form.Level, true);
      return;
    case opIntDivide:
    case opMod: {
      // VB rounds a fractional operand to a whole number first, a half to
      // the even one, as Round does; div and mod take whole numbers only.
      auto whole = [&](TvbExpr* operand, bool right) {
        if (operand != nullptr && IsReal(operand->Type)) {
          WriteFunctionCall("Round", operand);
        } else {
          WriteOperand(operand, form.Level, right);
        }
      };
      whole(a, false);
      Writer->Write(form.Text);
      whole(b, true);
      return;
    }
    case opEqual:
    case opNotEqual:
    case opLess:
    case opGreater:
    case opLessEqual:
    case opGreaterEqual:
      if (Module != nullptr && Module->TextCompare && ComparesText(a, b)) {
        // Under "Option Compare Text" VB compares texts without regard to
        // case, by the system's collation; Delphi's operators compare codes.
        Writer->Write("AnsiCompareText( ");
        WriteExpr(a);
        Writer->Write(", ");
        WriteExpr(b);
        Writer->Write(" )");
        Writer->Write(form.Text);
        Writer->Write("0");
        return;
      }
      break;
    default:
      break;
  }
  if (form.Text == nullptr) {
    WriteMarkerText(TvbMarker::mkUnimplemented);
    return;
  }
  // Is compares objects: a control's name there is the control.
  objects_compared_ = bin->Op == opIs;
  WriteOperand(a, form.Level, false);
  Writer->Write(form.Text);
  objects_compared_ = bin->Op == opIs;
  WriteOperand(b, form.Level, true);
  objects_compared_ = false;
}

void TvbDelphiConverter::WriteGraphicsMarker(TvbExpr* expr) {
  WriteMarkerText(TvbMarker::mkGraphics, " ");
  TvbExpr* target = nullptr;
  const auto point = [this](bool step, TvbExpr* x, TvbExpr* y) {
    if (step) Writer->Write("Step ");
    Writer->Write("( ");
    WriteExpr(x);
    Writer->Write(", ");
    WriteExpr(y);
    Writer->Write(" )");
  };
  // The optional arguments in order; a left-out one keeps its comma.
  const auto rest = [this](std::initializer_list<TvbExpr*> args) {
    size_t last = 0, i = 0;
    for (TvbExpr* a : args) {
      ++i;
      if (a != nullptr) last = i;
    }
    i = 0;
    for (TvbExpr* a : args) {
      if (++i > last) break;
      Writer->Write(", ");
      if (a != nullptr) WriteExpr(a);
    }
  };
  if (expr->Kind == nkLineCallExpr) {
    auto* line = static_cast<TvbLineCallExpr*>(expr);
    target = line->Target;
    if (target != nullptr) {
      WriteExpr(target);
      Writer->Write(".");
    }
    Writer->Write("Line ");
    if (line->X1 != nullptr) point(false, line->X1, line->Y1);
    Writer->Write("-");
    point(line->Step, line->X2, line->Y2);
    if (line->Color != nullptr || line->Box) {
      Writer->Write(", ");
      if (line->Color != nullptr) WriteExpr(line->Color);
    }
    if (line->Box) Writer->Write(line->Filled ? ", BF" : ", B");
  } else if (expr->Kind == nkCircleCallExpr) {
    auto* circle = static_cast<TvbCircleCallExpr*>(expr);
    if (circle->Target != nullptr) {
      WriteExpr(circle->Target);
      Writer->Write(".");
    }
    Writer->Write("Circle ");
    point(circle->Step, circle->X, circle->Y);
    Writer->Write(", ");
    WriteExpr(circle->Radius);
    rest({circle->Color, circle->StartAngle, circle->EndAngle, circle->Aspect});
  } else {
    auto* pset = static_cast<TvbPSetCallExpr*>(expr);
    if (pset->Target != nullptr) {
      WriteExpr(pset->Target);
      Writer->Write(".");
    }
    Writer->Write("PSet ");
    point(false, pset->X, pset->Y);
    rest({pset->Color});
  }
}

void TvbDelphiConverter::WriteOperand(TvbExpr* operand, int level, bool right) {
  // Delphi groups each level from the left: a right operand of the same
  // level needs parentheses to keep the tree's grouping, a left one does not.
  const int own = DelphiLevel(operand);
  value_place_ = !objects_compared_;
  WriteExpr(operand, right ? own >= level : own > level);
}

void TvbDelphiConverter::WritePrefixOperand(TvbExpr* operand) {
  WriteExpr(operand, !IsSingleTerm(operand));
}

void TvbDelphiConverter::WriteTextOperand(TvbExpr* operand, int level, bool right) {
  // A concatenation is text already, whatever type VB gives it.
  const bool concatenation = operand && operand->Kind == nkBinaryExpr &&
                             static_cast<TvbBinaryExpr*>(operand)->Op == opConcat;
  const TvbTypeRef type = operand && !concatenation ? ValueTypeOf(operand) : nullptr;
  const char* conversion = TextConversion(type);
  if (conversion == nullptr) {
    WriteOperand(operand, level, right);
  } else if (type == vbBooleanType) {
    // "True"/"False" as VB writes them, not "-1"/"0".
    Writer->Write("BoolToStr( ");
    WriteExpr(operand);
    Writer->Write(", True )");
  } else {
    WriteFunctionCall(conversion, operand);
  }
}

void TvbDelphiConverter::WriteCast(TvbCastExpr* cast) {
  TvbExpr* x = cast->Left;
  const TvbTypeRef t = x ? x->Type : nullptr;
  const bool is_string = t == vbStringType;
  const bool is_variant = t == vbVariantType;

  auto call = [&](const char* name) { WriteFunctionCall(name, x); };
  // A type cast around a variant cast, for operands the cast cannot take.
  auto via_variant = [&](const char* name) {
    Writer->Write(name);
    Writer->Write("( variant( ");
    WriteExpr(x);
    Writer->Write(" ) )");
  };
  auto parenthesised = [&] {
    Writer->Write("( ");
    WriteExpr(x);
    Writer->Write(" )");
  };
  // Text goes to the run-time unit's conversion, which reads it as VB does:
  // "&H1F", "1,000", " 12 ", halves to even.

  switch (cast->CastKind) {
    case ckBool:
      if ((IsIntegral(t) && t != vbBooleanType) || is_variant) {
        call("boolean");
      } else if (is_string) {
        call("CBool");
      } else {
        via_variant("boolean");
      }
      break;
    case ckByte:
      if (t == vbByteType) {
        call("byte");
      } else {
        // Anything wider: VB rounds a fraction to even and raises error 6
        // where the value does not fit, as the run-time unit's CByte does.
        call("CByte");
      }
      break;
    case ckDate:
      if (is_variant) {
        call("TDateTime");
      } else if (is_string) {
        call("CDate");
      } else {
        call("VarToDateTime");
      }
      break;
    case ckDec:
      via_variant("decimal");
      break;
    case ckDbl:
    case ckSng: {
      const char* name = cast->CastKind == ckDbl ? "double" : "single";
      if (is_string) {
        call(cast->CastKind == ckDbl ? "CDbl" : "CSng");
      } else if (is_variant) {
        call(name);
      } else {
        via_variant(name);
      }
      break;
    }
    case ckInt:
    case ckLng: {
      const char* name = cast->CastKind == ckInt ? "smallint" : "integer";
      if (t == vbBooleanType) {
        // VB's True is -1; Delphi's ordinal of true is 1.
        Writer->Write("-ord( ");
        WriteExpr(x);
        Writer->Write(" )");
      } else if (t == vbByteType || t == vbIntegerType ||
                 (cast->CastKind == ckLng && t == vbLongType)) {
        call(name);  // it fits
      } else {
        // Text, a fraction, a Variant or a wider whole number: rounded to
        // even, and error 6 where it does not fit, by the run-time unit.
        call(cast->CastKind == ckInt ? "CInt" : "CLng");
      }
      break;
    }
    case ckStr:
      if (is_string) {
        parenthesised();
      } else if (IsIntegral(t)) {
        call("IntToStr");
      } else if (is_variant) {
        call("CStr");  // the run-time unit's, which raises for a Null as VB's does
      } else if (const char* text = TextConversion(t)) {
        // VB's text of a fraction, a date or a currency, as "&" writes it.
        call(text);
      } else {
        via_variant("string");
      }
      break;
    case ckVar:
      if (is_variant) {
        parenthesised();
      } else {
        call("variant");
      }
      break;
    case ckVErr:
      Writer->Write("VarAsType( ");
      WriteExpr(x);
      Writer->Write(", varError )");
      break;
    default:
      WriteMarkerText(TvbMarker::mkUnimplemented);
      break;
  }
}

// LBound/UBound: dimension 1 is the array itself, dimension n > 1 the
// array's first element n - 1 times over (a[low( a )] for 2); a dimension
// known only at run time (or beyond 8: the text doubles per dimension)
// stays the VB call for the porter.
void TvbDelphiConverter::WriteBound(TvbExpr* expr) {
  const bool upper = expr->Kind == nkUBoundExpr;
  TvbExpr* array = Operand(expr);
  TvbExpr* dimension = static_cast<TvbIntrinsicExpr*>(expr)->Right;
  if (dimension == nullptr || IsIntegerLiteral(dimension, 1)) {
    if (!upper && array != nullptr && array->Kind == nkNameExpr) {
      // ReDim a(1 To n) leaves index 0 unused: LBound is VB's bound.
      if (!redim_lows_found_) FindReDimLows();
      auto it = redim_lows_.find(static_cast<TvbNameExpr*>(array)->Def);
      if (it != redim_lows_.end() && it->second != kMixedBounds && it->second > 0) {
        Writer->WriteInt(it->second);
        return;
      }
    }
    WriteFunctionCall(upper ? "high" : "low", array);
    return;
  }
  if (dimension->Kind != nkIntegerLit || static_cast<TvbIntegerLit*>(dimension)->Value < 1 ||
      static_cast<TvbIntegerLit*>(dimension)->Value > 8) {
    Writer->Write(upper ? "UBound( " : "LBound( ");
    WriteExpr(array);
    Writer->Write(", ");
    WriteExpr(dimension);
    Writer->Write(" )");
    return;
  }
  const int n = static_cast<TvbIntegerLit*>(dimension)->Value;
  // The element of dimension k is the element of dimension k - 1 indexed by
  // its own low bound.
  const auto write_element = [&](auto& self, int k) -> void {
    if (k == 1) {
      WriteExpr(array, DelphiLevel(array) > dlPrimary);
      return;
    }
    self(self, k - 1);
    Writer->Write("[low( ");
    self(self, k - 1);
    Writer->Write(" )]");
  };
  Writer->Write(upper ? "high( " : "low( ");
  write_element(write_element, n);
  Writer->Write(" )");
}

void TvbDelphiConverter::WriteFunctionCall(const char* name, TvbExpr* operand) {
  Writer->Write(name);
  WriteExpr(operand, true);
}

void TvbDelphiConverter::WriteArgs(const TvbArgList* args, const TvbParamList* params) {
  if (args == nullptr) return;
  const int count = args->Count();
  bool first = true;
  auto separate = [&] {
    if (!first) Writer->Write(", ");
    first = false;
  };
  // Parameter `p`'s argument (none: left out), or its temporary.
  auto write_at = [&](int p, TvbExpr* arg, const TvbParamDef* param) {
    separate();
    if (const TArgTemp* temp = ArgTemp(args, p)) {
      WriteName(temp->Name);
    } else if (arg == nullptr) {
      WriteMissingArg(param);
    } else {
      WriteArg(arg, param);
    }
  };

  if (params == nullptr) {
    for (int i = 0; i < count; ++i) {
      separate();
      WriteNamedArg(args, i);
    }
    return;
  }

  if (args->FirstNamedIndex != -1) {
    const int first_named = args->FirstNamedIndex;
    for (int i = 0; i < first_named; ++i) write_at(i, args->GetArg(i), params->GetParam(i));
    // Parameters from the first named position on take their named argument
    // or stand in for it, until every named argument has been placed.
    // So are those after them that the declaration gives no default.
    const int named_count = count - first_named;
    const int defaults_from = DefaultsFrom(params);
    std::vector<const TvbExpr*> placed;
    for (int p = first_named; p < params->Count() &&
                              (static_cast<int>(placed.size()) < named_count || p < defaults_from);
         ++p) {
      const TvbParamDef* param = params->GetParam(p);
      TvbExpr* arg = args->FindNamed(param->Name);
      write_at(p, arg, param);
      if (arg != nullptr) placed.push_back(arg);
    }
    // A name that matches no parameter: keep the argument visible, with its
    // name, rather than drop it or pass it to a parameter it was not meant for.
    for (int i = first_named; i < count; ++i) {
      TvbExpr* arg = args->GetArg(i);
      bool was_placed = false;
      for (const TvbExpr* done : placed) was_placed = was_placed || done == arg;
      if (!was_placed) {
        separate();
        WriteNamedArg(args, i);
      }
    }
    return;
  }

  if (params->ParamArrayIndex != -1) {
    const int fixed = params->ParamArrayIndex;
    // Delphi cannot leave out parameters in front of an open array, so the
    // ones the call does not reach are filled as omitted arguments.
    for (int i = 0; i < fixed; ++i)
      write_at(i, i < count ? args->GetArg(i) : nullptr, params->GetParam(i));
    separate();
    Writer->Write("[");
    for (int i = fixed; i < count; ++i) {
      if (i > fixed) Writer->Write(", ");
      WriteExpr(args->GetArg(i));
    }
    Writer->Write("]");
    return;
  }

  for (int i = 0; i < count; ++i) write_at(i, args->GetArg(i), params->GetParam(i));
  // Left-out parameters at the end that the declaration gives no default
  // (a var parameter's, an OleVariant's...) are written out, and so are
  // those before them.
  int last = DefaultsFrom(params) - 1;
  for (int p = count; p < params->Count(); ++p)
    if (ArgTemp(args, p) != nullptr) last = std::max(last, p);
  for (int p = count; p <= last; ++p) write_at(p, nullptr, params->GetParam(p));
}

void TvbDelphiConverter::WriteLeftOutArgs(const TvbParamList* params, const void* call) {
  // A call without arguments passes those Delphi has no default for: every
  // one before the last that cannot carry its default; a var parameter its
  // temporary. Where one is missing, the call stays as it is.
  const int count = DefaultsFrom(params);
  if (count == 0) return;
  for (int p = 0; p < count; ++p) {
    const TvbParamDef* param = params->GetParam(p);
    if (param->ParamFlags & pfParamArray) continue;
    if (!(param->ParamFlags & pfOptional) || (IsVarParam(param) && ArgTemp(call, p) == nullptr))
      return;
  }
  Writer->Write("( ");
  for (int p = 0; p < count; ++p) {
    if (p > 0) Writer->Write(", ");
    const TvbParamDef* param = params->GetParam(p);
    if (param->ParamFlags & pfParamArray) {
      Writer->Write("[]");
    } else if (const TArgTemp* temp = ArgTemp(call, p)) {
      WriteName(temp->Name);
    } else {
      WriteMissingArg(param);
    }
  }
  Writer->Write(" )");
}

void TvbDelphiConverter::WriteMissingArg(const TvbParamDef* param) {
  if (param != nullptr && param->DefaultValue) {
    WriteDefaultArg(param->DefaultValue, false);
  } else if (param != nullptr && param->Type && HasDefaultValue(param->Type->GetKind()) &&
             param->Type->GetKind() != vtObject) {
    // VB's own default of the parameter's type.
    WriteDefaultValue(param->Type->GetKind());
  } else if (param != nullptr && param->Type == vbVariantType) {
    // What IsMissing tells from a value passed.
    Writer->Write("Missing");
  } else if (param != nullptr &&
             (CreatableClass(param->Type) != nullptr || !RuntimeClassOf(param->Type).empty())) {
    // An object of a class: VB's Nothing.
    Writer->Write("nil");
  } else {
    Writer->Write("Unassigned");
  }
}

void TvbDelphiConverter::WriteDefaultArg(TvbExpr* value, bool in_header) {
  TRestore<TDefaultPlace> place(default_place_,
                                in_header ? TDefaultPlace::Header : TDefaultPlace::Call);
  WriteExpr(value);
}

bool TvbDelphiConverter::IsVisibleHere(const TvbDef* def) const {
  // Another unit's public names are seen through its uses clause.
  if (Project != nullptr && Project->ModuleOf(def) >= 0) return true;
  if (Module == nullptr) return true;
  const bool own =
      std::find(Module->Consts.begin(), Module->Consts.end(), def) != Module->Consts.end();
  // Another module's private constant is seen nowhere else; the module's
  // own private one only from its implementation.
  if (!own) return false;
  return InImplementation || (def->Flags & (nfPublic | nfGlobal));
}

bool TvbDelphiConverter::WriteDateValue(double value) {
  int y, m, d, h, n, s;
  if (!DecodeDateTime(value, y, m, d, h, n, s)) return false;
  char date[48], time[48];
  std::snprintf(date, sizeof date, "EncodeDate( %d, %d, %d )", y, m, d);
  std::snprintf(time, sizeof time, "EncodeTime( %d, %d, %d, 0 )", h, n, s);
  if (h == 0 && n == 0 && s == 0) {
    Writer->Write(date);
  } else if (value >= 0 && value < 1) {
    Writer->Write(time);  // a time of day alone: VB's day 0
  } else {
    // Before 1899 the time of day counts forward from a day counted back.
    Writer->Write("ComposeDateTime( ");
    Writer->Write(date);
    Writer->Write(", ");
    Writer->Write(time);
    Writer->Write(" )");
  }
  return true;
}

void TvbDelphiConverter::WriteLibraryName(std::string_view name) {
  if (SameName(name, "Time$")) {
    // VB's time as text, not the time.
    Writer->Write("Format( Time, 'hh:mm:ss' )");
    return;
  }
  const TvbRuntimeRoutine* routine = FindRuntimeRoutine(name);
  if (routine != nullptr && (name.back() == '$' || routine->UnitName != routine->Name)) {
    // The run-time unit's name, which takes no "$".
    Writer->Write(routine->UnitName);
  } else {
    WriteName(name);
  }
}

void TvbDelphiConverter::WriteRuntimeArgs(const TvbArgList* args,
                                          const TvbRuntimeRoutine& routine) {
  if (args == nullptr) return;
  const std::vector<TvbRuntimeParam> params = RuntimeParams(routine);
  const int count = args->Count();
  const int first_named = args->FirstNamedIndex == -1 ? count : args->FirstNamedIndex;
  int param_array = -1;
  for (size_t p = 0; p < params.size(); ++p)
    if (params[p].ParamArray) param_array = static_cast<int>(p);
  const int fixed = param_array == -1 ? static_cast<int>(params.size()) : param_array;
  // Each parameter's argument; a left-out one takes the unit's default.
  std::vector<TvbExpr*> at(static_cast<size_t>(fixed), nullptr);
  std::vector<TvbExpr*> rest;  // the ParamArray's
  std::vector<int> unplaced;   // arguments no parameter takes, kept visible
  int last = -1;               // the last parameter given
  for (int i = 0; i < first_named; ++i) {
    TvbExpr* arg = args->GetArg(i);
    if (i >= fixed) {
      if (param_array != -1) {
        rest.push_back(arg);
      } else {
        unplaced.push_back(i);
      }
    } else if (arg->Kind != nkOmittedArgExpr) {
      at[static_cast<size_t>(i)] = arg;
      last = i;
    }
  }
  for (int i = first_named; i < count; ++i) {
    int p = 0;
    while (p < fixed && !SameName(params[static_cast<size_t>(p)].Name, args->NameAt(i))) ++p;
    if (p == fixed) {
      unplaced.push_back(i);
    } else {
      at[static_cast<size_t>(p)] = args->GetArg(i);
      last = std::max(last, p);
    }
  }
  // Delphi leaves out no parameter before an open array.
  if (param_array != -1) last = fixed - 1;
  bool first = true;
  auto separate = [&] {
    if (!first) Writer->Write(", ");
    first = false;
  };
  for (int p = 0; p <= last; ++p) {
    separate();
    const TvbRuntimeParam& param = params[static_cast<size_t>(p)];
    if (TvbExpr* arg = at[static_cast<size_t>(p)]) {
      WriteExpr(arg);
    } else if (param.HasDefault) {
      Writer->Write(param.Default);
    } else {
      Writer->Write("Unassigned");
    }
  }
  if (param_array != -1) {
    separate();
    Writer->Write("[");
    for (size_t i = 0; i < rest.size(); ++i) {
      if (i > 0) Writer->Write(", ");
      WriteExpr(rest[i]);
    }
    Writer->Write("]");
  }
  for (int i : unplaced) {
    separate();
    WriteNamedArg(args, i);
  }
}

void TvbDelphiConverter::WriteNamedArg(const TvbArgList* args, int index) {
  // Delphi's syntax for the named arguments of a late-bound call; for any
  // other call the porter sees an error, not a value in the wrong place.
  const TvbText& name = args->NameAt(index);
  if (!name.empty()) {
    WriteName(name);
    Writer->Write(" := ");
  }
  WriteArg(args->GetArg(index), nullptr);
}

void TvbDelphiConverter::WriteArg(TvbExpr* arg, const TvbParamDef* param) {
  if (arg == nullptr) return;
  if (arg->Kind == nkOmittedArgExpr) {
    WriteMissingArg(param);
    return;
  }
  // A control passed for a number or a text is its default property.
  if (Form != nullptr && param != nullptr && param->Type &&
      HasDefaultValue(param->Type->GetKind()) && WriteControlValue(arg))
    return;
  if (IsVarParam(param) && IsOwnPublicVar(arg)) {
    // The variable itself, as VB passes it, not its property.
    WriteName(FieldName(static_cast<const TvbVarDef*>(static_cast<TvbNameExpr*>(arg)->Def)));
    return;
  }
  if ((arg->Flags & nfByValArg) && (param == nullptr || !(param->ParamFlags & pfByVal))) {
    // VB passes the value itself where the callee takes an address (an
    // "As Any" parameter): a String as its ANSI text, anything else as the
    // pointer it holds.
    if (IsString(arg->Type)) {
      WriteApiText(arg, true, TApiText::Referenced);
    } else {
      WriteFunctionCall("Pointer", arg);
      Writer->Write("^");
    }
    return;
  }
  if (param != nullptr) {
    if (param->ParamFlags & pfStringByVal) {
      WriteApiText(arg, (param->ParamFlags & pfAnsiString) != 0, TApiText::Typed);
      return;
    }
    if (param->ParamFlags & pfAnyByVal) {
      if (IsString(arg->Type)) {
        // VB hands an untyped parameter a String's ANSI copy.
        WriteApiText(arg, true, TApiText::Untyped);
      } else if (arg->Kind == nkAddressOfExpr) {
        WriteExpr(arg);
      } else {
        WriteFunctionCall("pointer", arg);
      }
      return;
    }
  }
  WriteExpr(arg);
}

void TvbDelphiConverter::WriteApiText(TvbExpr* arg, bool ansi, TApiText place) {
  const bool deref = place == TApiText::Referenced;
  if (const TArgTemp* temp = AnsiTempOf(arg)) {
    // The copy the call may fill, which the variable takes back after it.
    Writer->Write("PAnsiChar( ");
    WriteName(temp->Name);
    Writer->Write(deref ? " )^" : " )");
    return;
  }
  if (arg->Kind == nkStringLit) {
    // A constant Delphi turns into a typed pointer itself.
    if (place == TApiText::Typed) {
      WriteExpr(arg);
    } else {
      WriteFunctionCall("PAnsiChar", arg);
      if (deref) Writer->Write("^");
    }
    return;
  }
  if (!deref && IsUnresolvedName(arg, "vbNullString")) {
    Writer->Write("nil");  // VB passes no text at all, not an empty one
    return;
  }
  Writer->Write(ansi ? "PAnsiChar( AnsiString( " : "pchar( ");
  // A number goes as its text, as VB converts it.
  const TvbTypeRef type = ValueTypeOf(arg);
  if (TextConversion(type) != nullptr) {
    WriteTextOperand(arg, dlRelational, false);
  } else {
    WriteExpr(arg);
  }
  Writer->Write(ansi ? " ) )" : " )");
  if (deref) Writer->Write("^");
}

// The VCL class of a VB control type the project does not declare itself:
// a VB class of the control list (TextBox, VB.TextBox), Control or Form.
const char* TvbDelphiConverter::VbControlTypeName(const TvbNode* name) const {
  std::string_view text;
  if (name->Kind == nkSimpleName) {
    if (static_cast<const TvbName*>(name)->Def != nullptr) return nullptr;
    text = static_cast<const TvbSimpleName*>(name)->Name;
  } else if (name->Kind == nkQualifiedName) {
    auto* qualified = static_cast<const TvbQualifiedName*>(name);
    const TvbName* library = qualified->Qualifier;
    if (library == nullptr || library->Kind != nkSimpleName || library->Def != nullptr ||
        !SameName(library->Name, "VB"))
      return nullptr;
    text = qualified->Name;
  } else {
    return nullptr;
  }
  return VclClassOfVbType(text);
}

void TvbDelphiConverter::WriteTypeName(const TvbNode* name) {
  if (name == nullptr) return;
  if (const std::string_view cls = RuntimeClassOf(static_cast<const TvbName*>(name));
      !cls.empty()) {
    // VBA.Collection, Scripting.Dictionary: the run-time unit's classes.
    Writer->Write(cls);
  } else if (const char* vcl = VbControlTypeName(name); vcl != nullptr) {
    // As Control, As TextBox, As VB.Form: the VCL's classes.
    Writer->Write(vcl);
  } else if (name->Kind == nkQualifiedName) {
    auto* qualified = static_cast<const TvbQualifiedName*>(name);
    // VBA.VbMsgBoxResult: the run-time unit has VBA's types.
    const TvbName* library = qualified->Qualifier;
    if (library == nullptr || library->Kind != nkSimpleName || library->Def != nullptr ||
        !SameName(library->Name, "VBA")) {
      WriteTypeName(qualified->Qualifier);
      Writer->Write(".");
    }
    WriteName(qualified->DelphiName);
  } else if (const TvbDef* def = static_cast<const TvbName*>(name)->Def;
             def != nullptr && def->Kind == nkClassModuleDef && name->Kind == nkSimpleName) {
    // A class of the project, by its Delphi name.
    WriteName(def->DelphiName);
  } else if (name->Kind == nkSimpleName) {
    WriteName(static_cast<const TvbSimpleName*>(name)->DelphiName);
  }
}

}  // namespace kestrel
