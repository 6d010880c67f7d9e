/*
 * Builds the type model: constinit singletons for each built-in kind and its dynamic array,
 * factories that allocate other types in the arena in force, and the rules that give an operator's
 * static result type. Built-in types are known by pointer identity. BuiltinType, DynamicArrayOf,
 * IsIntegral, IsReal and the operator rules compare against the singletons, so a type made by
 * CreateKind with the same kind is a different object and matches none of them. The operator rules
 * give Variant whenever an operand is Variant, and none when an operand is missing or the rule
 * does not cover the pair.
 */
#include "tree/vbNodes_types.h"

#include <array>
#include <unordered_map>

#include "tree/vbNodes_defs.h"
#include "tree/vbNodes_exprs.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbTypeKind;
using enum TvbOperator;

namespace {
// Built-in types are constants, made before any module is converted.
#define VB_TYPE(kind, ...)                 \
  constinit TvbTypeImpl k##kind(vt##kind); \
  constinit TvbTypeImpl k##kind##Array(vtArray, TvbTypeRef(&k##kind));
// A kind with no built-in array gets only its scalar constant, so DynamicArrayOf has nothing to
// return for it.
#define VB_TYPE_NO_ARRAY(kind, ...) constinit TvbTypeImpl k##kind(vt##kind);
#include "source/vbTypes.def"
// The type of a ParamArray parameter is an array of Variants with no bounds. It is its own object,
// so identity tells it apart from any other array type.
constinit TvbTypeImpl kParamArray(vtArray, TvbTypeRef(&kVariant));
}  // namespace

// The exported references point at the private constants. Being constinit, they are set during
// constant initialisation, before any dynamic initialiser runs.
#define VB_TYPE(kind, ...)                                          \
  constinit const TvbTypeRef vb##kind##Type = TvbTypeRef(&k##kind); \
  constinit const TvbTypeRef vb##kind##ArrayType = TvbTypeRef(&k##kind##Array);
#define VB_TYPE_NO_ARRAY(kind, ...) \
  constinit const TvbTypeRef vb##kind##Type = TvbTypeRef(&k##kind);
#include "source/vbTypes.def"
constinit const TvbTypeRef vbParamArrayType = TvbTypeRef(&kParamArray);

// Only kinds listed through VB_TYPE have a built-in. A kind the list gives only as a shape falls
// to default and gets none.
TvbTypeRef BuiltinType(TvbTypeKind kind) {
  switch (kind) {
#define VB_TYPE(kind, ...) \
  case vt##kind:           \
    return vb##kind##Type;
#include "source/vbTypes.def"
    default:
      return nullptr;
  }
}

// Unlike BuiltinType, shape kinds get a name too. "?" answers a value outside the enumeration.
const char* TypeKindName(TvbTypeKind kind) {
  switch (kind) {
#define VB_TYPE(kind, ...) \
  case vt##kind:           \
    return #kind;
#define VB_TYPE_SHAPE(kind) \
  case vt##kind:            \
    return #kind;
#include "source/vbTypes.def"
  }
  return "?";
}

TvbTypeRef TvbTypeImpl::CreateKind(TvbTypeKind kind) { return TvbTypeRef(New<TvbTypeImpl>(kind)); }

// A null bounds list makes a dynamic array, for which DimensionCount reads 0 and GetBounds gives
// null.
TvbTypeRef TvbTypeImpl::CreateArray(TvbTypeRef element, TvbList<TvbArrayBounds>* bounds) {
  TvbTypeRef t(New<TvbTypeImpl>(vtArray, element));
  t->Bounds = bounds;
  return t;
}

TvbTypeRef TvbTypeImpl::CreateNamed(TvbName* name) {
  TvbTypeRef t(New<TvbTypeImpl>(vtNamed));
  t->TypeName = name;
  return t;
}

// The kind is String but the object is not vbStringType. IsString and the + rule, which test the
// kind, accept it; the rules that compare with vbStringType do not.
TvbTypeRef TvbTypeImpl::CreateFixedString(TvbExpr* length) {
  TvbTypeRef t(New<TvbTypeImpl>(vtString));
  t->LengthExpr = length;
  return t;
}

// The name is a fresh simple name holding the definition's name, so readers of TypeName, such as
// the dump, see it without looking at Def.
TvbTypeRef TvbTypeImpl::CreateForDef(TvbDef* def) {
  TvbTypeRef t(New<TvbTypeImpl>(vtNamed));
  t->TypeName = New<TvbSimpleName>(def->Name);
  t->Def = def;
  return t;
}

