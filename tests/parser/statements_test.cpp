/*
 * Checks how the parser builds statements inside a Sub S. Most tests render the parsed body
 * through RenderBlock and compare it with expected text; others read labels, comments, variables,
 * flags and loop origins on the tree directly. Several tests cover rewrites made during parsing.
 * Select Case becomes an assignment to a temporary followed by an If chain, While/Wend becomes a
 * Do loop, and most For loops whose step is not a literal one become an initialisation plus a Do
 * While loop with their own counter copies. The temporaries are numbered per routine as var1,
 * var2, and so on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/parser_test_support.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbLoopOrigin;
using enum TvbNodeKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;
namespace {

using parser_test::DumpBody;
using parser_test::InSub;
using parser_test::ParseStd;
using parser_test::Render;
using parser_test::RenderBlock;
using parser_test::RenderStmt;
using parser_test::Stmts;

// The rendered body of Sub S holding `body`.
std::string Body(const std::string& body, const std::string& decls = "") {
  // Reads the last routine, so routines in decls come before Sub S and do not shift the index.
  auto module = ParseStd(InSub(body, decls));
  return RenderBlock(module->GetRoutine(module->RoutineCount() - 1)->Body);
}

struct BodyCase {
  const char* source;
  const char* body;
};

// Checks every row, not stopping at the first failure; SCOPED_TRACE tags each failure with the
// row's source.
void ExpectBodies(const BodyCase* begin, const BodyCase* end) {
  for (const BodyCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->source);
    EXPECT_EQ(Body(c->source), c->body);
  }
}

// A call with a space before "(" treats the parentheses as part of the first argument. "Foo (1),
// 2" marks 1 as parenthesised, and "a (1) = 5" becomes a call whose argument is the comparison
// "(1) = 5". Without the space, "a(1) = 5" is an assignment. "Foo(1)" is a call of the indexed
// expression. Erase splits into one statement per target, and a RaiseEvent without arguments still
// renders "()".
TEST(ParserStatements, SimpleStatements) {
  const BodyCase cases[] = {
      {"x = 1: y = 2\n", "{ x = 1; y = 2 }"},
      {"Let x = 1\n", "{ x = 1 }"},
      {"Set o = Nothing\n", "{ Set o = Nothing }"},
      {"LSet s = t\nRSet s = t\n", "{ LSet s = t; RSet s = t }"},
      {"Foo\n", "{ Call Foo() }"},
      {"Foo a, , c\n", "{ Call Foo(a, _, c) }"},
      {"Foo (1), 2\n", "{ Call Foo([1], 2) }"},
      {"Foo(1)\n", "{ Call Foo(1)() }"},
      {"Foo x:=1\n", "{ Call Foo(x:=1) }"},
      {"obj.Move 10\n", "{ Call obj.Move(10) }"},
      {"Me.Refresh\n", "{ Call Me.Refresh() }"},
      {"a (1) = 5\n", "{ Call a([([1] = 5)]) }"},
      {"a(1) = 5\n", "{ a(1) = 5 }"},
      {"obj.Item(1).Visible = True\n", "{ obj.Item(1).Visible = True }"},
      {"Call Foo(1, 2)\n", "{ Call Foo(1, 2) }"},
      {"Call Foo\n", "{ Call Foo }"},
      {"Mid(s, 2, 1) = \"x\"\n", "{ Mid(s, 2, 1) = \"x\" }"},
      {"Mid$(s, 2) = \"x\"\n", "{ Mid(s, 2) = \"x\" }"},
      {"x = Mid(s, 2)\n", "{ x = Mid(s, 2) }"},
      {"GoTo 10\nGoSub Sub1\nReturn\n", "{ GoTo 10; GoSub Sub1; Return }"},
      {"GoTo 010\n", "{ GoTo 10 }"},
      {"End\nStop\nDoEvents\n", "{ End; Stop; DoEvents }"},
      {"Date = d\n", "{ Date = d }"},
      {"Debug.Assert x > 0\n", "{ Debug.Assert [(x > 0)] }"},
      {"Erase a, b\n", "{ Erase a; Erase b }"},
      {"Exit Do\nExit For\nExit Sub\nExit Function\nExit Property\n",
       "{ Exit Do; Exit For; Exit Sub; Exit Function; Exit Property }"},
      {"RaiseEvent Changed(1, x)\nRaiseEvent Done\nRaiseEvent Done()\n",
       "{ RaiseEvent Changed(1, x); RaiseEvent Done(); RaiseEvent Done() }"},
      {"Picture1.Circle (5, 5), 2\n", "{ Call Circle[Picture1 (5, 5), 2, ~, ~, ~, ~] }"},
      {"With a\n!Key = 1\n.Item(1) = 2\n.Refresh\nEnd With\n",
       "{ With a { <with>!Key = 1; <with>.Item(1) = 2; Call <with>.Refresh() } }"},
  };
  ExpectBodies(std::begin(cases), std::end(cases));
}

// Words that are statements only in some uses: the first word is compared
// in lower case, and Name / Error followed by "=", "." or "!" are names.
TEST(ParserStatements, NameLedWords) {
  // Row notes: "Line -(5, 5)" is a Line call with no target and no start point. Names such as
  // Attribute, Object, Property and Local parse as plain variables both when assigned and when
  // read in an expression.
  const BodyCase cases[] = {
      {"Name = \"a\"\n", "{ Name = \"a\" }"},
      {"Name a As b\n", "{ Name a As b }"},
      {"NAME a As b\n", "{ Name a As b }"},
      {"Name.x = 1\n", "{ Name.x = 1 }"},
      {"Name!x = 1\n", "{ Name!x = 1 }"},
      {"Error = 5\n", "{ Error = 5 }"},
      {"Error 5\n", "{ Error 5 }"},
      {"error.Clear\n", "{ Call error.Clear() }"},
      {"line = 5\n", "{ line = 5 }"},
      {"Line.Width = 5\n", "{ Line.Width = 5 }"},
      {"LineCount = 1\n", "{ LineCount = 1 }"},
      {"Line -(5, 5)\n", "{ Call Line[~ (~, ~)-(5, 5), ~] }"},
      {"mid = 3\n", "{ mid = 3 }"},
      {"Width = 3\n", "{ Width = 3 }"},
      // Keywords VB also takes as names, set and read, first in a body too,
      // where an Attribute line would be the routine's attribute.
      {"Attribute = 4\n", "{ Attribute = 4 }"},
      {"Attribute.x = 4\n", "{ Attribute.x = 4 }"},
      {"x = 0\nAttribute = 5\nObject = 5\nProperty = 5\nLocal = 5\n",
       "{ x = 0; Attribute = 5; Object = 5; Property = 5; Local = 5 }"},
      {"x = Attribute + Object * Property - Local\n",
       "{ x = ((Attribute + (Object * Property)) - Local) }"},
  };
  ExpectBodies(std::begin(cases), std::end(cases));

  // The dump shows which slot holds which path. An upper-case keyword used as a name keeps its
  // spelling.
  EXPECT_EQ(DumpBody("Name x As y\nLINE = 1\n"),
            "NameStmt\n"
            "  OldPath: NameExpr x\n"
            "  NewPath: NameExpr y\n"
            "AssignStmt\n"
            "  Target: NameExpr LINE\n"
            "  Value: IntegerLit 1\n");
}

// "On Local Error" gives the same node as "On Error". A computed GoTo takes its target list even
// when a comma is missing, as in "20 30". "Resume 0" renders as a plain Resume.
TEST(ParserStatements, ErrorHandlingStatements) {
  const BodyCase cases[] = {
      {"On Error Resume Next\n", "{ On Error Resume Next }"},
      {"On Error GoTo 0\n", "{ On Error GoTo 0 }"},
      {"On Error GoTo Handler\n", "{ On Error GoTo Handler }"},
      {"On Local Error GoTo Handler\n", "{ On Error GoTo Handler }"},
      {"On Error GoTo 100\n", "{ On Error GoTo 100 }"},
      {"on error goto h\n", "{ On Error GoTo h }"},
      {"On x GoTo 10, 20 30\n", "{ On x GoTo 10, 20, 30 }"},
      {"On x + 1 GoSub a, b ' c\n", "{ On (x + 1) GoSub a, b }"},
      {"Resume\nResume 0\nResume Next\nResume 100\nResume Retry\n",
       "{ Resume; Resume; Resume Next; Resume 100; Resume Retry }"},
  };
  ExpectBodies(std::begin(cases), std::end(cases));
}

// A trailing ";" sets NoNewLine. A "," between items adds a Zone item, and a bare Tab is an item
// with no operand.
TEST(ParserStatements, DebugPrintItemsAndNewLine) {
  EXPECT_EQ(DumpBody("Debug.Print\n"
                     "Debug.Print a; b;\n"
                     "Debug.Print a, Spc(2); Tab(3); Tab\n"
                     "If c Then Debug.Print a Else Debug.Print b\n"),
            "DebugPrintStmt Debug\n"
            "DebugPrintStmt Debug NoNewLine\n"
            "  PrintStmtExpr Expr\n"
            "    NameExpr a\n"
            "  PrintStmtExpr Expr\n"
            "    NameExpr b\n"
            "DebugPrintStmt Debug\n"
            "  PrintStmtExpr Expr\n"
            "    NameExpr a\n"
            "  PrintStmtExpr Zone\n"
            "  PrintStmtExpr Spc\n"
            "    IntegerLit 2\n"
            "  PrintStmtExpr Tab\n"
            "    IntegerLit 3\n"
            "  PrintStmtExpr Tab\n"
            "IfStmt\n"
            "  Condition: NameExpr c\n"
            "  Then: StmtBlock\n"
            "    DebugPrintStmt Debug\n"
            "      PrintStmtExpr Expr\n"
            "        NameExpr a\n"
            "  Else: StmtBlock\n"
            "    DebugPrintStmt Debug\n"
            "      PrintStmtExpr Expr\n"
            "        NameExpr b\n");
}

// Nine source lines yield five statements. Comment lines and label-only lines attach to the next
// statement, and "Dim d" adds no statement. The label "030" is stored as "30".
TEST(ParserStatements, LabelsNameTheNextStatement) {
  auto module =
      ParseStd(InSub("10 x = 1\n"
                     "Start: x = 2\n"
                     "y: z = 3\n"
                     "' before\n"
                     "20 ' twenty\n"
                     "030\n"
                     "Dim d\n"
                     "w = 4\n"
                     "Last:\n"));
  TvbFunctionDef* s = module->GetRoutine(0);
  std::vector<TvbStmt*> body = Stmts(s->Body);
  ASSERT_EQ(body.size(), 5u);
  ASSERT_NE(body[0]->Label(), nullptr);
  EXPECT_EQ(body[0]->Label()->Name, "10");
  EXPECT_EQ(body[1]->Label()->Name, "Start");
  EXPECT_EQ(body[2]->Label()->Name, "y");
  EXPECT_EQ(RenderStmt(body[2]), "z = 3");

  // Two labels in a row: the statement carries the first, the rest hang off it.
  TvbLabelDef* twenty = body[3]->Label();
  ASSERT_NE(twenty, nullptr);
  EXPECT_EQ(RenderStmt(body[3]), "w = 4");
  EXPECT_EQ(twenty->Name, "20");
  EXPECT_EQ(twenty->Comments(), std::vector<std::string>{" before"});
  EXPECT_EQ(twenty->LineComment(), " twenty");
  ASSERT_NE(twenty->NextLabel, nullptr);
  EXPECT_EQ(twenty->NextLabel->Name, "30");
  EXPECT_EQ(twenty->NextLabel->PrevLabel, twenty);

  // A label with no statement after it ends the block.
  EXPECT_EQ(body[4]->Kind, nkLabelDefStmt);
  ASSERT_NE(body[4]->Label(), nullptr);
  EXPECT_EQ(body[4]->Label()->Name, "Last");

  // All six labels are counted: 10, Start, y, 20, 30 and Last. The lookup of "start" in lower case
  // finds the label written "Start".
  EXPECT_EQ(s->LabelCount(), 6);
  EXPECT_NE(s->Scope->Lookup(nsLabels, "start", false), nullptr);
}

// Comment lines go to the next statement's Comments, a same-line comment goes to its LineComment,
// and comment lines with no statement after them go to the block's EndComments.
TEST(ParserStatements, CommentsOfStatements) {
  auto module =
      ParseStd(InSub("' one\n"
                     "x = 1 ' trailing\n"
                     "' two\n"
                     "' three\n"
                     "y = 2\n"
                     "' end of body\n"));
  TvbFunctionDef* s = module->GetRoutine(0);
  std::vector<TvbStmt*> body = Stmts(s->Body);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0]->Comments(), std::vector<std::string>{" one"});
  EXPECT_EQ(body[0]->LineComment(), " trailing");
  EXPECT_EQ(body[1]->Comments(), (std::vector<std::string>{" two", " three"}));
  EXPECT_EQ(s->Body->EndComments(), std::vector<std::string>{" end of body"});
}

// "ReDim Preserve a(10), b(1 To 5)" splits into one statement per array. The routine's variable
// count of 4 covers keep, known, a and b. The array m is declared at module level, so it adds no
// local. In the Static Sub T, the implicit array also gets nfStatic.
TEST(ParserStatements, ReDimDeclaresUnknownArrays) {
  auto module = ParseStd("Dim m()\n" +
                         InSub("Static keep\n"
                               "Dim known()\n"
                               "L: ReDim Preserve a(10), b(1 To 5) ' both\n"
                               "ReDim known(3), m(2)\n") +
                         "Static Sub T()\nReDim t(1)\nEnd Sub\n");
  TvbFunctionDef* s = module->GetRoutine(0);
  std::vector<TvbStmt*> body = Stmts(s->Body);
  ASSERT_EQ(body.size(), 4u);
  auto* a = static_cast<TvbReDimStmt*>(body[0]);
  auto* b = static_cast<TvbReDimStmt*>(body[1]);
  EXPECT_EQ(RenderStmt(a), "ReDim Preserve a");
  EXPECT_EQ(RenderStmt(b), "ReDim Preserve b");
  // Only the first statement of the source statement carries its label.
  ASSERT_NE(a->Label(), nullptr);
  EXPECT_EQ(a->Label()->Name, "L");
  EXPECT_EQ(b->Label(), nullptr);
  EXPECT_EQ(b->LineComment(), " both");
  EXPECT_EQ(b->Var->LineComment(), "");
  // Undeclared: implicit, plain local flags whatever the last declaration
  // line left behind, and listed among the routine's variables.
  EXPECT_EQ(a->Var->Flags, nfPrivate | nfImplicit);
  EXPECT_EQ(b->Var->Flags, nfPrivate | nfImplicit);
  EXPECT_EQ(s->Scope->Lookup(nsValues, "a", false), a->Var);
  EXPECT_EQ(s->VarCount(), 4);
  ASSERT_EQ(a->Var->Type->DimensionCount(), 1);
  // Declared locally or in the module: not implicit, not listed again.
  EXPECT_FALSE(static_cast<TvbReDimStmt*>(body[2])->Var->Flags & nfImplicit);
  EXPECT_FALSE(static_cast<TvbReDimStmt*>(body[3])->Var->Flags & nfImplicit);

  auto* t = static_cast<TvbReDimStmt*>(module->GetRoutine(1)->Body->First);
  EXPECT_EQ(t->Var->Flags, nfPrivate | nfStatic | nfImplicit);

  // Erase follows the same rule: only the first of the split statements gets the label.
  auto erase = ParseStd(InSub("E: Erase a, b\n"));
  std::vector<TvbStmt*> erased = Stmts(erase->GetRoutine(0)->Body);
  ASSERT_EQ(erased.size(), 2u);
  ASSERT_NE(erased[0]->Label(), nullptr);
  EXPECT_EQ(erased[1]->Label(), nullptr);
}

// In a single-line If, statements joined by ":" all belong to the Then block, and the next line is
// outside it. A nested single-line If binds the Else to the inner If. A bare Close renders "Close
// ~". "Else If" written as two words starts a nested If, which needs its own End If.
TEST(ParserStatements, IfForms) {
  const BodyCase cases[] = {
      {"If a Then b = 1 Else b = 2\n", "{ If a Then { b = 1 } Else { b = 2 } }"},
      {"If a Then b = 1: c = 2\nd = 3\n", "{ If a Then { b = 1; c = 2 }; d = 3 }"},
      {"If a Then Foo 1, 2 Else Bar\n", "{ If a Then { Call Foo(1, 2) } Else { Call Bar() } }"},
      {"If a Then Exit Sub\n", "{ If a Then { Exit Sub } }"},
      {"If a Then Close\nx = 1\n", "{ If a Then { Close ~ }; x = 1 }"},
      {"If a Then Close: x = 1\n", "{ If a Then { Close ~; x = 1 } }"},
      {"If a Then If b Then c Else d\n",
       "{ If a Then { If b Then { Call c() } Else { Call d() } } }"},
      {"If a Then\nb = 1\nEnd If\n", "{ If a Then { b = 1 } }"},
      {"If a = 1 Then\nElse\nEnd If\n", "{ If [(a = 1)] Then { } Else { } }"},
      {"If a Then\nx = 1\nElseIf b Then\nx = 2\nElseIf c Then\nx = 3\nElse\nx = 4\nEnd If\n",
       "{ If a Then { x = 1 } ElseIf b Then { x = 2 } ElseIf c Then { x = 3 } Else { x = 4 } }"},
      {"If a Then\nx = 1\nElse If b Then\nx = 2\nEnd If\nEnd If\n",
       "{ If a Then { x = 1 } Else { If b Then { x = 2 } } }"},
  };
  ExpectBodies(std::begin(cases), std::end(cases));
}

// The End If line's comment goes to the last ElseIf node's EndLineComment, not to the outer If's,
// which stays empty. For an Else, its line comment and the End If comment both go to the Else
// block.
TEST(ParserStatements, IfComments) {
  auto module =
      ParseStd(InSub("L1:\n"
                     "' lead\n"
                     "If a Then ' note\n"
                     "  x = 1\n"
                     "ElseIf b Then ' elseif\n"
                     "  x = 2\n"
                     "End If ' closing\n"
                     "If c Then\n"
                     "Else ' else part\n"
                     "End If ' end else\n"));
  std::vector<TvbStmt*> body = Stmts(module->GetRoutine(0)->Body);
  ASSERT_EQ(body.size(), 2u);
  auto* first = static_cast<TvbIfStmt*>(body[0]);
  EXPECT_EQ(first->Comments(), std::vector<std::string>{" lead"});
  EXPECT_EQ(first->LineComment(), " note");
  ASSERT_NE(first->Label(), nullptr);
  EXPECT_EQ(first->Label()->Name, "L1");
  ASSERT_EQ(first->ElseIfCount(), 1);
  EXPECT_EQ(first->GetElseIf(0)->LineComment(), " elseif");
  EXPECT_EQ(first->GetElseIf(0)->EndLineComment(), " closing");
  EXPECT_EQ(first->GetElseIf(0)->Label(), nullptr);
  EXPECT_EQ(first->EndLineComment(), "");
  auto* second = static_cast<TvbIfStmt*>(body[1]);
  ASSERT_NE(second->ElseBlock, nullptr);
  EXPECT_EQ(second->ElseBlock->LineComment(), " else part");
  EXPECT_EQ(second->ElseBlock->EndLineComment(), " end else");
}

// Each Case compares the temporary: "a To b" becomes ">= a And <= b", list items are joined with
// Or, and "Is" or a bare operator uses that operator. A lone Case Else becomes "If True". A Select
// with no Case keeps only the assignment, and a nested Select gets the next temporary, var2.
TEST(ParserStatements, SelectCaseBecomesAnIfChain) {
  const BodyCase cases[] = {
      {"Select Case x\nCase 1\n a\nCase 2 To 4, 9\n b\nCase Is >= 10\n c\nCase Else\n d\n"
       "End Select\n",
       "{ var1 = x; If [(var1 = 1)] Then { Call a() } "
       "ElseIf (([(var1 >= 2)] And [(var1 <= 4)]) Or [(var1 = 9)]) Then { Call b() } "
       "ElseIf [(var1 >= 10)] Then { Call c() } Else { Call d() } }"},
      {"Select Case x\nCase 1, 3 To 5, Is > 10\nEnd Select\n",
       "{ var1 = x; If (([(var1 = 1)] Or ([(var1 >= 3)] And [(var1 <= 5)])) Or [(var1 > 10)]) "
       "Then { } }"},
      {"Select Case x\nCase > 5: y = 1\nCase <> 2, = 3\nEnd Select\n",
       "{ var1 = x; If [(var1 > 5)] Then { y = 1 } ElseIf ([(var1 <> 2)] Or [(var1 = 3)]) Then { } "
       "}"},
      {"Select Case x\nCase Else\n y = 1\nEnd Select\n", "{ var1 = x; If True Then { y = 1 } }"},
      {"Select Case x\nEnd Select\n", "{ var1 = x }"},
      {"Select Case a\nCase 1\nSelect Case b\nCase 2\nEnd Select\nEnd Select\n",
       "{ var1 = a; If [(var1 = 1)] Then { var2 = b; If [(var2 = 2)] Then { } } }"},
  };
  ExpectBodies(std::begin(cases), std::end(cases));
}

TEST(ParserStatements, SelectCaseTemporaryAndComments) {
  auto module = ParseStd(InSub("L:\n"
                               "' before select\n"
                               "Select Case x ' select line\n"
                               "' before first\n"
                               "Case 1 ' one\n"
                               "  y = 1\n"
                               "' before else\n"
                               "Case Else\n"
                               "  ' in else\n"
                               "  y = 2\n"
                               "End Select\n"
                               "M:\n"
                               "' before lone\n"
                               "Select Case z ' lone\n"
                               "' inside lone\n"
                               "End Select\n") +
                         "Sub T()\nSelect Case q\nEnd Select\nEnd Sub\n");
  TvbFunctionDef* s = module->GetRoutine(0);
  // The two temporaries, for x and z, are the only variables in S.
  ASSERT_EQ(s->VarCount(), 2);
  TvbVarDef* temp = s->GetVar(0);
  EXPECT_EQ(temp->Name, "var1");
  EXPECT_EQ(temp->Type->GetKind(), vtVariant);
  // The temporary's type is Variant but is a separate type object from the shared vbVariantType.
  EXPECT_NE(temp->Type, vbVariantType);
  EXPECT_EQ(s->GetVar(1)->Name, "var2");
  // The count of temporaries starts again in every routine.
  EXPECT_EQ(module->GetRoutine(1)->GetVar(0)->Name, "var1");

  std::vector<TvbStmt*> body = Stmts(s->Body);
  // Three statements: the assignment var1 = x, its If chain, and var2 = z, which has no Case.
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[0]->Comments(), std::vector<std::string>{" before select"});
  // A GoTo to the Select line evaluates the selector again.
  ASSERT_NE(body[0]->Label(), nullptr);
  EXPECT_EQ(body[0]->Label()->Name, "L");
  auto* chain = static_cast<TvbIfStmt*>(body[1]);
  EXPECT_EQ(chain->LineComment(), " select line");
  EXPECT_EQ(chain->Label(), nullptr);
  // The first clause's comment, displaced by the Select line's, comes last.
  EXPECT_EQ(chain->Comments(), (std::vector<std::string>{" before first", " one"}));
  // Comment lines before a later clause close the body in front of them.
  EXPECT_EQ(chain->ThenBlock->EndComments(), std::vector<std::string>{" before else"});
  ASSERT_NE(chain->ElseBlock, nullptr);
  EXPECT_EQ(chain->ElseBlock->First->Comments(), std::vector<std::string>{" in else"});
  // Without any Case the assignment carries the Select line.
  EXPECT_EQ(RenderStmt(body[2]), "var2 = z");
  EXPECT_EQ(body[2]->LineComment(), " lone");
  ASSERT_NE(body[2]->Label(), nullptr);
  EXPECT_EQ(body[2]->Label()->Name, "M");
  // Comment lines inside it are kept where the converter writes them.
  EXPECT_EQ(body[2]->Comments(), (std::vector<std::string>{" before lone", " inside lone"}));

  // Before a first clause that is Case Else, they go to the If it becomes.
  auto only_else = ParseStd(InSub("Select Case x\n' first\nCase Else\ny = 1\nEnd Select\n"));
  auto* lone_else = static_cast<TvbIfStmt*>(only_else->GetRoutine(0)->Body->Last);
  EXPECT_EQ(lone_else->Comments(), std::vector<std::string>{" first"});

  // Without a comment on the Select line the first clause keeps its own.
  auto plain = ParseStd(InSub("Select Case x\nCase 1 ' one\nEnd Select\n"));
  auto* first = static_cast<TvbIfStmt*>(plain->GetRoutine(0)->Body->Last);
  EXPECT_EQ(first->LineComment(), " one");
  EXPECT_TRUE(first->Comments().empty());
}

// A Do/Loop with no condition renders as "Loop While True". While/Wend becomes a Do While loop
// with the condition at the top.
TEST(ParserStatements, DoAndWhileLoops) {
  const BodyCase cases[] = {
      {"Do Until eof\nx = 1\nLoop\n", "{ Do Until eof { x = 1 } }"},
      {"Do While a\nLoop\n", "{ Do While a { } }"},
      {"Do\nLoop While x\n", "{ Do { } Loop While x }"},
      {"Do\nLoop Until x\n", "{ Do { } Loop Until x }"},
      {"Do\nLoop\n", "{ Do { } Loop While True }"},
      {"While a > 0\na = a - 1\nWend\n", "{ Do While [(a > 0)] { a = (a - 1) } }"},
  };
  ExpectBodies(std::begin(cases), std::end(cases));

  auto module =
      ParseStd(InSub("L:\n"
                     "' kept\n"
                     "Do While a ' top\n"
                     "Loop ' bottom\n"));
  auto* loop = static_cast<TvbDoLoopStmt*>(module->GetRoutine(0)->Body->First);
  EXPECT_EQ(loop->Origin, loDo);
  EXPECT_EQ(loop->Comments(), std::vector<std::string>{" kept"});
  EXPECT_EQ(loop->LineComment(), " top");
  EXPECT_EQ(loop->EndLineComment(), " bottom");
  ASSERT_NE(loop->Label(), nullptr);
  EXPECT_EQ(loop->Label()->Name, "L");

  // Exit Do does not leave a While loop: the converter must tell them apart.
  auto wend = ParseStd(InSub("While a\nWend\n"));
  EXPECT_EQ(static_cast<TvbDoLoopStmt*>(wend->GetRoutine(0)->Body->First)->Origin, loWhile);
}

// A literal step of 1, +1 or -1 keeps the For node, and -1 turns To into DownTo. Other steps
// produce an assignment plus a Do While loop. A bound that is not a literal is stored first in a
// temporary; note that -5 counts as an expression here. A literal step's sign selects <= or >=.
// "Next j, i" closes both loops.
TEST(ParserStatements, ForLoops) {
  const BodyCase cases[] = {
      {"For i = 1 To 10\nNext\n", "{ For i = 1 To 10 { } }"},
      {"For i = 1 To 10 Step 1\nNext i\n", "{ For i = 1 To 10 Step 1 { } }"},
      {"For i = 1 To 10 Step +1\nNext\n", "{ For i = 1 To 10 Step (+1) { } }"},
      {"For i = 10 To 1 Step -1\nNext\n", "{ For i = 10 DownTo 1 Step (-1) { } }"},
      {"For i = 0 To n Step 2\nx = i\nNext\n",
       "{ i = 0; var1 = n; Do While (i <= var1) { x = i; i = (i + 2) } }"},
      {"For i = 0 To 10 Step 2\nNext\n", "{ i = 0; Do While (i <= 10) { i = (i + 2) } }"},
      {"For i = 10 To 0 Step -2\nNext\n", "{ i = 10; Do While (i >= 0) { i = (i + (-2)) } }"},
      // A step that is not a literal decides the direction when the loop runs.
      {"For i = 10 To 1 Step s\nNext\n",
       "{ i = 10; Do While ([([(s >= 0)] And [(i <= 1)])] Or [([(s < 0)] And [(i >= 1)])]) "
       "{ i = (i + s) } }"},
      {"For i = 10 To 1 Step -s\nNext\n",
       "{ i = 10; Do While ([([((-s) >= 0)] And [(i <= 1)])] Or [([((-s) < 0)] And [(i >= 1)])]) "
       "{ i = (i + (-s)) } }"},
      {"For i = 0 To n Step d\nNext\n",
       "{ i = 0; var1 = n; Do While ([([(d >= 0)] And [(i <= var1)])] Or [([(d < 0)] And "
       "[(i >= var1)])]) { i = (i + d) } }"},
      {"For x = 1 To 0 Step -0.5\nNext\n", "{ x = 1; Do While (x >= 0) { x = (x + (-0.5)) } }"},
      {"For x = 0 To 1 Step 0.25\nNext\n", "{ x = 0; Do While (x <= 1) { x = (x + 0.25) } }"},
      {"For i = 1 To -5 Step +2\nNext\n",
       "{ i = 1; var1 = (-5); Do While (i <= var1) { i = (i + (+2)) } }"},
      {"For a(1) = 1 To 2 Step 3\nNext\n",
       "{ a(1) = 1; Do While (a(1) <= 2) { a(1) = (a(1) + 3) } }"},
      {"For Each e In coll\nx = e\nNext e\n", "{ For Each e In coll { x = e } }"},
      {"For Each e In obj.Items\nNext\n", "{ For Each e In obj.Items { } }"},
      {"For i = 1 To 2\nFor j = 1 To 3\nNext j, i\nx = 1\n",
       "{ For i = 1 To 2 { For j = 1 To 3 { } }; x = 1 }"},
      {"For i = 1 To 2: x = i: Next: y = 1\n", "{ For i = 1 To 2 { x = i }; y = 1 }"},
      {"For Each a In b: For Each c In d: Next c, a: y = 1\n",
       "{ For Each a In b { For Each c In d { } }; y = 1 }"},
  };
  ExpectBodies(std::begin(cases), std::end(cases));
}

TEST(ParserStatements, RewrittenForLoopOwnsSeparateCounters) {
  auto module =
      ParseStd(InSub("L:\n"
                     "' lead\n"
                     "For i = 0 To n Step 2 ' top\n"
                     "Next ' bottom\n"));
  TvbFunctionDef* s = module->GetRoutine(0);
  std::vector<TvbStmt*> body = Stmts(s->Body);
  ASSERT_EQ(body.size(), 3u);
  auto* init = static_cast<TvbAssignStmt*>(body[0]);
  auto* loop = static_cast<TvbDoLoopStmt*>(body[2]);
  auto* step = static_cast<TvbAssignStmt*>(loop->Body->Last);
  // The initial target, the condition's left side, and the step's target and left operand must be
  // four distinct nodes, not one shared node; each pair is compared.
  std::vector<const TvbExpr*> uses = {init->Target, loop->Condition->Compound()->Left, step->Target,
                                      step->Value->Compound()->Left};
  for (size_t i = 0; i < uses.size(); ++i)
    for (size_t j = i + 1; j < uses.size(); ++j) EXPECT_NE(uses[i], uses[j]) << i << " " << j;

  // The label names the initialisation, so that a GoTo to it starts the
  // loop again; the comments stay with the loop.
  ASSERT_NE(init->Label(), nullptr);
  EXPECT_EQ(init->Label()->Name, "L");
  EXPECT_EQ(loop->Label(), nullptr);
  EXPECT_EQ(loop->Origin, loFor);
  EXPECT_EQ(loop->Comments(), std::vector<std::string>{" lead"});
  EXPECT_EQ(loop->LineComment(), " top");
  EXPECT_EQ(loop->EndLineComment(), " bottom");

  // Only the bound n needs a temporary. Its type is Long but is a separate object from vbLongType.
  ASSERT_EQ(s->VarCount(), 1);
  EXPECT_EQ(s->GetVar(0)->Name, "var1");
  EXPECT_EQ(s->GetVar(0)->Type->GetKind(), vtLong);
  EXPECT_NE(s->GetVar(0)->Type, vbLongType);
}

// A comment on the Next line goes to the loop's EndLineComment.
TEST(ParserStatements, ForClosingComments) {
  auto module =
      ParseStd(InSub("For i = 1 To 2\n"
                     "Next i ' named\n"
                     "For j = 1 To 2\n"
                     "Next\n"
                     "' line after next\n"
                     "For Each e In c\n"
                     "Next ' each\n"));
  std::vector<TvbStmt*> body = Stmts(module->GetRoutine(0)->Body);
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[0]->EndLineComment(), " named");
  // "Next" alone takes its line break, so the comment line after it closes it.
  EXPECT_EQ(body[1]->EndLineComment(), " line after next");
  EXPECT_EQ(body[2]->EndLineComment(), " each");
  EXPECT_TRUE(body[2]->Comments().empty());
}

// The source ends with "End Sub" and no line end; nested blocks and plain calls must still close
// properly.
TEST(ParserStatements, NestedBlocksAtEndOfFile) {
  EXPECT_EQ(parser_test::RenderBlock(
                ParseStd("Sub S()\nFor i = 1 To 2\nNext i\nEnd Sub")->GetRoutine(0)->Body),
            "{ For i = 1 To 2 { } }");
  EXPECT_EQ(parser_test::RenderBlock(ParseStd("Sub S()\nFoo 1, 2\nEnd Sub")->GetRoutine(0)->Body),
            "{ Call Foo(1, 2) }");
}

}  // namespace
}  // namespace kestrel
