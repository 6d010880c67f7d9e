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

TvbExpr* TvbParser::Grown(TvbExpr* expr) {
  uint32_t depth = 0;
  if (const TvbCompoundExpr* compound = expr->Compound()) {
    if (compound->Left) depth = std::max<uint32_t>(depth, compound->Left->Depth);
    if (compound->Right) depth = std::max<uint32_t>(depth, compound->Right->Depth);
  }
  if (expr->Kind == nkCallOrIndexerExpr) {
    if (const TvbArgList* args = static_cast<TvbCallOrIndexerExpr*>(expr)->Args)
      for (const auto& arg : args->Args) depth = std::max(depth, arg->Depth);
  } else if (expr->Kind == nkMidExpr) {
    if (const TvbExpr* length = static_cast<TvbMidExpr*>(expr)->Length)
      depth = std::max(depth, length->Depth);
  } else if (expr->Kind == nkArrayExpr) {
    for (const auto& e : static_cast<TvbArrayExpr*>(expr)->Elements)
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
#include "source/vbOperators.def"
#undef VB_BINARY
#undef VB_PREFIX
  return levels;
}
constexpr TvbOperatorLevels kLevels = BuildOperatorLevels();

constexpr int kComparisonLevel = kLevels.Binary[tkEqual];
constexpr int kConcatLevel = kLevels.Binary[tkAmpersand];
constexpr int kLoosestLevel = kLevels.Binary[tkImp];

}  // namespace

TvbExpr* TvbParser::MakeBinary(TvbOperator op, TvbExpr* left, TvbExpr* right, bool needs_parens) {
  return Grown(New<TvbBinaryExpr>(op, left, right, needs_parens));
}

TvbExpr* TvbParser::ParseExpr() { return ParseBinary(kLoosestLevel); }

// Array bounds and fixed-string lengths stop before the comparisons, as VB
// reads them. (A parameter's default is a whole expression: its "," or ")"
// ends it, and real code writes flag sets such as "A Or B" there.)
TvbExpr* TvbParser::ParseAdditive() { return ParseBinary(kConcatLevel); }

// The operators of `max_level` and tighter. Each operator takes as its right
// operand only what binds tighter than itself, so every level is
// left-associative. Only the top of a chain of comparisons keeps the
// parentheses that the comparison level gives its result.
TvbExpr* TvbParser::ParseBinary(int max_level) {
  TvbExpr* left = ParseUnary();
  const TvbExpr* chain = nullptr;
  for (;;) {
    const int level = kLevels.Binary[Token.Kind];
    if (level == 0 || level > max_level) return left;
    const TvbOperator op = TokenEqvs(Token.Kind).OpCode;
    NextToken();
    const bool compares = level == kComparisonLevel;
    if (compares && left == chain) left->NeedsParens = false;
    left = MakeBinary(op, left, ParseBinary(level - 1), compares);
    if (compares) chain = left;
  }
}

// Unary = ( - | + | Not ) operand of the operator's own level
//       | AddressOf Name | New Primary | Primary
TvbExpr* TvbParser::ParseUnary() {
  DepthGuard guard(*this, 1, 1);
  if (const int level = kLevels.Prefix[Token.Kind]) {
    const TvbOperator op = TokenEqvs(Token.Kind).OpCode;
    NextToken();
    return Grown(New<TvbUnaryExpr>(op, ParseBinary(level - 1)));
  }
  if (Accept(tkAddressOf)) return New<TvbAddressOfExpr>(ParseName());
  if (Accept(tkNew)) return Grown(New<TvbNewExpr>(ParseOperand(false, true)));
  return ParseOperand(false, true);
}

TvbExpr* TvbParser::ParseOperand(bool allow_graphics, bool allow_call_parens) {
  TvbExpr* expr = ParsePrimary(allow_graphics, allow_call_parens);
  if (!expr) Error("expression expected");
  return expr;
}

