#include "codegen/vbNaming.h"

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

}  // namespace kestrel
