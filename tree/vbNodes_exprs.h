// Expression nodes. Every expression carries its static type in Type: fixed
// by the constructor or computed by the resolver (resolve/) in its body pass.
#pragma once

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
  TvbTypeRef Type;
};

// Binary and unary operators, member and element access, calls, casts and
// the intrinsics: Left and Right, either of which may be none, and what a
// kind adds to them.
class TvbCompoundExpr : public TvbExpr {
 public:
  TvbCompoundExpr(TvbNodeKind kind, TvbExpr* left, TvbExpr* right = nullptr);

  TvbExpr* Left = nullptr;
  TvbExpr* Right = nullptr;
};

inline const TvbCompoundExpr* TvbExpr::Compound() const {
  return is_compound_ ? static_cast<const TvbCompoundExpr*>(this) : nullptr;
}

enum class TvbCastKind : uint8_t {
#define VB_CAST(name, number, type) ck##name = number,
#include "tree/vbCastKinds.def"
#undef VB_CAST
};
// VB's name of the conversion ("CLng").
const char* CastKindName(TvbCastKind kind);

enum class TvbIntegerRadix : uint8_t { irDecimal, irHex, irOctal };
// A print list's items: Spc(n), Tab(n) or Tab, a value, and a comma, which
// moves to the next print zone.
enum class TvbPrintItemKind : uint8_t { piSpc, piTab, piExpr, piZone };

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
  TvbBinaryExpr(TvbOperator op, TvbExpr* left, TvbExpr* right, bool needs_parens);
  TvbOperator Op;
};

class TvbUnaryExpr : public TvbCompoundExpr {
 public:
  TvbUnaryExpr(TvbOperator op, TvbExpr* operand);
  TvbOperator Op;
};

class TvbNameExpr : public TvbExpr {
 public:
  explicit TvbNameExpr(TvbText name) : TvbExpr(TvbNodeKind::nkNameExpr), Name(name) {}
  TvbText Name;
  // What the name denotes, once resolved: a variable, routine, type, module...
  TvbDef* Def = nullptr;
};

// obj.Member, or .Member inside With (then Left is none and WithTarget set).
class TvbMemberAccessExpr : public TvbCompoundExpr {
 public:
  TvbMemberAccessExpr(TvbText member, TvbExpr* object, TvbExpr* with_target);
  TvbText Member;
  TvbExpr* WithTarget;
  // The member of a module or record it names, once resolved, or none.
  TvbDef* Def = nullptr;
};

// obj!Key, or !Key inside With.
class TvbDictAccessExpr : public TvbCompoundExpr {
 public:
  TvbDictAccessExpr(TvbText key, TvbExpr* object, TvbExpr* with_target);
  TvbText Key;
  TvbExpr* WithTarget;
};

class TvbCallOrIndexerExpr : public TvbCompoundExpr {
 public:
  TvbCallOrIndexerExpr(TvbExpr* callee, TvbArgList* args);
  TvbArgList* Args = nullptr;  // none for empty parentheses
};

class TvbAddressOfExpr : public TvbExpr {
 public:
  explicit TvbAddressOfExpr(TvbName* target)
      : TvbExpr(TvbNodeKind::nkAddressOfExpr), Target(target) {}
  TvbName* Target = nullptr;
};

class TvbTypeOfExpr : public TvbCompoundExpr {
 public:
  TvbTypeOfExpr(TvbExpr* object, TvbName* type_name)
      : TvbCompoundExpr(TvbNodeKind::nkTypeOfExpr, object), TypeName(type_name) {}
  TvbName* TypeName = nullptr;
};

class TvbCastExpr : public TvbCompoundExpr {
 public:
  TvbCastExpr(TvbExpr* operand, TvbCastKind cast_kind);
  TvbCastKind CastKind;
};

class TvbNewExpr : public TvbCompoundExpr {
 public:
  explicit TvbNewExpr(TvbExpr* class_expr) : TvbCompoundExpr(TvbNodeKind::nkNewExpr, class_expr) {}
};

