// Expressions: each node kind has one fixed Delphi form, chosen by the kind
// and, for conversions and a few intrinsics, by the operand types the tree
// computed. Forms with no Delphi counterpart become "{UNIMPLEMENTED}".
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/vbDelphiConverter.h"
#include "source/NumBaseUtils.h"

namespace kestrel {

namespace {

// Delphi's binding levels, tightest first: a compound string operand of the
// one-character Mid form needs parentheses for its index to apply to the whole.
enum TDelphiLevel : int {
  dlPrimary = 0,
  dlUnary = 1,
  dlMultiplicative = 2,
  dlAdditive = 3,
  dlRelational = 4,
};

int OperatorLevel(TvbOperator op) {
  switch (op) {
    case opMultiply:
    case opDivide:
    case opIntDivide:
    case opMod:
    case opAnd:
      return dlMultiplicative;
    case opAdd:
    case opConcat:
    case opSubtract:
    case opOr:
    case opXor:
    case opImp:  // "( not a ) or b"
      return dlAdditive;
    case opEqual:
    case opIs:
    case opNotEqual:
    case opLess:
    case opLessEqual:
    case opGreater:
    case opGreaterEqual:
    case opLike:
      return dlRelational;
    case opEqv:  // "not ( a xor b )"
      return dlUnary;
    default:  // "sqr( a )", "Power( a, b )"
      return dlPrimary;
  }
}

bool IsStringOrVariant(const IvbType& t) { return t == vbVariantType || IsString(t); }

bool UnicodeStrings(const TvbOptions* options) {
  return options == nullptr || options->UnicodeStrings;
}

// True when LenB is written "length( x ) * 2", a product.
bool WritesDoubledLength(const TvbExpr* e, const TvbOptions* options) {
  return e->Kind == nkLenBExpr && e->Left && IsStringOrVariant(e->Left->Type) &&
         UnicodeStrings(options);
}

// How loosely the written form of `e` binds; 0 when it needs no parentheses
// anywhere (also when it brings its own pair).
int DelphiLevel(const TvbExpr* e, const TvbOptions* options) {
  if (e == nullptr || e->NeedsParens) return dlPrimary;
  switch (e->Kind) {
    case nkBinaryExpr:
      return OperatorLevel(static_cast<const TvbBinaryExpr*>(e)->Op);
    case nkUnaryExpr:
    case nkAddressOfExpr:
      return dlUnary;
    case nkTypeOfExpr:
      return dlRelational;
    case nkLenBExpr:
      return WritesDoubledLength(e, options) ? dlMultiplicative : dlPrimary;
    default:
      return dlPrimary;
  }
}

const TvbParamList* ParamsOfCallee(const IvbType& t) {
  if (!t || t->GetKind() != vtNamed || t->GetDef() == nullptr) return nullptr;
  TvbDef* def = t->GetDef();
  switch (def->Kind) {
    case nkFunctionDef:
    case nkDllFunctionDef:
      return static_cast<TvbFunctionDef*>(def)->Params.get();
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

void TvbDelphiConverter::WriteExpr(TvbExpr* expr, bool parenthesise) {
  if (expr == nullptr) return;
  const bool parens = parenthesise || expr->NeedsParens;
  if (parens) Writer->Write("( ");


  switch (expr->Kind) {
    case nkIntegerLit: {
      auto* lit = static_cast<TvbIntegerLit*>(expr);
      if (lit->Radix == irHex) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(lit->Value));
        Writer->Write(buf);
      } else {
        Writer->WriteInt(lit->Value);
      }
      break;
    }
    case nkFloatingLit:
      Writer->WriteFloat(static_cast<TvbFloatingLit*>(expr)->Value);
      break;
    case nkStringLit:
      Writer->WriteQuoted(static_cast<TvbStringLit*>(expr)->Value);
      break;
    case nkBooleanLit:
      Writer->Write(static_cast<TvbBooleanLit*>(expr)->Value ? "true" : "false");
      break;
    case nkDateLit: {
      const double value = static_cast<TvbDateLit*>(expr)->Value;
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
      Writer->Write(static_cast<TvbNameExpr*>(expr)->Name);
      break;
    case nkMemberAccessExpr: {
      auto* access = static_cast<TvbMemberAccessExpr*>(expr);
      if (access->Left) {
        WriteExpr(access->Left.get());
        Writer->Write(".");
      }
      Writer->Write(access->Member);
      break;
    }
    case nkDictAccessExpr: {
      auto* access = static_cast<TvbDictAccessExpr*>(expr);
      if (access->Left) {
        WriteExpr(access->Left.get());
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
      WriteTypeName(static_cast<TvbAddressOfExpr*>(expr)->Target.get());
      break;
    case nkTypeOfExpr:
      WriteExpr(expr->Left.get());
      Writer->Write(" is ");
      WriteTypeName(static_cast<TvbTypeOfExpr*>(expr)->TypeName.get());
      break;
    case nkCallOrIndexerExpr: {
      auto* call = static_cast<TvbCallOrIndexerExpr*>(expr);
      // CLngPtr and CLngLng convert to the 64-bit VBA types.
      if (call->Left != nullptr && call->Left->Kind == nkNameExpr && call->Args != nullptr &&
          call->Args->Count() == 1) {
        std::string_view name = static_cast<TvbNameExpr*>(call->Left.get())->Name;
        const char* cast = SameName(name, "CLngPtr") ? "NativeInt( "
                           : SameName(name, "CLngLng") ? "Int64( " : nullptr;
        if (cast != nullptr) {
          Writer->Write(cast);
          WriteArgs(call->Args.get(), nullptr);
          Writer->Write(" )");
          break;
        }
      }
      WriteExpr(call->Left.get());
      if (!call->Args) break;
      const IvbType callee = call->Left ? call->Left->Type : nullptr;
      const bool indexer = callee == vbVariantType || IsArray(callee) || IsPropertyRef(callee);
      Writer->Write(indexer ? "[" : "( ");
      WriteArgs(call->Args.get(), ParamsOfCallee(callee));
      Writer->Write(indexer ? "]" : " )");
      break;
    }
    case nkBinaryExpr: {
      auto* bin = static_cast<TvbBinaryExpr*>(expr);
      TvbExpr* a = bin->Left.get();
      TvbExpr* b = bin->Right.get();
      const char* text = nullptr;
      switch (bin->Op) {
        case opAdd:
        case opConcat:
          text = " + ";
          break;
        case opSubtract:
          text = " - ";
          break;
        case opMultiply:
          text = " * ";
          break;
        case opDivide:
          text = " / ";
          break;
        case opIntDivide:
          text = " div ";
          break;
        case opMod:
          text = " mod ";
          break;
        case opEqual:
        case opIs:
          text = " = ";
          break;
        case opNotEqual:
          text = " <> ";
          break;
        case opLess:
          text = " < ";
          break;
        case opLessEqual:
          text = " <= ";
          break;
        case opGreater:
          text = " > ";
          break;
        case opGreaterEqual:
          text = " >= ";
          break;
        case opLike:
          text = " like ";
          break;
        case opAnd:
          text = " and ";
          break;
        case opOr:
          text = " or ";
          break;
        case opXor:
          text = " xor ";
          break;
        case opEqv:
          Writer->Write("not ( ");
          WriteExpr(a);
          Writer->Write(" xor ");
          WriteExpr(b);
          Writer->Write(" )");
          break;
        case opImp:
          Writer->Write("( not ");
          WriteExpr(a);
          Writer->Write(" ) or ");
          WriteExpr(b);
          break;
        case opPower:
          if (IsIntegerLiteral(b, 2)) {
            WriteFunctionCall("sqr", a);
          } else {
            Writer->Write("Power( ");
            WriteExpr(a);
            Writer->Write(", ");
            WriteExpr(b);
            Writer->Write(" )");
          }
          break;
        default:
          Writer->WriteComment("UNIMPLEMENTED", csBraces);
          break;
      }
      if (text != nullptr) {
        // The source's grouping and nothing more: comparisons arrive with
        // their own parentheses, and the other operators mirror the source.
        WriteExpr(a);
        Writer->Write(text);
        WriteExpr(b);
      }
      break;
    }
    case nkUnaryExpr: {
      auto* un = static_cast<TvbUnaryExpr*>(expr);
      const char* text = un->Op == opAdd        ? "+"
                         : un->Op == opNot      ? "not "
                         : un->Op == opSubtract ? "-"
                                                : nullptr;
      if (text == nullptr) {
        Writer->WriteComment("UNIMPLEMENTED", csBraces);
        break;
      }
      Writer->Write(text);
      WriteExpr(un->Left.get());
      break;
    }
    case nkCastExpr:
      WriteCast(static_cast<TvbCastExpr*>(expr));
      break;
    case nkAbsExpr:
      WriteFunctionCall("Abs", expr->Left.get());
      break;
    case nkIntExpr:
      WriteFunctionCall("Floor", expr->Left.get());
      break;
    case nkFixExpr:
      // Fix truncates toward zero.
      WriteFunctionCall("Trunc", expr->Left.get());
      break;
    case nkSgnExpr:
      WriteFunctionCall("Sign", expr->Left.get());
      break;
    case nkLBoundExpr:
    case nkUBoundExpr:
      WriteBound(expr);
      break;
    case nkLenExpr:
    case nkLenBExpr:
      if (expr->Left && IsStringOrVariant(expr->Left->Type)) {
        WriteFunctionCall("length", expr->Left.get());
        if (WritesDoubledLength(expr, Options)) Writer->Write(" * 2");
      } else {
        WriteFunctionCall("sizeof", expr->Left.get());
      }
      break;
    case nkStringExpr:
      Writer->Write("StringOfChar( ");
      WriteExpr(expr->Right.get());
      Writer->Write(", ");
      WriteExpr(expr->Left.get());
      Writer->Write(" )");
      break;
    case nkMidExpr: {
      auto* mid = static_cast<TvbMidExpr*>(expr);
      TvbExpr* s = mid->Left.get();
      if (IsIntegerLiteral(mid->Length.get(), 1) && s != nullptr && s->Kind != nkStringLit) {
        // The index must apply to the whole string operand.
        WriteExpr(s, DelphiLevel(s, Options) > dlPrimary);
        Writer->Write("[");
        WriteExpr(mid->Right.get());
        Writer->Write("]");
      } else {
        Writer->Write("copy( ");
        WriteExpr(s);
        Writer->Write(", ");
        WriteExpr(mid->Right.get());
        Writer->Write(", ");
        if (mid->Length) {
          WriteExpr(mid->Length.get());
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
      Writer->Write("Input( ");
      WriteExpr(expr->Left.get());
      Writer->Write(", ");
      WriteExpr(expr->Right.get());
      Writer->Write(" )");
      break;
    case nkSeekExpr:
      Writer->Write("FilePos( ");
      WriteFileNumber(expr->Left.get());
      Writer->Write(" )");
      break;
    case nkCircleCallExpr:
    case nkLineCallExpr:
    case nkPSetCallExpr:
      break;
    default:  // New, Print items and anything unknown
      Writer->WriteComment("UNIMPLEMENTED", csBraces);
      break;
  }

  if (parens) Writer->Write(" )");
}

void TvbDelphiConverter::WriteCast(TvbCastExpr* cast) {
  TvbExpr* x = cast->Left.get();
  const IvbType t = x ? x->Type : nullptr;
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

  switch (cast->CastKind) {
    case ckBool:
      if (t == vbByteType || t == vbIntegerType || t == vbLongType || is_variant) {
        call("boolean");
      } else if (is_string) {
        call("StrToBool");
      } else {
        via_variant("boolean");
      }
      break;
    case ckByte:
      if (is_string) {
        call("StrToInt");
      } else if (IsIntegral(t) || is_variant) {
        call("byte");
      } else {
        via_variant("byte");
      }
      break;
    case ckCur:
      if (is_variant) {
        call("currency");
      } else if (is_string) {
        call("StrToCurr");
      } else if (IsReal(t)) {
        call("FloatToCurr");
      } else {
        via_variant("currency");
      }
      break;
    case ckDate:
      if (is_variant) {
        call("TDateTime");
      } else if (is_string) {
        call("StrToDate");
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
        call("StrToFloat");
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
      if (is_string) {
        call("StrToInt");
      } else if (IsIntegral(t) || is_variant) {
        call(name);
      } else {
        via_variant(name);
      }
      break;
    }
    case ckStr:
      if (is_string) {
        parenthesised();
      } else if (IsIntegral(t)) {
        call("IntToStr");
      } else if (t == vbDateType) {
        call("DateToStr");
      } else if (t == vbCurrencyType) {
        call("CurrToStr");
      } else if (t == vbSingleType || t == vbDoubleType) {
        call("FloatToStr");
      } else if (is_variant) {
        call("string");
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
      Writer->WriteComment("UNIMPLEMENTED", csBraces);
      break;
  }
}

// LBound/UBound: dimension 1 is the array itself, dimension n > 1 the
// array's first element n - 1 times over (a[low( a )] for 2); a dimension
// known only at run time (or beyond 8: the text doubles per dimension)
// stays the VB call for the porter.
void TvbDelphiConverter::WriteBound(TvbExpr* expr) {
  const bool upper = expr->Kind == nkUBoundExpr;
  TvbExpr* array = expr->Left.get();
  TvbExpr* dimension = expr->Right.get();
  if (dimension == nullptr || IsIntegerLiteral(dimension, 1)) {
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
      WriteExpr(array, DelphiLevel(array, Options) > dlPrimary);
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

  if (params == nullptr) {
    for (int i = 0; i < count; ++i) {
      separate();
      WriteExpr(args->GetArg(i));
    }
    return;
  }

  if (args->FirstNamedIndex != -1) {
    const int first_named = args->FirstNamedIndex;
    for (int i = 0; i < first_named; ++i) {
      separate();
      WriteArg(args->GetArg(i), params->GetParam(i));
    }
    // Parameters from the first named position on take their named argument
    // or stand in for it, until every named argument has been placed.
    const int named_count = count - first_named;
    std::vector<const TvbExpr*> placed;
    for (int p = first_named; p < params->Count() && static_cast<int>(placed.size()) < named_count;
         ++p) {
      const TvbParamDef* param = params->GetParam(p);
      separate();
      if (TvbExpr* arg = args->FindNamed(param->Name)) {
        WriteArg(arg, param);
        placed.push_back(arg);
      } else {
        WriteMissingArg(param);
      }
    }
    // A name that matches no parameter: keep the argument visible rather
    // than drop it.
    for (int i = first_named; i < count; ++i) {
      TvbExpr* arg = args->GetArg(i);
      bool was_placed = false;
      for (const TvbExpr* done : placed) was_placed = was_placed || done == arg;
      if (!was_placed) {
        separate();
        WriteExpr(arg);
      }
    }
    return;
  }

  if (params->ParamArrayIndex != -1) {
    const int fixed = params->ParamArrayIndex;
    // Delphi cannot leave out parameters in front of an open array, so the
    // ones the call does not reach are filled as omitted arguments.
    for (int i = 0; i < fixed; ++i) {
      separate();
      if (i < count) {
        WriteArg(args->GetArg(i), params->GetParam(i));
      } else {
        WriteMissingArg(params->GetParam(i));
      }
    }
    separate();
    Writer->Write("[");
    for (int i = fixed; i < count; ++i) {
      if (i > fixed) Writer->Write(", ");
      WriteExpr(args->GetArg(i));
    }
    Writer->Write("]");
    return;
  }

  for (int i = 0; i < count; ++i) {
    separate();
    WriteArg(args->GetArg(i), params->GetParam(i));
  }
}

void TvbDelphiConverter::WriteMissingArg(const TvbParamDef* param) {
  if (param != nullptr && param->DefaultValue) {
    WriteExpr(param->DefaultValue.get());
  } else {
    Writer->Write("Unassigned");
  }
}

void TvbDelphiConverter::WriteArg(TvbExpr* arg, const TvbParamDef* param) {
  if (arg == nullptr) return;
  if (arg->Kind == nkOmittedArgExpr) {
    WriteMissingArg(param);
    return;
  }
  if (param != nullptr) {
    if (param->ParamFlags & pfStringByVal) {
      if (arg->Kind == nkStringLit) {
        WriteExpr(arg);
      } else {
        WriteFunctionCall("pchar", arg);
      }
      return;
    }
    if (param->ParamFlags & pfAnyByVal) {
      if (arg->Type == vbStringType) {
        WriteFunctionCall("pchar", arg);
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

std::string TvbDelphiConverter::FileNumberName(TvbExpr* expr) const {
  if (expr == nullptr) return std::string();
  if (expr->Kind == nkIntegerLit)
    return "file" + std::to_string(static_cast<TvbIntegerLit*>(expr)->Value);
  if (expr->Kind == nkNameExpr) return static_cast<TvbNameExpr*>(expr)->Name.str();
  return std::string();
}

void TvbDelphiConverter::WriteFileNumber(TvbExpr* expr) {
  const std::string name = FileNumberName(expr);
  if (!name.empty()) {
    Writer->Write(name);
  } else {
    WriteExpr(expr);
  }
}

namespace {

// The types 64-bit VBA adds are names to the parser.
std::string_view DelphiTypeOf64BitName(std::string_view name) {
  if (SameName(name, "LongPtr")) return "NativeInt";
  if (SameName(name, "LongLong")) return "Int64";
  return name;
}

}  // namespace

void TvbDelphiConverter::WriteTypeName(const TvbNode* name) {
  if (name == nullptr) return;
  if (name->Kind == nkQualifiedName) {
    auto* qualified = static_cast<const TvbQualifiedName*>(name);
    WriteTypeName(qualified->Qualifier.get());
    Writer->Write(".");
    Writer->Write(qualified->DelphiName);
  } else if (name->Kind == nkSimpleName) {
    Writer->Write(DelphiTypeOf64BitName(name->DelphiName));
  }
}

}  // namespace kestrel
