// Expression trees built by hand, written through the converter, compared as
// text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "codegen/DelphiCodeWriter.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbOptions.h"
#include "resolve/vbResolver.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbCastKind;
using enum TvbIntegerRadix;
using enum TvbPrintItemKind;
using enum TvbPropertyKind;
using enum TvbOperator;
using enum TvbNodeFlag;
using enum TvbParamFlag;
namespace {

using Expr = TvbExpr*;

// Typed at once with no scope, so conversions that choose by operand type see an integer: CStr of
// Int(5) gives IntToStr( 5 ).
Expr Int(int32_t value, TvbIntegerRadix radix = irDecimal) {
  auto lit = New<TvbIntegerLit>(value, radix);
  TypeExpr(*lit, nullptr);
  return lit;
}

// Left untyped; a test that needs a typed string uses Name with vbStringType instead.
Expr Str(const std::string& value) { return New<TvbStringLit>(value); }

// A name with its type set directly, for trees that need no scope.
Expr Name(const std::string& name, TvbTypeRef type = nullptr) {
  // With no type given the name stays untyped, which the conversion table uses as its "none" case
  // (ckDate gives VarToDateTime, ckLng gives CLng).
  auto e = New<TvbNameExpr>(name);
  e->Type = type;
  return e;
}

// parens records that the source wrote a pair round this operation; the writer keeps such a pair
// even where Delphi would group alike.
Expr Bin(TvbOperator op, Expr a, Expr b, bool parens = false) {
  return New<TvbBinaryExpr>(op, a, b, parens);
}

Expr Un(TvbOperator op, Expr a) { return New<TvbUnaryExpr>(op, a); }

// Sets the flag on the node itself and returns the same node, so Parens(Parens(a)) still gives one
// pair, "( a )".
Expr Parens(Expr e) {
  e->NeedsParens = true;
  return e;
}

Expr Intrinsic(TvbNodeKind kind, Expr operand) { return New<TvbIntrinsicExpr>(kind, operand); }

Expr Mid(Expr s, Expr start, Expr length) { return New<TvbMidExpr>(s, start, length); }

// The VB type name is wrapped as a simple name; the writer maps it, as TextBox comes out as TEdit.
Expr TypeOf(Expr object, const std::string& type_name) {
  return New<TvbTypeOfExpr>(object, New<TvbSimpleName>(type_name));
}

// Positional arguments are added before named ones, so a named argument always follows every
// positional one in the list.
TvbArgList* Args(std::vector<Expr> positional,
                 std::vector<std::pair<std::string, Expr>> named = {}) {
  auto list = New<TvbArgList>();
  for (auto& e : positional) list->Add(e);
  for (auto& [name, e] : named) list->AddNamed(name, e);
  return list;
}

// The callee is an untyped name; WriteCall types the whole call in the module's scope so the
// callee resolves to its definition.
Expr Call(const std::string& callee, TvbArgList* args) {
  return New<TvbCallOrIndexerExpr>(Name(callee), args);
}

// Overloads for one to four expressions, each extending the shorter one by push_back.
std::vector<Expr> List(Expr a) {
  std::vector<Expr> v;
  v.push_back(a);
  return v;
}
std::vector<Expr> List(Expr a, Expr b) {
  std::vector<Expr> v = List(a);
  v.push_back(b);
  return v;
}
std::vector<Expr> List(Expr a, Expr b, Expr c) {
  std::vector<Expr> v = List(a, b);
  v.push_back(c);
  return v;
}
std::vector<Expr> List(Expr a, Expr b, Expr c, Expr d) {
  std::vector<Expr> v = List(a, b, c);
  v.push_back(d);
  return v;
}

// Writes one expression tree through the converter into a string, with no module or scope behind
// it.
class ExprWriterTest : public ::testing::Test {
 protected:
  // The converter is built with its options only; it writes through this pointer, so it must be
  // set before any Write.
  ExprWriterTest() { converter_.Writer = &writer_; }

  // Clears the stream first so each call returns only this expression; the writer is flushed
  // before reading, so buffered text reaches out_. parenthesise asks for a pair round the whole
  // expression.
  std::string Write(TvbExpr* e, bool parenthesise = false) {
    out_.str("");
    converter_.WriteExpr(e, parenthesise);
    writer_.Flush();
    return out_.str();
  }

