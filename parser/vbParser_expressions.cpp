// Expressions: VB's operator levels, prefix operators, operands with their
// postfix chains, argument lists, intrinsics and the graphics methods.
#include <algorithm>
#include <array>

#include "parser/vbLimits.h"
#include "parser/vbParser.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;
using enum TvbNodeKind;
using enum TvbCastKind;
using enum TvbIntegerRadix;
using enum TvbNodeFlag;
using enum TvbOperator;

std::unique_ptr<TvbExpr> TvbParser::Grown(std::unique_ptr<TvbExpr> expr) {
  uint32_t depth = 0;
  if (const TvbCompoundExpr* compound = expr->Compound()) {
    if (compound->Left) depth = std::max<uint32_t>(depth, compound->Left->Depth);
    if (compound->Right) depth = std::max<uint32_t>(depth, compound->Right->Depth);
  }
  if (expr->Kind == nkCallOrIndexerExpr) {
    if (const TvbArgList* args = static_cast<TvbCallOrIndexerExpr*>(expr.get())->Args.get())
      for (const auto& arg : args->Args) depth = std::max(depth, arg->Depth);
  } else if (expr->Kind == nkMidExpr) {
    if (const TvbExpr* length = static_cast<TvbMidExpr*>(expr.get())->Length.get())
      depth = std::max(depth, length->Depth);
  } else if (expr->Kind == nkArrayExpr) {
    for (const auto& e : static_cast<TvbArrayExpr*>(expr.get())->Elements)
      depth = std::max(depth, e->Depth);
  }
  expr->Depth = depth + 1;
  // A leaf is 1 deep, so a tree of kMaxExpressionDepth operators over it is one more.
  if (expr->Depth > kMaxExpressionDepth + 1) Error("expression too complex");
  return expr;
}

namespace {

// VB's binding level of each token kind as a binary operator and as a prefix
// operator, 1 the tightest; 0 where the kind is no such operator.
struct TvbOperatorLevels {
  TByTokenKind<uint8_t> Binary{};
  TByTokenKind<uint8_t> Prefix{};
};

constexpr TvbOperatorLevels BuildOperatorLevels() {
  TvbOperatorLevels levels;
#define VB_BINARY(token, op, vb, level, text, delphi) levels.Binary[tk##token] = level;
#define VB_PREFIX(token, op, vb, level, text, delphi) levels.Prefix[tk##token] = level;
#include "tree/vbOperators.def"
#undef VB_BINARY
#undef VB_PREFIX
  return levels;
}
constexpr TvbOperatorLevels kLevels = BuildOperatorLevels();

constexpr int kComparisonLevel = kLevels.Binary[tkEqual];
constexpr int kConcatLevel = kLevels.Binary[tkAmpersand];
constexpr int kLoosestLevel = kLevels.Binary[tkImp];

}  // namespace

std::unique_ptr<TvbExpr> TvbParser::MakeBinary(TvbOperator op, std::unique_ptr<TvbExpr> left,
                                               std::unique_ptr<TvbExpr> right, bool needs_parens) {
  return Grown(
      std::make_unique<TvbBinaryExpr>(op, std::move(left), std::move(right), needs_parens));
}

std::unique_ptr<TvbExpr> TvbParser::ParseExpr() { return ParseBinary(kLoosestLevel); }

// Array bounds and fixed-string lengths stop before the comparisons, as VB
// reads them. (A parameter's default is a whole expression: its "," or ")"
// ends it, and real code writes flag sets such as "A Or B" there.)
std::unique_ptr<TvbExpr> TvbParser::ParseAdditive() { return ParseBinary(kConcatLevel); }

// The operators of `max_level` and tighter. Each operator takes as its right
// operand only what binds tighter than itself, so every level is
// left-associative. Only the top of a chain of comparisons keeps the
// parentheses that the comparison level gives its result.
std::unique_ptr<TvbExpr> TvbParser::ParseBinary(int max_level) {
  std::unique_ptr<TvbExpr> left = ParseUnary();
  const TvbExpr* chain = nullptr;
  for (;;) {
    const int level = kLevels.Binary[Token.Kind];
    if (level == 0 || level > max_level) return left;
    const TvbOperator op = TokenEqvs(Token.Kind).OpCode;
    NextToken();
    const bool compares = level == kComparisonLevel;
    if (compares && left.get() == chain) left->NeedsParens = false;
    left = MakeBinary(op, std::move(left), ParseBinary(level - 1), compares);
    if (compares) chain = left.get();
  }
}

