/*
 * Checks how the converter writes types, default literals, variable declarations and parameters,
 * without any surrounding unit. The fixture connects the converter to a writer over a string
 * stream. Take flushes and clears that stream, so each expectation sees only what was written
 * since the last call. Array and Dynamic build bounded and unbounded array types, and the InRecord
 * flag is switched between checks to show how a record changes the written form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "codegen/vbDelphiConverter.h"
#include "tests/codegen/converter_test_support.h"

namespace kestrel {

using enum TvbTypeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;
namespace {

using converter_test::Int;
using converter_test::Named;
using converter_test::Param;

// A converter writing into a string, outside any unit.
class ConverterTypesTest : public ::testing::Test {
 protected:
  ConverterTypesTest() { converter_.Writer = &writer_; }

  // Clearing the stream lets one fixture check several outputs in a row. Without it, each result
  // would also hold the earlier text.
  std::string Take() {
    writer_.Flush();
    std::string text = out_.str();
    out_.str("");
    return text;
  }
  std::string Type(const TvbTypeRef& type) {
    converter_.WriteType(type);
    return Take();
  }

  // Each pair gives the literal lower and upper bound of one dimension, in the order written.
  static TvbTypeRef Array(TvbTypeRef element, std::initializer_list<std::pair<int, int>> dims) {
    auto bounds = New<TvbList<TvbArrayBounds>>();
    for (auto [lower, upper] : dims) bounds->Add(New<TvbArrayBounds>(Int(lower), Int(upper)));
    return TvbTypeImpl::CreateArray(element, bounds);
  }
  // A null bounds list makes the array dynamic.
  static TvbTypeRef Dynamic(TvbTypeRef element) {
    return TvbTypeImpl::CreateArray(element, nullptr);
  }

  TvbOptions options_;
  std::ostringstream out_;
  TDelphiCodeWriter writer_{&out_, false};
  TvbDelphiConverter converter_{&options_};
};

TEST_F(ConverterTypesTest, ScalarAndNamedTypes) {
  // The name is built from the right: TPoint qualified by Module1, which is qualified by Lib. It
  // is written outermost first, as "Lib.Module1.TPoint". A null type writes nothing.
  auto qualified = TvbTypeImpl::CreateNamed(
      New<TvbQualifiedName>("TPoint", New<TvbQualifiedName>("Module1", New<TvbSimpleName>("Lib"))));
  const struct {
    TvbTypeRef type;
    const char* text;
  } cases[] = {
      {vbAnyType, "pointer"},
      {vbBooleanType, "boolean"},
      {vbByteType, "byte"},
      {vbCurrencyType, "currency"},
      {vbDateType, "TDateTime"},
      {vbDoubleType, "double"},
      {vbIntegerType, "smallint"},
      {vbLongType, "longint"},
      {vbLongLongType, "Int64"},
      {vbLongPtrType, "NativeInt"},
      {vbObjectType, "olevariant"},
      {vbSingleType, "single"},
      {vbStringType, "string"},
      {vbVariantType, "olevariant"},
      {Named("CShape"), "CShape"},
      {qualified, "Lib.Module1.TPoint"},
      {nullptr, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Type(c.type), c.text) << c.text;
}

TEST_F(ConverterTypesTest, DynamicArraysUseRtlNamesOrTheOpenForm) {
  const struct {
    TvbTypeRef type;
    const char* text;
  } cases[] = {
      {vbBooleanArrayType, "TBooleanDynArray"},
      {vbByteArrayType, "TByteDynArray"},
      {vbDateArrayType, "TDoubleDynArray"},
      {vbDoubleArrayType, "TDoubleDynArray"},
      {vbIntegerArrayType, "TSmallIntDynArray"},
      {vbLongArrayType, "TIntegerDynArray"},
      {vbLongLongArrayType, "TInt64DynArray"},
      {vbSingleArrayType, "TSingleDynArray"},
      {vbStringArrayType, "TStringDynArray"},
      {Dynamic(TvbTypeImpl::CreateFixedString(Int(4))), "TStringDynArray"},
      {vbCurrencyArrayType, "array of currency"},
      {vbLongPtrArrayType, "array of NativeInt"},
      {vbObjectArrayType, "array of olevariant"},
      {vbVariantArrayType, "array of olevariant"},
      {vbParamArrayType, "array of olevariant"},
      {Dynamic(Named("TPoint")), "array of TPoint"},
      {Dynamic(vbAnyType), "array of pointer"},
      {Dynamic(vbLongArrayType), "array of TIntegerDynArray"},
  };
  // Dynamic arrays of some element types use a named array type, and a Date array shares the
  // Double one. Other element types, nested dynamic arrays among them, use "array of" followed by
  // the element's own written form.
  for (const auto& c : cases) EXPECT_EQ(Type(c.type), c.text) << c.text;
}

TEST_F(ConverterTypesTest, ArraysWithBoundsWriteEveryDimension) {
  // Every dimension is written with its bounds, separated by ", ". An element that is itself a
  // dynamic array is written by its name.
  EXPECT_EQ(Type(Array(vbByteType, {{1, 5}, {0, 2}})), "array[1..5, 0..2] of byte");
  EXPECT_EQ(Type(Array(vbBooleanArrayType, {{0, 9}})), "array[0..9] of TBooleanDynArray");
}

TEST_F(ConverterTypesTest, RecordFieldForms) {
  TvbTypeRef fixed = TvbTypeImpl::CreateFixedString(Int(10));
  TvbTypeRef flags = Array(vbBooleanType, {{0, 3}});

  EXPECT_EQ(Type(fixed), "string[10]");
  EXPECT_EQ(Type(vbBooleanType), "boolean");

  // Inside a record, boolean becomes wordbool, also as an array element, while both string forms
  // stay the same. Switching the flag back restores the plain form.
  converter_.InRecord = true;
  EXPECT_EQ(Type(vbBooleanType), "wordbool");
  EXPECT_EQ(Type(flags), "array[0..3] of wordbool");
  EXPECT_EQ(Type(fixed), "string[10]");
  EXPECT_EQ(Type(vbStringType), "string");

  converter_.InRecord = false;
  EXPECT_EQ(Type(fixed), "string[10]");
}

TEST_F(ConverterTypesTest, ReDimDeclaredVariableIsAnOpenArrayPerDimension) {
  auto implicit = New<TvbVarDef>(nfImplicit, Array(vbLongType, {{0, 1}, {0, 2}, {1, 3}}), "cube");
  // For a variable that a ReDim declares (nfImplicit), each dimension becomes one "array of" with
  // no bounds. Three dimensions give three levels. The line ends with "; " and CR LF.
  converter_.WriteVarDecl(implicit);
  EXPECT_EQ(Take(), "cube : array of array of array of longint; \r\n");

  auto declared = New<TvbVarDef>(nfDim, Array(vbLongType, {{0, 1}}), "row");
  converter_.WriteVarDecl(declared);
  // A declared (nfDim) array keeps its bounds. Only the prefix is compared.
  EXPECT_EQ(Take().substr(0, 12), "row : array[");
}

TEST_F(ConverterTypesTest, DefaultLiteralsByKind) {
  const struct {
    TvbTypeKind kind;
    const char* text;  // empty: no default literal
  } cases[] = {
      {vtAny, ""},       {vtArray, ""},     {vtBoolean, "false"}, {vtByte, "0"},
      {vtCurrency, "0"}, {vtDate, "0"},     {vtDouble, "0"},      {vtInteger, "0"},
      {vtLong, "0"},     {vtLongLong, "0"}, {vtLongPtr, "0"},     {vtObject, "nil"},
      {vtSingle, "0"},   {vtString, "''"},  {vtNamed, ""},        {vtVariant, ""},
  };
  for (const auto& c : cases) {
    // Take gives the default literal written, and the flag is expected to be true exactly when
    // that text is not empty. Object gives nil, while Variant, Named, Array and Any give nothing.
    converter_.WriteDefaultValue(c.kind);
    EXPECT_EQ(Take(), c.text) << static_cast<int>(c.kind);
    EXPECT_EQ(converter_.HasDefaultValue(c.kind), *c.text != '\0') << static_cast<int>(c.kind);
  }
}

// The parameter table: the first matching rule decides the form.
TEST_F(ConverterTypesTest, ParameterForms) {
  const struct {
    TvbParamFlags flags;
    TvbTypeRef type;
    bool with_defaults;
    const char* text;
  } cases[] = {
      {pfByVal, vbIntegerType, true, "p : smallint"},
      {pfByRef, vbIntegerType, true, "var p : smallint"},
      {pfByRef | pfAnyByRef, vbAnyType, true, "var p"},
      {pfByVal | pfAnyByVal, vbAnyType, true, "p : pointer"},
      {pfByVal | pfAddressOf, vbLongType, true, "p : pointer"},
      {pfParamArray, vbParamArrayType, true, "p : array of const"},
      // An ordinary Variant array parameter is not a ParamArray.
      {pfByRef, vbVariantArrayType, true, "var p : array of olevariant"},
      {pfByVal | pfStringByVal, vbStringType, true, "p : pchar"},
      {pfByVal | pfBoolean, vbBooleanType, true, "p : wordbool"},
      {pfByRef | pfBoolean, vbBooleanType, true, "var p : wordbool"},
      {pfByRef | pfStringByVal | pfOptional, vbStringType, true, "var p : pchar"},
      // Optional parameters take the default literal of their kind...
      {pfByVal | pfOptional, vbIntegerType, true, "p : smallint = 0"},
      {pfByVal | pfOptional, vbStringType, true, "p : string = ''"},
      // ...which Delphi does not take for an OleVariant.
      {pfByVal | pfOptional, vbObjectType, true, "p : olevariant{ = nil}"},
      {pfByVal | pfOptional, vbVariantType, true, "p : olevariant"},
      {pfByVal | pfOptional, vbIntegerType, false, "p : smallint"},
      // ...as a comment when passed by reference.
      {pfByRef | pfOptional, vbIntegerType, true, "var p : smallint{ = 0}"},
      {pfByRef | pfOptional, vbBooleanType, false, "var p : boolean"},
      {pfByRef | pfOptional, vbStringType, true, "var p : string{ = ''}"},
  };
  // No explicit default is given, so any default comes from the type's kind.
  for (const auto& c : cases) {
    auto param = Param(c.flags, "p", c.type);
    converter_.WriteParam(param, c.with_defaults);
    EXPECT_EQ(Take(), c.text) << c.text;
  }
}

TEST_F(ConverterTypesTest, ParameterExplicitDefaults) {
  // An explicit default replaces the kind's literal. Passed by reference it stays a comment, "{ =
  // 5}".
  auto by_ref = Param(pfByRef | pfOptional, "n", vbLongType, Int(5));
  converter_.WriteParam(by_ref, true);
  EXPECT_EQ(Take(), "var n : longint{ = 5}");

  // An explicit default wins over the literal of the kind, also for Variant,
  // where it stays a comment: Delphi takes none for an OleVariant.
  auto by_val = Param(pfByVal | pfOptional, "v", vbVariantType, Int(5));
  converter_.WriteParam(by_val, true);
  EXPECT_EQ(Take(), "v : olevariant{ = 5}");
  auto typed = Param(pfByVal | pfOptional, "n", vbLongType, Int(5));
  converter_.WriteParam(typed, true);
  EXPECT_EQ(Take(), "n : longint = 5");
  // With defaults turned off, the explicit default is left out entirely.
  converter_.WriteParam(by_val, false);
  EXPECT_EQ(Take(), "v : olevariant");
}

TEST_F(ConverterTypesTest, ParameterListsSeparateAndSkipEmptyLists) {
  TvbParamList params;
  params.Add(Param(pfByVal, "a", vbLongType));
  params.Add(Param(pfByRef | pfOptional, "b", vbIntegerType));
  // Parameters are separated by "; " inside parentheses with padding spaces, and the by-reference
  // optional one carries its commented default.
  converter_.WriteParamList(&params, true);
  EXPECT_EQ(Take(), "( a : longint; var b : smallint{ = 0} )");

  TvbParamList empty;
  // An empty list and a null list both write nothing, so a single Take after both calls gives "".
  converter_.WriteParamList(&empty, true);
  converter_.WriteParamList(nullptr, true);
  EXPECT_EQ(Take(), "");
}

}  // namespace
}  // namespace kestrel