  // Declared in this order because members are built in it: converter_ takes &options_ and writer_
  // takes &out_, both already built.
  TvbOptions options_;
  std::ostringstream out_;
  TDelphiCodeWriter writer_{&out_, false};
  TvbDelphiConverter converter_{&options_};
};

// --- Literals ----------------------------------------------------------------

TEST_F(ExprWriterTest, IntegerLiterals) {
  struct Case {
    int32_t value;
    TvbIntegerRadix radix;
    const char* expected;
  };
  // Hex is written with eight digits after "$". A negative value is wrapped in longint( ), as -1
  // gives longint( $FFFFFFFF ), and 0x8000 to 0xFFFF in smallint( ), as 0x8000 gives smallint(
  // $00008000 ); 0x7FFF and 0x10000 stay bare. Octal comes out in decimal, 0xFFFF again wrapped in
  // smallint( ).
  const Case cases[] = {
      {255, irHex, "$000000FF"},
      {-1, irHex, "longint( $FFFFFFFF )"},
      {0x7FFF0A0B, irHex, "$7FFF0A0B"},
      {INT32_MIN, irHex, "longint( $80000000 )"},
      {0x8000, irHex, "smallint( $00008000 )"},
      {0xFFFF, irHex, "smallint( $0000FFFF )"},
      {0x7FFF, irHex, "$00007FFF"},
      {0x10000, irHex, "$00010000"},
      {0xFFFF, irOctal, "smallint( 65535 )"},
      {-1, irOctal, "-1"},
      {15, irOctal, "15"},
      {0, irDecimal, "0"},
      {-32768, irDecimal, "-32768"},
      {2147483647, irDecimal, "2147483647"},
  };
  // The value streamed after the check names the failing case.
  for (const Case& c : cases) EXPECT_EQ(Write(Int(c.value, c.radix)), c.expected) << c.value;
}

TEST_F(ExprWriterTest, OtherLiterals) {
  // Strings take single quotes with an inner quote doubled; Nothing becomes nil.
  EXPECT_EQ(Write(New<TvbFloatingLit>(1.5)), "1.5");
  EXPECT_EQ(Write(New<TvbFloatingLit>(0.1)), "0.1");
  EXPECT_EQ(Write(Str("it's")), "'it''s'");
  EXPECT_EQ(Write(Str("")), "''");
  EXPECT_EQ(Write(New<TvbBooleanLit>(true)), "true");
  EXPECT_EQ(Write(New<TvbBooleanLit>(false)), "false");
  EXPECT_EQ(Write(New<TvbNothingLit>()), "nil");
}

// A date literal is the date it is, not a rounded number.
TEST_F(ExprWriterTest, DateLiteralIsTheCallsThatMakeIt) {
  struct Case {
    double value;
    const char* expected;
  };
  // The value counts days from 1899-12-30 and its fraction is the time: 39807.9375 is 25 December
  // 2008, and 0.9375 * 24 = 22.5 gives 22:30. A whole number gives EncodeDate alone, a value under
  // one EncodeTime alone. For -1.25 the day is -1, 29 December 1899, and the fraction 0.25 gives
  // 6:00.
  const Case cases[] = {
      {39807, "EncodeDate( 2008, 12, 25 )"},
      {39807.9375, "ComposeDateTime( EncodeDate( 2008, 12, 25 ), EncodeTime( 22, 30, 0, 0 ) )"},
      {0, "EncodeDate( 1899, 12, 30 )"},
      {0.5, "EncodeTime( 12, 0, 0, 0 )"},  // a time alone
      {-1.25, "ComposeDateTime( EncodeDate( 1899, 12, 29 ), EncodeTime( 6, 0, 0, 0 ) )"},
      {36585, "EncodeDate( 2000, 2, 29 )"},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(New<TvbDateLit>(c.value)), c.expected) << c.value;
}

// --- Operators and parentheses -------------------------------------------

TEST_F(ExprWriterTest, BinaryOperators) {
  struct Case {
    TvbOperator op;
    const char* expected;
  };
  // Concatenation and Is share "+" and "="; Eqv and Imp are spelled out with not, and ^ becomes a
  // Power call.
  const Case cases[] = {
      {opAdd, "a + b"},           {opConcat, "a + b"},        {opSubtract, "a - b"},
      {opMultiply, "a * b"},      {opDivide, "a / b"},        {opIntDivide, "a div b"},
      {opMod, "a mod b"},         {opEqual, "a = b"},         {opIs, "a = b"},
      {opNotEqual, "a <> b"},     {opLess, "a < b"},          {opLessEqual, "a <= b"},
      {opGreater, "a > b"},       {opGreaterEqual, "a >= b"}, {opLike, "a like b"},
      {opAnd, "a and b"},         {opOr, "a or b"},           {opXor, "a xor b"},
      {opEqv, "not ( a xor b )"}, {opImp, "( not a ) or b"},  {opPower, "Power( a, b )"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Write(Bin(c.op, Name("a"), Name("b"))), c.expected) << int(c.op);
}

// Any case of a reserved word gets a leading "&" so Delphi reads it as a name.
TEST_F(ExprWriterTest, NamesDelphiReservesAreEscaped) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // Any case of a reserved word, the longest ones included; words that only
  // begin or end like one, and directives Delphi allows as names, stay.
  const Case cases[] = {
      {"Type", "&Type"},
      {"OBJECT", "&OBJECT"},
      {"of", "&of"},
      {"resourcestring", "&resourcestring"},
      {"Initialization", "&Initialization"},
      {"Objects", "Objects"},
      {"Typ", "Typ"},
      {"a", "a"},
      {"Read", "Read"},
      {"Result", "Result"},
      {"Begin_", "Begin_"},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(Name(c.name)), c.expected) << c.name;
  // The member name after the dot is escaped too, while its object is not.
  auto* member = New<TvbMemberAccessExpr>(TvbText("Raise"), Name("Err"), nullptr);
  EXPECT_EQ(Write(member), "Err.&Raise");
}

TEST_F(ExprWriterTest, WholeNumberOperandsOfIntDivideAndMod) {
  // VB rounds a fraction (to even on a half) before \ and Mod; Round does too.
  EXPECT_EQ(Write(Bin(opIntDivide, Name("d", vbDoubleType), Int(2))), "Round( d ) div 2");
  // Only an operand whose type can hold a fraction is rounded: the Long n stays as it is, the
  // Currency c gets Round.
  EXPECT_EQ(Write(Bin(opMod, Name("n", vbLongType), Name("c", vbCurrencyType))),
            "n mod Round( c )");
  // A Variant operand is left to the run time and gets no Round.
  EXPECT_EQ(Write(Bin(opIntDivide, Name("v", vbVariantType), Name("n", vbLongType))), "v div n");
}

// Only a literal exponent of 2 becomes sqr, whatever its radix; any other exponent keeps the Power
// call.
TEST_F(ExprWriterTest, PowerOfTwoIsSqr) {
  EXPECT_EQ(Write(Bin(opPower, Name("x"), Int(2))), "sqr( x )");
  EXPECT_EQ(Write(Bin(opPower, Name("x"), Int(3))), "Power( x, 3 )");
  EXPECT_EQ(Write(Bin(opPower, Name("x"), Int(2, irHex))), "sqr( x )");
}

TEST_F(ExprWriterTest, UnaryOperators) {
  EXPECT_EQ(Write(Un(opSubtract, Name("x"))), "-x");
  EXPECT_EQ(Write(Un(opAdd, Name("x"))), "+x");
  EXPECT_EQ(Write(Un(opNot, Name("x"))), "not x");
}

TEST_F(ExprWriterTest, SourceParenthesesAreKeptAndNoneAreAdded) {
  // (a + b) * c, and a + b * c as the parser groups it.
  EXPECT_EQ(Write(Bin(opMultiply, Bin(opAdd, Name("a"), Name("b"), true), Name("c"))),
            "( a + b ) * c");
  // With no recorded pair and the same grouping in Delphi, no pair is added.
  EXPECT_EQ(Write(Bin(opAdd, Name("a"), Bin(opMultiply, Name("b"), Name("c")))), "a + b * c");
  EXPECT_EQ(Write(Bin(opSubtract, Bin(opSubtract, Name("a"), Name("b")), Name("c"))), "a - b - c");
  // A comparison the parser parenthesised inside a logical operator.
  EXPECT_EQ(Write(Bin(opAnd, Bin(opEqual, Name("a"), Name("b"), true),
                      Bin(opNotEqual, Name("c"), Name("d"), true))),
            "( a = b ) and ( c <> d )");
}

// A recorded pair and a forced one give one pair between them, not two.
TEST_F(ExprWriterTest, ForcedAndRecordedParenthesesGiveOnePair) {
  Expr e = Parens(Name("x"));
  EXPECT_EQ(Write(e, true), "( x )");
  EXPECT_EQ(Write(e, false), "( x )");
  EXPECT_EQ(Write(Name("x"), true), "( x )");
}

// Delphi binds "and" like "*", "or" and "xor" like "+", "not" and a sign to
// the nearest factor; each level groups from the left. An operand whose
// grouping Delphi would change gets a pair, and no other does.
TEST_F(ExprWriterTest, ParenthesesWhereDelphiWouldRegroup) {
  struct Case {
    Expr expr;
    const char* expected;
  };
  // The expected text shows where Delphi's levels differ from VB's: "a or b" under "and" needs a
  // pair, "a and b" under "or" does not. Eqv expands to "not ( a xor b )", so Not Eqv gives "not
  // not". LenB's expansion "length( s ) * 2" needs a pair as a divisor but not as a left factor of
  // "*".
  Case cases[] = {
      {Un(opNot, Bin(opAdd, Name("a"), Name("b"))), "not ( a + b )"},
      {Un(opNot, Un(opNot, Name("a"))), "not not a"},
      {Un(opSubtract, Un(opSubtract, Name("a"))), "-( -a )"},
      {Un(opNot, Un(opSubtract, Name("a"))), "not ( -a )"},
      {Un(opSubtract, Bin(opPower, Name("a"), Int(2))), "-sqr( a )"},
      {Un(opSubtract, Bin(opMultiply, Name("a"), Name("b"))), "-( a * b )"},
      {Un(opNot, Bin(opEqv, Name("a"), Name("b"))), "not not ( a xor b )"},
      {Bin(opAnd, Bin(opOr, Name("a"), Name("b")), Name("c")), "( a or b ) and c"},
      {Bin(opOr, Name("a"), Bin(opAnd, Name("b"), Name("c"))), "a or b and c"},
      {Bin(opXor, Name("a"), Bin(opOr, Name("b"), Name("c"))), "a xor ( b or c )"},
      {Bin(opOr, Bin(opXor, Name("a"), Name("b")), Name("c")), "a xor b or c"},
      {Bin(opOr, Name("a"), Bin(opAdd, Name("b"), Name("c"))), "a or ( b + c )"},
      {Bin(opMultiply, Bin(opAdd, Name("a"), Name("b")), Name("c")), "( a + b ) * c"},
      {Bin(opAdd, Name("a"), Bin(opMultiply, Name("b"), Name("c"))), "a + b * c"},
      {Bin(opSubtract, Bin(opSubtract, Name("a"), Name("b")), Name("c")), "a - b - c"},
      {Bin(opSubtract, Name("a"), Bin(opSubtract, Name("b"), Name("c"))), "a - ( b - c )"},
      {Bin(opMod, Name("a"), Bin(opMultiply, Name("b"), Name("c"))), "a mod ( b * c )"},
      {Bin(opIntDivide, Name("a"), Bin(opMultiply, Name("b"), Name("c"))), "a div ( b * c )"},
      {Bin(opMultiply, Bin(opMod, Name("a"), Name("b")), Name("c")), "a mod b * c"},
      {Bin(opAnd, Int(16), Bin(opAdd, Int(16), Int(8))), "16 and ( 16 + 8 )"},
      {Bin(opMultiply, Name("a"), Un(opSubtract, Name("b"))), "a * -b"},
      {Bin(opMultiply, Un(opSubtract, Name("a")), Name("b")), "-a * b"},
      {Bin(opMultiply, Parens(Bin(opAdd, Name("a"), Name("b"))), Name("c")), "( a + b ) * c"},
      {Bin(opMultiply, Parens(Parens(Name("a"))), Name("c")), "( a ) * c"},
      {Bin(opMultiply, Name("a"), Bin(opPower, Bin(opAdd, Name("b"), Name("c")), Int(2))),
       "a * sqr( b + c )"},
      {Bin(opPower, Bin(opMultiply, Name("a"), Name("b")), Int(3)), "Power( a * b, 3 )"},
      {Bin(opImp, Name("a"), Name("b")), "( not a ) or b"},
      {Bin(opImp, Bin(opAnd, Name("a"), Name("b")), Bin(opOr, Name("c"), Name("d"))),
       "( not ( a and b ) ) or ( c or d )"},
      {Bin(opAnd, Bin(opImp, Name("a"), Name("b")), Name("c")), "( ( not a ) or b ) and c"},
      {Bin(opEqv, Bin(opOr, Name("a"), Name("b")), Bin(opXor, Name("c"), Name("d"))),
       "not ( a or b xor ( c xor d ) )"},
      {Bin(opAnd, TypeOf(Name("c"), "TextBox"), Name("ok")), "( c is TEdit ) and ok"},
      {Bin(opDivide, Name("x"), Intrinsic(nkLenBExpr, Name("s", vbStringType))),
       "x / ( length( s ) * 2 )"},
      {Bin(opMultiply, Intrinsic(nkLenBExpr, Name("s", vbStringType)), Name("x")),
       "length( s ) * 2 * x"},
      // Comparisons arrive parenthesised from the parser.
      {Bin(opAnd, Bin(opEqual, Name("a"), Name("b"), true), Name("c")), "( a = b ) and c"},
  };
  // The cases carry no label, so a failure shows only the two texts.
  for (const Case& c : cases) EXPECT_EQ(Write(c.expr), c.expected);
}

// --- Conversions -----------------------------------------------------------

TEST_F(ExprWriterTest, ConversionsByOperandType) {
  // An empty type ref, a named record type and a ten-character fixed string give the cases with no
  // type, a user type and a String that is not the singleton.
  const TvbTypeRef none;
  const TvbTypeRef record = TvbTypeImpl::CreateNamed(New<TvbSimpleName>("TPoint"));
  const TvbTypeRef fixed = TvbTypeImpl::CreateFixedString(Int(10));
  struct Case {
    TvbCastKind kind;
    TvbTypeRef type;
    const char* expected;
  };
  // The writer picks the conversion from the operand's type: an integer kind or Variant takes a
  // plain boolean( ) cast for CBool, a String goes to CBool in the run-time unit, and other types
  // pass through variant( ). Converting to the operand's own type, as CStr of a String, writes
  // only a pair.
  const std::vector<Case> cases = {
      {ckBool, vbIntegerType, "boolean( x )"},
      {ckBool, vbByteType, "boolean( x )"},
      {ckBool, vbLongType, "boolean( x )"},
      {ckBool, vbLongLongType, "boolean( x )"},
      {ckBool, vbVariantType, "boolean( x )"},
      {ckBool, vbStringType, "CBool( x )"},
      {ckBool, vbBooleanType, "boolean( variant( x ) )"},
      {ckBool, vbDoubleType, "boolean( variant( x ) )"},
      // What may not fit, or holds a fraction, goes to the run-time unit,
      // which rounds to even and raises error 6 as VB does.
      {ckByte, vbStringType, "CByte( x )"},
      {ckByte, vbByteType, "byte( x )"},
      {ckByte, vbBooleanType, "CByte( x )"},
      {ckByte, vbVariantType, "CByte( x )"},
      {ckByte, vbSingleType, "CByte( x )"},
      {ckDate, vbVariantType, "TDateTime( x )"},
      {ckDate, vbStringType, "CDate( x )"},
      {ckDate, vbDoubleType, "VarToDateTime( x )"},
      {ckDate, none, "VarToDateTime( x )"},
      {ckDec, vbStringType, "decimal( variant( x ) )"},
      {ckDbl, vbStringType, "CDbl( x )"},
      {ckDbl, vbVariantType, "double( x )"},
      {ckDbl, vbLongType, "double( variant( x ) )"},
      {ckInt, vbStringType, "CInt( x )"},
      {ckInt, vbByteType, "smallint( x )"},
      {ckInt, vbLongType, "CInt( x )"},
      {ckInt, vbVariantType, "CInt( x )"},
      {ckInt, vbDoubleType, "CInt( x )"},
      {ckLng, vbStringType, "CLng( x )"},
      {ckLng, vbIntegerType, "integer( x )"},
      {ckLng, vbLongType, "integer( x )"},
      {ckLng, vbLongPtrType, "CLng( x )"},
      {ckLng, vbCurrencyType, "CLng( x )"},
      {ckLng, none, "CLng( x )"},
      {ckSng, vbStringType, "CSng( x )"},
      {ckSng, vbVariantType, "single( x )"},
      {ckSng, vbDoubleType, "single( variant( x ) )"},
      {ckStr, vbStringType, "( x )"},
      {ckStr, vbIntegerType, "IntToStr( x )"},
      {ckStr, vbLongLongType, "IntToStr( x )"},
      {ckStr, vbBooleanType, "IntToStr( x )"},
      {ckStr, vbDateType, "CStr( x )"},
      {ckStr, vbCurrencyType, "CStr( x )"},
      {ckStr, vbSingleType, "SingleText( x )"},
      {ckStr, vbDoubleType, "CStr( x )"},
      {ckStr, vbVariantType, "CStr( x )"},
      {ckStr, record, "string( variant( x ) )"},
      // Only the String singleton counts as String, not a fixed-length one.
      {ckStr, fixed, "string( variant( x ) )"},
      {ckVar, vbVariantType, "( x )"},
      {ckVar, vbLongType, "variant( x )"},
      {ckVErr, vbLongType, "VarAsType( x, varError )"},
  };
  for (const Case& c : cases) {
    // The operand is a name with its type set directly, so no scope is needed.
    Expr e = New<TvbCastExpr>(Name("x", c.type), c.kind);
    EXPECT_EQ(Write(e), c.expected) << "cast " << int(c.kind);
  }
}

TEST_F(ExprWriterTest, ConversionOperandKeepsItsOwnParentheses) {
  // CStr of an integer literal, and of a sum written in parentheses.
  EXPECT_EQ(Write(New<TvbCastExpr>(Int(5), ckStr)), "IntToStr( 5 )");
  Expr sum = Bin(opAdd, Name("a", vbLongType), Name("b", vbLongType), true);
  // The sum must be typed for CStr to see a Long and choose IntToStr; its source pair is not
  // written again inside the call's parentheses.
  TypeExpr(*sum, nullptr);
  EXPECT_EQ(Write(New<TvbCastExpr>(sum, ckStr)), "IntToStr( a + b )");
}

// --- Intrinsics ------------------------------------------------------------

TEST_F(ExprWriterTest, OneOperandIntrinsics) {
  struct Case {
    TvbNodeKind kind;
    const char* expected;
  };
  // Int rounds down, so it maps to Floor; Fix cuts toward zero, so Trunc; LBound and UBound become
  // low and high.
  const Case cases[] = {
      {nkAbsExpr, "Abs( x )"},  {nkIntExpr, "Floor( x )"},  {nkFixExpr, "Trunc( x )"},
      {nkSgnExpr, "Sign( x )"}, {nkLBoundExpr, "low( x )"}, {nkUBoundExpr, "high( x )"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Write(Intrinsic(c.kind, Name("x", vbDoubleType))), c.expected) << int(c.kind);
}

TEST_F(ExprWriterTest, LenAndLenBByOperandType) {
  const TvbTypeRef record = TvbTypeImpl::CreateNamed(New<TvbSimpleName>("TPoint"));
  const TvbTypeRef fixed = TvbTypeImpl::CreateFixedString(Int(10));
  struct Case {
    TvbNodeKind kind;
    TvbTypeRef type;
    const char* expected;
  };
  // A string, fixed string or Variant takes length; any other type its size. LenB of text doubles
  // length for two bytes a character; of a record it stays sizeof.
  const std::vector<Case> cases = {
      {nkLenExpr, vbStringType, "length( x )"},       {nkLenExpr, fixed, "length( x )"},
      {nkLenExpr, vbVariantType, "length( x )"},      {nkLenExpr, record, "sizeof( x )"},
      {nkLenExpr, vbLongType, "sizeof( x )"},         {nkLenBExpr, vbStringType, "length( x ) * 2"},
      {nkLenBExpr, vbVariantType, "length( x ) * 2"}, {nkLenBExpr, record, "sizeof( x )"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Write(Intrinsic(c.kind, Name("x", c.type))), c.expected);
  }
}

// Only a length of literal 1 on a variable gives an index; a missing length is written as MaxInt.
TEST_F(ExprWriterTest, MidForms) {
  // One character of a variable is an index; of a literal a copy.
  EXPECT_EQ(Write(Mid(Name("s", vbStringType), Name("i"), Int(1))), "s[i]");
  EXPECT_EQ(Write(Mid(Str("abc"), Int(2), Int(1))), "copy( 'abc', 2, 1 )");
  EXPECT_EQ(Write(Mid(Name("s"), Int(2), Int(3))), "copy( s, 2, 3 )");
  EXPECT_EQ(Write(Mid(Name("s"), Int(2), nullptr)), "copy( s, 2, MaxInt )");
  // The index applies to the whole of a compound string.
  EXPECT_EQ(Write(Mid(Bin(opConcat, Name("a"), Name("b")), Int(1), Int(1))), "( a + b )[1]");
  EXPECT_EQ(Write(Mid(Parens(Bin(opConcat, Name("a"), Name("b"))), Int(1), Int(1))),
            "( a + b )[1]");
  // A call already ends in its own parentheses, so it is indexed without a new pair.
  EXPECT_EQ(Write(Mid(Call("f", Args(List(Int(1)))), Int(1), Int(1))), "f( 1 )[1]");
}

TEST_F(ExprWriterTest, FileNumbers) {
  auto seek = [](Expr file) { return Intrinsic(nkSeekExpr, file); };
  // The file number is passed to VBSeek as written; a member of Me is written through self.
  EXPECT_EQ(Write(seek(Int(1))), "VBSeek( 1 )");
  EXPECT_EQ(Write(seek(Name("hFile"))), "VBSeek( hFile )");
  EXPECT_EQ(Write(seek(Bin(opAdd, Name("f"), Int(1)))), "VBSeek( f + 1 )");
  Expr member = New<TvbMemberAccessExpr>("hFile", New<TvbMeExpr>(), nullptr);
  EXPECT_EQ(Write(seek(member)), "VBSeek( self.hFile )");
}

TEST_F(ExprWriterTest, OtherForms) {
  EXPECT_EQ(Write(New<TvbMeExpr>()), "self");
  EXPECT_EQ(Write(New<TvbFunctionResultExpr>(vbLongType)), "result");
  EXPECT_EQ(Write(New<TvbOmittedArgExpr>()), "Unassigned");
  EXPECT_EQ(Write(New<TvbDateExpr>()), "variant( Date )");
  EXPECT_EQ(Write(New<TvbNewExpr>(Name("Collection"))), "Collection.Create");
  // A class the converter does not know, and a Print item, give the {UNIMPLEMENTED} marker rather
  // than text that would not compile.
  EXPECT_EQ(Write(New<TvbNewExpr>(Name("Widget"))), "{UNIMPLEMENTED}");
  EXPECT_EQ(Write(New<TvbPrintStmtExpr>(piExpr, Name("x"))), "{UNIMPLEMENTED}");
  // The count and the character swap places: String(10, "*") becomes StringOfChar( '*', 10 ).
  EXPECT_EQ(Write(New<TvbStringExpr>(Int(10), Str("*"))), "StringOfChar( '*', 10 )");
  EXPECT_EQ(Write(New<TvbInputExpr>(Int(5), Name("f"))), "VBInputStr( 5, f )");
  // A graphics call is kept on its marker's line, not dropped.
  EXPECT_EQ(Write(New<TvbCircleCallExpr>()), "//GRAPHICS Circle ( ,  ), ");

  // An empty array still writes the brackets; elements are written in the order added.
  auto array = New<TvbArrayExpr>();
  EXPECT_EQ(Write(array), "VarArrayOf( [] )");
  array->AddElement(Int(1));
  array->AddElement(Str("a"));
  EXPECT_EQ(Write(array), "VarArrayOf( [1, 'a'] )");

  // Member and dictionary access, with an object and inside With.
  EXPECT_EQ(Write(New<TvbMemberAccessExpr>("X", Name("pt"), nullptr)), "pt.X");
  // With no object the member is written bare, as inside With; a dictionary access without one
  // uses DEFAULTPROPERTY.
  EXPECT_EQ(Write(New<TvbMemberAccessExpr>("X", nullptr, nullptr)), "X");
  EXPECT_EQ(Write(New<TvbDictAccessExpr>("Name", Name("rs"), nullptr)), "rs['Name']");
  EXPECT_EQ(Write(New<TvbDictAccessExpr>("Name", nullptr, nullptr)), "DEFAULTPROPERTY['Name']");

  // AddressOf and TypeOf write their names, qualified or not.
  EXPECT_EQ(Write(New<TvbAddressOfExpr>(New<TvbSimpleName>("Proc"))), "@Proc");
  // Each qualified name's second argument is its qualifier, written first, so the innermost name
  // leads: Lib.Module1.TPoint.
  auto qualified =
      New<TvbQualifiedName>("TPoint", New<TvbQualifiedName>("Module1", New<TvbSimpleName>("Lib")));
  EXPECT_EQ(Write(New<TvbTypeOfExpr>(Name("o"), qualified)), "o is Lib.Module1.TPoint");
}

// --- Calls, indexing and arguments ----------------------------------------

class CallExprWriterTest : public ExprWriterTest {
 protected:
  // Declares variables, routines and DLL functions in the module so WriteCall can resolve callees;
  // the comment above each routine gives the VB declaration it stands for.
  CallExprWriterTest() {
    module_.AddVar(New<TvbVarDef>(nfDim, vbDoubleArrayType, "arr"));
    module_.AddVar(New<TvbVarDef>(nfDim, vbVariantType, "v"));
    module_.AddVar(New<TvbVarDef>(nfDim, vbStringType, "s"));
    module_.AddVar(New<TvbVarDef>(nfDim, vbLongType, "n"));

    // Function Foo(a As Long, Optional b As Long = 5, Optional c, Optional d) As String
    auto foo = Routine("Foo", vbStringType);
    foo->AddParam(Param(pfByRef, "a", vbLongType));
    foo->AddParam(Param(pfByRef | pfOptional, "b", vbLongType, Int(5)));
    foo->AddParam(Param(pfByRef | pfOptional, "c", vbVariantType));
    foo->AddParam(Param(pfByRef | pfOptional, "d", vbVariantType));
    module_.AddRoutine(foo);

    // Function Fmt(f As String, ParamArray rest()) As String
    auto fmt = Routine("Fmt", vbStringType);
    fmt->AddParam(Param(pfByRef, "f", vbStringType));
    fmt->AddParam(Param(pfParamArray, "rest", vbParamArrayType));
    module_.AddRoutine(fmt);

    // Sub Log(a, Optional b = 7, Optional c, ParamArray rest())
    auto log = Routine("Log", nullptr);
    log->AddParam(Param(pfByRef, "a", vbVariantType));
    log->AddParam(Param(pfByRef | pfOptional, "b", vbVariantType, Int(7)));
    log->AddParam(Param(pfByRef | pfOptional, "c", vbVariantType));
    log->AddParam(Param(pfParamArray, "rest", vbParamArrayType));
    module_.AddRoutine(log);

    // Sub Beep()
    module_.AddRoutine(Routine("Beep", nullptr));

    // Property Get Item(index As Long) As String
    auto item = Routine("Item", vbStringType);
    item->PropertyKind = pkGet;
    item->AddParam(Param(pfByRef, "index", vbLongType));
    module_.AddRoutine(item);

    // Declare Function SetText Lib "user32" (ByVal text As String,
    //   ByVal data As Any, buffer As Any) As Long
    auto dll = New<TvbDllFunctionDef>(nfPublic, "SetText", "user32", "", nullptr, vbLongType);
    dll->AddParam(Param(pfByVal, "text", vbStringType));
    dll->AddParam(Param(pfByVal, "data", vbAnyType));
    dll->AddParam(Param(pfByRef, "buffer", vbAnyType));
    module_.AddDeclare(dll);
    // Declare Function SetTextW Lib "user32" (ByVal text As String) As Long
    auto wide = New<TvbDllFunctionDef>(nfPublic, "SetTextW", "user32", "", nullptr, vbLongType);
    wide->AddParam(Param(pfByVal, "text", vbStringType));
    module_.AddDeclare(wide);
  }

  // A public routine in the module's scope; a null type makes it a Sub.
  TvbFunctionDef* Routine(const std::string& name, TvbTypeRef type) {
    return New<TvbFunctionDef>(module_.Scope, nfPublic, name, nullptr, type, nullptr);
  }
  // A null default_value means the parameter has no default.
  static TvbParamDef* Param(TvbParamFlags flags, const std::string& name, TvbTypeRef type,
                            Expr default_value = nullptr) {
    return New<TvbParamDef>(flags, name, type, default_value);
  }

  // Types the call in the module's scope, as the body pass would, then writes it.
  std::string WriteCall(const std::string& callee, TvbArgList* args) {
    Expr call = Call(callee, args);
    TypeExpr(*call, module_.Scope);
    return Write(call);
  }

  // Built after the base members; its scope is what WriteCall types calls in.
  TvbStdModuleDef module_{"Module1", nullptr};
};

TEST_F(CallExprWriterTest, BracketsFollowTheCallee) {
  // A Sub with no arguments is written with no parentheses.
  EXPECT_EQ(WriteCall("Beep", nullptr), "Beep");
  // Arrays, Variants and Property Get are indexed with brackets; routines are called with
  // parentheses.
  EXPECT_EQ(WriteCall("arr", Args(List(Int(1), Name("n")))), "arr[1, n]");
  EXPECT_EQ(WriteCall("v", Args(List(Int(1)))), "v[1]");
  EXPECT_EQ(WriteCall("Item", Args(List(Int(2)))), "Item[2]");
  // Delphi gives the OleVariant parameters left out no default: VB's
  // "missing" value is passed.
  EXPECT_EQ(WriteCall("Foo", Args(List(Int(1), Int(2)))), "Foo( 1, 2, Missing, Missing )");
  // Something unknown is called with parentheses and its arguments as they are.
  EXPECT_EQ(WriteCall("Unknown", Args(List(Int(1), New<TvbOmittedArgExpr>()))),
            "Unknown( 1, Unassigned )");
}

TEST_F(CallExprWriterTest, OmittedArgumentsTakeTheDefault) {
  // An omitted argument takes the parameter's default, 5 for b; an omitted Variant with none, as
  // c, gets Missing.
  EXPECT_EQ(WriteCall("Foo", Args(List(Int(1), New<TvbOmittedArgExpr>(), Int(3)))),
            "Foo( 1, 5, 3, Missing )");
  EXPECT_EQ(WriteCall("Foo", Args(List(Int(1), Int(2), New<TvbOmittedArgExpr>(), Int(4)))),
            "Foo( 1, 2, Missing, 4 )");
}

// Builds a one-item list of named arguments for Args.
TEST_F(CallExprWriterTest, NamedArguments) {
  auto named = [](std::string n, Expr e) {
    std::vector<std::pair<std::string, Expr>> v;
    v.emplace_back(std::move(n), e);
    return v;
  };
  // A skipped parameter with a default shows it; a Variant without, "Missing".
  EXPECT_EQ(WriteCall("Foo", Args(List(Int(1)), named("c", Int(3)))), "Foo( 1, 5, 3, Missing )");
  // Names match parameters in any case: "D" fills d.
  EXPECT_EQ(WriteCall("Foo", Args(List(Int(1)), named("D", Int(4)))), "Foo( 1, 5, Missing, 4 )");
  // All named, in any order.
  auto both = named("c", Int(3));
  both.emplace_back("a", Int(1));
  EXPECT_EQ(WriteCall("Foo", Args({}, std::move(both))), "Foo( 1, 5, 3, Missing )");
  // A name no parameter has: the argument is kept at the end with its name,
  // not dropped and not passed to the next parameter.
  EXPECT_EQ(WriteCall("Foo", Args(List(Int(1)), named("zz", Int(9)))),
            "Foo( 1, 5, Missing, Missing, zz := 9 )");
}

TEST_F(CallExprWriterTest, ParamArray) {
  // Arguments after the fixed ones are gathered into an open array; with none left it is "[]".
  EXPECT_EQ(WriteCall("Fmt", Args(List(Str("x")))), "Fmt( 'x', [] )");
  EXPECT_EQ(WriteCall("Fmt", Args(List(Str("x"), Int(1), Name("n"), Str("y")))),
            "Fmt( 'x', [1, n, 'y'] )");
  // Parameters in front of the open array that the call leaves out are filled.
  EXPECT_EQ(WriteCall("Log", Args(List(Int(1)))), "Log( 1, 7, Missing, [] )");
  // Here b, c and the array all take arguments, so nothing is filled and 4 goes into the array.
  EXPECT_EQ(WriteCall("Log", Args(List(Int(1), Int(2), Int(3), Int(4)))), "Log( 1, 2, 3, [4] )");
}

TEST_F(CallExprWriterTest, DllStringAndAnyParameters) {
  auto addr = [] { return New<TvbAddressOfExpr>(New<TvbSimpleName>("Proc")); };
  // An ANSI entry point, and any untyped parameter, takes an ANSI copy of
  // the text; a number goes as its text; vbNullString as no pointer.
  EXPECT_EQ(WriteCall("SetText", Args(List(Name("s"), Name("s"), Name("n")))),
            "SetText( PAnsiChar( AnsiString( s ) ), PAnsiChar( AnsiString( s ) ), n )");
  // A string literal passes as it is to a String parameter; the Long n to ByVal Any is passed as
  // pointer( n ); the string s to ByRef Any is passed as it is.
  EXPECT_EQ(WriteCall("SetText", Args(List(Str("abc"), Name("n"), Name("s")))),
            "SetText( 'abc', pointer( n ), s )");
  // A concatenation is converted as a whole; AddressOf passes to Any as "@Proc" and 0 stays a
  // number.
  EXPECT_EQ(WriteCall("SetText", Args(List(Bin(opConcat, Name("s"), Str("!")), addr(), Int(0)))),
            "SetText( PAnsiChar( AnsiString( s + '!' ) ), @Proc, 0 )");
  // A number given for a String parameter becomes its text first, then the ANSI copy; a literal
  // for Any is cast with PAnsiChar alone; vbNullString stays its name.
  EXPECT_EQ(WriteCall("SetText", Args(List(Name("n"), Str("x"), Name("vbNullString")))),
            "SetText( PAnsiChar( AnsiString( IntToStr( n ) ) ), PAnsiChar( 'x' ), vbNullString )");
  // A wide one takes the string itself.
  EXPECT_EQ(WriteCall("SetTextW", Args(List(Name("s")))), "SetTextW( pchar( s ) )");
  // To the wide entry point vbNullString passes as nil, and a number again becomes its text first.
  EXPECT_EQ(WriteCall("SetTextW", Args(List(Name("vbNullString")))), "SetTextW( nil )");
  EXPECT_EQ(WriteCall("SetTextW", Args(List(Name("n")))), "SetTextW( pchar( IntToStr( n ) ) )");
}

}  // namespace
}  // namespace kestrel