// Unary = ( - | + | Not ) operand of the operator's own level
//       | AddressOf Name | New Primary | Primary
std::unique_ptr<TvbExpr> TvbParser::ParseUnary() {
  DepthGuard guard(*this, 1, 1);
  if (const int level = kLevels.Prefix[Token.Kind]) {
    const TvbOperator op = TokenEqvs(Token.Kind).OpCode;
    NextToken();
    return Grown(std::make_unique<TvbUnaryExpr>(op, ParseBinary(level - 1)));
  }
  if (Accept(tkAddressOf)) return std::make_unique<TvbAddressOfExpr>(ParseName());
  if (Accept(tkNew)) return Grown(std::make_unique<TvbNewExpr>(ParseOperand(false, true)));
  return ParseOperand(false, true);
}

std::unique_ptr<TvbExpr> TvbParser::ParseOperand(bool allow_graphics, bool allow_call_parens) {
  std::unique_ptr<TvbExpr> expr = ParsePrimary(allow_graphics, allow_call_parens);
  if (!expr) Error("expression expected");
  return expr;
}

// keyword "(" Expr ")"
std::unique_ptr<TvbExpr> TvbParser::ParseOneArgIntrinsic() {
  NextToken();
  Expect(tkLParen);
  std::unique_ptr<TvbExpr> arg = ParseExpr();
  Expect(tkRParen);
  return arg;
}