// keyword "(" Expr ")"
TvbExpr* TvbParser::ParseOneArgIntrinsic() {
  NextToken();
  Expect(tkLParen);
  TvbExpr* arg = ParseExpr();
  Expect(tkRParen);
  return arg;
}

TvbExpr* TvbParser::ParsePrimary(bool allow_graphics, bool allow_call_parens) {
  TvbExpr* r = nullptr;
  // A routine named by a keyword (Function Open) sets its result by that name.
  if (IsKeyword(Token.Kind) && !ResultName.empty() && SameName(Token.Text, ResultName) &&
      PeekToken().Kind != tkLParen) {
    NextToken();
    r = New<TvbFunctionResultExpr>(CurrentRoutine ? CurrentRoutine->Type : nullptr);
  }
  // A keyword VB also takes as a name reads as one.
  switch (r ? tkUnknown : IsNameKeyword(Token.Kind) ? tkIdentifier : Token.Kind) {
    case tkIntegerLit:
      r = New<TvbIntegerLit>(Token.IntValue,
                             Token.Flags.Has(tfHex)     ? irHex
                             : Token.Flags.Has(tfOctal) ? irOctal
                                                        : irDecimal,
                             Token.Flags.Has(tfLong));
      NextToken();
      break;
    case tkFloatLit:
      r = New<TvbFloatingLit>(Token.FloatValue);
      NextToken();
      break;
    case tkDateLit:
      r = New<TvbDateLit>(Token.FloatValue);
      NextToken();
      break;
    case tkStringLit:
      r = New<TvbStringLit>(Token.Text);
      NextToken();
      break;
    case tkTrue:
    case tkFalse:
      r = New<TvbBooleanLit>(Is(tkTrue));
      NextToken();
      break;
    case tkNothing:
      r = New<TvbNothingLit>();
      NextToken();
      break;
    case tkMe:
      r = New<TvbMeExpr>();
      NextToken();
      break;
    case tkDate:
      r = New<TvbDateExpr>();
      NextToken();
      break;
    case tkLParen:
      NextToken();
      r = ParseExpr();
      r->NeedsParens = true;
      Expect(tkRParen);
      break;
    case tkDoEvents:  // x = DoEvents(): the function, which counts open forms
    case tkIdentifier: {
      TvbText name =
          (Token.Flags & tfString) ? TvbText(std::string(Token.Text) + '$') : TvbText(Token.Text);
      if (SameName(name, "Mid$")) {
        r = ParseMidFunc();
      } else if (!ResultName.empty() && SameName(name, ResultName) &&
                 PeekToken().Kind != tkLParen) {
        NextToken();
        r = New<TvbFunctionResultExpr>(CurrentRoutine ? CurrentRoutine->Type : nullptr);
      } else {
        NextToken();
        r = New<TvbNameExpr>(name);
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
        TvbExpr* array = ParseExpr();
        TvbExpr* dimension = nullptr;
        if (Accept(tkComma)) dimension = ParseExpr();
        Expect(tkRParen);
        r = Grown(New<TvbIntrinsicExpr>(kind, array, dimension));
      } else {
        r = Grown(New<TvbIntrinsicExpr>(kind, ParseOneArgIntrinsic()));
      }
      break;
    }
#define VB_CAST(name, number, type)                                \
  case tkC##name:                                                  \
    r = Grown(New<TvbCastExpr>(ParseOneArgIntrinsic(), ck##name)); \
    break;
#include "tree/vbCastKinds.def"
#undef VB_CAST
    case tkString: {
      NextToken();
      Expect(tkLParen);
      TvbExpr* count = ParseExpr();
      Expect(tkComma);
      TvbExpr* character = ParseExpr();
      Expect(tkRParen);
      r = Grown(New<TvbStringExpr>(count, character));
      break;
    }
    case tkArray: {
      NextToken();
      Expect(tkLParen);
      auto array = New<TvbArrayExpr>();
      if (!Accept(tkRParen)) {
        for (;;) {
          array->AddElement(ParseExpr());
          if (Accept(tkRParen)) break;
          Expect(tkComma);
        }
      }
      r = Grown(array);
      break;
    }
    case tkInput:
    case tkInputB: {
      NextToken();
      Expect(tkLParen);
      TvbExpr* count = ParseExpr();
      Expect(tkComma);
      Accept(tkHash);
      TvbExpr* file = ParseExpr();
      Expect(tkRParen);
      r = Grown(New<TvbInputExpr>(count, file));
      break;
    }
    case tkTypeOf: {
      DepthGuard guard(*this, 1, 1);
      NextToken();
      TvbExpr* object = ParseOperand(false, true);
      Expect(tkIs);
      r = Grown(New<TvbTypeOfExpr>(object, ParseName()));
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
        if (Accept(tkCircle)) return ParseCircle(r);
        if (Accept(tkPSet)) return ParsePSet(r);
        if (AcceptWord("Line")) return ParseLine(r);
      }
      TvbText member = ParseIdentifier(true);
      TvbExpr* with = r ? nullptr : WithTarget;
      r = Grown(New<TvbMemberAccessExpr>(member, r, with));
      continue;
    }
    if (Accept(tkBang)) {
      TvbText key = ParseIdentifier(true);
      TvbExpr* with = r ? nullptr : WithTarget;
      r = Grown(New<TvbDictAccessExpr>(key, r, with));
      continue;
    }
    if (!r) break;
    if (!allow_call_parens && Is(tkLParen) && (Token.Flags & tfSpaceBefore)) break;
    if (!Accept(tkLParen)) break;
    TvbArgList* args = nullptr;
    if (!Accept(tkRParen)) {
      args = ParseArgList();
      Expect(tkRParen);
    }
    r = Grown(New<TvbCallOrIndexerExpr>(r, args));
  }
  return r;
}

// Args = { "," } Arg { "," { "," } Arg }, Arg possibly named (name ":=" Arg)
TvbArgList* TvbParser::ParseArgList() {
  auto args = New<TvbArgList>();
  for (;;) {
    while (Accept(tkComma)) args->Add(New<TvbOmittedArgExpr>());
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
TvbExpr* TvbParser::ParseArg() {
  TvbNodeFlags flag;
  if (Accept(tkByVal)) {
    flag = nfByValArg;
  } else if (Accept(tkByRef)) {
    flag = nfByRefArg;
  }
  TvbExpr* expr = ParseExpr();
  expr->Flags |= flag;
  return expr;
}

// Mid$ "(" Expr "," Expr [ "," Expr ] ")"
TvbExpr* TvbParser::ParseMidFunc() {
  NextToken();
  Expect(tkLParen);
  TvbExpr* s = ParseExpr();
  Expect(tkComma);
  TvbExpr* start = ParseExpr();
  TvbExpr* length = nullptr;
  if (Accept(tkComma)) length = ParseExpr();
  Expect(tkRParen);
  return Grown(New<TvbMidExpr>(s, start, length));
}

// Circle [ Step ] "(" x "," y ")" "," radius [ "," [ color ] [ "," [ start ]
//   [ "," [ end ] [ "," aspect ] ] ] ]
TvbExpr* TvbParser::ParseCircle(TvbExpr* target) {
  auto c = New<TvbCircleCallExpr>();
  c->Target = target;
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
TvbExpr* TvbParser::ParsePSet(TvbExpr* target) {
  auto p = New<TvbPSetCallExpr>();
  p->Target = target;
  Expect(tkLParen);
  p->X = ParseExpr();
  Expect(tkComma);
  p->Y = ParseExpr();
  Expect(tkRParen);
  if (Accept(tkComma)) p->Color = ParseExpr();
  return p;
}

// Line [ "(" x1 "," y1 ")" ] "-" [ Step ] "(" x2 "," y2 ")" [ "," [ color ] [ "," B | BF ] ]
TvbExpr* TvbParser::ParseLine(TvbExpr* target) {
  auto l = New<TvbLineCallExpr>();
  l->Target = target;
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
