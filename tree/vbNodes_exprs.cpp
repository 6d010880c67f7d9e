/*
 * Constructs expression nodes, setting their result type wherever the node kind alone decides it,
 * and deep-copies expression trees. CloneExpr recurses through a tree, rebuilds each kind through
 * its constructor, and clones operands, names and argument lists. It then copies the flags,
 * parenthesization, depth and any type the constructor did not set. Cast kinds come from the
 * vbCastKinds.def X-macro, so the constructor's types and CastKindName's spellings follow one
 * list.
 */
#include "tree/vbNodes_exprs.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbCastKind;
using enum TvbIntegerRadix;

TvbCompoundExpr::TvbCompoundExpr(TvbNodeKind kind, TvbExpr* left, TvbExpr* right)
    : TvbExpr(kind), Left(left), Right(right) {
  // The mark is set here, so every compound kind gets it through this constructor.
  is_compound_ = true;
}

// This holds for a hex or octal literal without the Long suffix whose value lies in 0x8000 to
// 0xFFFF, which is the upper half of 16 bits. For example, 0xFFFF with no suffix gives true,
// 0xFFFF with the Long suffix gives false, and 65535 in decimal gives false.
bool TvbIntegerLit::IsNegativeInteger() const {
  return Radix != irDecimal && !LongSuffix && Value >= 0x8000 && Value <= 0xFFFF;
}

TvbStringLit::TvbStringLit(TvbText value) : TvbExpr(nkStringLit), Value(value) {
  Type = vbStringType;
}

TvbBooleanLit::TvbBooleanLit(bool value) : TvbExpr(nkBooleanLit), Value(value) {
  Type = vbBooleanType;
}

TvbDateLit::TvbDateLit(double value) : TvbExpr(nkDateLit), Value(value) { Type = vbDateType; }

TvbBinaryExpr::TvbBinaryExpr(TvbOperator op, TvbExpr* left, TvbExpr* right, bool needs_parens)
    : TvbCompoundExpr(nkBinaryExpr, left, right), Op(op) {
  NeedsParens = needs_parens;
}

TvbUnaryExpr::TvbUnaryExpr(TvbOperator op, TvbExpr* operand)
    : TvbCompoundExpr(nkUnaryExpr, operand), Op(op) {}

TvbMemberAccessExpr::TvbMemberAccessExpr(TvbText member, TvbExpr* object, TvbExpr* with_target)
    : TvbCompoundExpr(nkMemberAccessExpr, object), Member(member), WithTarget(with_target) {}

TvbDictAccessExpr::TvbDictAccessExpr(TvbText key, TvbExpr* object, TvbExpr* with_target)
    : TvbCompoundExpr(nkDictAccessExpr, object), Key(key), WithTarget(with_target) {}

TvbCallOrIndexerExpr::TvbCallOrIndexerExpr(TvbExpr* callee, TvbArgList* args)
    : TvbCompoundExpr(nkCallOrIndexerExpr, callee), Args(args) {}

// Each VB_CAST entry in the .def file becomes one case that sets Type to vb<type>Type.
TvbCastExpr::TvbCastExpr(TvbExpr* operand, TvbCastKind cast_kind)
    : TvbCompoundExpr(nkCastExpr, operand), CastKind(cast_kind) {
  switch (cast_kind) {
#define VB_CAST(name, number, type) \
  case ck##name:                    \
    Type = vb##type##Type;          \
    break;
#include "tree/vbCastKinds.def"
#undef VB_CAST
  }
}

// An entry named Int yields "CInt". A value outside the enum falls through to "?".
const char* CastKindName(TvbCastKind kind) {
  switch (kind) {
#define VB_CAST(name, number, type) \
  case ck##name:                    \
    return "C" #name;
#include "tree/vbCastKinds.def"
#undef VB_CAST
  }
  return "?";
}

TvbOmittedArgExpr::TvbOmittedArgExpr() : TvbExpr(nkOmittedArgExpr) { Type = vbVariantType; }

TvbArrayExpr::TvbArrayExpr() : TvbExpr(nkArrayExpr) { Type = vbVariantType; }

TvbMidExpr::TvbMidExpr(TvbExpr* s, TvbExpr* start, TvbExpr* length)
    : TvbCompoundExpr(nkMidExpr, s, start), Length(length) {
  Type = vbStringType;
}

TvbStringExpr::TvbStringExpr(TvbExpr* count, TvbExpr* character)
    : TvbCompoundExpr(nkStringExpr, count, character) {
  Type = vbStringType;
}

TvbIntrinsicExpr::TvbIntrinsicExpr(TvbNodeKind kind, TvbExpr* operand, TvbExpr* dimension)
    : TvbCompoundExpr(kind, operand, dimension) {
  // Sgn yields Integer and every other intrinsic kind yields Long.
  Type = kind == nkSgnExpr ? vbIntegerType : vbLongType;
}

TvbDateExpr::TvbDateExpr() : TvbExpr(nkDateExpr) { Type = vbDateType; }

// A null node or any other kind gives false; only the literal's stored Value is compared.
bool IsIntegerLiteral(const TvbNode* node, int32_t value) {
  return node != nullptr && node->Kind == nkIntegerLit &&
         static_cast<const TvbIntegerLit*>(node)->Value == value;
}

}  // namespace kestrel