std::unique_ptr<TvbExpr> TvbParser::ParsePrimary(bool allow_graphics, bool allow_call_parens) {
  std::unique_ptr<TvbExpr> r;
  // A routine named by a keyword (Function Open) sets its result by that name.
  if (IsKeyword(Token.Kind) && !ResultName.empty() && SameName(Token.Text, ResultName) &&
      PeekToken().Kind != tkLParen) {
    NextToken();
    r = std::make_unique<TvbFunctionResultExpr>(CurrentRoutine ? CurrentRoutine->Type : nullptr);
  }
  switch (r ? tkUnknown : Token.Kind) {
    case tkIntegerLit:
      r = std::make_unique<TvbIntegerLit>(Token.IntValue,
                                          Token.Flags.Has(tfHex)     ? irHex
                                          : Token.Flags.Has(tfOctal) ? irOctal
                                                                     : irDecimal,
                                          Token.Flags.Has(tfLong));
      NextToken();
      break;
    case tkFloatLit:
      r = std::make_unique<TvbFloatingLit>(Token.FloatValue);
      NextToken();
      break;
    case tkDateLit:
      r = std::make_unique<TvbDateLit>(Token.FloatValue);
      NextToken();
      break;
    case tkStringLit:
      r = std::make_unique<TvbStringLit>(Token.Text);
      NextToken();
      break;
    case tkTrue:
    case tkFalse:
      r = std::make_unique<TvbBooleanLit>(Is(tkTrue));
      NextToken();
      break;
    case tkNothing:
      r = std::make_unique<TvbNothingLit>();
      NextToken();
      break;
    case tkMe:
      r = std::make_unique<TvbMeExpr>();
      NextToken();
      break;
    case tkDate:
      r = std::make_unique<TvbDateExpr>();
      NextToken();
      break;
    case tkLParen:
      NextToken();
      r = ParseExpr();
      r->NeedsParens = true;
      Expect(tkRParen);
      break;
    case tkObject:
    case tkProperty:
    case tkAttribute:
    case tkLocal:
    case tkIdentifier: {
      TvbText name =
          (Token.Flags & tfString) ? TvbText(std::string(Token.Text) + '$') : TvbText(Token.Text);
      if (SameName(name, "Mid$")) {
        r = ParseMidFunc();
      } else if (!ResultName.empty() && SameName(name, ResultName) &&
                 PeekToken().Kind != tkLParen) {
        NextToken();
        r = std::make_unique<TvbFunctionResultExpr>(CurrentRoutine ? CurrentRoutine->Type
                                                                   : nullptr);
      } else {
        NextToken();
        r = std::make_unique<TvbNameExpr>(std::move(name));
      }
      break;
    }
    case tkAbs:
    case tkFix:
    case tkInt:
    case tkLen:
    case tkLenB:
    case tkSgn:
    case tkSeek:
    case tkLBound:
    case tkUBound: {
      static constexpr struct {
        TvbTokenKind token;
        TvbNodeKind node;
      } kIntrinsics[] = {{tkAbs, nkAbsExpr},   {tkFix, nkFixExpr},       {tkInt, nkIntExpr},
                         {tkLen, nkLenExpr},   {tkLenB, nkLenBExpr},     {tkSgn, nkSgnExpr},
                         {tkSeek, nkSeekExpr}, {tkLBound, nkLBoundExpr}, {tkUBound, nkUBoundExpr}};
      TvbNodeKind kind = nkAbsExpr;
      for (const auto& i : kIntrinsics)
        if (i.token == Token.Kind) kind = i.node;
      if (kind == nkLBoundExpr || kind == nkUBoundExpr) {
        // LBound and UBound take the dimension as an optional second argument.
        NextToken();
        Expect(tkLParen);
        std::unique_ptr<TvbExpr> array = ParseExpr();
        std::unique_ptr<TvbExpr> dimension;
        if (Accept(tkComma)) dimension = ParseExpr();
        Expect(tkRParen);
        r = Grown(std::make_unique<TvbIntrinsicExpr>(kind, std::move(array), std::move(dimension)));
      } else {
        r = Grown(std::make_unique<TvbIntrinsicExpr>(kind, ParseOneArgIntrinsic()));
      }
      break;
    }
    case tkCBool:
    case tkCByte:
    case tkCDate:
    case tkCDbl:
    case tkCDec:
    case tkCInt:
    case tkCLng:
    case tkCSng:
    case tkCStr:
    case tkCVar:
    case tkCVErr: {
      static constexpr struct {
        TvbTokenKind token;
        TvbCastKind cast;
      } kCasts[] = {{tkCBool, ckBool}, {tkCByte, ckByte}, {tkCDate, ckDate}, {tkCDbl, ckDbl},
                    {tkCDec, ckDec},   {tkCInt, ckInt},   {tkCLng, ckLng},   {tkCSng, ckSng},
                    {tkCStr, ckStr},   {tkCVar, ckVar},   {tkCVErr, ckVErr}};
      TvbCastKind cast = ckVar;
      for (const auto& c : kCasts)
        if (c.token == Token.Kind) cast = c.cast;
      r = Grown(std::make_unique<TvbCastExpr>(ParseOneArgIntrinsic(), cast));
      break;
    }
    case tkString: {
      NextToken();
      Expect(tkLParen);
      std::unique_ptr<TvbExpr> count = ParseExpr();
      Expect(tkComma);
      std::unique_ptr<TvbExpr> character = ParseExpr();
      Expect(tkRParen);
      r = Grown(std::make_unique<TvbStringExpr>(std::move(count), std::move(character)));
      break;
    }
    case tkArray: {
      NextToken();
      Expect(tkLParen);
      auto array = std::make_unique<TvbArrayExpr>();
      if (!Accept(tkRParen)) {
        for (;;) {
          array->AddElement(ParseExpr());
          if (Accept(tkRParen)) break;
          Expect(tkComma);
        }
      }
      r = Grown(std::move(array));
      break;
    }
    case tkInput:
    case tkInputB: {
      NextToken();
      Expect(tkLParen);
      std::unique_ptr<TvbExpr> count = ParseExpr();
      Expect(tkComma);
      Accept(tkHash);
      std::unique_ptr<TvbExpr> file = ParseExpr();
      Expect(tkRParen);
      r = Grown(std::make_unique<TvbInputExpr>(std::move(count), std::move(file)));
      break;
    }
    case tkTypeOf: {
      DepthGuard guard(*this, 1, 1);
      NextToken();
      std::unique_ptr<TvbExpr> object = ParseOperand(false, true);
      Expect(tkIs);
      r = Grown(std::make_unique<TvbTypeOfExpr>(std::move(object), ParseName()));
      break;
    }
    default:
      break;  // a leading "." or "!" refers to the With target
  }

  // Postfix chain: .Member, !Key, (arguments)
  for (;;) {
    // "Foo .x" at the start of a statement inside With passes .x to Foo: the
    // development environment saves a member's dot without a blank before it.
    if (!allow_call_parens && r && WithTarget && Is(tkDot) && (Token.Flags & tfSpaceBefore)) break;
    if (Accept(tkDot)) {
      if (allow_graphics) {
        if (Accept(tkCircle)) return ParseCircle(std::move(r));
        if (Accept(tkPSet)) return ParsePSet(std::move(r));
        if (AcceptWord("Line")) return ParseLine(std::move(r));
      }
      TvbText member = ParseIdentifier(true);
      TvbExpr* with = r ? nullptr : WithTarget;
      r = Grown(std::make_unique<TvbMemberAccessExpr>(std::move(member), std::move(r), with));
      continue;
    }
    if (Accept(tkBang)) {
      TvbText key = ParseIdentifier(true);
      TvbExpr* with = r ? nullptr : WithTarget;
      r = Grown(std::make_unique<TvbDictAccessExpr>(std::move(key), std::move(r), with));
      continue;
    }
    if (!r) break;
    if (!allow_call_parens && Is(tkLParen) && (Token.Flags & tfSpaceBefore)) break;
    if (!Accept(tkLParen)) break;
    std::unique_ptr<TvbArgList> args;
    if (!Accept(tkRParen)) {
      args = ParseArgList();
      Expect(tkRParen);
    }
    r = Grown(std::make_unique<TvbCallOrIndexerExpr>(std::move(r), std::move(args)));
  }
  return r;
}

