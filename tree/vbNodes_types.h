// The type model: built-in singletons, arrays, fixed-length strings, named
// types, and the result types of the operators.
#pragma once

#include "tree/vbNodes.h"

namespace kestrel {

class TvbDef;

enum class TvbTypeKind : uint8_t {
#define VB_TYPE(kind, ...) vt##kind,
#define VB_TYPE_SHAPE(kind) vt##kind,
#include "source/vbTypes.def"
};
inline constexpr int kTypeKindCount = static_cast<int>(TvbTypeKind::vtVariant) + 1;

// What the rules of conversions and loops ask of a type kind.
enum class TvbTypeClass : uint8_t { tcIntegral, tcReal, tcOther };
inline constexpr TvbTypeClass TypeClassOf(TvbTypeKind kind) {
  constexpr TEnumArray<TvbTypeKind, TvbTypeClass, kTypeKindCount> kClasses = [] {
    TEnumArray<TvbTypeKind, TvbTypeClass, kTypeKindCount> classes{};
    classes.fill(TvbTypeClass::tcOther);
#define VB_TYPE(kind, keyword, def_keyword, type_class, ...) \
  classes[TvbTypeKind::vt##kind] = TvbTypeClass::tc##type_class;
#include "source/vbTypes.def"
    return classes;
  }();
  return kClasses[kind];
}
// VB's name of a kind ("Long", "Array", "Named").
const char* TypeKindName(TvbTypeKind kind);

enum class TvbOperator : uint8_t {
  opAdd = 0,
  opAnd = 1,
  opDivide = 2,
  opEqual = 3,
  opEqv = 4,
  opGreaterEqual = 5,
  opGreater = 6,
  opImp = 7,
  opIntDivide = 8,
  opIs = 9,
  opLessEqual = 10,
  opLess = 11,
  opLike = 12,
  opMod = 13,
  opMultiply = 14,
  opNotEqual = 16,
  opNot = 17,
  opOr = 18,
  opPower = 19,
  opConcat = 20,
  opSubtract = 21,
  opXor = 22,
};
inline constexpr int kOperatorCount = static_cast<int>(TvbOperator::opXor) + 1;

// The VB spelling of an operator ("Mod", "<>").
const char* OperatorName(TvbOperator op);

// One dimension of an array type. Lower holds Option Base when the source
// gives only the upper bound.
class TvbArrayBounds : public TvbNode {
 public:
  TvbArrayBounds(TvbExpr* lower, TvbExpr* upper);

  TvbExpr* Lower;
  TvbExpr* Upper;
};

// Made in the arena in force, like the nodes that mention it, or a built-in
// constant.
class TvbTypeImpl : public TvbArenaObject {
 public:
  static TvbTypeRef CreateKind(TvbTypeKind kind);
  // Takes the bounds (none for a dynamic array).
  static TvbTypeRef CreateArray(TvbTypeRef element, TvbList<TvbArrayBounds>* bounds);
  static TvbTypeRef CreateNamed(TvbName* name);
  static TvbTypeRef CreateFixedString(TvbExpr* length);
  // A named type that already stands for `def`: how a name that denotes a
  // definition rather than a value is typed.
  static TvbTypeRef CreateForDef(TvbDef* def);
  // The type of an expression that names `def` (a routine called, a module,
  // an enumeration): one for all such expressions of the arena in force,
  // which must not change it.
  static TvbTypeRef SharedForDef(TvbDef* def);

  // A type of `kind` (of `element`s for an array).
  constexpr explicit TvbTypeImpl(TvbTypeKind kind, TvbTypeRef element = nullptr)
      : ElementType(element), Kind(kind) {}
  TvbTypeImpl(const TvbTypeImpl&) = delete;
  TvbTypeImpl& operator=(const TvbTypeImpl&) = delete;

  int DimensionCount() const { return Bounds ? Bounds->Count() : 0; }
  TvbArrayBounds* GetBounds(int index) const { return Bounds ? Bounds->GetItem(index) : nullptr; }
  const TvbTypeRef& GetElementType() const { return ElementType; }
  TvbTypeKind GetKind() const { return Kind; }
  TvbName* GetName() const { return TypeName; }
  TvbExpr* GetLength() const { return LengthExpr; }
  TvbDef* GetDef() const { return Def; }

  TvbTypeRef ElementType;
  TvbList<TvbArrayBounds>* Bounds = nullptr;
  TvbDef* Def = nullptr;
  TvbExpr* LengthExpr = nullptr;
  TvbTypeKind Kind;
  // A class type a unit's interface writes as TObject, to break a cycle of
  // units; what reads a value of the type casts it back.
  bool Weak = false;
  TvbName* TypeName = nullptr;
};
static_assert(std::is_trivially_destructible_v<TvbTypeImpl>);

// The built-in types, recognised by identity, and the array of Variants a
// ParamArray parameter has.
#define VB_TYPE(kind, ...)                \
  extern const TvbTypeRef vb##kind##Type; \
  extern const TvbTypeRef vb##kind##ArrayType;
#define VB_TYPE_NO_ARRAY(kind, ...) extern const TvbTypeRef vb##kind##Type;
#include "source/vbTypes.def"
extern const TvbTypeRef vbParamArrayType;

// The built-in type of a kind that has one, else none.
TvbTypeRef BuiltinType(TvbTypeKind kind);

// The built-in dynamic array of a scalar element type, or none.
TvbTypeRef DynamicArrayOf(const TvbTypeRef& element);

bool IsIntegral(const TvbTypeRef& t);
bool IsReal(const TvbTypeRef& t);
bool IsArray(const TvbTypeRef& t);
bool IsString(const TvbTypeRef& t);
bool IsPropertyRef(const TvbTypeRef& t);

// Static result type of an operator; empty when the rules do not cover it.
TvbTypeRef BinaryResultType(TvbOperator op, const TvbTypeRef& l, const TvbTypeRef& r);
TvbTypeRef UnaryResultType(TvbOperator op, const TvbTypeRef& t);

}  // namespace kestrel
