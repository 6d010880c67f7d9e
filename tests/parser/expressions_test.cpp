/*
 * Checks what the parser builds for expressions: grouping, operator codes, literal values, static
 * types, and how names, With targets, arguments and call statements resolve. Most tests wrap an
 * expression as "x = <expr>" inside Sub S with InSub and parse it with ParseStd. ValueOf then
 * takes the value of that final assignment, and Render turns it into a compact text to compare. In
 * that text, parentheses show how operators group and square brackets mark a source parenthesis or
 * the top of a comparison. Other tests walk routine bodies with Stmts and RenderStmt, or read
 * argument lists, parameter flags and resolved types directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/parser/parser_test_support.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbTypeKind;
using enum TvbOperator;
using enum TvbParamFlag;
namespace {

using parser_test::InSub;
using parser_test::ParseStd;
using parser_test::Render;
using parser_test::RenderStmt;
using parser_test::Stmts;

// A module whose Sub S ends with "x = <expr>"; the module stays alive with it.
struct Assigned {
  // Declared before assign, which is a raw pointer into this module's tree.
  parser_test::TParsedModule module;
  // Stays null when the last statement of the Sub isn't an assignment.
  TvbAssignStmt* assign = nullptr;
  // Dereferences assign without a check, so callers use it only once assign is known to be
  // non-null.
  TvbExpr* value() const { return assign->Value; }
};

// Parses "before", then "x = expr", inside a Sub placed after decls, and takes the last statement
// of the module's last routine. The EXPECT checks record a failure but don't stop, so the caller
// can receive a null assign.
Assigned ValueOf(const std::string& expr, const std::string& decls = "",
                 const std::string& before = "") {
  Assigned a;
  a.module = ParseStd(InSub(before + "x = " + expr + "\n", decls));
  // The last routine is used so that Functions declared in decls don't get in the way of finding
  // the Sub.
  TvbFunctionDef* s = a.module->GetRoutine(a.module->RoutineCount() - 1);
  TvbStmt* last = s->Body->Last;
  EXPECT_NE(last, nullptr);
  // Kind is checked first because static_cast doesn't verify the node type.
  if (last != nullptr && last->Kind == nkAssignStmt) a.assign = static_cast<TvbAssignStmt*>(last);
  EXPECT_NE(a.assign, nullptr) << expr;
  return a;
}

// Returns a marker text instead of rendering when no assignment was found. The comparison then
// fails with a readable value rather than through a null pointer.
std::string Shape(const std::string& expr) {
  Assigned a = ValueOf(expr);
  return a.assign ? Render(a.value()) : "<no assignment>";
}

// A source text and the expected rendering or dump.
struct ShapeCase {
  const char* source;
  const char* shape;
};

// VB's levels, tightest first: ^, prefix - +, * /, \, Mod, + -, &, the
// comparisons, Not, And, Or, Xor, Eqv, Imp; left to right within a level.
// Only the top of a comparison chain and parenthesised operands get parens.
TEST(ParserExpressions, PrecedenceAndParens) {
  // ^ binds tighter than prefix minus, so "-x ^ 2" builds the power first and the minus wraps it.
  // Powers group to the left, so "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2, which is 64. Not sits below the
  // comparisons, so "Not a = b" negates the whole comparison.
  const ShapeCase cases[] = {
      {"a + b * c", "(a + (b * c))"},
      {"a & b + c", "(a & (b + c))"},
      {"a + b & c", "((a + b) & c)"},
      {"a & b & c", "((a & b) & c)"},
      {"2 ^ 3 * 4", "((2 ^ 3) * 4)"},
      {"8 / 2 ^ 2", "(8 / (2 ^ 2))"},
      {"4 * 2 ^ 3", "(4 * (2 ^ 3))"},
      {"2 ^ 3 ^ 2", "((2 ^ 3) ^ 2)"},
      {"a - b - c", "((a - b) - c)"},
      {"a * b / c", "((a * b) / c)"},
      {"a \\ b Mod c", "((a \\ b) Mod c)"},
      {"a Mod b \\ c", "(a Mod (b \\ c))"},
      {"a \\ b * c", "(a \\ (b * c))"},
      {"a Mod b * c", "(a Mod (b * c))"},
      {"a Mod b + c", "((a Mod b) + c)"},
      {"16 And 16 + 8", "(16 And (16 + 8))"},
      {"a Or b And c", "(a Or (b And c))"},
      {"a And b Or c", "((a And b) Or c)"},
      {"a Xor b Or c", "(a Xor (b Or c))"},
      {"a Xor b Eqv c Imp d", "(((a Xor b) Eqv c) Imp d)"},
      {"a Imp b Eqv c Xor d", "(a Imp (b Eqv (c Xor d)))"},
      {"a = b And c <> d", "([(a = b)] And [(c <> d)])"},
      {"a = b = c", "[((a = b) = c)]"},
      {"(a = b) = c", "[([(a = b)] = c)]"},
      {"a < b + 1", "[(a < (b + 1))]"},
      {"a & b = c", "[((a & b) = c)]"},
      {"a >= b", "[(a >= b)]"},
      {"a <= b", "[(a <= b)]"},
      {"a > b", "[(a > b)]"},
      {"x Is Nothing", "[(x Is Nothing)]"},
      {"s Like \"a*\"", "[(s Like \"a*\")]"},
      {"-x ^ 2", "(-(x ^ 2))"},
      {"-x * y", "((-x) * y)"},
      {"2 ^ -n", "(2 ^ (-n))"},
      {"a * -b", "(a * (-b))"},
      {"- -x", "(-(-x))"},
      {"-1", "(-1)"},
      {"+a", "(+a)"},
      {"Not a = b", "(Not [(a = b)])"},
      {"Not o Is Nothing", "(Not [(o Is Nothing)])"},
      {"Not a And b", "((Not a) And b)"},
      {"Not Not a", "(Not (Not a))"},
      {"a And Not b Or c", "((a And (Not b)) Or c)"},
      {"(a)", "[a]"},
      {"((a))", "[a]"},
      {"(a + b) * c", "([(a + b)] * c)"},
      {"-(a + b)", "(-[(a + b)])"},
      {"Not (a Or b)", "(Not [(a Or b)])"},
      {"(a = b)", "[(a = b)]"},
  };
  // Each failing row prints its source beside the mismatch.
  for (const auto& c : cases) EXPECT_EQ(Shape(c.source), c.shape) << c.source;
}

// Bounds, fixed-string lengths and defaults take "&" and stop before "=".
TEST(ParserExpressions, AdditiveLevelIncludesConcatenation) {
  // The first default combines a module constant with "&", and the second is a sum. Both are full
  // expressions that end at the closing parenthesis or comma.
  auto module = ParseStd(
      "Const P = \"a\"\n"
      "Sub S(Optional t As String = P & \"b\", Optional n As Long = 1 + 2)\n"
      "End Sub\n");
  // S is the only routine here, so it is routine 0.
  TvbFunctionDef* s = module->GetRoutine(0);
  EXPECT_EQ(Render(s->GetParam(0)->DefaultValue), "(P & \"b\")");
  EXPECT_EQ(Render(s->GetParam(1)->DefaultValue), "(1 + 2)");
}

TEST(ParserExpressions, OperatorCodes) {
  // Each binary operator has its own TvbOperator code.
  struct {
    const char* source;
    TvbOperator op;
  } const cases[] = {
      {"a + b", opAdd},       {"a And b", opAnd},      {"a / b", opDivide},
      {"a = b", opEqual},     {"a Eqv b", opEqv},      {"a >= b", opGreaterEqual},
      {"a > b", opGreater},   {"a Imp b", opImp},      {"a \\ b", opIntDivide},
      {"a Is b", opIs},       {"a <= b", opLessEqual}, {"a < b", opLess},
      {"a Like b", opLike},   {"a Mod b", opMod},      {"a * b", opMultiply},
      {"a <> b", opNotEqual}, {"a Or b", opOr},        {"a ^ b", opPower},
      {"a & b", opConcat},    {"a - b", opSubtract},   {"a Xor b", opXor},
  };
  for (const auto& c : cases) {
    Assigned a = ValueOf(c.source);
    // ASSERT_EQ ends the whole test at the first row that is not a binary node, since the cast
    // below would then be invalid.
    ASSERT_EQ(a.value()->Kind, nkBinaryExpr) << c.source;
    EXPECT_EQ(static_cast<TvbBinaryExpr*>(a.value())->Op, c.op) << c.source;
  }
  // Prefix minus and plus reuse opSubtract and opAdd. Only the node kind nkUnaryExpr tells
  // negation from subtraction.
  struct {
    const char* source;
    TvbOperator op;
  } const unary[] = {{"-a", opSubtract}, {"+a", opAdd}, {"Not a", opNot}};
  for (const auto& c : unary) {
    Assigned a = ValueOf(c.source);
    ASSERT_EQ(a.value()->Kind, nkUnaryExpr) << c.source;
    EXPECT_EQ(static_cast<TvbUnaryExpr*>(a.value())->Op, c.op) << c.source;
  }
}

// The value, suffix and radix of a literal, which the compact shape leaves out.
TEST(ParserExpressions, Literals) {
  // DumpTree shows what Render leaves out. "-1" stays a unary minus over the literal 1, and the &
  // suffix stays on 10&. Hex and octal literals keep their radix beside the decoded value: &HFF
  // dumps as 255 hex, and &O17 as 15 octal, since 1 × 8 + 7 = 15.
  const ShapeCase dumps[] = {
      {"-1", "UnaryExpr -\n  IntegerLit 1\n"},
      {"10", "IntegerLit 10\n"},
      {"10&", "IntegerLit 10&\n"},
      {"&HFF", "IntegerLit 255 hex\n"},
      {"&O17", "IntegerLit 15 octal\n"},
      {"#1/2/2000#", "DateLit 36527\n"},
  };
  for (const auto& c : dumps) EXPECT_EQ(DumpTree(ValueOf(c.source).value()), c.shape) << c.source;
  // These literals and keywords render as they are spelled.
  const ShapeCase cases[] = {
      {"1.5", "1.5"},         {"\"ab\"", "\"ab\""}, {"True", "True"}, {"False", "False"},
      {"Nothing", "Nothing"}, {"Me", "Me"},         {"Date", "Date"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shape(c.source), c.shape) << c.source;
  // A date literal also carries vbDateType as its static type.
  EXPECT_EQ(ValueOf("#1/2/2000#").value()->Type, vbDateType);
}

TEST(ParserExpressions, NamesIntrinsicsAndCasts) {
  // Type suffixes on plain names, as in n% and m&, vanish from the rendering, while intrinsic
  // names such as Left$ and Mid$ keep them. String without $ renders as String$. InputB renders as
  // Input, and its file number loses the #.
  const ShapeCase cases[] = {
      {"Left$(s, 2)", "Left$(s, 2)"},
      {"n% + m&", "(n + m)"},
      {"Mid$(s, 2)", "Mid$(s, 2)"},
      {"Mid$(s, 2, 3)", "Mid$(s, 2, 3)"},
      {"Mid(s, 2)", "Mid(s, 2)"},
      {"Abs(a)", "Abs(a)"},
      {"Fix(a)", "Fix(a)"},
      {"Int(a)", "Int(a)"},
      {"Len(a)", "Len(a)"},
      {"LenB(a)", "LenB(a)"},
      {"Sgn(a)", "Sgn(a)"},
      {"Seek(1)", "Seek(1)"},
      {"LBound(a)", "LBound(a)"},
      {"UBound(a)", "UBound(a)"},
      {"CBool(a)", "CBool(a)"},
      {"CByte(a)", "CByte(a)"},
      {"CDate(a)", "CDate(a)"},
      {"CDbl(a)", "CDbl(a)"},
      {"CDec(a)", "CDec(a)"},
      {"CInt(a)", "CInt(a)"},
      {"CLng(a)", "CLng(a)"},
      {"CSng(a)", "CSng(a)"},
      {"CStr(a)", "CStr(a)"},
      {"CVar(a)", "CVar(a)"},
      {"CVErr(a)", "CVErr(a)"},
      {"CCur(a)", "CCur(a)"},
      {"String(3, \"x\")", "String$(3, \"x\")"},
      {"String$(3, \"x\")", "String$(3, \"x\")"},
      {"Array(1, a, \"s\")", "Array(1, a, \"s\")"},
      {"Array()", "Array()"},
      {"Input(5, #1)", "Input(5, 1)"},
      {"Input(5, f)", "Input(5, f)"},
      {"InputB(5, #1)", "Input(5, 1)"},
      {"TypeOf o Is Lib.Shape", "TypeOf o Is Lib.Shape"},
      {"TypeOf o Is Foo And b", "(TypeOf o Is Foo And b)"},
      {"AddressOf Module1.Proc", "AddressOf Module1.Proc"},
      {"New Collection", "New Collection"},
      {"New Lib.Thing", "New Lib.Thing"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shape(c.source), c.shape) << c.source;
}

TEST(ParserExpressions, PostfixChainsAndArguments) {
  // Each omitted argument renders as _, including a leading one. A blank between a name and its
  // parentheses is dropped. Keywords such as Type and End are accepted as member names after a
  // dot. "!" accesses render with their key as written.
  const ShapeCase cases[] = {
      {"f(a, , c)", "f(a, _, c)"},
      {"f(, b)", "f(_, b)"},
      {"f(a, , , d)", "f(a, _, _, d)"},
      {"f(x:=1, y:=2)", "f(x:=1, y:=2)"},
      {"f(ByVal p, ByRef q)", "f(ByVal p, ByRef q)"},
      {"f()", "f()"},
      {"f (1)", "f(1)"},
      {"a(1)(2)", "a(1)(2)"},
      {"obj.Item(1).Visible", "obj.Item(1).Visible"},
      {"obj.Type.End", "obj.Type.End"},
      {"rs!Name", "rs!Name"},
      {"rs!Name.Value", "rs!Name.Value"},
      {"Me.Caption", "Me.Caption"},
      {".Caption", ".Caption"},
      {"!Key", "!Key"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shape(c.source), c.shape) << c.source;
}

TEST(ParserExpressions, NamedArgumentsKeepTheirPositions) {
  // Named arguments keep their source order. The positional x stays at index 0, and
  // FirstNamedIndex points at b, at index 1.
  Assigned a = ValueOf("f(x, b:=2, c:=3)");
  ASSERT_EQ(a.value()->Kind, nkCallOrIndexerExpr);
  const TvbArgList* args = static_cast<TvbCallOrIndexerExpr*>(a.value())->Args;
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->Count(), 3);
  // FindNamed("B") finds the argument written as b, so the lookup ignores case.
  EXPECT_EQ(args->FirstNamedIndex, 1);
  EXPECT_EQ(args->FindNamed("B"), args->GetArg(1));

  // With no named argument FirstNamedIndex is −1. An omitted slot is its own node kind rather than
  // a null entry.
  Assigned omitted = ValueOf("f(1, , 3)");
  const TvbArgList* plain = static_cast<TvbCallOrIndexerExpr*>(omitted.value())->Args;
  EXPECT_EQ(plain->FirstNamedIndex, -1);
  EXPECT_EQ(plain->GetArg(1)->Kind, nkOmittedArgExpr);
  EXPECT_EQ(plain->FindNamed("x"), nullptr);

  // Empty parentheses give a null Args pointer, not an empty list.
  Assigned empty = ValueOf("f()");
  EXPECT_EQ(static_cast<TvbCallOrIndexerExpr*>(empty.value())->Args, nullptr);
}

TEST(ParserExpressions, DuplicateNamedArgumentIsAnErrorAtTheSecond) {
  EXPECT_EQ(parser_test::ReportOf(InSub("x = f(a:=1, b:=2, _\n  A:=3)\n")),
            "[Error] M.bas(3:5): named argument already given");
}

TEST(ParserExpressions, FunctionResultInsideItsOwnBody) {
  // Inside its own Function or Property Get, the routine's name without arguments becomes the
  // <result> node, both as an assignment target and inside an expression.
  auto module = ParseStd(
      "Function Fn(n) As Long\n"
      "Fn = 5\n"
      "x = Fn + 1\n"
      "x = Fn(3)\n"
      "End Function\n"
      "Property Get Pv() As String\n"
      "Pv = \"a\"\n"
      "x = Pv\n"
      "End Property\n");
  std::vector<TvbStmt*> body = Stmts(module->GetRoutine(0)->Body);
  ASSERT_EQ(body.size(), 3u);
  // The result node takes the declared return type, Long for Fn, both as a target and as an
  // operand.
  EXPECT_EQ(RenderStmt(body[0]), "<result> = 5");
  EXPECT_EQ(static_cast<TvbAssignStmt*>(body[0])->Target->Type, vbLongType);
  EXPECT_EQ(RenderStmt(body[1]), "x = (<result> + 1)");
  // Fn(3) has arguments, so it stays a call of Fn rather than a use of the result.
  EXPECT_EQ(static_cast<TvbAssignStmt*>(body[1])->Value->Compound()->Left->Type, vbLongType);
  EXPECT_EQ(RenderStmt(body[2]), "x = Fn(3)");

  // The Property Get is reached through the module's property list and its Getter, not through the
  // routines.
  ASSERT_EQ(module->PropertyCount(), 1);
  std::vector<TvbStmt*> getter = Stmts(module->GetProperty(0)->Getter->Body);
  ASSERT_EQ(getter.size(), 2u);
  EXPECT_EQ(RenderStmt(getter[0]), "<result> = \"a\"");
  EXPECT_EQ(RenderStmt(getter[1]), "x = <result>");
  EXPECT_EQ(static_cast<TvbAssignStmt*>(getter[1])->Value->Type, vbStringType);

  // Outside its body the name is an ordinary name.
  auto other = ParseStd(
      "Function Fn() As Long\nEnd Function\n"
      "Sub S()\nx = Fn\nEnd Sub\n");
  // Routine 1 is S. Outside Fn's body, Fn renders by its own name.
  std::vector<TvbStmt*> s = Stmts(other->GetRoutine(1)->Body);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(RenderStmt(s[0]), "x = Fn");
}

TEST(ParserExpressions, WithTargets) {
  // The nested With sits between two statements of the outer one, so the test can see the outer
  // target restored after End With.
  auto module =
      ParseStd(InSub("With a\n"
                     "  .Caption = !Key\n"
                     "  With b\n"
                     "    .x = 1\n"
                     "  End With\n"
                     "  .y = 2\n"
                     "End With\n"
                     ".z = 3\n"));
  std::vector<TvbStmt*> body = Stmts(module->GetRoutine(0)->Body);
  ASSERT_EQ(body.size(), 2u);
  ASSERT_EQ(body[0]->Kind, nkWithStmt);
  auto* outer = static_cast<TvbWithStmt*>(body[0]);
  std::vector<TvbStmt*> inside = Stmts(outer->Body);
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_EQ(RenderStmt(inside[0]), "<with>.Caption = <with>!Key");
  auto* caption = static_cast<TvbAssignStmt*>(inside[0]);
  // A member access inside With records the innermost enclosing With's Target node itself, not a
  // copy of its text.
  EXPECT_EQ(static_cast<TvbMemberAccessExpr*>(caption->Target)->WithTarget, outer->Target);
  // The access has no left operand; its object comes only from WithTarget.
  EXPECT_EQ(caption->Target->Compound()->Left, nullptr);
  EXPECT_EQ(static_cast<TvbDictAccessExpr*>(caption->Value)->WithTarget, outer->Target);

  // inside[1] is the nested With statement, and its body's first statement is .x = 1.
  auto* inner = static_cast<TvbWithStmt*>(inside[1]);
  auto* x = static_cast<TvbAssignStmt*>(inner->Body->First);
  EXPECT_EQ(static_cast<TvbMemberAccessExpr*>(x->Target)->WithTarget, inner->Target);
  // After the inner End With the outer target is in force again.
  auto* y = static_cast<TvbAssignStmt*>(inside[2]);
  EXPECT_EQ(static_cast<TvbMemberAccessExpr*>(y->Target)->WithTarget, outer->Target);
  // Outside any With there is neither object nor target.
  auto* z = static_cast<TvbAssignStmt*>(body[1]);
  EXPECT_EQ(RenderStmt(z), ".z = 3");
  EXPECT_EQ(static_cast<TvbMemberAccessExpr*>(z->Target)->WithTarget, nullptr);
}

// Inside With, a blank before the dot after a routine name starts the first
// argument; the development environment never saves a member that way.
TEST(ParserExpressions, BlankBeforeWithDotStartsTheArguments) {
  // Inside With, a blank between a routine name and a dot starts an argument, while a dot with no
  // blank stays a member access.
  auto module =
      ParseStd(InSub("With a\n"
                     "  Foo .x, .y\n"
                     "  .Add .Count\n"
                     "  Foo.x\n"
                     "  b = c .d\n"
                     "End With\n"
                     "Foo .x\n"));
  std::vector<TvbStmt*> body = Stmts(module->GetRoutine(0)->Body);
  ASSERT_EQ(body.size(), 2u);
  std::vector<TvbStmt*> inside = Stmts(static_cast<TvbWithStmt*>(body[0])->Body);
  ASSERT_EQ(inside.size(), 4u);
  // "Foo .x, .y" becomes a call of Foo with two With members as arguments. ".Add .Count" becomes a
  // call of the With member Add, with Count as its argument.
  EXPECT_EQ(RenderStmt(inside[0]), "Call Foo(<with>.x, <with>.y)");
  EXPECT_EQ(RenderStmt(inside[1]), "Call <with>.Add(<with>.Count)");
  // Without a blank, Foo.x is a member call with no arguments.
  EXPECT_EQ(RenderStmt(inside[2]), "Call Foo.x()");
  // Inside an expression the blank changes nothing, so "c .d" stays c.d.
  EXPECT_EQ(RenderStmt(inside[3]), "b = c.d");
  // Outside any With, "Foo .x" is read as the member access Foo.x.
  EXPECT_EQ(RenderStmt(body[1]), "Call Foo.x()");
}

// At the start of a statement the graphics methods are recognised after "."
// and as the statement forms Circle, Line and PSet.
TEST(ParserExpressions, GraphicsMethods) {
  // ~ marks an absent operand, and the object comes first, as ~ when there is none. Circle always
  // shows six operands after the centre: "Picture1.Circle (10, 10), 5, , , , 0.5" fills the second
  // and sixth and leaves three skipped ones between. Line's box flag renders in upper case, so "b"
  // appears as B. "Line -(5, 5)" gets an absent start point (~, ~).
  const ShapeCase cases[] = {
      {"Picture1.Circle (10, 10), 5, , , , 0.5", "Circle[Picture1 (10, 10), 5, ~, ~, ~, 0.5]"},
      {"Circle Step (1, 2), 3, 4, 5, 6", "Circle[~ Step (1, 2), 3, 4, 5, 6, ~]"},
      {"Me.Circle (1, 2), 3, , 5", "Circle[Me (1, 2), 3, ~, 5, ~, ~]"},
      {"Line (0, 0)-(10, 10), , BF", "Line[~ (0, 0)-(10, 10), ~ BF]"},
      {"Line (0, 0)-(10, 10), 3, b", "Line[~ (0, 0)-(10, 10), 3 B]"},
      {"Line -(5, 5)", "Line[~ (~, ~)-(5, 5), ~]"},
      {"Me.Line (1, 2)-Step(3, 4), c", "Line[Me (1, 2)-Step (3, 4), c]"},
      {"PSet (1, 2), 3", "PSet[~ (1, 2), 3]"},
      {"Picture1.PSet (1, 2)", "PSet[Picture1 (1, 2), ~]"},
  };
  for (const auto& c : cases) {
    // Each form stands alone as the only statement of Sub S.
    auto module = ParseStd(InSub(std::string(c.source) + "\n"));
    std::vector<TvbStmt*> body = Stmts(module->GetRoutine(0)->Body);
    ASSERT_EQ(body.size(), 1u) << c.source;
    // Each graphics form is a call statement whose Call node renders in the bracketed form.
    ASSERT_EQ(body[0]->Kind, nkCallStmt) << c.source;
    EXPECT_EQ(Render(static_cast<TvbCallStmt*>(body[0])->Call), c.shape) << c.source;
  }
  // Inside an expression ".Circle" is an ordinary member.
  EXPECT_EQ(Shape("p.Circle"), "p.Circle");
}

// Static types given by the body pass.
TEST(ParserExpressions, TypesAfterResolution) {
  // The decls give a user Type, an Enum, a Double array, a Variant, LongLong and LongPtr
  // variables, and a String function, so names of each kind can be resolved.
  const std::string decls =
      "Type TPoint\n  X As Long\nEnd Type\n"
      "Enum Colors\n  Red\nEnd Enum\n"
      "Dim arr(10) As Double\n"
      "Dim v\n"
      "Dim pt As TPoint\n"
      "Dim q As LongLong, h As LongPtr\n"
      "Function Foo(a) As String\nEnd Function\n";
  // 32767 is an Integer but 32768 is a Long. -32768 is a Long too, because the literal 32768 is
  // typed before the minus applies. 2147483648 is too large for a Long and becomes a Double. In "1
  // + 40000", the Long operand makes the sum a Long, and "Not 1.5" gives a Long.
  struct {
    const char* source;
    const TvbTypeRef* type;
  } const cases[] = {
      {"32767", &vbIntegerType},       {"32768", &vbLongType},
      {"-32767", &vbIntegerType},      {"-32768", &vbLongType},
      {"&H10", &vbIntegerType},        {"&HFFFF", &vbIntegerType},  // VB reads it as -1
      {"&O100000", &vbIntegerType},    {"&HFFFF&", &vbLongType},
      {"&H10000", &vbLongType},        {"2147483648", &vbDoubleType},
      {"1.5", &vbDoubleType},          {"\"s\"", &vbStringType},
      {"True", &vbBooleanType},        {"Foo(1)", &vbStringType},
      {"Foo", &vbStringType},          {"arr(2)", &vbDoubleType},
      {"v(2)", &vbVariantType},        {"pt.X", &vbLongType},
      {"Colors.Red", &vbLongType},     {"Red", &vbLongType},
      {"CDec(1)", &vbVariantType},     {"CLng(1)", &vbLongType},
      {"Not 1.5", &vbLongType},        {"-CByte(1)", &vbIntegerType},
      {"1 + 40000", &vbLongType},      {"\"a\" & 1", &vbStringType},
      {"1 = 2", &vbBooleanType},       {"Len(v)", &vbLongType},
      {"Sgn(1)", &vbIntegerType},      {"Mid$(\"ab\", 1)", &vbStringType},
      {"Date", &vbDateType},           {"q + h", &vbLongLongType},
      {"h - 1", &vbLongPtrType},       {"CLngPtr(1)", &vbLongPtrType},
      {"clnglng(h)", &vbLongLongType},
  };
  // Each row reparses the decls with a new Sub, so the rows are independent.
  for (const auto& c : cases) {
    Assigned a = ValueOf(c.source, decls);
    EXPECT_EQ(a.value()->Type, *c.type) << c.source;
  }
  // The module's own routine of a conversion's name is what a call names.
  Assigned own = ValueOf("CLngPtr(1)", "Function CLngPtr(a) As String\nEnd Function\n");
  EXPECT_EQ(own.value()->Type, vbStringType);
}

TEST(ParserExpressions, CalleeOfAFunctionCallIsTypedAsItsDefinition) {
  // Compound()->Left is the callee name of the call.
  Assigned a = ValueOf("Foo(1)", "Function Foo(a) As String\nEnd Function\n");
  ASSERT_EQ(a.value()->Kind, nkCallOrIndexerExpr);
  // The callee's type is a named type whose definition is routine 0, the Foo declared in decls.
  const TvbTypeRef& callee = a.value()->Compound()->Left->Type;
  ASSERT_NE(callee, nullptr);
  EXPECT_EQ(callee->GetKind(), vtNamed);
  EXPECT_EQ(callee->GetDef(), a.module->GetRoutine(0));
}

TEST(ParserExpressions, WithMemberIsTypedFromTheTarget) {
  auto module = ParseStd(
      "Type TPoint\n  X As Long\n  Name As String\nEnd Type\n"
      "Dim pt As TPoint\n" +
      InSub("With pt\n  y = .X\n  z = .Name\nEnd With\n"));
  auto* with = static_cast<TvbWithStmt*>(module->GetRoutine(0)->Body->First);
  std::vector<TvbStmt*> body = Stmts(with->Body);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(static_cast<TvbAssignStmt*>(body[0])->Value->Type, vbLongType);
  EXPECT_EQ(static_cast<TvbAssignStmt*>(body[1])->Value->Type, vbStringType);
}

TEST(ParserExpressions, AddressOfArgumentMarksTheDeclareParameter) {
  // SetTimer's fourth parameter receives AddressOf. Two has only two parameters but is passed
  // AddressOf as a third argument.
  auto module = ParseStd(
      "Declare Function SetTimer Lib \"user32\" (ByVal h As Long, ByVal id As Long, "
      "ByVal ms As Long, ByVal fn As Long) As Long\n"
      "Declare Sub Two Lib \"x\" (ByVal a As Long, ByVal b As Long)\n"
      "Sub TimerProc()\nEnd Sub\n" +
      InSub("SetTimer 0, 1, 100, AddressOf TimerProc\n"
            "Two 1, 2, AddressOf TimerProc\n"));
  // Only the parameter that the AddressOf argument lands on gets pfAddressOf.
  TvbDllFunctionDef* timer = module->GetDeclare(0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(timer->GetParam(i)->ParamFlags & pfAddressOf) << i;
  EXPECT_TRUE(timer->GetParam(3)->ParamFlags & pfAddressOf);
  // When AddressOf falls beyond the declared parameters, no parameter of Two is marked.
  TvbDllFunctionDef* two = module->GetDeclare(1);
  EXPECT_FALSE(two->GetParam(0)->ParamFlags & pfAddressOf);
  EXPECT_FALSE(two->GetParam(1)->ParamFlags & pfAddressOf);
}

TEST(ParserExpressions, DollarNameResolvesToTheBareDefinition) {
  // With only s declared, s$ resolves to s, drops the $ from its name, and takes the Variant type
  // of s.
  Assigned a = ValueOf("s$", "Dim s\n");
  ASSERT_EQ(a.value()->Kind, nkNameExpr);
  EXPECT_EQ(static_cast<TvbNameExpr*>(a.value())->Name, "s");
  EXPECT_EQ(a.value()->Type, vbVariantType);

  // The intrinsic Left$ keeps its $ in the callee's name.
  Assigned left = ValueOf("Left$(s, 1)", "Dim s\n");
  ASSERT_EQ(left.value()->Kind, nkCallOrIndexerExpr);
  EXPECT_EQ(static_cast<const TvbNameExpr*>(left.value()->Compound()->Left)->Name, "Left$");

  // A definition spelled with the "$" is found as written.
  Assigned exact = ValueOf("t$", "Dim t$\n");
  // Dim t$ declares t with the String type, and t$ resolves to it under the name t.
  EXPECT_EQ(static_cast<TvbNameExpr*>(exact.value())->Name, "t");
  EXPECT_EQ(exact.value()->Type, vbStringType);
}

}  // namespace
}  // namespace kestrel
