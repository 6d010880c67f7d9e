// Expression nodes. Every expression carries its static type in Type: fixed
// by the constructor or computed by the resolver (resolve/) in its body pass.
#pragma once

#include <memory>
#include <string>

#include "tree/vbNodes.h"
#include "tree/vbNodes_types.h"

namespace kestrel {

class TvbCompoundExpr;

// A leaf of an expression tree (a literal, a name) is a TvbExpr; an
// expression over others is a TvbCompoundExpr, with its operands. Leaves are
// most of a large tree, so they carry no operand fields.
class TvbExpr : public TvbNode {
 public:
  explicit TvbExpr(TvbNodeKind kind) : TvbNode(kind) {}

  // The operands of a compound expression, none for a leaf.
  const TvbCompoundExpr* Compound() const;

  // Height of the tree below this node; the parser bounds it so that no later
  // recursive walk can exhaust the stack. First, with NeedsParens, so that
  // they fill the padding at the end of the base node's fields.
  uint32_t Depth : 30 = 1;
  uint32_t NeedsParens : 1 = false;

 protected:
  uint32_t is_compound_ : 1 = false;

 public:
  IvbType Type;
};

// Binary and unary operators, member and element access, calls, casts and
// the intrinsics: Left and Right, either of which may be none, and what a
// kind adds to them.
class TvbCompoundExpr : public TvbExpr {
 public:
  TvbCompoundExpr(TvbNodeKind kind, std::unique_ptr<TvbExpr> left,
                  std::unique_ptr<TvbExpr> right = nullptr);
  ~TvbCompoundExpr() override;

