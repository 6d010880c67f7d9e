#include "tree/vbNodes_exprs.h"

#include "tree/vbNodes_defs.h"
#include "tree/vbNodes_scopes.h"

namespace kestrel {

TvbExpr::TvbExpr(TvbNodeKind kind, std::unique_ptr<TvbExpr> left, std::unique_ptr<TvbExpr> right)
    : TvbNode(kind), Left(std::move(left)), Right(std::move(right)) {}

TvbExpr::~TvbExpr() = default;

void TvbExpr::ComputeType(TvbScope* scope) {
  if (Left) Left->ComputeType(scope);
  if (Right) Right->ComputeType(scope);
}

void TvbIntegerLit::ComputeType(TvbScope*) {
  Type = (Value >= -32768 && Value <= 32767) ? vbIntegerType : vbLongType;
}

void TvbFloatingLit::ComputeType(TvbScope*) { Type = vbDoubleType; }

TvbStringLit::TvbStringLit(std::string value) : TvbExpr(nkStringLit), Value(std::move(value)) {
  Type = vbStringType;
}

TvbBooleanLit::TvbBooleanLit(bool value) : TvbExpr(nkBooleanLit), Value(value) {
  Type = vbBooleanType;
}

TvbDateLit::TvbDateLit(double value) : TvbExpr(nkDateLit), Value(value) { Type = vbDateType; }

TvbBinaryExpr::TvbBinaryExpr(TvbOperator op, std::unique_ptr<TvbExpr> left,
                             std::unique_ptr<TvbExpr> right, bool needs_parens)
    : TvbExpr(nkBinaryExpr, std::move(left), std::move(right)), Op(op) {
  NeedsParens = needs_parens;
}

void TvbBinaryExpr::ComputeType(TvbScope* scope) {
  TvbExpr::ComputeType(scope);
  Type = BinaryResultType(Op, Left ? Left->Type : nullptr, Right ? Right->Type : nullptr);
}

TvbUnaryExpr::TvbUnaryExpr(TvbOperator op, std::unique_ptr<TvbExpr> operand)
    : TvbExpr(nkUnaryExpr, std::move(operand)), Op(op) {}

void TvbUnaryExpr::ComputeType(TvbScope* scope) {
  TvbExpr::ComputeType(scope);
  Type = UnaryResultType(Op, Left ? Left->Type : nullptr);
}

namespace {

bool IsRoutineLike(const TvbDef* def) {
  return def->Kind == nkFunctionDef || def->Kind == nkDllFunctionDef ||
         def->Kind == nkPropertyDef;
}

bool IsValueLike(const TvbDef* def) {
  return def->Kind == nkConstDef || def->Kind == nkParamDef || def->Kind == nkVarDef;
}

}  // namespace

void TvbNameExpr::ComputeType(TvbScope* scope) {
  if (scope == nullptr) return;
  if (TvbDef* def = scope->Lookup(nsValues, Name, true)) {
    if (IsValueLike(def)) {
      Type = def->Type;
    } else if (IsRoutineLike(def)) {
      Type = (Flags & nfCalled) ? TvbTypeImpl::CreateForDef(def) : def->Type;
    }
    return;
  }
  TvbDef* def = scope->Lookup(nsTypes, Name, true);
  if (def == nullptr) def = scope->Lookup(nsModules, Name, true);
  if (def != nullptr) Type = TvbTypeImpl::CreateForDef(def);
}

TvbMemberAccessExpr::TvbMemberAccessExpr(std::string member, std::unique_ptr<TvbExpr> object,
                                         TvbExpr* with_target)
    : TvbExpr(nkMemberAccessExpr, std::move(object)),
      Member(std::move(member)),
      WithTarget(with_target) {}

void TvbMemberAccessExpr::ComputeType(TvbScope* scope) {
  TvbExpr::ComputeType(scope);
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

TvbDictAccessExpr::TvbDictAccessExpr(std::string key, std::unique_ptr<TvbExpr> object,
                                     TvbExpr* with_target)
    : TvbExpr(nkDictAccessExpr, std::move(object)), Key(std::move(key)), WithTarget(with_target) {}

TvbCallOrIndexerExpr::TvbCallOrIndexerExpr(std::unique_ptr<TvbExpr> callee,
                                           std::unique_ptr<TvbArgList> args)
    : TvbExpr(nkCallOrIndexerExpr, std::move(callee)), Args(std::move(args)) {}

TvbCallOrIndexerExpr::~TvbCallOrIndexerExpr() = default;

void TvbCallOrIndexerExpr::ComputeType(TvbScope* scope) {
  if (Left) Left->Flags |= nfCalled;
  TvbExpr::ComputeType(scope);
  if (Args) Args->ResolveAll(scope);
  const IvbType& t = Left ? Left->Type : nullptr;
  if (!t) return;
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
    : TvbExpr(nkCastExpr, std::move(operand)), CastKind(cast_kind) {
  switch (cast_kind) {
    case ckBool: Type = vbBooleanType; break;
    case ckByte: Type = vbByteType; break;
    case ckCur: Type = vbCurrencyType; break;
    case ckDate: Type = vbDateType; break;
    case ckDbl: Type = vbDoubleType; break;
    case ckInt: Type = vbIntegerType; break;
    case ckLng: Type = vbLongType; break;
    case ckSng: Type = vbSingleType; break;
    case ckStr: Type = vbStringType; break;
    default: Type = vbVariantType; break;
  }
}

TvbOmittedArgExpr::TvbOmittedArgExpr() : TvbExpr(nkOmittedArgExpr) { Type = vbVariantType; }

TvbArrayExpr::TvbArrayExpr() : TvbExpr(nkArrayExpr) { Type = vbVariantType; }

void TvbArrayExpr::ComputeType(TvbScope* scope) { Elements.ResolveAll(scope); }

TvbMidExpr::TvbMidExpr(std::unique_ptr<TvbExpr> s, std::unique_ptr<TvbExpr> start,
                       std::unique_ptr<TvbExpr> length)
    : TvbExpr(nkMidExpr, std::move(s), std::move(start)), Length(std::move(length)) {
  Type = vbStringType;
}

void TvbMidExpr::ComputeType(TvbScope* scope) {
  TvbExpr::ComputeType(scope);
  if (Length) Length->Resolve(scope);
}

TvbStringExpr::TvbStringExpr(std::unique_ptr<TvbExpr> count, std::unique_ptr<TvbExpr> character)
    : TvbExpr(nkStringExpr, std::move(count), std::move(character)) {
  Type = vbStringType;
}

TvbIntrinsicExpr::TvbIntrinsicExpr(TvbNodeKind kind, std::unique_ptr<TvbExpr> operand)
    : TvbExpr(kind, std::move(operand)) {
  Type = kind == nkSgnExpr ? vbIntegerType : vbLongType;
}

TvbDateExpr::TvbDateExpr() : TvbExpr(nkDateExpr) { Type = vbDateType; }

void TvbCircleCallExpr::ComputeType(TvbScope* scope) {
  TvbExpr::ComputeType(scope);
  for (auto* part : {&Target, &X, &Y, &Radius, &Color, &StartAngle, &EndAngle, &Aspect})
    if (*part) (*part)->Resolve(scope);
}

bool IsIntegerLiteral(const TvbNode* node, int32_t value) {
  return node != nullptr && node->Kind == nkIntegerLit &&
         static_cast<const TvbIntegerLit*>(node)->Value == value;
}

}  // namespace kestrel
