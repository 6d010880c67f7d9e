/*
 * Builds the scope shared by a project's modules and tracks, for each module, which other modules
 * its text uses. Add binds each public name to its first declaration and groups any later
 * declarations of it by that first one. Seal must run once every module is added: it unbinds names
 * that several modules declare and lists them as ambiguities. While a module is resolved, a
 * TvbNotingUses on the thread routes each note into that module's TvbUnitUses, whose sorted vector
 * holds per-module section bits.
 */
#include "resolve/vbProject.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbNodeFlag;

// One pointer per thread, so modules resolved side by side each note into their own uses.
constinit thread_local TvbUnitUses* TvbNotingUses::current_ = nullptr;

// Keeping the previous pointer lets noters nest; they must be destroyed in reverse order of
// construction for the restore to be right.
TvbNotingUses::TvbNotingUses(TvbUnitUses* uses) : saved_(current_) { current_ = uses; }
TvbNotingUses::~TvbNotingUses() { current_ = saved_; }

void TvbUnitUses::NoteType(TvbTypeImpl* type, const TvbDef* def, const TvbScope* found_in) {
  if (project_ == nullptr || found_in != project_->Scope()) return;
  const int module = project_->ModuleOf(def);
  if (module < 0 || module == self_) return;
  // A plain class of another module named in the interface gets no uuFixed bit and is remembered
  // with its type, so MoveToImplementation may later shift the use.
  if (section_ == TvbUnitUse::uuInterface && def->Kind == nkClassModuleDef &&
      !static_cast<const TvbModuleDef*>(def)->IsInterface) {
    BitsOf(module) |= static_cast<uint8_t>(TvbUnitUse::uuInterface);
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

uint8_t& TvbUnitUses::BitsOf(int module) {
  // uses_ stays sorted by module index; lower_bound finds the entry or the place for a new one
  // with no bits, which keeps lookups logarithmic and the lists in project order.
  auto it = std::lower_bound(uses_.begin(), uses_.end(), module,
                             [](const auto& entry, int m) { return entry.first < m; });
  if (it == uses_.end() || it->first != module) it = uses_.insert(it, {module, 0});
  return it->second;
}

bool TvbUnitUses::Uses(int module, TvbUnitUse section) const {
  auto it = std::lower_bound(uses_.begin(), uses_.end(), module,
                             [](const auto& entry, int m) { return entry.first < m; });
  return it != uses_.end() && it->first == module && (it->second & static_cast<uint8_t>(section));
}

std::vector<int> TvbUnitUses::InInterface() const {
  std::vector<int> modules;
  for (const auto& [module, bits] : uses_)
    if (bits & static_cast<uint8_t>(TvbUnitUse::uuInterface)) modules.push_back(module);
  return modules;
}

std::vector<int> TvbUnitUses::InImplementationOnly() const {
  std::vector<int> modules;
  // Entries with no bits at all are left out.
  for (const auto& [module, bits] : uses_)
    if (bits != 0 && !(bits & static_cast<uint8_t>(TvbUnitUse::uuInterface)))
      modules.push_back(module);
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
  // Each name is bound to its first declaration at once; a name declared
  // again (rare) joins a group that Seal decides on, once all are in.
  ForEachProjectName(*module, [this, index](TvbDef* def, TvbNamespace ns, std::string_view name) {
    // Declare fails when the namespace already binds the name; only the first declaration gets a
    // project module.
    if (scope_->Declare(def, ns, name)) {
      def->SetProjectModule(index);
      return;
    }
    TvbNameBindings* bindings = scope_->GetBindings(name);
    TvbDef* first = bindings->Defs[ns];
    // The group is made on the first repeat only. If modules 0, 1 and 2 each declare Foo, First is
    // module 0's and More holds modules 1 and 2.
    auto [it, added] = group_of_.try_emplace(first, groups_.size());
    if (added) groups_.push_back({bindings, ns, first, {}});
    groups_[it->second].More.push_back({def, ns, index, name});
  });
  return index;
}

void TvbProjectScope::Seal() {
  // A name is ambiguous where more than one module declares it; the
  // ambiguities are listed in the order the names were first declared.
  std::vector<size_t> first_at(groups_.size(), SIZE_MAX);
  std::vector<std::string_view> first_name(groups_.size());
  if (!groups_.empty()) {
    size_t at = 0;
    for (TvbModuleDef* module : modules_) {
      ForEachProjectName(*module, [&](TvbDef* def, TvbNamespace, std::string_view name) {
        auto it = group_of_.find(def);
        if (it != group_of_.end() && first_at[it->second] == SIZE_MAX) {
          first_at[it->second] = at;
          first_name[it->second] = name;
        }
        ++at;
      });
    }
  }
  std::vector<size_t> order(groups_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return first_at[a] < first_at[b]; });
  for (size_t g : order) {
    const TGroup& group = groups_[g];
    TvbDef* first = group.First;
    const int first_module = first->ProjectModule();
    // One module's second declaration of a name is its own affair (its
    // scope keeps the first), not an ambiguity between modules.
    const bool one_module =
        std::all_of(group.More.begin(), group.More.end(),
                    [&](const TCandidate& c) { return c.Module == first_module; });
    if (one_module) continue;
    // Clearing the binding makes project lookups find nothing; with its module set to -1 the first
    // definition's uses are no longer noted.
    group.Bindings->Defs[group.Ns] = nullptr;
    first->SetProjectModule(-1);
    TAmbiguity ambiguity{std::string(first_name[g]), {first_module}};
    for (const TCandidate& c : group.More) ambiguity.Modules.push_back(c.Module);
    ambiguities_.push_back(std::move(ambiguity));
  }
  // The groups serve only Seal and are dropped afterwards.
  groups_.clear();
  group_of_.clear();
}

void TvbProjectScope::Attach(TvbModuleDef& module) const {
  module.Scope->Parent = scope_;
  // A module whose VB name differs from its Name also binds that VB name in its own scope.
  if (!module.VBName.empty() && !SameName(module.VBName, module.Name))
    module.Scope->Declare(&module, nsModules, module.VBName);
}

// The index Add stored, or -1 once Seal unbinds the name.
int TvbProjectScope::ModuleOf(const TvbDef* def) const { return def->ProjectModule(); }

}  // namespace kestrel
