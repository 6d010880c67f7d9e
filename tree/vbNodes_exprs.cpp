#include "tree/vbNodes_exprs.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbCastKind;
using enum TvbIntegerRadix;

TvbCompoundExpr::TvbCompoundExpr(TvbNodeKind kind, std::unique_ptr<TvbExpr> left,
                                 std::unique_ptr<TvbExpr> right)
    : TvbExpr(kind), Left(std::move(left)), Right(std::move(right)) {
  is_compound_ = true;
}

TvbCompoundExpr::~TvbCompoundExpr() = default;

bool TvbIntegerLit::IsNegativeInteger() const {
  return Radix != irDecimal && !LongSuffix && Value >= 0x8000 && Value <= 0xFFFF;
}

TvbStringLit::TvbStringLit(TvbText value) : TvbExpr(nkStringLit), Value(std::move(value)) {
  Type = vbStringType;
}

TvbBooleanLit::TvbBooleanLit(bool value) : TvbExpr(nkBooleanLit), Value(value) {
  Type = vbBooleanType;
}

TvbDateLit::TvbDateLit(double value) : TvbExpr(nkDateLit), Value(value) { Type = vbDateType; }

TvbBinaryExpr::TvbBinaryExpr(TvbOperator op, std::unique_ptr<TvbExpr> left,
                             std::unique_ptr<TvbExpr> right, bool needs_parens)
    : TvbCompoundExpr(nkBinaryExpr, std::move(left), std::move(right)), Op(op) {
  NeedsParens = needs_parens;
}

TvbUnaryExpr::TvbUnaryExpr(TvbOperator op, std::unique_ptr<TvbExpr> operand)
    : TvbCompoundExpr(nkUnaryExpr, std::move(operand)), Op(op) {}

TvbMemberAccessExpr::TvbMemberAccessExpr(TvbText member, std::unique_ptr<TvbExpr> object,
                                         TvbExpr* with_target)
    : TvbCompoundExpr(nkMemberAccessExpr, std::move(object)),
      Member(std::move(member)),
      WithTarget(with_target) {}

TvbDictAccessExpr::TvbDictAccessExpr(TvbText key, std::unique_ptr<TvbExpr> object,
                                     TvbExpr* with_target)
    : TvbCompoundExpr(nkDictAccessExpr, std::move(object)),
      Key(std::move(key)),
      WithTarget(with_target) {}

TvbCallOrIndexerExpr::TvbCallOrIndexerExpr(std::unique_ptr<TvbExpr> callee,
                                           std::unique_ptr<TvbArgList> args)
    : TvbCompoundExpr(nkCallOrIndexerExpr, std::move(callee)), Args(std::move(args)) {}

TvbCallOrIndexerExpr::~TvbCallOrIndexerExpr() = default;

TvbCastExpr::TvbCastExpr(std::unique_ptr<TvbExpr> operand, TvbCastKind cast_kind)
    : TvbCompoundExpr(nkCastExpr, std::move(operand)), CastKind(cast_kind) {
  switch (cast_kind) {
    case ckBool:
      Type = vbBooleanType;
      break;
    case ckByte:
      Type = vbByteType;
      break;
    case ckCur:
      Type = vbCurrencyType;
      break;
    case ckDate:
      Type = vbDateType;
      break;
    case ckDbl:
      Type = vbDoubleType;
      break;
    case ckInt:
      Type = vbIntegerType;
      break;
    case ckLng:
      Type = vbLongType;
      break;
    case ckSng:
      Type = vbSingleType;
      break;
    case ckStr:
      Type = vbStringType;
      break;
    default:
      Type = vbVariantType;
      break;
  }
}

TvbOmittedArgExpr::TvbOmittedArgExpr() : TvbExpr(nkOmittedArgExpr) { Type = vbVariantType; }

TvbArrayExpr::TvbArrayExpr() : TvbExpr(nkArrayExpr) { Type = vbVariantType; }

TvbMidExpr::TvbMidExpr(std::unique_ptr<TvbExpr> s, std::unique_ptr<TvbExpr> start,
                       std::unique_ptr<TvbExpr> length)
    : TvbCompoundExpr(nkMidExpr, std::move(s), std::move(start)), Length(std::move(length)) {
  Type = vbStringType;
}

TvbStringExpr::TvbStringExpr(std::unique_ptr<TvbExpr> count, std::unique_ptr<TvbExpr> character)
    : TvbCompoundExpr(nkStringExpr, std::move(count), std::move(character)) {
  Type = vbStringType;
}

TvbIntrinsicExpr::TvbIntrinsicExpr(TvbNodeKind kind, std::unique_ptr<TvbExpr> operand,
                                   std::unique_ptr<TvbExpr> dimension)
    : TvbCompoundExpr(kind, std::move(operand), std::move(dimension)) {
  Type = kind == nkSgnExpr ? vbIntegerType : vbLongType;
}

TvbDateExpr::TvbDateExpr() : TvbExpr(nkDateExpr) { Type = vbDateType; }

bool IsIntegerLiteral(const TvbNode* node, int32_t value) {
  return node != nullptr && node->Kind == nkIntegerLit &&
         static_cast<const TvbIntegerLit*>(node)->Value == value;
}

}  // namespace kestrel

