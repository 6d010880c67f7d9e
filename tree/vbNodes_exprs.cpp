#include "tree/vbNodes_exprs.h"

#include "base/AsciiFold.h"
#include "tree/vbNodes_defs.h"
#include "tree/vbNodes_scopes.h"

namespace kestrel {

TvbCompoundExpr::TvbCompoundExpr(TvbNodeKind kind, std::unique_ptr<TvbExpr> left,
                                 std::unique_ptr<TvbExpr> right)
    : TvbExpr(kind), Left(std::move(left)), Right(std::move(right)) {
  is_compound_ = true;
}

TvbCompoundExpr::~TvbCompoundExpr() = default;

void TvbCompoundExpr::ComputeType(TvbScope* scope) {
  if (Left) Left->ComputeType(scope);
  if (Right) Right->ComputeType(scope);
}

bool TvbIntegerLit::IsNegativeInteger() const {
  return Radix != irDecimal && !LongSuffix && Value >= 0x8000 && Value <= 0xFFFF;
}

void TvbIntegerLit::ComputeType(TvbScope*) {
  Type = (Value >= -32768 && Value <= 32767) || IsNegativeInteger() ? vbIntegerType : vbLongType;
}

void TvbFloatingLit::ComputeType(TvbScope*) { Type = vbDoubleType; }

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

void TvbBinaryExpr::ComputeType(TvbScope* scope) {
  TvbCompoundExpr::ComputeType(scope);
  Type = BinaryResultType(Op, Left ? Left->Type : nullptr, Right ? Right->Type : nullptr);
}

TvbUnaryExpr::TvbUnaryExpr(TvbOperator op, std::unique_ptr<TvbExpr> operand)
    : TvbCompoundExpr(nkUnaryExpr, std::move(operand)), Op(op) {}

void TvbUnaryExpr::ComputeType(TvbScope* scope) {
  TvbCompoundExpr::ComputeType(scope);
  Type = UnaryResultType(Op, Left ? Left->Type : nullptr);
}

namespace {

bool IsRoutineLike(const TvbDef* def) {
  return def->Kind == nkFunctionDef || def->Kind == nkDllFunctionDef || def->Kind == nkPropertyDef;
}

bool IsValueLike(const TvbDef* def) {
  return def->Kind == nkConstDef || def->Kind == nkParamDef || def->Kind == nkVarDef;
}

// The type of a call of CLngLng or CLngPtr, VB's conversions to the 64-bit
// types: no keywords, so VB's own only where the module gives the name no
// meaning of its own.
IvbType ConversionResult(const TvbExpr* callee) {
  if (callee->Kind != nkNameExpr || callee->Type) return nullptr;
  const std::string_view name = static_cast<const TvbNameExpr*>(callee)->Name;
  if (SameName(name, "CLngLng")) return vbLongLongType;
  if (SameName(name, "CLngPtr")) return vbLongPtrType;
  return nullptr;
}

}  // namespace

void TvbNameExpr::ComputeType(TvbScope* scope) {
  if (scope == nullptr) return;
  // A value first, then a type, then a module: one walk finds the first.
  static constexpr TvbNamespace kWanted[] = {nsValues, nsTypes, nsModules};
  size_t which;
  TvbDef* def = scope->LookupFirst(Name, kWanted, 3, which);
  // s$ and s are one name in VB: a "$" name that is unknown as written but
  // known without the "$" is that definition, and is written without it.
  if (which != 0 && Name.size() > 1 && Name.back() == '$') {
    std::string_view bare = Name.view().substr(0, Name.size() - 1);
    if (TvbDef* value = scope->Lookup(nsValues, bare, true)) {
      Name = TvbText(bare);  // copied before the old text goes
      def = value;
      which = 0;
    }
  }
  if (def == nullptr) return;
  if (which == 0) {
    if (IsValueLike(def)) {
      Type = def->Type;
    } else if (IsRoutineLike(def)) {
      Type = (Flags & nfCalled) ? TvbTypeImpl::CreateForDef(def) : def->Type;
    }
    return;
  }
  Type = TvbTypeImpl::CreateForDef(def);
}

TvbMemberAccessExpr::TvbMemberAccessExpr(TvbText member, std::unique_ptr<TvbExpr> object,
                                         TvbExpr* with_target)
    : TvbCompoundExpr(nkMemberAccessExpr, std::move(object)),
      Member(std::move(member)),
      WithTarget(with_target) {}

void TvbMemberAccessExpr::ComputeType(TvbScope* scope) {
  TvbCompoundExpr::ComputeType(scope);
  TvbExpr* object = Left ? Left.get() : WithTarget;
  if (object == nullptr || !object->Type || object->Type->Kind != vtNamed) return;
  TvbDef* def = object->Type->Def;
  if (def == nullptr) return;
  TvbScope* members = nullptr;
  if (def->Kind == nkClassModuleDef || def->Kind == nkStdModuleDef) {
    members = static_cast<TvbModuleDef*>(def)->Scope.get();
  } else if (def->Kind == nkRecordDef || def->Kind == nkEnumDef) {
    members = static_cast<TvbTypeDef*>(def)->Scope.get();
  }
  if (members == nullptr) return;
  if (TvbDef* value = members->Lookup(nsValues, Member, false)) {
    Type = value->Type;
    return;
  }
  if (TvbDef* type = members->Lookup(nsTypes, Member, false)) {
    if (type->Kind == nkEnumDef) Type = TvbTypeImpl::CreateForDef(type);
    return;
  }
  if (TvbDef* module = members->Lookup(nsModules, Member, false))
    Type = TvbTypeImpl::CreateForDef(module);
}

TvbDictAccessExpr::TvbDictAccessExpr(TvbText key, std::unique_ptr<TvbExpr> object,
                                     TvbExpr* with_target)
    : TvbCompoundExpr(nkDictAccessExpr, std::move(object)),
      Key(std::move(key)),
      WithTarget(with_target) {}

TvbCallOrIndexerExpr::TvbCallOrIndexerExpr(std::unique_ptr<TvbExpr> callee,
                                           std::unique_ptr<TvbArgList> args)
    : TvbCompoundExpr(nkCallOrIndexerExpr, std::move(callee)), Args(std::move(args)) {}

TvbCallOrIndexerExpr::~TvbCallOrIndexerExpr() = default;

void TvbCallOrIndexerExpr::ComputeType(TvbScope* scope) {
  if (Left) Left->Flags |= nfCalled;
  TvbCompoundExpr::ComputeType(scope);
  if (Args) Args->ResolveAll(scope);
  const IvbType& t = Left ? Left->Type : nullptr;
  if (!t) {
    if (Left) Type = ConversionResult(Left.get());
    return;
  }
  if (t->Kind == vtArray) {
    Type = t->ElementType;
  } else if (t == vbVariantType) {
    Type = vbVariantType;
  } else if (t->Kind == vtNamed && t->Def != nullptr && IsRoutineLike(t->Def)) {
    Type = t->Def->Type;
    if (t->Def->Kind == nkDllFunctionDef && Args) {
      auto* dll = static_cast<TvbDllFunctionDef*>(t->Def);
      for (int i = 0; i < Args->Count(); ++i) {
        TvbParamDef* param = dll->GetParam(i);
        if (param != nullptr && Args->GetArg(i)->Kind == nkAddressOfExpr)
          param->ParamFlags |= pfAddressOf;
      }
    }
  }
}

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

void TvbArrayExpr::ComputeType(TvbScope* scope) { Elements.ResolveAll(scope); }

TvbMidExpr::TvbMidExpr(std::unique_ptr<TvbExpr> s, std::unique_ptr<TvbExpr> start,
                       std::unique_ptr<TvbExpr> length)
    : TvbCompoundExpr(nkMidExpr, std::move(s), std::move(start)), Length(std::move(length)) {
  Type = vbStringType;
}

void TvbMidExpr::ComputeType(TvbScope* scope) {
  TvbCompoundExpr::ComputeType(scope);
  if (Length) Length->Resolve(scope);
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

void TvbCircleCallExpr::ComputeType(TvbScope* scope) {
  for (auto* part : {&Target, &X, &Y, &Radius, &Color, &StartAngle, &EndAngle, &Aspect})
    if (*part) (*part)->Resolve(scope);
}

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