namespace kestrel {

namespace {

// The qualifier chain is cloned recursively. DelphiName is copied after construction so any name
// already assigned survives.
TvbName* CloneName(const TvbName* name) {
  if (name == nullptr) return nullptr;
  TvbName* copy = nullptr;
  if (name->Kind == nkQualifiedName) {
    auto* q = static_cast<const TvbQualifiedName*>(name);
    copy = New<TvbQualifiedName>(q->Name, CloneName(q->Qualifier));
  } else {
    copy = New<TvbSimpleName>(name->Name);
  }
  copy->DelphiName = name->DelphiName;
  return copy;
}

// A named argument is re-added under its name and a positional one is re-added plainly.
// FirstNamedIndex is copied as it stands.
TvbArgList* CloneArgs(const TvbArgList* args) {
  if (args == nullptr) return nullptr;
  auto copy = New<TvbArgList>();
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

// Kinds not listed return nullptr, so callers must handle that result.
TvbExpr* CloneExpr(const TvbExpr* e) {
  if (e == nullptr) return nullptr;
  // Copies of the operands, for the compound kinds.
  auto left = [e] { return CloneExpr(e->Compound()->Left); };
  auto right = [e] { return CloneExpr(e->Compound()->Right); };
  TvbExpr* c = nullptr;
  switch (e->Kind) {
    case nkIntegerLit: {
      auto* x = static_cast<const TvbIntegerLit*>(e);
      c = New<TvbIntegerLit>(x->Value, x->Radix, x->LongSuffix);
      break;
    }
    case nkFloatingLit:
      c = New<TvbFloatingLit>(static_cast<const TvbFloatingLit*>(e)->Value);
      break;
    case nkStringLit:
      c = New<TvbStringLit>(static_cast<const TvbStringLit*>(e)->Value);
      break;
    case nkBooleanLit:
      c = New<TvbBooleanLit>(static_cast<const TvbBooleanLit*>(e)->Value);
      break;
    case nkDateLit:
      c = New<TvbDateLit>(static_cast<const TvbDateLit*>(e)->Value);
      break;
    case nkNothingLit:
      c = New<TvbNothingLit>();
      break;
    case nkMeExpr:
      c = New<TvbMeExpr>();
      break;
    case nkDateExpr:
      c = New<TvbDateExpr>();
      break;
    case nkOmittedArgExpr:
      c = New<TvbOmittedArgExpr>();
      break;
    case nkFunctionResultExpr:
      c = New<TvbFunctionResultExpr>(e->Type);
      break;
    case nkBinaryExpr:
      // The false here is replaced by the original's NeedsParens below.
      c = New<TvbBinaryExpr>(static_cast<const TvbBinaryExpr*>(e)->Op, left(), right(), false);
      break;
    case nkUnaryExpr:
      c = New<TvbUnaryExpr>(static_cast<const TvbUnaryExpr*>(e)->Op, left());
      break;
    case nkNameExpr:
      c = New<TvbNameExpr>(static_cast<const TvbNameExpr*>(e)->Name);
      break;
    case nkMemberAccessExpr: {
      auto* x = static_cast<const TvbMemberAccessExpr*>(e);
      // WithTarget is passed through unchanged, so the copy points at the same target node as the
      // original.
      c = New<TvbMemberAccessExpr>(x->Member, left(), x->WithTarget);
      break;
    }
    case nkDictAccessExpr: {
      auto* x = static_cast<const TvbDictAccessExpr*>(e);
      c = New<TvbDictAccessExpr>(x->Key, left(), x->WithTarget);
      break;
    }
    case nkCallOrIndexerExpr:
      c = New<TvbCallOrIndexerExpr>(left(),
                                    CloneArgs(static_cast<const TvbCallOrIndexerExpr*>(e)->Args));
      break;
    case nkAddressOfExpr:
      c = New<TvbAddressOfExpr>(CloneName(static_cast<const TvbAddressOfExpr*>(e)->Target));
      break;
    case nkTypeOfExpr:
      c = New<TvbTypeOfExpr>(left(), CloneName(static_cast<const TvbTypeOfExpr*>(e)->TypeName));
      break;
    case nkCastExpr:
      c = New<TvbCastExpr>(left(), static_cast<const TvbCastExpr*>(e)->CastKind);
      break;
    case nkNewExpr:
      c = New<TvbNewExpr>(left());
      break;
    case nkArrayExpr: {
      auto array = New<TvbArrayExpr>();
      for (const auto& element : static_cast<const TvbArrayExpr*>(e)->Elements)
        array->AddElement(CloneExpr(element));
      c = array;
      break;
    }
    case nkMidExpr:
      c = New<TvbMidExpr>(left(), right(), CloneExpr(static_cast<const TvbMidExpr*>(e)->Length));
      break;
    case nkStringExpr:
      c = New<TvbStringExpr>(left(), right());
      break;
    case nkInputExpr:
      c = New<TvbInputExpr>(left(), right());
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
      // Rebuilding with e->Kind keeps the kind-specific type, such as Integer for Sgn.
      c = New<TvbIntrinsicExpr>(e->Kind, left());
      break;
    case nkPrintStmtExpr:
      c = New<TvbPrintStmtExpr>(static_cast<const TvbPrintStmtExpr*>(e)->ItemKind, left());
      break;
    default:
      return nullptr;
  }
  c->Flags = e->Flags;
  c->NeedsParens = e->NeedsParens;
  c->Depth = e->Depth;
  // A type fixed by the constructor, such as a cast's, is kept. Otherwise a type set on the
  // original, for example a resolved name's, is carried over.
  if (e->Type && !c->Type) c->Type = e->Type;
  return c;
}

}  // namespace kestrel