  std::unique_ptr<TvbExpr> Left;
  std::unique_ptr<TvbExpr> Right;
};

inline const TvbCompoundExpr* TvbExpr::Compound() const {
  return is_compound_ ? static_cast<const TvbCompoundExpr*>(this) : nullptr;
}

enum class TvbCastKind : uint8_t {
  ckBool = 0,
  ckByte = 1,
  ckCur = 2,
  ckDate = 3,
  ckDec = 4,
  ckDbl = 5,
  ckInt = 6,
  ckLng = 7,
  ckSng = 8,
  ckStr = 9,
  ckVar = 10,
  ckVErr = 12,
};

enum class TvbIntegerRadix : uint8_t { irDecimal, irHex, irOctal };
enum class TvbPrintItemKind : uint8_t { piSpc, piTab, piExpr };

class TvbIntegerLit : public TvbExpr {
 public:
  TvbIntegerLit(int32_t value, TvbIntegerRadix radix, bool long_suffix = false)
      : TvbExpr(TvbNodeKind::nkIntegerLit), Value(value), Radix(radix), LongSuffix(long_suffix) {}
  // True when VB reads the hex or octal digits of Value, 8000 to FFFF, as a
  // negative Integer (no "&" suffix makes them a Long).
  bool IsNegativeInteger() const;
  int32_t Value;  // the low 32 bits of the digits
  TvbIntegerRadix Radix;
  bool LongSuffix;  // written with "&"
};

class TvbFloatingLit : public TvbExpr {
 public:
  explicit TvbFloatingLit(double value) : TvbExpr(TvbNodeKind::nkFloatingLit), Value(value) {}
  double Value;
};

class TvbStringLit : public TvbExpr {
 public:
  explicit TvbStringLit(TvbText value);
  TvbText Value;
};

class TvbBooleanLit : public TvbExpr {
 public:
  explicit TvbBooleanLit(bool value);
  bool Value;
};

class TvbDateLit : public TvbExpr {
 public:
  explicit TvbDateLit(double value);
  double Value;
};

class TvbNothingLit : public TvbExpr {
 public:
  TvbNothingLit() : TvbExpr(TvbNodeKind::nkNothingLit) {}
};

class TvbBinaryExpr : public TvbCompoundExpr {
 public:
  TvbBinaryExpr(TvbOperator op, std::unique_ptr<TvbExpr> left, std::unique_ptr<TvbExpr> right,
                bool needs_parens);
  TvbOperator Op;
};

class TvbUnaryExpr : public TvbCompoundExpr {
 public:
  TvbUnaryExpr(TvbOperator op, std::unique_ptr<TvbExpr> operand);
  TvbOperator Op;
};

class TvbNameExpr : public TvbExpr {
 public:
  explicit TvbNameExpr(TvbText name) : TvbExpr(TvbNodeKind::nkNameExpr), Name(std::move(name)) {}
  TvbText Name;
};

// obj.Member, or .Member inside With (then Left is none and WithTarget set).
class TvbMemberAccessExpr : public TvbCompoundExpr {
 public:
  TvbMemberAccessExpr(TvbText member, std::unique_ptr<TvbExpr> object, TvbExpr* with_target);
  TvbText Member;
  TvbExpr* WithTarget;  // not owned
};

// obj!Key, or !Key inside With.
class TvbDictAccessExpr : public TvbCompoundExpr {
 public:
  TvbDictAccessExpr(TvbText key, std::unique_ptr<TvbExpr> object, TvbExpr* with_target);
  TvbText Key;
  TvbExpr* WithTarget;  // not owned
};

class TvbCallOrIndexerExpr : public TvbCompoundExpr {
 public:
  TvbCallOrIndexerExpr(std::unique_ptr<TvbExpr> callee, std::unique_ptr<TvbArgList> args);
  ~TvbCallOrIndexerExpr() override;
  std::unique_ptr<TvbArgList> Args;  // none for empty parentheses
};

class TvbAddressOfExpr : public TvbExpr {
 public:
  explicit TvbAddressOfExpr(std::unique_ptr<TvbName> target)
      : TvbExpr(TvbNodeKind::nkAddressOfExpr), Target(std::move(target)) {}
  std::unique_ptr<TvbName> Target;
};

class TvbTypeOfExpr : public TvbCompoundExpr {
 public:
  TvbTypeOfExpr(std::unique_ptr<TvbExpr> object, std::unique_ptr<TvbName> type_name)
      : TvbCompoundExpr(TvbNodeKind::nkTypeOfExpr, std::move(object)),
        TypeName(std::move(type_name)) {}
  std::unique_ptr<TvbName> TypeName;
};

class TvbCastExpr : public TvbCompoundExpr {
 public:
  TvbCastExpr(std::unique_ptr<TvbExpr> operand, TvbCastKind cast_kind);
  TvbCastKind CastKind;
};

class TvbNewExpr : public TvbCompoundExpr {
 public:
  explicit TvbNewExpr(std::unique_ptr<TvbExpr> class_expr)
      : TvbCompoundExpr(TvbNodeKind::nkNewExpr, std::move(class_expr)) {}
};

class TvbMeExpr : public TvbExpr {
 public:
  TvbMeExpr() : TvbExpr(TvbNodeKind::nkMeExpr) {}
};

// The name of the Function or Property Get being parsed, used as its result.
class TvbFunctionResultExpr : public TvbExpr {
 public:
  explicit TvbFunctionResultExpr(IvbType type) : TvbExpr(TvbNodeKind::nkFunctionResultExpr) {
    Type = std::move(type);
  }
};

class TvbOmittedArgExpr : public TvbExpr {
 public:
  TvbOmittedArgExpr();
};

class TvbArrayExpr : public TvbExpr {
 public:
  TvbArrayExpr();
  void AddElement(std::unique_ptr<TvbExpr> expr) { Elements.Add(std::move(expr)); }
  int ElementCount() const { return Elements.Count(); }
  TvbExpr* GetElement(int index) const { return Elements.GetItem(index); }
  TvbExpressionList Elements;
};

// Mid$(s, start[, length]).
class TvbMidExpr : public TvbCompoundExpr {
 public:
  TvbMidExpr(std::unique_ptr<TvbExpr> s, std::unique_ptr<TvbExpr> start,
             std::unique_ptr<TvbExpr> length);
  std::unique_ptr<TvbExpr> Length;
};

// String$(count, character).
class TvbStringExpr : public TvbCompoundExpr {
 public:
  TvbStringExpr(std::unique_ptr<TvbExpr> count, std::unique_ptr<TvbExpr> character);
};

// Input(count, #file).
class TvbInputExpr : public TvbCompoundExpr {
 public:
  TvbInputExpr(std::unique_ptr<TvbExpr> count, std::unique_ptr<TvbExpr> file_number)
      : TvbCompoundExpr(TvbNodeKind::nkInputExpr, std::move(count), std::move(file_number)) {}
};

// Abs, Fix, Int, Len, LenB, Seek, Sgn, LBound, UBound: one operand, fixed type.
class TvbIntrinsicExpr : public TvbCompoundExpr {
 public:
  // LBound and UBound keep their dimension argument, if any, as Right.
  TvbIntrinsicExpr(TvbNodeKind kind, std::unique_ptr<TvbExpr> operand,
                   std::unique_ptr<TvbExpr> dimension = nullptr);
};

class TvbDateExpr : public TvbExpr {
 public:
  TvbDateExpr();
};

class TvbPrintStmtExpr : public TvbCompoundExpr {
 public:
  TvbPrintStmtExpr(TvbPrintItemKind item_kind, std::unique_ptr<TvbExpr> argument)
      : TvbCompoundExpr(TvbNodeKind::nkPrintStmtExpr, std::move(argument)), ItemKind(item_kind) {}
  TvbPrintItemKind ItemKind;
};

class TvbCircleCallExpr : public TvbExpr {
 public:
  TvbCircleCallExpr() : TvbExpr(TvbNodeKind::nkCircleCallExpr) {}
  std::unique_ptr<TvbExpr> Target, X, Y, Radius, Color, StartAngle, EndAngle, Aspect;
  bool Step = false;
};

class TvbLineCallExpr : public TvbExpr {
 public:
  TvbLineCallExpr() : TvbExpr(TvbNodeKind::nkLineCallExpr) {}
  std::unique_ptr<TvbExpr> Target, X1, Y1, X2, Y2, Color;
  bool Step = false;
  bool Filled = false;
  bool Box = false;
};

class TvbPSetCallExpr : public TvbExpr {
 public:
  TvbPSetCallExpr() : TvbExpr(TvbNodeKind::nkPSetCallExpr) {}
  std::unique_ptr<TvbExpr> Target, X, Y, Color;
};

// True when node is an integer literal holding `value`.
bool IsIntegerLiteral(const TvbNode* node, int32_t value);

}  // namespace kestrel

namespace kestrel {

// A deep copy of an expression, for rewrites that use one source expression
// in several places (every node keeps exactly one owner). Graphics calls are
// not copied (none is returned for them).
std::unique_ptr<TvbExpr> CloneExpr(const TvbExpr* expr);

}  // namespace kestrel
