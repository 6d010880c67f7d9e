/*
 * Gives a module's class, accessors, records and some locals their Delphi names, and decides
 * whether a class module becomes an interface. NameModule checks for an interface first, then
 * names property accessors and records by the options' templates, and renames locals that would
 * clash with Result or that are hoisted Statics. DefinitionOrder lists plain routines and then
 * each property's accessors and displaced routines. EveryRoutine appends a class's Initialize and
 * Terminate routines after those.
 */
#include "codegen/vbNaming.h"

namespace kestrel {

using enum TvbNameTemplate;
using enum TvbPropertyKind;

// A class module is an interface only with no variables, no events, no Initialize or Terminate
// routine, and at least one routine or accessor, each with no body or an empty one.
bool IsInterfaceModule(const TvbModuleDef& module) {
  const auto* cls = module.Kind == TvbNodeKind::nkClassModuleDef
                        ? static_cast<const TvbClassModuleDef*>(&module)
                        : nullptr;
  if (cls == nullptr || module.VarCount() > 0 || module.EventCount() > 0 ||
      cls->InitializeRoutine || cls->TerminateRoutine)
    return false;
  int routines = 0;
  const auto empty = [&routines](const TvbFunctionDef* fn) {
    ++routines;
    return fn->Body == nullptr || fn->Body->IsEmpty();
  };
  for (const auto& fn : module.Routines)
    if (!empty(fn)) return false;
  for (const auto& prop : module.Properties)
    for (const TvbFunctionDef* accessor : {prop->Getter, prop->Setter})
      if (accessor != nullptr && !empty(accessor)) return false;
  // The count excludes a module with no routines or accessors at all, which would otherwise pass
  // every check above.
  return routines > 0;
}

void NameModule(TvbModuleDef& module, const TvbOptions& options, std::string_view class_name,
                bool is_form) {
  // An empty class_name keeps whatever DelphiName the module already had.
  if (!class_name.empty()) module.DelphiName = options.FormatName(class_name, ntClassType);
  module.Designed = is_form;
  module.IsInterface = !is_form && IsInterfaceModule(module);
  // An interface keeps its VB name as its Delphi name, unformatted.
  if (module.IsInterface) module.DelphiName = module.Name;
  // Any kind other than pkGet, Let or Set alike, takes the setter template.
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
  for (TvbFunctionDef* fn : EveryRoutine(module)) {
    // A function's local or parameter called Result would hide Delphi's
    // result: it gets another name.
    if (fn->Type && fn->PropertyKind != pkLet && fn->PropertyKind != pkSet) {
      for (TvbVarDef* v : fn->Vars())
        if (SameName(v->Name, "Result")) v->DelphiName = v->Name.str() + "_";
      if (fn->Params != nullptr)
        for (int i = 0; i < fn->Params->Count(); ++i)
          if (TvbParamDef* p = fn->Params->GetParam(i); SameName(p->Name, "Result"))
            p->DelphiName = p->Name.str() + "_";
    }
    // A Static local kept outside its routine is named after the routine.
    if (fn->StaticVarCount == 0) continue;
    // This runs after DelphiName is set, so a Static count in routine Foo becomes Foo_count.
    for (TvbVarDef* v : fn->Vars())
      if (IsHoistedStatic(v)) v->DelphiName = fn->DelphiName.str() + "_" + v->Name.str();
  }
}

std::vector<TvbFunctionDef*> DefinitionOrder(const TvbModuleDef& module) {
  std::vector<TvbFunctionDef*> order(module.Routines.begin(), module.Routines.end());
  for (const TvbPropertyDef* prop : module.Properties) {
    for (TvbFunctionDef* accessor : {prop->Getter, prop->Setter})
      if (accessor != nullptr) order.push_back(accessor);
    for (TvbFunctionDef* other : prop->Displaced()) order.push_back(other);
  }
  return order;
}

// Initialize and Terminate come last and exist only for class modules.
std::vector<TvbFunctionDef*> EveryRoutine(const TvbModuleDef& module) {
  std::vector<TvbFunctionDef*> routines = DefinitionOrder(module);
  if (module.Kind == TvbNodeKind::nkClassModuleDef) {
    const auto& cls = static_cast<const TvbClassModuleDef&>(module);
    for (TvbFunctionDef* fn : {cls.InitializeRoutine, cls.TerminateRoutine})
      if (fn != nullptr) routines.push_back(fn);
  }
  return routines;
}

// True for a variable or parameter renamed above, as Result to Result_.
bool IsRenamedValue(const TvbDef* def) {
  return def != nullptr &&
         (def->Kind == TvbNodeKind::nkVarDef || def->Kind == TvbNodeKind::nkParamDef) &&
         def->DelphiName != def->Name;
}

// A Static is hoisted only when it has no declared type, or its type is Variant or Object.
bool IsHoistedStatic(const TvbVarDef* var) {
  return (var->Flags & TvbNodeFlag::nfStatic) &&
         (!var->Type || var->Type->GetKind() == TvbTypeKind::vtVariant ||
          var->Type->GetKind() == TvbTypeKind::vtObject);
}

}  // namespace kestrel