class TvbMeExpr : public TvbExpr {
 public:
  TvbMeExpr() : TvbExpr(TvbNodeKind::nkMeExpr) {}
};

// The name of the Function or Property Get being parsed, used as its result.
class TvbFunctionResultExpr : public TvbExpr {
 public:
  explicit TvbFunctionResultExpr(TvbTypeRef type) : TvbExpr(TvbNodeKind::nkFunctionResultExpr) {
    Type = type;
  }
};

class TvbOmittedArgExpr : public TvbExpr {
 public:
  TvbOmittedArgExpr();
};

class TvbArrayExpr : public TvbExpr {
 public:
  TvbArrayExpr();
  void AddElement(TvbExpr* expr) { Elements.Add(expr); }
  int ElementCount() const { return Elements.Count(); }
  TvbExpr* GetElement(int index) const { return Elements.GetItem(index); }
  TvbExpressionList Elements;
};

// Mid$(s, start[, length]).
class TvbMidExpr : public TvbCompoundExpr {
 public:
  TvbMidExpr(TvbExpr* s, TvbExpr* start, TvbExpr* length);
  TvbExpr* Length = nullptr;
};

// String$(count, character).
class TvbStringExpr : public TvbCompoundExpr {
 public:
  TvbStringExpr(TvbExpr* count, TvbExpr* character);
};

// Input(count, #file).
class TvbInputExpr : public TvbCompoundExpr {
 public:
  TvbInputExpr(TvbExpr* count, TvbExpr* file_number)
      : TvbCompoundExpr(TvbNodeKind::nkInputExpr, count, file_number) {}
};

// Abs, Fix, Int, Len, LenB, Seek, Sgn, LBound, UBound: one operand, fixed type.
class TvbIntrinsicExpr : public TvbCompoundExpr {
 public:
  // LBound and UBound keep their dimension argument, if any, as Right.
  TvbIntrinsicExpr(TvbNodeKind kind, TvbExpr* operand, TvbExpr* dimension = nullptr);
};

class TvbDateExpr : public TvbExpr {
 public:
  TvbDateExpr();
};

class TvbPrintStmtExpr : public TvbCompoundExpr {
 public:
  TvbPrintStmtExpr(TvbPrintItemKind item_kind, TvbExpr* argument)
      : TvbCompoundExpr(TvbNodeKind::nkPrintStmtExpr, argument), ItemKind(item_kind) {}
  TvbPrintItemKind ItemKind;
};

class TvbCircleCallExpr : public TvbExpr {
 public:
  TvbCircleCallExpr() : TvbExpr(TvbNodeKind::nkCircleCallExpr) {}
  TvbExpr *Target = nullptr, *X = nullptr, *Y = nullptr, *Radius = nullptr, *Color = nullptr,
          *StartAngle = nullptr, *EndAngle = nullptr, *Aspect = nullptr;
  bool Step = false;
};

class TvbLineCallExpr : public TvbExpr {
 public:
  TvbLineCallExpr() : TvbExpr(TvbNodeKind::nkLineCallExpr) {}
  TvbExpr *Target = nullptr, *X1 = nullptr, *Y1 = nullptr, *X2 = nullptr, *Y2 = nullptr,
          *Color = nullptr;
  bool Step = false;
  bool Filled = false;
  bool Box = false;
};

class TvbPSetCallExpr : public TvbExpr {
 public:
  TvbPSetCallExpr() : TvbExpr(TvbNodeKind::nkPSetCallExpr) {}
  TvbExpr *Target = nullptr, *X = nullptr, *Y = nullptr, *Color = nullptr;
};

// True when node is an integer literal holding `value`.
bool IsIntegerLiteral(const TvbNode* node, int32_t value);

}  // namespace kestrel

namespace kestrel {

// A deep copy of an expression, for rewrites that use one source expression
// in several places: a node stands in one place of a tree, where later passes
// set its fields. Graphics calls are not copied (none is returned for them).
TvbExpr* CloneExpr(const TvbExpr* expr);

}  // namespace kestrel
