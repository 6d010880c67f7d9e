#include "resolve/vbProject.h"

#include <algorithm>
#include <map>
#include <utility>

#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbNodeFlag;

constinit thread_local TvbUnitUses* TvbNotingUses::current_ = nullptr;

TvbNotingUses::TvbNotingUses(TvbUnitUses* uses) : saved_(current_) { current_ = uses; }
TvbNotingUses::~TvbNotingUses() { current_ = saved_; }

void TvbUnitUses::NoteType(TvbTypeImpl* type, const TvbDef* def, const TvbScope* found_in) {
  if (project_ == nullptr || found_in != project_->Scope()) return;
  const int module = project_->ModuleOf(def);
  if (module < 0 || module == self_) return;
  if (section_ == TvbUnitUse::uuInterface && def->Kind == nkClassModuleDef &&
      !static_cast<const TvbModuleDef*>(def)->IsInterface) {
    uses_[static_cast<size_t>(module)] |= static_cast<uint8_t>(TvbUnitUse::uuInterface);
    InterfaceClassTypes.emplace_back(type, module);
    return;
  }
  NoteModule(module);
}

void TvbUnitUses::NoteNames(const TvbExpr* expr) {
  if (expr == nullptr || project_ == nullptr) return;
  VisitExprTree(expr, [this](const TvbExpr* e) {
    if (e->Kind == nkNameExpr) {
      if (const TvbDef* def = static_cast<const TvbNameExpr*>(e)->Def)
        NoteModule(project_->ModuleOf(def));
    }
  });
}

std::vector<int> TvbUnitUses::InInterface() const {
  std::vector<int> modules;
  for (size_t i = 0; i < uses_.size(); ++i)
    if (uses_[i] & static_cast<uint8_t>(TvbUnitUse::uuInterface))
      modules.push_back(static_cast<int>(i));
  return modules;
}

std::vector<int> TvbUnitUses::InImplementationOnly() const {
  std::vector<int> modules;
  for (size_t i = 0; i < uses_.size(); ++i)
    if (uses_[i] != 0 && !(uses_[i] & static_cast<uint8_t>(TvbUnitUse::uuInterface)))
      modules.push_back(static_cast<int>(i));
  return modules;
}

TvbProjectScope::TvbProjectScope() : scope_(New<TvbScope>(nullptr)) {}

void ForEachProjectName(TvbModuleDef& module,
                        const std::function<void(TvbDef*, TvbNamespace, std::string_view)>& visit) {
  visit(&module, nsModules, module.KnownName());
  const auto is_public = [](const TvbDef* def) { return bool(def->Flags & (nfPublic | nfGlobal)); };
  // A public enumeration's members are known without its name, as in VB.
  for (TvbEnumDef* e : module.Enums) {
    if (!is_public(e)) continue;
    visit(e, nsTypes, e->Name);
    for (TvbDef* member : e->Members) visit(member, nsValues, member->Name);
  }
  for (TvbRecordDef* r : module.Records)
    if (is_public(r)) visit(r, nsTypes, r->Name);
  // A class's other members are reached through its objects, not by name.
  if (module.Kind != nkStdModuleDef) return;
  for (TvbConstDef* c : module.Consts)
    if (is_public(c) && !(c->Flags & nfModuleConst)) visit(c, nsValues, c->Name);
  for (TvbVarDef* v : module.Vars)
    if (is_public(v)) visit(v, nsValues, v->Name);
  for (TvbFunctionDef* fn : module.Routines)
    if (is_public(fn)) visit(fn, nsValues, fn->Name);
  for (TvbPropertyDef* p : module.Properties)
    if (is_public(p)) visit(p, nsValues, p->Name);
  for (TvbDllFunctionDef* d : module.Declares)
    if (is_public(d)) visit(d, nsValues, d->Name);
}

int TvbProjectScope::Add(TvbModuleDef* module) {
  const int index = static_cast<int>(modules_.size());
  modules_.push_back(module);
  ForEachProjectName(*module, [this, index](TvbDef* def, TvbNamespace ns, std::string_view name) {
    candidates_.push_back({def, ns, index, name});
  });
  return index;
}

void TvbProjectScope::Seal() {
  // Candidates of one name and name space, by the name folded to upper case.
  std::map<std::pair<std::string, TvbNamespace>, std::vector<size_t>> groups;
  std::vector<std::pair<std::string, TvbNamespace>> order;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    std::string key(candidates_[i].Name);
    for (char& c : key) c = AsciiUpper(c);
    auto [it, added] = groups.try_emplace({key, candidates_[i].Ns});
    if (added) order.push_back(it->first);
    it->second.push_back(i);
  }
  for (const auto& key : order) {
    const std::vector<size_t>& group = groups[key];
    const TCandidate& first = candidates_[group.front()];
    // One module's second declaration of a name is its own affair (its
    // scope keeps the first), not an ambiguity between modules.
    const bool one_module = std::all_of(group.begin(), group.end(), [&](size_t i) {
      return candidates_[i].Module == first.Module;
    });
    if (one_module) {
      scope_->Declare(first.Def, first.Ns, first.Name);
      owners_.emplace(first.Def, first.Module);
      continue;
    }
    TAmbiguity ambiguity{std::string(first.Name), {}};
    for (size_t i : group) ambiguity.Modules.push_back(candidates_[i].Module);
    ambiguities_.push_back(std::move(ambiguity));
  }
  candidates_.clear();
  candidates_.shrink_to_fit();
}

void TvbProjectScope::Attach(TvbModuleDef& module) const {
  module.Scope->Parent = scope_;
  if (!module.VBName.empty() && !SameName(module.VBName, module.Name))
    module.Scope->Declare(&module, nsModules, module.VBName);
}

int TvbProjectScope::ModuleOf(const TvbDef* def) const {
  auto it = owners_.find(def);
  return it == owners_.end() ? -1 : it->second;
}

}  // namespace kestrel
