// Type mapping: the Delphi spelling of each VB type, the forms that depend on
// where a type stands, and the default literal of each kind.
#include <algorithm>

#include "codegen/vbDelphiConverter.h"

namespace kestrel {

using enum TCommentStyle;
using enum TvbTypeKind;
using enum TvbNodeKind;

namespace {

// The Delphi spelling of each kind, the RTL dynamic-array type of an array
// without bounds of that element kind (none where the open "array of" form
// is written instead), and the literal the kind starts with (none for kinds
// without one).
struct TDelphiType {
  const char* Name = nullptr;
  const char* DynArray = nullptr;
  const char* DefaultLiteral = nullptr;
};
constexpr TEnumArray<TvbTypeKind, TDelphiType, kTypeKindCount> kDelphiTypes = [] {
  TEnumArray<TvbTypeKind, TDelphiType, kTypeKindCount> types{};
#define VB_TYPE(kind, keyword, def_keyword, type_class, delphi, dyn_array, literal) \
  types[vt##kind] = {delphi, dyn_array, literal};
#include "source/vbTypes.def"
  return types;
}();

}  // namespace

void TvbDelphiConverter::WriteType(const TvbTypeRef& type) {
  if (!type) return;
  switch (type->GetKind()) {
    case vtArray: {
      const TvbTypeRef& element = type->GetElementType();
      const int dims = type->DimensionCount();
      if (dims == 0) {
        const char* name = element ? kDelphiTypes[element->GetKind()].DynArray : nullptr;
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
      Writer->Write(InRecord ? "wordbool" : kDelphiTypes[vtBoolean].Name);
      break;
    case vtString:
      if (type->GetLength() == nullptr) {
        Writer->Write(kDelphiTypes[vtString].Name);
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
      } else if (type->Def != nullptr && type->GetName() != nullptr &&
                 type->GetName()->Kind == nkSimpleName) {
        // A type of the project (a Type named Line): its own name, never a
        // VB control's.
        WriteName(static_cast<const TvbSimpleName*>(type->GetName())->DelphiName);
      } else if (type->GetName() != nullptr) {
        WriteTypeName(type->GetName());
      }
      break;
    default:
      Writer->Write(kDelphiTypes[type->GetKind()].Name);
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

void TvbDelphiConverter::WriteDefaultValue(TvbTypeKind kind) {
  if (const char* literal = kDelphiTypes[kind].DefaultLiteral) Writer->Write(literal);
}

bool TvbDelphiConverter::HasDefaultValue(TvbTypeKind kind) const {
  return kDelphiTypes[kind].DefaultLiteral != nullptr;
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