// Each thread keeps a map from definition to type and empties it when the serial of the arena in
// force changes, because the cached types were made in the earlier arena. Example: two calls for D
// under serial 7 return one object; a call under serial 8 clears the map and makes a new one.
TvbTypeRef TvbTypeImpl::SharedForDef(TvbDef* def) {
  struct TShared {
    uint64_t arena = 0;
    std::unordered_map<const TvbDef*, TvbTypeImpl*> types;
  };
  thread_local TShared shared;
  const uint64_t arena = TvbNodeArena::InForce().Serial();
  if (shared.arena != arena) {
    shared.arena = arena;
    shared.types.clear();
  }
  // The reference into the map lets one lookup both find the entry and fill it.
  TvbTypeImpl*& type = shared.types[def];
  if (type == nullptr) type = CreateForDef(def).get();
  return TvbTypeRef(type);
}

// Matches by identity. vbLongType gives vbLongArrayType, but a Long made by CreateKind, an array,
// or a kind without an array gives none.
TvbTypeRef DynamicArrayOf(const TvbTypeRef& e) {
#define VB_TYPE(kind, ...) \
  if (e == vb##kind##Type) return vb##kind##ArrayType;
#define VB_TYPE_NO_ARRAY(kind, ...)
#include "source/vbTypes.def"
  return nullptr;
}

TvbArrayBounds::TvbArrayBounds(TvbExpr* lower, TvbExpr* upper)
    : TvbNode(nkArrayBounds), Lower(lower), Upper(upper) {}

namespace {

// Long and the 64-bit integers: a Single meeting one of them gives a Double.
bool IsWideIntegral(const TvbTypeRef& t) {
  return t && (t == vbLongType || t == vbLongPtrType || t == vbLongLongType);
}

// A built-in type of the class (a type of the kind made for a temporary is
// none: the rules of operators read only the built-in ones).
bool IsBuiltinOf(const TvbTypeRef& t, TvbTypeClass type_class) {
  // The identity test keeps out a Long made by CreateKind: it has the integral class, but it is
  // not vbLongType, so it is not integral here.
  return t && TypeClassOf(t->Kind) == type_class && t == BuiltinType(t->Kind);
}

}  // namespace

bool IsIntegral(const TvbTypeRef& t) { return IsBuiltinOf(t, TvbTypeClass::tcIntegral); }

bool IsReal(const TvbTypeRef& t) { return IsBuiltinOf(t, TvbTypeClass::tcReal); }

bool IsArray(const TvbTypeRef& t) { return t && t->Kind == vtArray; }
bool IsString(const TvbTypeRef& t) { return t && t->Kind == vtString; }

bool IsPropertyRef(const TvbTypeRef& t) {
  // True only for a named type whose Def is a property definition. A named type known by name
  // alone has no Def and fails.
  return t && t->Kind == vtNamed && t->Def != nullptr && t->Def->Kind == nkPropertyDef;
}

const char* OperatorName(TvbOperator op) {
  // Indexed by operator; a prefix and a binary operator of one code share
  // their spelling.
  static constexpr auto kNames = [] {
    // Entries the operator list does not set stay null, and OperatorName returns that null for
    // them; an index past the table also gives null.
    TEnumArray<TvbOperator, const char*, kOperatorCount> names{};
#define VB_BINARY(token, op, vb, level, text, delphi) names[op] = vb;
#define VB_PREFIX VB_BINARY
#include "source/vbOperators.def"
#undef VB_BINARY
#undef VB_PREFIX
    return names;
  }();
  return static_cast<size_t>(op) < kNames.size() ? kNames[op] : nullptr;
}

namespace {

bool Either(const TvbTypeRef& l, const TvbTypeRef& r, const TvbTypeRef& x) {
  return l == x || r == x;
}

// The wider integer operand. LongPtr is a Long on a 32-bit host and a
// LongLong on a 64-bit one, so it ranks between the two.
TvbTypeRef IntegralResult(const TvbTypeRef& l, const TvbTypeRef& r) {
  // The widest type is checked first and the first match wins. Byte with Integer gives Integer,
  // Boolean with Byte gives Integer, and two operands that are neither integral nor Boolean give
  // none.
  if (Either(l, r, vbLongLongType)) return vbLongLongType;
  if (Either(l, r, vbLongPtrType)) return vbLongPtrType;
  if (Either(l, r, vbLongType)) return vbLongType;
  if (Either(l, r, vbBooleanType) || Either(l, r, vbIntegerType)) return vbIntegerType;
  if (Either(l, r, vbByteType)) return vbByteType;
  return nullptr;
}

bool SingleWithLong(const TvbTypeRef& l, const TvbTypeRef& r) {
  return (l == vbSingleType && IsWideIntegral(r)) || (IsWideIntegral(l) && r == vbSingleType);
}

// Currency outranks every other type, then String or Double gives Double. For example, Currency +
// Double gives Currency, Single + Integer gives Single, and Single + Long gives Double.
TvbTypeRef NumericResult(const TvbTypeRef& l, const TvbTypeRef& r) {
  if (Either(l, r, vbCurrencyType)) return vbCurrencyType;
  if (Either(l, r, vbStringType) || Either(l, r, vbDoubleType)) return vbDoubleType;
  if (SingleWithLong(l, r)) return vbDoubleType;
  if (Either(l, r, vbSingleType)) return vbSingleType;
  return IntegralResult(l, r);
}

}  // namespace

TvbTypeRef BinaryResultType(TvbOperator op, const TvbTypeRef& l, const TvbTypeRef& r) {
  // Variant is tested before the null check, so Variant with an unknown operand still gives
  // Variant.
  if (l == vbVariantType || r == vbVariantType) return vbVariantType;
  if (!l || !r) return nullptr;
  switch (op) {
    case opAdd:
      // This tests kinds, so fixed-length strings add as strings. A String with a Long falls to
      // NumericResult and gives Double.
      if (l->Kind == vtString && r->Kind == vtString) return vbStringType;
      if (Either(l, r, vbDateType)) return vbDateType;
      return NumericResult(l, r);
    case opSubtract:
      if (Either(l, r, vbDateType)) return vbDateType;
      return NumericResult(l, r);
    case opMultiply:
      // Multiplication ranks Date, String and Double above Currency: Currency * Double gives
      // Double, while Currency + Double gives Currency.
      if (Either(l, r, vbDateType) || Either(l, r, vbStringType) || Either(l, r, vbDoubleType))
        return vbDoubleType;
      if (Either(l, r, vbCurrencyType)) return vbCurrencyType;
      if (SingleWithLong(l, r)) return vbDoubleType;
      if (Either(l, r, vbSingleType)) return vbSingleType;
      return IntegralResult(l, r);
    case opDivide:
      // Only Single / Single stays Single; Integer / Integer gives Double.
      return l == vbSingleType && r == vbSingleType ? vbSingleType : vbDoubleType;
    case opIntDivide:
    case opMod:
      // A real operand is rounded to a Long, which a 64-bit operand widens.
      if (IsReal(l) || IsReal(r)) {
        const TvbTypeRef wide = IntegralResult(l, r);
        return wide == vbLongLongType || wide == vbLongPtrType ? wide : vbLongType;
      }
      return IntegralResult(l, r);
    case opPower:
      return vbDoubleType;
    case opConcat:
      return vbStringType;
    case opAnd:
    case opOr:
    case opXor:
    case opEqv:
    case opImp:
      // Boolean And Integer goes through IntegralResult and gives Integer.
      if (l == vbBooleanType && r == vbBooleanType) return vbBooleanType;
      return IntegralResult(l, r);
    case opEqual:
    case opNotEqual:
    case opLess:
    case opLessEqual:
    case opGreater:
    case opGreaterEqual:
    case opIs:
    case opLike:
      return vbBooleanType;
    default:
      return nullptr;
  }
}

TvbTypeRef UnaryResultType(TvbOperator op, const TvbTypeRef& t) {
  if (t == vbVariantType) return vbVariantType;
  if (!t) return nullptr;
  switch (op) {
    case opAdd:
      return t;
    case opNot:
      if (t == vbBooleanType) return vbBooleanType;
      // Not Single gives Long, while Not Integer keeps Integer.
      if (IsReal(t)) return vbLongType;
      return t;
    case opSubtract:
      // Negating a Byte or a Boolean gives Integer; every other type is kept, so -Long stays Long.
      if (t == vbByteType || t == vbBooleanType) return vbIntegerType;
      return t;
    default:
      return nullptr;
  }
}

}  // namespace kestrel
