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

std::unique_ptr<TvbExpr> Name(const char* name) { return std::make_unique<TvbNameExpr>(name); }
std::unique_ptr<TvbExpr> Int(int32_t value, TvbIntegerRadix radix = irDecimal) {
  return std::make_unique<TvbIntegerLit>(value, radix);
}
std::unique_ptr<TvbStmtBlock> BlockOf(std::unique_ptr<TvbStmt> stmt) {
  auto block = std::make_unique<TvbStmtBlock>();
  block->Append(std::move(stmt));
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
  TvbFunctionDef fn(nullptr, nfPublic, "Pick", nullptr, vbStringType, nullptr);
  fn.AddParam(std::make_unique<TvbParamDef>(pfByRef | pfOptional, "n", vbLongType, Int(2)));
  fn.AddLabel(std::make_unique<TvbLabelDef>("Again"));

  auto args = std::make_unique<TvbArgList>();
  args->Add(Name("i"));
  args->GetArg(0)->Flags |= nfByValArg;
  args->AddNamed("Level", Int(16, irHex));
  auto loop = std::make_unique<TvbForStmt>();
  loop->Counter = Name("i");
  loop->Start = Name("n");
  loop->Finish = Int(1);
  loop->Step = std::make_unique<TvbUnaryExpr>(opSubtract, Int(1));
  loop->DownTo = true;
  loop->SetLabel(fn.GetLabel(0));
  loop->Body = BlockOf(std::make_unique<TvbCallStmt>(
      std::make_unique<TvbCallOrIndexerExpr>(Name("Log"), std::move(args))));

  auto branch = std::make_unique<TvbIfStmt>(
      std::make_unique<TvbBinaryExpr>(opEqual, Name("n"), Int(1), true),
      BlockOf(std::make_unique<TvbAssignStmt>(akLet, Name("Pick"),
                                              std::make_unique<TvbStringLit>("say \"one\""))));
  branch->AddElseIf(std::make_unique<TvbIfStmt>(
      std::make_unique<TvbBinaryExpr>(opGreater, Name("n"), Int(1), false),
      BlockOf(std::move(loop))));
  branch->ElseBlock = BlockOf(std::make_unique<TvbExitStmt>(ekFunction));
  fn.Body = BlockOf(std::move(branch));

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
  EXPECT_EQ(DumpTree(nullptr), "");
  // 8 is a number no kind has.
  EXPECT_EQ(NodeKindName(static_cast<TvbNodeKind>(8)), nullptr);
  TvbExpr odd(static_cast<TvbNodeKind>(8));
  EXPECT_EQ(DumpTree(&odd), "kind 8\n");
}

}  // namespace
}  // namespace kestrel