// Args = { "," } Arg { "," { "," } Arg }, Arg possibly named (name ":=" Arg)
std::unique_ptr<TvbArgList> TvbParser::ParseArgList() {
  auto args = std::make_unique<TvbArgList>();
  for (;;) {
    while (Accept(tkComma)) args->Add(std::make_unique<TvbOmittedArgExpr>());
    if (Is(tkIdentifier) && PeekToken().Kind == tkColonEquals) {
      if (args->FindNamed(Token.Text) != nullptr) Error("named argument already given");
      const std::string_view name = Token.Text;  // a view of the buffer: stays valid
      NextToken();
      NextToken();
      args->AddNamed(name, ParseArg());
    } else {
      args->Add(ParseArg());
    }
    if (!Accept(tkComma)) break;
  }
  return args;
}

// Arg = [ ByVal | ByRef ] Expr
std::unique_ptr<TvbExpr> TvbParser::ParseArg() {
  TvbNodeFlags flag;
  if (Accept(tkByVal)) {
    flag = nfByValArg;
  } else if (Accept(tkByRef)) {
    flag = nfByRefArg;
  }
  std::unique_ptr<TvbExpr> expr = ParseExpr();
  expr->Flags |= flag;
  return expr;
}

// Mid$ "(" Expr "," Expr [ "," Expr ] ")"
std::unique_ptr<TvbExpr> TvbParser::ParseMidFunc() {
  NextToken();
  Expect(tkLParen);
  std::unique_ptr<TvbExpr> s = ParseExpr();
  Expect(tkComma);
  std::unique_ptr<TvbExpr> start = ParseExpr();
  std::unique_ptr<TvbExpr> length;
  if (Accept(tkComma)) length = ParseExpr();
  Expect(tkRParen);
  return Grown(std::make_unique<TvbMidExpr>(std::move(s), std::move(start), std::move(length)));
}

// Circle [ Step ] "(" x "," y ")" "," radius [ "," [ color ] [ "," [ start ]
//   [ "," [ end ] [ "," aspect ] ] ] ]
std::unique_ptr<TvbExpr> TvbParser::ParseCircle(std::unique_ptr<TvbExpr> target) {
  auto c = std::make_unique<TvbCircleCallExpr>();
  c->Target = std::move(target);
  c->Step = AcceptWord("Step");
  Expect(tkLParen);
  c->X = ParseExpr();
  Expect(tkComma);
  c->Y = ParseExpr();
  Expect(tkRParen);
  Expect(tkComma);
  c->Radius = ParseExpr();
  if (Accept(tkComma)) {
    if (!Is(tkComma)) c->Color = ParseExpr();
    if (Accept(tkComma)) {
      if (!Is(tkComma)) c->StartAngle = ParseExpr();
      if (Accept(tkComma)) {
        if (!Is(tkComma)) c->EndAngle = ParseExpr();
        if (Accept(tkComma)) c->Aspect = ParseExpr();
      }
    }
  }
  return c;
}

// PSet "(" x "," y ")" [ "," color ]
std::unique_ptr<TvbExpr> TvbParser::ParsePSet(std::unique_ptr<TvbExpr> target) {
  auto p = std::make_unique<TvbPSetCallExpr>();
  p->Target = std::move(target);
  Expect(tkLParen);
  p->X = ParseExpr();
  Expect(tkComma);
  p->Y = ParseExpr();
  Expect(tkRParen);
  if (Accept(tkComma)) p->Color = ParseExpr();
  return p;
}

// Line [ "(" x1 "," y1 ")" ] "-" [ Step ] "(" x2 "," y2 ")" [ "," [ color ] [ "," B | BF ] ]
std::unique_ptr<TvbExpr> TvbParser::ParseLine(std::unique_ptr<TvbExpr> target) {
  auto l = std::make_unique<TvbLineCallExpr>();
  l->Target = std::move(target);
  l->Box = true;
  l->Filled = true;
  if (Accept(tkLParen)) {
    l->X1 = ParseExpr();
    Expect(tkComma);
    l->Y1 = ParseExpr();
    Expect(tkRParen);
  }
  Expect(tkMinus);
  l->Step = AcceptWord("Step");
  Expect(tkLParen);
  l->X2 = ParseExpr();
  Expect(tkComma);
  l->Y2 = ParseExpr();
  Expect(tkRParen);
  if (Accept(tkComma)) {
    if (!Is(tkComma)) l->Color = ParseExpr();
    if (Accept(tkComma)) {
      std::string box = AsciiUppered(Token.Text);
      NextToken();
      if (box == "B") {
        l->Box = true;
        l->Filled = false;
      } else if (box == "BF") {
        l->Box = true;
        l->Filled = true;
      } else {
        Error("expected \"B\" or \"BF\"");
      }
    }
  }
  return l;
}

}  // namespace kestrel
