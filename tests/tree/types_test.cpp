/*
 * Tests the type model that the resolver relies on. Built-in types are shared singleton objects
 * compared by identity, and BinaryResultType and UnaryResultType derive an operator's result type
 * from its operand types. Predicates such as IsIntegral classify types, DynamicArrayOf maps a
 * built-in scalar to its shared dynamic array type, and ResolveModuleTypes binds named types to
 * definitions through the module's scope chain. Result tables run case by case with a trace naming
 * operator and operands. The resolution fixtures add variables of named types to a module, run the
 * declaration pass, and read the definition stored on each type object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "resolve/vbResolver.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbTypeKind;
using enum TvbOperator;
using enum TvbNodeFlag;
namespace {

// An expression node of integer-literal kind with no value, used to fill length and bounds slots
// that these tests never evaluate.
struct FakeExpr : TvbExpr {
  FakeExpr() : TvbExpr(nkIntegerLit) {}
};

// Each call builds a new fixed-length String object, distinct from vbStringType and from the
// result of every other call.
TvbTypeRef FixedString() { return TvbTypeImpl::CreateFixedString(New<FakeExpr>()); }

// Makes an unresolved named type whose definition stays null until ResolveType or
// ResolveModuleTypes finds one.
TvbTypeRef Named(const std::string& name) {
  return TvbTypeImpl::CreateNamed(New<TvbSimpleName>(name));
}

// Builds A.B.C from {"A", "B", "C"}.
TvbName* Dotted(const std::vector<std::string>& parts) {
  // The first part becomes the innermost qualifier and each later part wraps the name so far, so
  // the returned node carries the last part and chains back to the first.
  TvbName* name = New<TvbSimpleName>(parts[0]);
  for (size_t i = 1; i < parts.size(); ++i) name = New<TvbQualifiedName>(parts[i], name);
  return name;
}

// Readable names for failure messages; built-ins are told apart by identity.
std::string Describe(const TvbTypeRef& t) {
  // A null reference is described as empty.
  if (!t) return "empty";
  static const std::pair<const TvbTypeRef*, const char*> kNames[] = {
      {&vbAnyType, "Any"},           {&vbBooleanType, "Boolean"}, {&vbByteType, "Byte"},
      {&vbCurrencyType, "Currency"}, {&vbDateType, "Date"},       {&vbDoubleType, "Double"},
      {&vbIntegerType, "Integer"},   {&vbLongType, "Long"},       {&vbLongLongType, "LongLong"},
      {&vbLongPtrType, "LongPtr"},   {&vbObjectType, "Object"},   {&vbSingleType, "Single"},
      {&vbStringType, "String"},     {&vbVariantType, "Variant"},
  };
  // Matching is by reference equality, so a privately created Long falls through and is described
  // by its kind index.
  for (const auto& [type, name] : kNames)
    if (t == *type) return name;
  return "other object of kind " + std::to_string(EnumIndex(t->GetKind()));
}

TEST(TypesTest, BinaryResultType) {
  // Fixed-length strings and private Long/Variant objects are distinct
  // objects: only the String test of + looks at the kind, every other rule
  // compares with the singletons.
  const TvbTypeRef fixed = FixedString();
  // A second separate fixed-length string, to show that + of two non-singleton strings still
  // yields the shared String.
  const TvbTypeRef fixed2 = FixedString();
  // These have the right kinds but are not the singletons, so the rules treat them like unknown
  // types: ownVariant + Long gives Long, not Variant, and ownLong + Integer gives Integer.
  const TvbTypeRef ownLong = TvbTypeImpl::CreateKind(vtLong);
  const TvbTypeRef ownVariant = TvbTypeImpl::CreateKind(vtVariant);
  // An empty reference, which stands for an operand or result that has no type.
  const TvbTypeRef none;
  const TvbTypeRef &Bool = vbBooleanType, &Byte = vbByteType, &Cur = vbCurrencyType,
                   &Date = vbDateType, &Dbl = vbDoubleType, &Int = vbIntegerType, &Lng = vbLongType,
                   &Obj = vbObjectType, &Sng = vbSingleType, &Str = vbStringType,
                   &Var = vbVariantType, &LL = vbLongLongType, &LP = vbLongPtrType;
  struct Case {
    TvbOperator op;
    TvbTypeRef l, r, expected;
  };
  // Each row is operator, left, right and expected result; for example Sng + Lng gives Double
  // while Sng + Int stays Single, and Str + Int gives Double because the string is taken as a
  // number.
  const std::vector<Case> cases = {
      // A Variant operand wins over everything, even an empty one or Not.
      {opAdd, Var, none, Var},
      {opAdd, none, Var, Var},
      {opMultiply, Obj, Var, Var},
      {opNot, Var, Lng, Var},
      {opAdd, ownVariant, Lng, Lng},
      // Otherwise an empty operand gives an empty result.
      {opAdd, none, Lng, none},
      {opConcat, Str, none, none},
      {opEqual, none, none, none},
      // +
      {opAdd, Int, Lng, Lng},
      {opAdd, Byte, Byte, Byte},
      {opAdd, Bool, Byte, Int},
      {opAdd, Obj, Obj, none},
      {opAdd, Str, Str, Str},
      {opAdd, fixed, Str, Str},
      {opAdd, Str, fixed, Str},
      {opAdd, fixed, fixed2, Str},
      {opAdd, Date, Int, Date},
      {opAdd, Int, Date, Date},
      {opAdd, Date, Str, Date},
      {opAdd, Str, Int, Dbl},
      {opAdd, fixed, Int, Int},
      {opAdd, Cur, Dbl, Cur},
      {opAdd, Str, Cur, Cur},
      {opAdd, Sng, Lng, Dbl},
      {opAdd, Lng, Sng, Dbl},
      {opAdd, Sng, Int, Sng},
      {opAdd, ownLong, Int, Int},
      // -
      {opSubtract, Date, Date, Date},
      {opSubtract, Lng, Date, Date},
      {opSubtract, Str, Str, Dbl},
      {opSubtract, Lng, Dbl, Dbl},
      {opSubtract, Obj, Lng, Lng},
      // * checks Double before Currency, unlike the numeric result
      {opMultiply, Sng, Lng, Dbl},
      {opMultiply, Sng, Int, Sng},
      {opMultiply, Cur, Sng, Cur},
      {opMultiply, Cur, Dbl, Dbl},
      {opMultiply, Date, Int, Dbl},
      {opMultiply, Byte, Str, Dbl},
      {opMultiply, Byte, Bool, Int},
      {opMultiply, fixed, Int, Int},
      {opMultiply, Obj, Obj, none},
      // /
      {opDivide, Sng, Sng, Sng},
      {opDivide, Sng, Int, Dbl},
      {opDivide, Byte, Byte, Dbl},
      {opDivide, Obj, Obj, Dbl},
      // \ and Mod
      {opIntDivide, Lng, Dbl, Lng},
      {opIntDivide, Sng, Sng, Lng},
      {opIntDivide, Date, Byte, Lng},
      {opIntDivide, Byte, Byte, Byte},
      {opIntDivide, Obj, Obj, none},
      {opMod, Int, Byte, Int},
      {opMod, Cur, Byte, Lng},
      {opMod, Str, Int, Int},
      // ^ and &
      {opPower, Int, Int, Dbl},
      {opPower, Obj, Obj, Dbl},
      {opConcat, Str, Int, Str},
      {opConcat, Lng, Lng, Str},
      {opConcat, Obj, Obj, Str},
      // Logical operators
      {opAnd, Int, Bool, Int},
      {opOr, Bool, Bool, Bool},
      {opXor, Bool, Lng, Lng},
      {opEqv, Byte, Byte, Byte},
      {opImp, Bool, Bool, Bool},
      {opAnd, Dbl, Dbl, none},
      // Comparisons
      {opEqual, Str, Int, Bool},
      {opNotEqual, Obj, Obj, Bool},
      {opLess, Date, Dbl, Bool},
      {opLessEqual, Byte, Byte, Bool},
      {opGreater, fixed, Str, Bool},
      {opGreaterEqual, Cur, Cur, Bool},
      {opIs, Obj, Obj, Bool},
      {opLike, Str, Str, Bool},
      // The 64-bit integers: LongLong above LongPtr above Long, and with a
      // Single, a real operand of \ or Mod, or Currency as a Long would be.
      {opAdd, Lng, LL, LL},
      {opAdd, LP, Int, LP},
      {opSubtract, LP, LL, LL},
      {opMultiply, Lng, LP, LP},
      {opMultiply, Byte, LL, LL},
      {opAdd, Bool, LP, LP},
      {opAdd, Sng, LL, Dbl},
      {opMultiply, LP, Sng, Dbl},
      {opAdd, LL, Dbl, Dbl},
      {opAdd, Cur, LP, Cur},
      {opSubtract, Date, LL, Date},
      {opAdd, Str, LL, Dbl},
      {opDivide, LL, LL, Dbl},
      {opIntDivide, LL, Int, LL},
      {opIntDivide, Dbl, LL, LL},
      {opMod, LP, Sng, LP},
      {opMod, Cur, LP, LP},
      {opAnd, LP, Bool, LP},
      {opXor, LL, LP, LL},
      {opConcat, LL, LL, Str},
      {opLess, LL, LP, Bool},
      // Not is unary; code 15 names no operator.
      {opNot, Lng, Lng, none},
      {static_cast<TvbOperator>(15), Lng, Lng, none},
  };
  // Each case is checked separately so one mismatch does not stop the rest, and the trace names
  // the operator index and both operands.
  for (const Case& c : cases) {
    SCOPED_TRACE("op " + std::to_string(EnumIndex(c.op)) + ": " + Describe(c.l) + ", " +
                 Describe(c.r));
    TvbTypeRef result = BinaryResultType(c.op, c.l, c.r);
    EXPECT_EQ(result, c.expected) << "got " << Describe(result) << ", want "
                                  << Describe(c.expected);
  }
}

// Unary forms reuse operator codes: opSubtract for negation, opAdd for unary plus, and opNot;
// opMultiply and opConcat have a result only on a Variant.
TEST(TypesTest, UnaryResultType) {
  const TvbTypeRef fixed = FixedString();
  const TvbTypeRef none;
  struct Case {
    TvbOperator op;
    TvbTypeRef t, expected;
  };
  // Not turns the real kinds Double, Date and Currency into Long but keeps integral kinds, while
  // negation widens Byte and Boolean to Integer.
  const std::vector<Case> cases = {
      {opNot, vbVariantType, vbVariantType},
      {opSubtract, vbVariantType, vbVariantType},
      {opMultiply, vbVariantType, vbVariantType},
      {opAdd, none, none},
      {opNot, none, none},
      // Unary plus keeps the very object, also a fixed-length string.
      {opAdd, vbByteType, vbByteType},
      {opAdd, fixed, fixed},
      {opNot, vbBooleanType, vbBooleanType},
      {opNot, vbDoubleType, vbLongType},
      {opNot, vbDateType, vbLongType},
      {opNot, vbCurrencyType, vbLongType},
      {opNot, vbIntegerType, vbIntegerType},
      {opNot, fixed, fixed},
      {opSubtract, vbByteType, vbIntegerType},
      {opSubtract, vbBooleanType, vbIntegerType},
      {opSubtract, vbLongType, vbLongType},
      {opSubtract, vbLongLongType, vbLongLongType},
      {opNot, vbLongPtrType, vbLongPtrType},
      {opSubtract, vbSingleType, vbSingleType},
      {opSubtract, vbDateType, vbDateType},
      {opMultiply, vbLongType, none},
      {opConcat, vbStringType, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("op " + std::to_string(EnumIndex(c.op)) + ": " + Describe(c.t));
    TvbTypeRef result = UnaryResultType(c.op, c.t);
    EXPECT_EQ(result, c.expected) << "got " << Describe(result) << ", want "
                                  << Describe(c.expected);
  }
}

// Date counts as real and Boolean as integral, and both 64-bit integers are integral but not real.
TEST(TypesTest, PredicatesTellBuiltinsByIdentityAndStringsByKind) {
  const TvbTypeRef ownLong = TvbTypeImpl::CreateKind(vtLong);
  const TvbTypeRef ownDouble = TvbTypeImpl::CreateKind(vtDouble);
  EXPECT_TRUE(IsIntegral(vbBooleanType));
  EXPECT_TRUE(IsIntegral(vbLongLongType) && IsIntegral(vbLongPtrType));
  EXPECT_FALSE(IsReal(vbLongLongType) || IsReal(vbLongPtrType));
  EXPECT_FALSE(IsIntegral(ownLong));
  EXPECT_FALSE(IsReal(ownDouble));
  EXPECT_TRUE(IsReal(vbDateType));
  EXPECT_TRUE(IsString(FixedString()));
  EXPECT_TRUE(IsArray(vbParamArrayType));
  // Any, Object and Variant are neither integral nor real.
  for (const TvbTypeRef* t : {&vbAnyType, &vbObjectType, &vbVariantType}) {
    EXPECT_FALSE(IsIntegral(*t));
    EXPECT_FALSE(IsReal(*t));
  }
  const TvbTypeRef none;
  EXPECT_FALSE(IsIntegral(none) || IsReal(none) || IsArray(none) || IsString(none) ||
               IsPropertyRef(none));

  // Only a type created from a property definition is a property reference; one from a variable,
  // or an unresolved name, is not.
  TvbPropertyDef prop("Count", nfPublic);
  TvbVarDef var(nfDim, vbLongType, "Count");
  EXPECT_TRUE(IsPropertyRef(TvbTypeImpl::CreateForDef(&prop)));
  EXPECT_FALSE(IsPropertyRef(TvbTypeImpl::CreateForDef(&var)));
  EXPECT_FALSE(IsPropertyRef(Named("Count")));  // not resolved
}

// A boundless array reports zero dimensions and GetBounds(0) answers null rather than a bounds
// node.
TEST(TypesTest, ParamArrayTypeIsADistinctBoundlessVariantArray) {
  EXPECT_EQ(vbParamArrayType->GetKind(), vtArray);
  EXPECT_EQ(vbParamArrayType->DimensionCount(), 0);
  EXPECT_EQ(vbParamArrayType->GetBounds(0), nullptr);
  EXPECT_EQ(vbParamArrayType->GetElementType(), vbVariantType);
  EXPECT_NE(vbParamArrayType, vbVariantArrayType);
  EXPECT_EQ(vbVariantArrayType->DimensionCount(), 0);
}

// Both bounds pairs get distinct expression nodes; the type then reports two dimensions and
// returns the very node stored at index 1.
TEST(TypesTest, ArrayWithBoundsCountsItsDimensions) {
  auto bounds = New<TvbList<TvbArrayBounds>>();
  bounds->Add(New<TvbArrayBounds>(New<FakeExpr>(), New<FakeExpr>()));
  bounds->Add(New<TvbArrayBounds>(New<FakeExpr>(), New<FakeExpr>()));
  TvbArrayBounds* second = (*bounds)[1];
  TvbTypeRef t = TvbTypeImpl::CreateArray(vbLongType, bounds);
  EXPECT_EQ(t->DimensionCount(), 2);
  EXPECT_EQ(t->GetBounds(1), second);
  EXPECT_EQ(t->GetElementType(), vbLongType);
  // An array built with bounds is a new object, not the shared dynamic Long array.
  EXPECT_NE(t, vbLongArrayType);
}

// Built-in types are constants every thread shares: a module converted on a
// worker compares its types with the same objects as any other thread, and
// a reference to one is a pointer, with no count another thread could see.
TEST(TypesTest, BuiltInTypesAreOneObjectForEveryThread) {
  // The singleton's address on this thread, compared below with the addresses read on the worker.
  const TvbTypeImpl* here = vbLongType.get();
  const TvbTypeImpl* there = nullptr;
  const TvbTypeImpl* element_there = nullptr;
  std::thread worker([&] {
    // A thousand copies of an array reference are made on the worker, and the element type read
    // back from the last copy must be the same Long object.
    std::vector<TvbTypeRef> copies(1000, vbLongArrayType);
    there = vbLongType.get();
    element_there = copies.back()->GetElementType().get();
  });
  // join makes the worker's writes to there and element_there visible before the checks read them.
  worker.join();
  EXPECT_EQ(there, here);
  EXPECT_EQ(element_there, here);
  EXPECT_EQ(vbLongType->GetKind(), vtLong);
}

TEST(TypesTest, DynamicArrayOfScalarsIsTheSharedSingleton) {
  const std::pair<const TvbTypeRef*, const TvbTypeRef*> table[] = {
      {&vbBooleanType, &vbBooleanArrayType},   {&vbByteType, &vbByteArrayType},
      {&vbCurrencyType, &vbCurrencyArrayType}, {&vbDateType, &vbDateArrayType},
      {&vbDoubleType, &vbDoubleArrayType},     {&vbIntegerType, &vbIntegerArrayType},
      {&vbLongType, &vbLongArrayType},         {&vbLongLongType, &vbLongLongArrayType},
      {&vbLongPtrType, &vbLongPtrArrayType},   {&vbObjectType, &vbObjectArrayType},
      {&vbSingleType, &vbSingleArrayType},     {&vbStringType, &vbStringArrayType},
      {&vbVariantType, &vbVariantArrayType},
  };
  for (const auto& [element, array] : table) {
    SCOPED_TRACE(Describe(*element));
    // Each of the thirteen built-in scalars maps to its shared array, whose element is that scalar
    // and which has no bounds.
    TvbTypeRef t = DynamicArrayOf(*element);
    EXPECT_EQ(t, *array);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetKind(), vtArray);
    EXPECT_EQ(t->GetElementType(), *element);
    EXPECT_EQ(t->DimensionCount(), 0);
  }
  // Anything else needs an array type of its own.
  EXPECT_EQ(DynamicArrayOf(vbAnyType), nullptr);
  EXPECT_EQ(DynamicArrayOf(FixedString()), nullptr);
  EXPECT_EQ(DynamicArrayOf(TvbTypeImpl::CreateKind(vtLong)), nullptr);
  EXPECT_EQ(DynamicArrayOf(Named("TPoint")), nullptr);
  EXPECT_EQ(DynamicArrayOf(vbLongArrayType), nullptr);
  EXPECT_EQ(DynamicArrayOf(nullptr), nullptr);
}

// A standard module Module1 with a record TPoint; each test declares
// variables of named types and runs the declaration pass.
class TypeResolutionTest : public ::testing::Test {
 protected:
  TypeResolutionTest() {
    // The record is kept so each test can compare resolved definitions with it.
    module_.AddRecord(New<TvbRecordDef>(module_.Scope, "TPoint", nfPublic));
    record_ = module_.GetRecord(0);
  }

  // A module-level variable of the given type; the type after the pass.
  TvbTypeRef ResolvedVar(TvbTypeRef type) {
    // Appended, not "v" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) there.
    std::string name = "v";
    // The counter gives each added variable a distinct name, v0, v1 and so on, as one test may add
    // several.
    name += std::to_string(count_++);
    module_.AddVar(New<TvbVarDef>(nfDim, type, name));
    // The whole declaration pass runs again on every call over all variables added so far; the
    // type object passed in is returned so the test can read the definition stored on it.
    ResolveModuleTypes(module_);
    return type;
  }

  TvbStdModuleDef module_{"Module1", nullptr};
  TvbRecordDef* record_;
  int count_ = 0;
};

TEST_F(TypeResolutionTest, NamedAndQualifiedNames) {
  struct Case {
    std::vector<std::string> name;
    bool resolves;
  } cases[] = {
      {{"TPoint"}, true},
      {{"tpoint"}, true},
      {{"Module1", "TPoint"}, true},
      {{"MODULE1", "tPoint"}, true},
      {{"TUnknown"}, false},
      {{"Module1", "TUnknown"}, false},
      {{"Module2", "TPoint"}, false},
      {{"TPoint", "TPoint"}, false},  // a record has no member scope
      // The module is bound in its own scope, so it qualifies itself.
      {{"Module1", "Module1", "TPoint"}, true},
      // A standard module is not a type.
      {{"Module1"}, false},
      {{"Module1", "Module1"}, false},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const auto& part : c.name) text += (text.empty() ? "" : ".") + part;
    SCOPED_TRACE(text);
    // For Module1.TPoint the qualifier Module1 is looked up first and TPoint is then searched in
    // that module's scope; case does not matter in either part.
    TvbTypeRef t = ResolvedVar(TvbTypeImpl::CreateNamed(Dotted(c.name)));
    // A failed resolution leaves the definition null rather than pointing anywhere else.
    EXPECT_EQ(t->GetDef(), c.resolves ? record_ : nullptr);
    // The name stays: an unresolved type is written from it.
    ASSERT_NE(t->GetName(), nullptr);
    EXPECT_EQ(t->GetName()->Name, c.name.back());
  }
}

// Main's scope has the module scope as parent, so both the qualified local type and the
// unqualified result type reach the module's record.
TEST_F(TypeResolutionTest, QualifiedNameInsideARoutineFindsTheModuleRecord) {
  auto fn = New<TvbFunctionDef>(module_.Scope, nfPublic, "Main", nullptr, nullptr, nullptr);
  TvbTypeRef local = TvbTypeImpl::CreateNamed(Dotted({"Module1", "TPoint"}));
  TvbTypeRef result = TvbTypeImpl::CreateNamed(Dotted({"TPoint"}));
  fn->Type = result;
  fn->AddVar(New<TvbVarDef>(nfDim, local, "p"));
  module_.AddRoutine(fn);
  ResolveModuleTypes(module_);
  EXPECT_EQ(local->GetDef(), record_);
  EXPECT_EQ(result->GetDef(), record_);
}

// Resolving an array type resolves its element type; this array has no bounds list.
TEST_F(TypeResolutionTest, ArrayResolvesItsElementType) {
  TvbTypeRef element = Named("TPoint");
  ResolvedVar(TvbTypeImpl::CreateArray(element, nullptr));
  EXPECT_EQ(element->GetDef(), record_);
}

// Resolution runs after both Add calls, so the member type finds the enum even though it is
// declared after the record that uses it.
TEST_F(TypeResolutionTest, RecordMemberFindsAModuleTypeDeclaredLater) {
  auto line = New<TvbRecordDef>(module_.Scope, "TLine", nfPublic);
  TvbTypeRef start = Named("TEnd");
  line->AddMember(New<TvbVarDef>(nullptr, start, "Start"));
  module_.AddRecord(line);
  module_.AddEnum(New<TvbEnumDef>(module_.Scope, "TEnd", nfPublic));
  ResolveModuleTypes(module_);
  EXPECT_EQ(start->GetDef(), module_.GetEnum(0));
}

// A class module is a type, so its name in any case resolves to the class, and Class1.Class1 works
// because the module binds itself in its own scope.
TEST(TypeResolutionClassTest, NamingTheClassModuleResolvesToIt) {
  TvbClassModuleDef cls("Class1", nullptr);
  TvbTypeRef self = Named("class1");
  TvbTypeRef qualified = TvbTypeImpl::CreateNamed(Dotted({"Class1", "Class1"}));
  cls.AddVar(New<TvbVarDef>(nfPrivate, self, "Self"));
  cls.AddVar(New<TvbVarDef>(nfPrivate, qualified, "Other"));
  ResolveModuleTypes(cls);
  EXPECT_EQ(self->GetDef(), &cls);
  EXPECT_EQ(qualified->GetDef(), &cls);
}

TEST(TypeResolutionClassTest, TypeNameShadowsTheModuleName) {
  // nsTypes is searched before nsModules.
  TvbClassModuleDef cls("Shape", nullptr);
  cls.AddEnum(New<TvbEnumDef>(cls.Scope, "Shape", nfPublic));
  TvbTypeRef t = Named("Shape");
  cls.AddVar(New<TvbVarDef>(nfPrivate, t, "s"));
  ResolveModuleTypes(cls);
  // With an enum and the class both named Shape, the name resolves to the enum.
  EXPECT_EQ(t->GetDef(), cls.GetEnum(0));
}

TEST(TypeResolutionScopesTest, QualifiedLookupStaysInsideTheNamedModule) {
  // Outer holds a type and the module Lib; Module1 sits below Lib's scope
  // and is also bound there, so Lib.Module1 names it.
  TvbScope& outer = *New<TvbScope>(nullptr);
  TvbRecordDef outerType(&outer, "TOuter", nfPublic);
  outer.Declare(&outerType, nsTypes);
  TvbStdModuleDef lib("Lib", &outer);
  outer.Declare(&lib, nsModules);
  TvbStdModuleDef m1("Module1", lib.Scope);
  // Module1's parent is Lib's scope, so the unqualified TOuter is reached by walking up two
  // levels.
  lib.Scope->Declare(&m1, nsModules);
  m1.AddRecord(New<TvbRecordDef>(m1.Scope, "TPoint", nfPublic));

  struct Case {
    std::vector<std::string> name;
    TvbDef* expected;
  } cases[] = {
      {{"TOuter"}, &outerType},
      {{"Module1", "TOuter"}, nullptr},  // only Module1's own scope
      {{"Lib", "Module1", "TPoint"}, m1.GetRecord(0)},
      {{"Module1", "Lib", "TPoint"}, nullptr},  // Lib is not bound inside Module1
  };
  // All four types are resolved in one pass and then checked against their cases by index.
  std::vector<TvbTypeRef> types;
  for (const Case& c : cases) {
    types.push_back(TvbTypeImpl::CreateNamed(Dotted(c.name)));
    // Every variable is named v, so only the first binds, yet each listed variable's type is still
    // resolved.
    m1.AddVar(New<TvbVarDef>(nfDim, types.back(), "v"));
  }
  ResolveModuleTypes(m1);
  for (size_t i = 0; i < types.size(); ++i)
    EXPECT_EQ(types[i]->GetDef(), cases[i].expected) << "case " << i;
}

TEST(TypeResolutionScopesTest, VeryLongQualifiedNameStaysUnresolved) {
  // Part is bound nowhere, so the definition stays null however long the qualified name.
  std::vector<std::string> parts(100000, "Part");
  TvbStdModuleDef m("Module1", nullptr);
  TvbTypeRef t = TvbTypeImpl::CreateNamed(Dotted(parts));
  m.AddVar(New<TvbVarDef>(nfDim, t, "v"));
  ResolveModuleTypes(m);
  EXPECT_EQ(t->GetDef(), nullptr);
}

TEST(TypeResolutionScopesTest, VeryLongQualifierIsWalkedWithoutRecursion) {
  // Module1.Module1. ... .TPoint: each part finds the module in its own scope.
  std::vector<std::string> parts(500000, "Module1");
  parts.push_back("TPoint");
  TvbStdModuleDef m("Module1", nullptr);
  m.AddRecord(New<TvbRecordDef>(m.Scope, "TPoint", nfPublic));
  TvbTypeRef t = TvbTypeImpl::CreateNamed(Dotted(parts));
  m.AddVar(New<TvbVarDef>(nfDim, t, "v"));
  // Each Module1 part finds the module again in its own scope, so after half a million qualifiers
  // TPoint is found as the record.
  ResolveModuleTypes(m);
  EXPECT_EQ(t->GetDef(), m.GetRecord(0));
}

TEST(TypeResolutionScopesTest, OtherKindsAndAbsentScopeAreLeftAlone) {
  TvbStdModuleDef m("Module1", nullptr);
  m.AddRecord(New<TvbRecordDef>(m.Scope, "TPoint", nfPublic));
  TvbTypeRef t = Named("TPoint");
  // With a null scope nothing is searched and the named type stays unresolved.
  ResolveType(*t, nullptr);
  EXPECT_EQ(t->GetDef(), nullptr);
  TvbTypeRef fixed = FixedString();
  // A fixed-length string and a built-in kind are not named types, and resolution sets no
  // definition on them.
  ResolveType(*fixed, m.Scope);
  EXPECT_EQ(fixed->GetDef(), nullptr);
  ResolveType(*vbLongType, m.Scope);
  EXPECT_EQ(vbLongType->GetDef(), nullptr);
}

}  // namespace
}  // namespace kestrel
