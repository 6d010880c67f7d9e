/*
 * Checks the text DumpTree renders for a syntax tree built by hand. Each node prints as its kind
 * name followed by facts such as access, flags, radix, parens or a label. Children are indented
 * two spaces per level, and a child held in a named slot is prefixed with that role, such as
 * Body:, Condition: or ElseIf:. A second test covers a null root and a kind code that has no name.
 * The helpers allocate nodes through New, so the test body only wires them together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tree/vbNodes_all.h"
#include "tree/vbTreeDump.h"

namespace kestrel {

using enum TvbAssignKind;
using enum TvbExitKind;
using enum TvbIntegerRadix;
using enum TvbOperator;
using enum TvbNodeFlag;
using enum TvbParamFlag;
namespace {

// Builds a name leaf; Int below defaults to decimal, so only the hex literal has to pass a radix.
TvbExpr* Name(const char* name) { return New<TvbNameExpr>(name); }
TvbExpr* Int(int32_t value, TvbIntegerRadix radix = irDecimal) {
  return New<TvbIntegerLit>(value, radix);
}
// Wraps one statement in a fresh block, since each Then, Else and Body slot in the test takes a
// StmtBlock.
TvbStmtBlock* BlockOf(TvbStmt* stmt) {
  auto block = New<TvbStmtBlock>();
  block->Append(stmt);
  return block;
}

// Function Pick(Optional n As Long = 2) As String
//   If (n = 1) Then
//     Pick = "say ""one"""
//   ElseIf n > 1 Then
//   Again:
//     For i = n To 1 Step -1
//       Log ByVal i, Level:=&H10
//     Next
//   Else
//     Exit Function
//   End If
// End Function
TEST(TreeDumpTest, NestingSlotsAndFacts) {
  // The function is a stack object and the root of the dump; its parent scope and the two trailing
  // arguments are null.
  TvbFunctionDef fn(nullptr, nfPublic, "Pick", nullptr, vbStringType, nullptr);
  // The default value Int(2) shows in the dump as a DefaultValue child under the parameter line.
  fn.AddParam(New<TvbParamDef>(pfByRef | pfOptional, "n", vbLongType, Int(2)));
  fn.AddLabel(New<TvbLabelDef>("Again"));

  auto args = New<TvbArgList>();
  args->Add(Name("i"));
  // ByVal is a flag on the argument node itself, so the dump prints it after the name on the same
  // line rather than as a child.
  args->GetArg(0)->Flags |= nfByValArg;
  // A named argument prints as its name followed by its value, here Level: IntegerLit 16 hex.
  args->AddNamed("Level", Int(16, irHex));
  auto loop = New<TvbForStmt>();
  loop->Counter = Name("i");
  loop->Start = Name("n");
  loop->Finish = Int(1);
  // Step is a negated literal and dumps as UnaryExpr - with IntegerLit 1 beneath it; DownTo is a
  // separate field printed on the ForStmt line.
  loop->Step = New<TvbUnaryExpr>(opSubtract, Int(1));
  loop->DownTo = true;
  // The label comes from the function's own label list, and the loop line shows it as label=Again.
  loop->SetLabel(fn.GetLabel(0));
  loop->Body = BlockOf(New<TvbCallStmt>(New<TvbCallOrIndexerExpr>(Name("Log"), args)));

  // The trailing true marks the comparison as parenthesised, which the dump reports as parens; the
  // ElseIf comparison passes false and shows nothing.
  auto branch = New<TvbIfStmt>(
      New<TvbBinaryExpr>(opEqual, Name("n"), Int(1), true),
      BlockOf(New<TvbAssignStmt>(akLet, Name("Pick"), New<TvbStringLit>("say \"one\""))));
  branch->AddElseIf(
      New<TvbIfStmt>(New<TvbBinaryExpr>(opGreater, Name("n"), Int(1), false), BlockOf(loop)));
  branch->ElseBlock = BlockOf(New<TvbExitStmt>(ekFunction));
  fn.Body = BlockOf(branch);

  // In the expected text the string literal is written with its inner quotes doubled, so say "one"
  // appears as "say ""one""" inside the outer quotes.
  EXPECT_EQ(DumpTree(&fn),
            "FunctionDef Pick Public As String\n"
            "  ParamDef n ByRef Optional As Long\n"
            "    DefaultValue: IntegerLit 2\n"
            "  Body: StmtBlock\n"
            "    IfStmt\n"
            "      Condition: BinaryExpr = parens\n"
            "        NameExpr n\n"
            "        IntegerLit 1\n"
            "      Then: StmtBlock\n"
            "        AssignStmt\n"
            "          Target: NameExpr Pick\n"
            "          Value: StringLit \"say \"\"one\"\"\"\n"
            "      ElseIf: IfStmt\n"
            "        Condition: BinaryExpr >\n"
            "          NameExpr n\n"
            "          IntegerLit 1\n"
            "        Then: StmtBlock\n"
            "          ForStmt DownTo label=Again\n"
            "            Counter: NameExpr i\n"
            "            Start: NameExpr n\n"
            "            Finish: IntegerLit 1\n"
            "            Step: UnaryExpr -\n"
            "              IntegerLit 1\n"
            "            Body: StmtBlock\n"
            "              CallStmt\n"
            "                Call: CallOrIndexerExpr\n"
            "                  NameExpr Log\n"
            "                  NameExpr i ByVal\n"
            "                  Level: IntegerLit 16 hex\n"
            "      Else: StmtBlock\n"
            "        ExitStmt Function\n");
}

TEST(TreeDumpTest, NothingAndKindsWithoutAName) {
  // A null root yields empty text, not a line.
  EXPECT_EQ(DumpTree(nullptr), "");
  // 8 is a number no kind has.
  EXPECT_EQ(NodeKindName(static_cast<TvbNodeKind>(8)), nullptr);
  // A node whose kind has no name still dumps, as the word kind followed by its number.
  TvbExpr odd(static_cast<TvbNodeKind>(8));
  EXPECT_EQ(DumpTree(&odd), "kind 8\n");
}

}  // namespace
}  // namespace kestrel