namespace kestrel {

namespace {

std::unique_ptr<TvbName> CloneName(const TvbName* name) {
  if (name == nullptr) return nullptr;
  std::unique_ptr<TvbName> copy;
  if (name->Kind == nkQualifiedName) {
    auto* q = static_cast<const TvbQualifiedName*>(name);
    copy = std::make_unique<TvbQualifiedName>(q->Name, CloneName(q->Qualifier.get()));
  } else {
    copy = std::make_unique<TvbSimpleName>(name->Name);
  }
  copy->DelphiName = name->DelphiName;
  return copy;
}

std::unique_ptr<TvbArgList> CloneArgs(const TvbArgList* args) {
  if (args == nullptr) return nullptr;
  auto copy = std::make_unique<TvbArgList>();
  for (int i = 0; i < args->Count(); ++i) {
    if (args->NameAt(i).empty()) {
      copy->Add(CloneExpr(args->GetArg(i)));
    } else {
      copy->AddNamed(args->NameAt(i), CloneExpr(args->GetArg(i)));
    }
  }
  copy->FirstNamedIndex = args->FirstNamedIndex;
  return copy;
}

}  // namespace

std::unique_ptr<TvbExpr> CloneExpr(const TvbExpr* e) {
  if (e == nullptr) return nullptr;
  // Copies of the operands, for the compound kinds.
  auto left = [e] { return CloneExpr(e->Compound()->Left.get()); };
  auto right = [e] { return CloneExpr(e->Compound()->Right.get()); };
  std::unique_ptr<TvbExpr> c;
  switch (e->Kind) {
    case nkIntegerLit: {
      auto* x = static_cast<const TvbIntegerLit*>(e);
      c = std::make_unique<TvbIntegerLit>(x->Value, x->Radix, x->LongSuffix);
      break;
    }
    case nkFloatingLit:
      c = std::make_unique<TvbFloatingLit>(static_cast<const TvbFloatingLit*>(e)->Value);
      break;
    case nkStringLit:
      c = std::make_unique<TvbStringLit>(static_cast<const TvbStringLit*>(e)->Value);
      break;
    case nkBooleanLit:
      c = std::make_unique<TvbBooleanLit>(static_cast<const TvbBooleanLit*>(e)->Value);
      break;
    case nkDateLit:
      c = std::make_unique<TvbDateLit>(static_cast<const TvbDateLit*>(e)->Value);
      break;
    case nkNothingLit:
      c = std::make_unique<TvbNothingLit>();
      break;
    case nkMeExpr:
      c = std::make_unique<TvbMeExpr>();
      break;
    case nkDateExpr:
      c = std::make_unique<TvbDateExpr>();
      break;
    case nkOmittedArgExpr:
      c = std::make_unique<TvbOmittedArgExpr>();
      break;
    case nkFunctionResultExpr:
      c = std::make_unique<TvbFunctionResultExpr>(e->Type);
      break;
    case nkBinaryExpr:
      c = std::make_unique<TvbBinaryExpr>(static_cast<const TvbBinaryExpr*>(e)->Op, left(), right(),
                                          false);
      break;
    case nkUnaryExpr:
      c = std::make_unique<TvbUnaryExpr>(static_cast<const TvbUnaryExpr*>(e)->Op, left());
      break;
    case nkNameExpr:
      c = std::make_unique<TvbNameExpr>(static_cast<const TvbNameExpr*>(e)->Name);
      break;
    case nkMemberAccessExpr: {
      auto* x = static_cast<const TvbMemberAccessExpr*>(e);
      c = std::make_unique<TvbMemberAccessExpr>(x->Member, left(), x->WithTarget);
      break;
    }
    case nkDictAccessExpr: {
      auto* x = static_cast<const TvbDictAccessExpr*>(e);
      c = std::make_unique<TvbDictAccessExpr>(x->Key, left(), x->WithTarget);
      break;
    }
    case nkCallOrIndexerExpr:
      c = std::make_unique<TvbCallOrIndexerExpr>(
          left(), CloneArgs(static_cast<const TvbCallOrIndexerExpr*>(e)->Args.get()));
      break;
    case nkAddressOfExpr:
      c = std::make_unique<TvbAddressOfExpr>(
          CloneName(static_cast<const TvbAddressOfExpr*>(e)->Target.get()));
      break;
    case nkTypeOfExpr:
      c = std::make_unique<TvbTypeOfExpr>(
          left(), CloneName(static_cast<const TvbTypeOfExpr*>(e)->TypeName.get()));
      break;
    case nkCastExpr:
      c = std::make_unique<TvbCastExpr>(left(), static_cast<const TvbCastExpr*>(e)->CastKind);
      break;
    case nkNewExpr:
      c = std::make_unique<TvbNewExpr>(left());
      break;
    case nkArrayExpr: {
      auto array = std::make_unique<TvbArrayExpr>();
      for (const auto& element : static_cast<const TvbArrayExpr*>(e)->Elements)
        array->AddElement(CloneExpr(element.get()));
      c = std::move(array);
      break;
    }
    case nkMidExpr:
      c = std::make_unique<TvbMidExpr>(left(), right(),
                                       CloneExpr(static_cast<const TvbMidExpr*>(e)->Length.get()));
      break;
    case nkStringExpr:
      c = std::make_unique<TvbStringExpr>(left(), right());
      break;
    case nkInputExpr:
      c = std::make_unique<TvbInputExpr>(left(), right());
      break;
    case nkAbsExpr:
    case nkFixExpr:
    case nkIntExpr:
    case nkLenExpr:
    case nkLenBExpr:
    case nkSeekExpr:
    case nkSgnExpr:
    case nkLBoundExpr:
    case nkUBoundExpr:
      c = std::make_unique<TvbIntrinsicExpr>(e->Kind, left());
      break;
    case nkPrintStmtExpr:
      c = std::make_unique<TvbPrintStmtExpr>(static_cast<const TvbPrintStmtExpr*>(e)->ItemKind,
                                             left());
      break;
    default:
      return nullptr;
  }
  c->Flags = e->Flags;
  c->NeedsParens = e->NeedsParens;
  c->Depth = e->Depth;
  if (e->Type && !c->Type) c->Type = e->Type;
  return c;
}

}  // namespace kestrel
