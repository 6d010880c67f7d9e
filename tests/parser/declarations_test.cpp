/*
 * Parses VB module text with the parser_test helpers, ParseStd for standard modules and ParseClass
 * for class modules, and checks the declaration tree the parser builds: variables, constants,
 * routines, properties, declares, events, records and enums, with their types, flags, array bounds
 * and attached comments. BoundsOf renders array bounds through Render, and VarNamed finds a module
 * variable by name. Each test parses its own text, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/parser_test_support.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbPropertyKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;
namespace {

using parser_test::InSub;
using parser_test::ParseClass;
using parser_test::ParseStd;
using parser_test::Render;

// "lo To hi" for each dimension of an array type, joined by ", ".
std::string BoundsOf(const TvbTypeRef& type) {
  // Reads each dimension's bounds in order, so a type with no dimensions, such as "c() As TPoint",
  // yields an empty string. Render wraps compound bounds in parentheses, giving "(n + 1)" and
  // "(-2)".
  std::string s;
  for (int i = 0; i < type->DimensionCount(); ++i) {
    const TvbArrayBounds* b = type->GetBounds(i);
    s += (i ? ", " : "") + Render(b->Lower) + " To " + Render(b->Upper);
  }
  return s;
}

// Returns the first variable whose Name matches exactly, case included. When none matches, it
// records a non-fatal failure and returns nullptr; Visibility asserts on that result before using
// it.
TvbVarDef* VarNamed(const TvbModuleDef& module, const std::string& name) {
  for (int i = 0; i < module.VarCount(); ++i)
    if (module.GetVar(i)->Name == name) return module.GetVar(i);
  ADD_FAILURE() << "no variable " << name;
  return nullptr;
}

// With Option Base 1, a dimension written as a single bound starts at 1, while an explicit "lo To
// hi" is kept as written. Bounds stay expressions, not numbers.
TEST(ParserDeclarations, ArrayBoundsFollowOptionBase) {
  auto module = ParseStd(
      "Option Base 1\n"
      "Dim a(10), b(1 To 5, 3)\n"
      "Dim c(n + 1, -2 To 2) As Long\n");
  ASSERT_EQ(module->VarCount(), 3);
  EXPECT_EQ(BoundsOf(module->GetVar(0)->Type), "1 To 10");
  EXPECT_EQ(BoundsOf(module->GetVar(1)->Type), "1 To 5, 1 To 3");
  EXPECT_EQ(BoundsOf(module->GetVar(2)->Type), "1 To (n + 1), (-2) To 2");
  EXPECT_EQ(module->GetVar(2)->Type->GetElementType(), vbLongType);

  // Fixes what each Option Base line gives for "Dim d(4)", including values other than 0 and 1.
  struct {
    const char* option;
    const char* bounds;
  } const bases[] = {{"", "0 To 4"},
                     {"Option Base 0\n", "0 To 4"},
                     {"Option Base 2\n", "0 To 4"},
                     {"Option Base 3\n", "1 To 4"}};
  for (const auto& c : bases) {
    auto m = ParseStd(std::string(c.option) + "Dim d(4)\n");
    EXPECT_EQ(BoundsOf(m->GetVar(0)->Type), c.bounds) << c.option;
  }
}

TEST(ParserDeclarations, VariableTypes) {
  auto module = ParseStd(
      "Type TPoint\n  X As Long\nEnd Type\n"
      "Dim a()\n"
      "Dim b() As Integer\n"
      "Dim c() As TPoint\n"
      "Dim s As String * 20\n"
      "Dim t As String * N + 1\n"
      "Dim x$, y%, z&, w!, u#, m@\n"
      "Dim o As New Collection\n"
      "Dim q As Lib.Thing\n"
      "Dim d As Decimal\n"
      "Dim v\n");
  EXPECT_EQ(VarNamed(*module, "a")->Type, vbVariantArrayType);
  EXPECT_EQ(VarNamed(*module, "b")->Type, vbIntegerArrayType);
  const TvbTypeRef& c = VarNamed(*module, "c")->Type;
  EXPECT_EQ(c->GetKind(), vtArray);
  // "c() As TPoint" is an array of no dimensions whose element is the module's own record, the
  // very object GetRecord(0) returns.
  EXPECT_EQ(c->DimensionCount(), 0);
  EXPECT_EQ(c->GetElementType()->GetDef(), module->GetRecord(0));

  const TvbTypeRef& s = VarNamed(*module, "s")->Type;
  EXPECT_EQ(s->GetKind(), vtString);
  EXPECT_EQ(Render(s->GetLength()), "20");
  // The length of "String * N + 1" is the whole expression, not just N.
  EXPECT_EQ(Render(VarNamed(*module, "t")->Type->GetLength()), "(N + 1)");

  EXPECT_EQ(VarNamed(*module, "x")->Type, vbStringType);
  EXPECT_EQ(VarNamed(*module, "y")->Type, vbIntegerType);
  EXPECT_EQ(VarNamed(*module, "z")->Type, vbLongType);
  EXPECT_EQ(VarNamed(*module, "w")->Type, vbSingleType);
  EXPECT_EQ(VarNamed(*module, "u")->Type, vbDoubleType);
  EXPECT_EQ(VarNamed(*module, "m")->Type, vbCurrencyType);

  TvbVarDef* o = VarNamed(*module, "o");
  // As New sets nfNew and keeps the class as a name; the plain qualified type Lib.Thing gets no
  // nfNew.
  EXPECT_TRUE(o->Flags & nfNew);
  EXPECT_EQ(parser_test::NameText(o->Type->GetName()), "Collection");
  EXPECT_FALSE(VarNamed(*module, "q")->Flags & nfNew);
  EXPECT_EQ(parser_test::NameText(VarNamed(*module, "q")->Type->GetName()), "Lib.Thing");
  EXPECT_EQ(VarNamed(*module, "d")->Type, vbVariantType);
  EXPECT_EQ(VarNamed(*module, "v")->Type, vbVariantType);
}

// LongLong and LongPtr are names to the lexer but built-in types wherever a
// type is named, in any case, even beside the Enum that stands in for LongPtr
// on hosts without it; only a qualified name stays a name.
TEST(ParserDeclarations, SixtyFourBitTypesAreBuiltIn) {
  // The Private Enum named LongPtr comes first, yet every unqualified LongPtr after it is the
  // built-in type: in records, declares, parameters, return types and locals.
  auto module = ParseStd(
      "Private Enum LongPtr\n  [_]\nEnd Enum\n"
      "Type TBlock\n  Address As LongPtr\n  Parts(3) As LongLong\nEnd Type\n"
      "Declare PtrSafe Function Attach Lib \"x\" (ByVal h As longptr) As LONGLONG\n"
      "Dim a As LongPtr, b As longlong, c() As LongPtr, d() As LongLong, e(2) As LongPtr\n"
      "Dim q As Lib.LongPtr\n"
      "Function F(Optional ByVal p As LongLong, r() As LongPtr) As LongPtr()\n"
      "  Dim local As LongLong\n"
      "End Function\n");
  EXPECT_EQ(VarNamed(*module, "a")->Type, vbLongPtrType);
  EXPECT_EQ(VarNamed(*module, "b")->Type, vbLongLongType);
  EXPECT_EQ(VarNamed(*module, "c")->Type, vbLongPtrArrayType);
  EXPECT_EQ(VarNamed(*module, "d")->Type, vbLongLongArrayType);
  EXPECT_EQ(VarNamed(*module, "e")->Type->GetElementType(), vbLongPtrType);
  EXPECT_EQ(parser_test::NameText(VarNamed(*module, "q")->Type->GetName()), "Lib.LongPtr");

  TvbRecordDef* block = module->GetRecord(0);
  EXPECT_EQ(block->GetMember(0)->Type, vbLongPtrType);
  EXPECT_EQ(block->GetMember(1)->Type->GetElementType(), vbLongLongType);
  TvbDllFunctionDef* attach = module->GetDeclare(0);
  EXPECT_EQ(attach->GetParam(0)->Type, vbLongPtrType);
  EXPECT_EQ(attach->Type, vbLongLongType);
  TvbFunctionDef* f = module->GetRoutine(0);
  EXPECT_EQ(f->GetParam(0)->Type, vbLongLongType);
  EXPECT_EQ(f->GetParam(1)->Type, vbLongPtrArrayType);
  EXPECT_EQ(f->Type, vbLongPtrArrayType);
  EXPECT_EQ(f->GetVar(0)->Type, vbLongLongType);
}

TEST(ParserDeclarations, DefTypeGoesByTheFirstLetterInEitherCase) {
  // "DefLng Z-A" names its letters in reverse and gives no type to Y or Z, so both stay Variant.
  // Lower-case first letters follow the same ranges, and the untyped Function Cnt takes Integer
  // from DefInt A-C.
  auto module = ParseStd(
      "DefInt A-C, X\n"
      "DefLng Z-A\n"
      "DefStr S\n"
      "DefDbl m-n\n"
      "Dim B1, b, X, Y, Z, Sx, mid, Num, o_\n"
      "Function Cnt()\nEnd Function\n");
  EXPECT_EQ(VarNamed(*module, "B1")->Type, vbIntegerType);
  EXPECT_EQ(VarNamed(*module, "b")->Type, vbIntegerType);
  EXPECT_EQ(VarNamed(*module, "mid")->Type, vbDoubleType);
  EXPECT_EQ(VarNamed(*module, "Num")->Type, vbDoubleType);
  EXPECT_EQ(VarNamed(*module, "o_")->Type, vbVariantType);
  EXPECT_EQ(VarNamed(*module, "X")->Type, vbIntegerType);
  EXPECT_EQ(VarNamed(*module, "Y")->Type, vbVariantType);
  EXPECT_EQ(VarNamed(*module, "Z")->Type, vbVariantType);
  EXPECT_EQ(VarNamed(*module, "Sx")->Type, vbStringType);
  EXPECT_EQ(module->GetRoutine(0)->Type, vbIntegerType);
}

TEST(ParserDeclarations, Visibility) {
  auto module = ParseStd(
      "Dim a\n"
      "Private b\n"
      "Public c\n"
      "Global g\n"
      "Private WithEvents Button As Foo\n"
      "Public Const A1 = 1, B1 As Long = 2\n"
      "Const C1 = 1\n"
      "Private Const D1 = 1\n"
      "Sub PublicSub()\nEnd Sub\n"
      "Private Function PrivateFn()\nEnd Function\n"
      "Private Type TP\n  n As Integer\nEnd Type\n"
      "Enum E\n  One\nEnd Enum\n");
  // Each row lists flags that must all be set and flags that must all be clear. A module-level Dim
  // is private and also carries nfDim, and Global is both global and public.
  struct {
    const char* name;
    TvbNodeFlags set, clear;
  } const vars[] = {
      {"a", nfPrivate | nfDim, nfPublic},
      {"b", nfPrivate, nfPublic},
      {"c", nfPublic, nfPrivate},
      {"g", nfGlobal | nfPublic, nfPrivate},
      {"Button", nfPrivate | nfWithEvents, nfPublic},
  };
  for (const auto& v : vars) {
    TvbVarDef* def = VarNamed(*module, v.name);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Flags & v.set, v.set) << v.name;
    EXPECT_EQ(def->Flags & v.clear, TvbNodeFlags()) << v.name;
  }
  // The four constants are A1 and B1 from one Public line, C1 with no keyword, and D1, which is
  // private. The loop shows a bare Const is public at module level, and A1, with no As clause, has
  // no type.
  ASSERT_EQ(module->ConstCount(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(module->GetConst(i)->Flags & nfPublic) << module->GetConst(i)->Name;
    EXPECT_TRUE(module->GetConst(i)->Flags & nfConst) << module->GetConst(i)->Name;
  }
  EXPECT_EQ(module->GetConst(1)->Type, vbLongType);
  EXPECT_EQ(module->GetConst(0)->Type, nullptr);
  EXPECT_EQ(Render(module->GetConst(1)->Value), "2");
  EXPECT_EQ(module->GetConst(3)->Flags & (nfPublic | nfPrivate), nfPrivate);
  // Routines and enums with no keyword are public, and the Private keyword leaves nfPrivate
  // without nfPublic.
  EXPECT_TRUE(module->GetRoutine(0)->Flags & nfPublic);
  EXPECT_EQ(module->GetRoutine(1)->Flags & (nfPublic | nfPrivate), nfPrivate);
  EXPECT_EQ(module->GetRecord(0)->Flags & (nfPublic | nfPrivate), nfPrivate);
  EXPECT_TRUE(module->GetEnum(0)->Flags & nfPublic);
}

TEST(ParserDeclarations, Parameters) {
  auto module = ParseStd(
      "Sub P(ByVal a, b, Optional c As Integer = 1 + 2, ByRef Optional e, "
      "ParamArray d())\nEnd Sub\n"
      "Sub Q(s$, arr() As Long, ByVal ParamArray rest() As Variant)\nEnd Sub\n");
  // A parameter with no keyword is ByRef and Variant. Optional combines with ByRef in either
  // order, and its default stays an expression.
  TvbFunctionDef* p = module->GetRoutine(0);
  ASSERT_EQ(p->ParamCount(), 5);
  EXPECT_EQ(p->GetParam(0)->ParamFlags, pfByVal);
  EXPECT_EQ(p->GetParam(1)->ParamFlags, pfByRef);
  EXPECT_EQ(p->GetParam(1)->Type, vbVariantType);
  EXPECT_EQ(p->GetParam(2)->ParamFlags, pfOptional | pfByRef);
  EXPECT_EQ(p->GetParam(2)->Type, vbIntegerType);
  EXPECT_EQ(Render(p->GetParam(2)->DefaultValue), "(1 + 2)");
  EXPECT_EQ(p->GetParam(3)->ParamFlags, pfByRef | pfOptional);
  EXPECT_EQ(p->GetParam(4)->ParamFlags, pfParamArray);
  EXPECT_EQ(p->GetParam(4)->Type, vbParamArrayType);

  TvbFunctionDef* q = module->GetRoutine(1);
  ASSERT_EQ(q->ParamCount(), 3);
  EXPECT_EQ(q->GetParam(0)->Type, vbStringType);
  EXPECT_EQ(q->GetParam(1)->Type, vbLongArrayType);
  // ParamArray drops the flags written before it.
  EXPECT_EQ(q->GetParam(2)->ParamFlags, pfParamArray);
  // Parameters are declared in the routine's scope.
  EXPECT_EQ(q->Scope->Lookup(nsValues, "ARR", false), q->GetParam(1));
}

TEST(ParserDeclarations, RoutineHeaders) {
  auto module = ParseStd(
      "Function F(s) As Long()\nEnd Function\n"
      "Function G%()\nEnd Function\n"
      "Function H(x) As Lib.Shape ' note\n"
      "End Function ' closing\n"
      "Static Sub St()\n  Dim i As Integer\n  Static j\n  Const K = 1\nEnd Sub\n"
      "Sub Plain()\n  Dim i\n  Static j\n  Const K = 1, L = 2\nEnd Sub\n");
  // "As Long()" makes the return type an array. The "%" in "G%" types the function and is not part
  // of its Name.
  EXPECT_EQ(module->GetRoutine(0)->Type, vbLongArrayType);
  EXPECT_EQ(module->GetRoutine(1)->Type, vbIntegerType);
  EXPECT_EQ(module->GetRoutine(1)->Name, "G");
  TvbFunctionDef* h = module->GetRoutine(2);
  // The comment after the header becomes LineComment and the one after End Function becomes
  // EndLineComment, each keeping its leading space.
  EXPECT_EQ(parser_test::NameText(h->Type->GetName()), "Lib.Shape");
  EXPECT_EQ(h->LineComment(), " note");
  EXPECT_EQ(h->EndLineComment(), " closing");

  TvbFunctionDef* st = module->GetRoutine(3);
  // In a Static Sub, every local, whether declared with Dim or Static, is static and private; its
  // Const is flagged public.
  EXPECT_TRUE(st->Flags & nfStatic);
  ASSERT_EQ(st->VarCount(), 2);
  for (int i = 0; i < st->VarCount(); ++i) {
    EXPECT_TRUE(st->GetVar(i)->Flags & nfStatic) << st->GetVar(i)->Name;
    EXPECT_TRUE(st->GetVar(i)->Flags & nfPrivate) << st->GetVar(i)->Name;
  }
  ASSERT_EQ(st->ConstCount(), 1);
  EXPECT_TRUE(st->GetConst(0)->Flags & nfPublic);

  TvbFunctionDef* plain = module->GetRoutine(4);
  ASSERT_EQ(plain->VarCount(), 2);
  // Without Static on the Sub, only the variable declared with Static is static.
  EXPECT_FALSE(plain->GetVar(0)->Flags & nfStatic);
  EXPECT_TRUE(plain->GetVar(1)->Flags & nfStatic);
  EXPECT_EQ(plain->ConstCount(), 2);
}

TEST(ParserDeclarations, PropertiesGetTemplateNames) {
  auto module = ParseClass(
      "Property Get Value() As Long\nEnd Property\n"
      "Property Let Value(v As Long)\nEnd Property\n"
      "Property Set Item(o As Object)\nEnd Property\n"
      "Property Get List() As String()\nEnd Property\n");
  // Get and Let of Value merge into one property, so four procedures give three properties. Each
  // accessor's DelphiName is Get or Set plus the name, Set serving both Let and Set, and a Let
  // setter has no type.
  ASSERT_EQ(module->PropertyCount(), 3);
  TvbPropertyDef* value = module->GetProperty(0);
  ASSERT_NE(value->Getter, nullptr);
  ASSERT_NE(value->Setter, nullptr);
  EXPECT_EQ(value->Getter->PropertyKind, pkGet);
  EXPECT_EQ(value->Getter->DelphiName, "GetValue");
  EXPECT_EQ(value->Getter->Type, vbLongType);
  EXPECT_EQ(value->Setter->PropertyKind, pkLet);
  EXPECT_EQ(value->Setter->DelphiName, "SetValue");
  EXPECT_EQ(value->Setter->Type, nullptr);
  TvbPropertyDef* item = module->GetProperty(1);
  ASSERT_NE(item->Setter, nullptr);
  EXPECT_EQ(item->Setter->PropertyKind, pkSet);
  EXPECT_EQ(item->Setter->DelphiName, "SetItem");
  EXPECT_EQ(module->GetProperty(2)->Getter->Type, vbStringArrayType);
}

TEST(ParserDeclarations, DeclareEventTypeAndEnum) {
  auto module = ParseClass(
      "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\n"
      "Declare Sub Sleep Lib \"kernel32\" Alias \"SleepEx\" (ByVal ms As Long)\n"
      "Declare Function Untyped Lib \"x\" (s As String)\n"
      "Public Event Changed(ByVal n As Long, s)\n"
      "Type T\n"
      "  ' member comment\n"
      "  Type As Integer\n"
      "  n%\n"
      "  a(3) As Byte ' fixed\n"
      "  ' before end\n"
      "End Type\n"
      "Enum E\n"
      "  A = 5\n"
      "  B ' bee\n"
      "End Enum\n");
  // GetTickCount has no Alias, so AliasName is empty. A Declare Sub has no type, and neither has
  // the Function written without As.
  ASSERT_EQ(module->DeclareCount(), 3);
  TvbDllFunctionDef* tick = module->GetDeclare(0);
  EXPECT_EQ(tick->Name, "GetTickCount");
  EXPECT_EQ(tick->LibName, "kernel32");
  EXPECT_EQ(tick->AliasName, "");
  EXPECT_EQ(tick->ParamCount(), 0);
  EXPECT_EQ(tick->Type, vbLongType);
  EXPECT_EQ(tick->Flags & (nfPublic | nfPrivate), nfPrivate);
  TvbDllFunctionDef* sleep = module->GetDeclare(1);
  EXPECT_EQ(sleep->AliasName, "SleepEx");
  EXPECT_EQ(sleep->ParamCount(), 1);
  EXPECT_EQ(sleep->Type, nullptr);
  EXPECT_TRUE(sleep->Flags & nfPublic);
  EXPECT_EQ(module->GetDeclare(2)->Type, nullptr);

  ASSERT_EQ(module->EventCount(), 1);
  TvbEventDef* changed = module->GetEvent(0);
  // The event is declared Public, yet no flag is set on it.
  EXPECT_EQ(changed->Flags, TvbNodeFlags());
  EXPECT_EQ(changed->ParamCount(), 2);

  ASSERT_EQ(module->RecordCount(), 1);
  TvbRecordDef* t = module->GetRecord(0);
  EXPECT_EQ(t->DelphiName, "TT");
  ASSERT_EQ(t->MemberCount(), 3);
  EXPECT_EQ(t->GetMember(0)->Name, "Type");
  EXPECT_EQ(t->GetMember(0)->Type, vbIntegerType);
  // An own-line comment goes to the next member, and a trailing comment becomes that member's
  // LineComment. A comment just before End Type is kept as the record's EndComments.
  EXPECT_EQ(t->GetMember(0)->Comments(), std::vector<std::string>{" member comment"});
  EXPECT_EQ(t->GetMember(1)->Type, vbIntegerType);
  EXPECT_EQ(BoundsOf(t->GetMember(2)->Type), "0 To 3");
  EXPECT_EQ(t->GetMember(2)->LineComment(), " fixed");
  EXPECT_EQ(t->EndComments(), std::vector<std::string>{" before end"});

  ASSERT_EQ(module->EnumCount(), 1);
  TvbEnumDef* e = module->GetEnum(0);
  ASSERT_EQ(e->MemberCount(), 2);
  // Enum members are stored as constants, which is why the cast can read their Value. A member
  // with no "= value" has a null Value, and members are public and Long.
  auto* a = static_cast<TvbConstDef*>(e->GetMember(0));
  auto* b = static_cast<TvbConstDef*>(e->GetMember(1));
  EXPECT_EQ(Render(a->Value), "5");
  EXPECT_EQ(b->Value, nullptr);
  EXPECT_EQ(b->LineComment(), " bee");
  EXPECT_EQ(a->Flags, nfPublic);
  EXPECT_EQ(a->Type, vbLongType);
  // Enumeration members are visible in the enclosing scope too.
  EXPECT_EQ(module->Scope->Lookup(nsValues, "b", false), b);
}

// The header comment and the one before the Dim both go to a. b gets only its trailing comment,
// the comment after End Property moves to c, and the final comment belongs to the module.
TEST(ParserDeclarations, CommentsFindTheirOwners) {
  auto module = ParseStd(
      "' header\n"
      "Option Explicit\n"
      "' before a and b\n"
      "Dim a, b ' line\n"
      "Property Get P() As Long\n"
      "End Property ' after end property\n"
      "Dim c\n"
      "' at the end\n");
  ASSERT_EQ(module->VarCount(), 3);
  EXPECT_EQ(module->GetVar(0)->Comments(),
            (std::vector<std::string>{" header", " before a and b"}));
  EXPECT_TRUE(module->GetVar(1)->Comments().empty());
  EXPECT_EQ(module->GetVar(1)->LineComment(), " line");
  EXPECT_EQ(module->GetVar(2)->Comments(), std::vector<std::string>{" after end property"});
  EXPECT_EQ(module->EndComments(), std::vector<std::string>{" at the end"});
}

TEST(ParserDeclarations, ModuleShapes) {
  auto empty = ParseStd("");
  EXPECT_EQ(empty->VarCount() + empty->RoutineCount() + empty->ConstCount(), 0);

  // Two variables of one name are both listed; the scope binds the first.
  auto twice = ParseStd("Dim n As Integer\nDim N As Long\n");
  ASSERT_EQ(twice->VarCount(), 2);
  EXPECT_EQ(twice->Scope->Lookup(nsValues, "n", false), twice->GetVar(0));

  // Option and Attribute lines declare nothing, and a last line with no newline still declares z.
  auto options = ParseStd(
      "Option Explicit\nOption Compare text\nOption Private Module\n"
      "Attribute VB_Name = \"M\"\nDim z");
  EXPECT_EQ(options->VarCount(), 1);

  // The VERSION/BEGIN/END header of a saved class is skipped, and ParseClass gives a class module
  // with or without it.
  auto cls = ParseClass(
      "VERSION 1.0 CLASS\n"
      "BEGIN\n"
      "  MultiUse = -1  'True\n"
      "END\n"
      "Attribute VB_Name = \"C\"\n"
      "Public Count As Long\n");
  EXPECT_EQ(cls->Kind, nkClassModuleDef);
  ASSERT_EQ(cls->VarCount(), 1);
  EXPECT_EQ(cls->GetVar(0)->Name, "Count");

  auto bare = ParseClass("Public Count As Long\n");
  EXPECT_EQ(bare->VarCount(), 1);
}

// The end of the text ends a declaration, a routine's last line, and an Attribute line after End
// Sub.
TEST(ParserDeclarations, EndOfFileEndsTheLastLineAndAttributeLines) {
  EXPECT_EQ(ParseStd("Dim a")->VarCount(), 1);
  EXPECT_EQ(ParseStd("Sub S()\nEnd Sub")->RoutineCount(), 1);
  EXPECT_EQ(ParseStd("Sub S()\nx = 1\nEnd Sub\nAttribute X.VB_Description = \"d\"")->RoutineCount(),
            1);
}

}  // namespace
}  // namespace kestrel
