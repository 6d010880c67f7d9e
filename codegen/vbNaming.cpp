#include "codegen/vbNaming.h"

#include "base/AsciiFold.h"

namespace kestrel {

using enum TvbNameTemplate;
using enum TvbPropertyKind;

void NameModule(TvbModuleDef& module, const TvbOptions& options, std::string_view class_name) {
  if (!class_name.empty()) module.DelphiName = options.FormatName(class_name, ntClassType);
  const auto name_accessor = [&options](TvbFunctionDef* fn) {
    if (fn == nullptr) return;
    fn->DelphiName = options.FormatName(
        fn->Name, fn->PropertyKind == pkGet ? ntPropertyGetter : ntPropertySetter);
  };
  for (int i = 0; i < module.PropertyCount(); ++i) {
    TvbPropertyDef* property = module.GetProperty(i);
    name_accessor(property->Getter);
    name_accessor(property->Setter);
    for (const auto& displaced : property->Displaced()) name_accessor(displaced);
  }
  for (int i = 0; i < module.RecordCount(); ++i) {
    TvbRecordDef* record = module.GetRecord(i);
    record->DelphiName = options.FormatName(record->Name, ntRecordType);
  }
}

namespace {

// Delphi's reserved words by first letter; each list ends with nullptr.
constexpr const char* kReserved[26][12] = {
    {"and", "array", "as", "asm", nullptr},                           // a
    {"begin", nullptr},                                               // b
    {"case", "class", "const", "constructor", nullptr},               // c
    {"destructor", "dispinterface", "div", "do", "downto", nullptr},  // d
    {"else", "end", "except", "exports", nullptr},                    // e
    {"file", "finalization", "finally", "for", "function", nullptr},  // f
    {"goto", nullptr},                                                // g
    {nullptr},                                                        // h
    {"if", "implementation", "in", "inherited", "initialization", "inline", "interface", "is",
     nullptr},                                                 // i
    {nullptr},                                                 // j
    {nullptr},                                                 // k
    {"label", "library", nullptr},                             // l
    {"mod", nullptr},                                          // m
    {"nil", "not", nullptr},                                   // n
    {"object", "of", "or", "out", nullptr},                    // o
    {"packed", "procedure", "program", "property", nullptr},   // p
    {nullptr},                                                 // q
    {"raise", "record", "repeat", "resourcestring", nullptr},  // r
    {"set", "shl", "shr", "string", nullptr},                  // s
    {"then", "threadvar", "to", "try", "type", nullptr},       // t
    {"unit", "until", "uses", nullptr},                        // u
    {"var", nullptr},                                          // v
    {"while", "with", nullptr},                                // w
    {"xor", nullptr},                                          // x
    {nullptr},                                                 // y
    {nullptr},                                                 // z
};

}  // namespace

bool IsDelphiReserved(std::string_view name) {
  // The longest reserved word has 14 letters; most names are ruled out here.
  if (name.size() < 2 || name.size() > 14) return false;
  const unsigned letter = static_cast<unsigned char>(name[0] | 0x20) - 'a';
  if (letter >= 26) return false;
  for (const char* const* word = kReserved[letter]; *word != nullptr; ++word) {
    if (SameName(name, *word)) return true;
  }
  return false;
}

}  // namespace kestrel
