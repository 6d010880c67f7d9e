// Type mapping: the Delphi spelling of each VB type, the forms that depend on
// where a type stands, and the default literal of each kind.
#include <algorithm>

#include "codegen/vbDelphiConverter.h"

namespace kestrel {

using enum TCommentStyle;
using enum TvbTypeKind;
using enum TvbNodeKind;

namespace {

// RTL dynamic-array type for an array without bounds of this element kind,
// or none when the open "array of" form is written instead.
const char* DynArrayName(TvbTypeKind element) {
  switch (element) {
    case vtBoolean:
      return "TBooleanDynArray";
    case vtByte:
      return "TByteDynArray";
    case vtDate:
    case vtDouble:
      return "TDoubleDynArray";
    case vtInteger:
      return "TSmallIntDynArray";
    case vtLong:
      return "TIntegerDynArray";
    case vtLongLong:
      return "TInt64DynArray";
    case vtSingle:
      return "TSingleDynArray";
    case vtString:
      return "TStringDynArray";
    default:
      return nullptr;
  }
}

}  // namespace

void TvbDelphiConverter::WriteType(const TvbTypeRef& type) {
  if (!type) return;
  switch (type->GetKind()) {
    case vtAny:
      Writer->Write("pointer");
      break;
    case vtArray: {
      const TvbTypeRef& element = type->GetElementType();
      const int dims = type->DimensionCount();
      if (dims == 0) {
        const char* name = element ? DynArrayName(element->GetKind()) : nullptr;
        if (name != nullptr) {
          Writer->Write(name);
        } else {
          Writer->Write("array of ");
          WriteType(element);
        }
        break;
      }
      Writer->Write("array[");
      for (int i = 0; i < dims; ++i) {
        if (i > 0) Writer->Write(", ");
        const TvbArrayBounds* bounds = type->GetBounds(i);
        if (bounds->Lower) WriteExpr(bounds->Lower);
        Writer->Write("..");
        if (bounds->Upper) WriteExpr(bounds->Upper);
      }
      Writer->Write("] of ");
      WriteType(element);
      break;
    }
    case vtBoolean:
      Writer->Write(InRecord ? "wordbool" : "boolean");
      break;
    case vtByte:
      Writer->Write("byte");
      break;
    case vtCurrency:
      Writer->Write("currency");
      break;
    case vtDate:
      Writer->Write("TDateTime");
      break;
    case vtDouble:
      Writer->Write("double");
      break;
    case vtInteger:
      Writer->Write("smallint");
      break;
    case vtLong:
      Writer->Write("longint");
      break;
    case vtLongLong:
      Writer->Write("Int64");
      break;
    case vtLongPtr:
      Writer->Write("NativeInt");
      break;
    case vtObject:
      Writer->Write("olevariant");
      break;
    case vtSingle:
      Writer->Write("single");
      break;
    case vtString:
      if (type->GetLength() == nullptr) {
        Writer->Write("string");
      } else {
        Writer->Write("string[");
        WriteExpr(type->GetLength());
        Writer->Write("]");
      }
      break;
    case vtNamed:
      if (type->Weak && type->Def != nullptr) {
        // A class another unit's interface may not name: see the casts.
        Writer->Write("TObject");
        Writer->WriteComment(type->Def->DelphiName, csBraces);
      } else if (type->Def != nullptr && type->Def == Module &&
                 Module->DelphiName != Module->Name && !IsInterfaceModule()) {
        // The class's own name: inside its unit the module's name is the unit.
        Writer->Write(ClassName());
      } else if (type->Def != nullptr && type->Def->Kind == nkClassModuleDef) {
        // Another class of the project, by its Delphi name (TCanvas).
        WriteName(type->Def->DelphiName);
      } else if (type->GetName() != nullptr) {
        WriteTypeName(type->GetName());
      }
      break;
    case vtVariant:
      Writer->Write("olevariant");
      break;
  }
}

// A variable that only a ReDim declared has bounds in its type, but in Delphi
// it must be a dynamic array with one "array of" per dimension.
void TvbDelphiConverter::WriteReDimType(const TvbTypeRef& type) {
  if (!type || type->GetKind() != vtArray) {
    WriteType(type);
    return;
  }
  const int dims = std::max(1, type->DimensionCount());
  for (int i = 0; i < dims; ++i) Writer->Write("array of ");
  WriteType(type->GetElementType());
}

namespace {

// The literal a kind starts with, or none for kinds without one.
const char* DefaultLiteral(TvbTypeKind kind) {
  switch (kind) {
    case vtBoolean:
      return "false";
    case vtByte:
    case vtCurrency:
    case vtDate:
    case vtDouble:
    case vtInteger:
    case vtLong:
    case vtLongLong:
    case vtLongPtr:
    case vtSingle:
      return "0";
    case vtObject:
      return "nil";
    case vtString:
      return "''";
    default:
      return nullptr;
  }
}

}  // namespace

void TvbDelphiConverter::WriteDefaultValue(TvbTypeKind kind) {
  if (const char* literal = DefaultLiteral(kind)) Writer->Write(literal);
}

bool TvbDelphiConverter::HasDefaultValue(TvbTypeKind kind) const {
  return DefaultLiteral(kind) != nullptr;
}

const TvbModuleDef* CreatableClass(const TvbTypeRef& type) {
  if (!type || type->GetKind() != vtNamed || type->Def == nullptr ||
      type->Def->Kind != nkClassModuleDef)
    return nullptr;
  const auto* cls = static_cast<const TvbModuleDef*>(type->Def);
  return cls->IsInterface ? nullptr : cls;
}

bool IsCreatable(const TvbTypeRef& type) {
  return CreatableClass(type) != nullptr || !RuntimeClassOf(type).empty();
}

void TvbDelphiConverter::WriteCreation(const TvbTypeRef& type) {
  if (const TvbModuleDef* cls = CreatableClass(type)) {
    WriteCreation(*cls);
  } else {
    Writer->Write(RuntimeClassOf(type));
    Writer->Write(".Create");
  }
}

void TvbDelphiConverter::WriteCreation(const TvbModuleDef& cls) {
  WriteName(cls.DelphiName);
  // A form or user control is a component: the application owns it.
  Writer->Write(cls.Designed ? ".Create( Application )" : ".Create");
}

}  // namespace kestrel
