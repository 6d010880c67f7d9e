// The project: the modules converted together and the names each makes
// public to the others. It is built once every module is parsed and before
// any is resolved, and read-only from then on, so that the modules can be
// resolved and written side by side.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tree/vbNodes_all.h"

namespace kestrel {

// Calls `visit`(def, name space, name) for each name a module makes known to
// the other modules of its project: its own VB name, a standard module's
// public declarations, and every module's public enumerations (with their
// members) and records.
void ForEachProjectName(TvbModuleDef& module,
                        const std::function<void(TvbDef*, TvbNamespace, std::string_view)>& visit);

class TvbProjectScope {
 public:
  // The scope is made in the arena in force, which must outlive every module
  // resolved in it.
  TvbProjectScope();
  TvbProjectScope(const TvbProjectScope&) = delete;
  TvbProjectScope& operator=(const TvbProjectScope&) = delete;

  // Files a module and binds the names it makes known (ForEachProjectName)
  // that no module filed before declares. Returns the module's index.
  int Add(TvbModuleDef* module);
  // Once every module is filed: a name declared by several modules (or
  // several modules of one VB name) is unbound again: VB calls it
  // ambiguous, and it is written as it stands.
  void Seal();
  // Makes a module's scope search the project's after its own; the module
  // also knows itself by its VB name.
  void Attach(TvbModuleDef& module) const;

  struct TAmbiguity {
    std::string Name;
    std::vector<int> Modules;  // the indexes of the modules that declare it
  };
  // In the order the names were first declared.
  const std::vector<TAmbiguity>& Ambiguities() const { return ambiguities_; }
  // The index of the module that declares a definition the project's scope
  // binds (a module itself included), or -1.
  int ModuleOf(const TvbDef* def) const;
  TvbScope* Scope() const { return scope_; }
  int ModuleCount() const { return static_cast<int>(modules_.size()); }
  TvbModuleDef* Module(int index) const { return modules_[static_cast<size_t>(index)]; }

 private:
  struct TCandidate {
    TvbDef* Def;
    TvbNamespace Ns;
    int Module;
    std::string_view Name;
  };
  TvbScope* scope_;
  std::vector<TvbModuleDef*> modules_;
  // The names declared again, by their first declaration.
  struct TGroup {
    TvbNameBindings* Bindings;
    TvbNamespace Ns;
    TvbDef* First;
    std::vector<TCandidate> More;
  };
  std::vector<TGroup> groups_;
  std::unordered_map<const TvbDef*, size_t> group_of_;
  std::vector<TAmbiguity> ambiguities_;
};

// How a unit's text names another unit of its project: in its interface
// section (its declarations there name something of the other), in its
// implementation, or in both. uuFixed: the interface names more of the
// other than its classes (an enumeration, a record, a constant...), so the
// use cannot be moved to the implementation.
enum class TvbUnitUse : uint8_t { uuImplementation = 1, uuInterface = 2, uuFixed = 4 };

// What the resolver notes while it resolves a module of a project: the
// project's modules whose names the module's text uses, and in which section.
class TvbUnitUses {
 public:
  TvbUnitUses() = default;
  TvbUnitUses(const TvbProjectScope* project, int self) : project_(project), self_(self) {}

  // Notes the module of a definition found in the project's scope.
  void Note(const TvbDef* def, const TvbScope* found_in) {
    if (project_ == nullptr || found_in != project_->Scope()) return;
    NoteModule(project_->ModuleOf(def));
  }
  void NoteModule(int module) {
    if (module < 0 || module == self_) return;
    uint8_t bits = static_cast<uint8_t>(section_);
    if (section_ == TvbUnitUse::uuInterface) bits |= static_cast<uint8_t>(TvbUnitUse::uuFixed);
    BitsOf(module) |= bits;
  }
  // Notes a declared type that names a definition the project's scope bound:
  // in the interface, a class of another module may be written as TObject
  // to break a cycle of units.
  void NoteType(TvbTypeImpl* type, const TvbDef* def, const TvbScope* found_in);
  // The interface stops using `module` (its class types there become
  // TObject): the implementation uses it instead.
  void MoveToImplementation(int module) {
    BitsOf(module) = static_cast<uint8_t>(TvbUnitUse::uuImplementation);
  }
  void AddImplementationUse(int module) {
    if (module < 0 || module == self_) return;
    BitsOf(module) |= static_cast<uint8_t>(TvbUnitUse::uuImplementation);
  }
  // The interface's types that name a class of another module, with it.
  std::vector<std::pair<TvbTypeImpl*, int>> InterfaceClassTypes;
  // The section whose names are resolved from now on.
  void SetSection(TvbUnitUse section) { section_ = section; }
  bool Uses(int module, TvbUnitUse section) const;
  // Notes the modules whose public names `expr` names (a default value that
  // a call leaves to the callee, written where the call stands).
  void NoteNames(const TvbExpr* expr);
  // The modules used by the interface (or else by the implementation only),
  // in the project's order.
  std::vector<int> InInterface() const;
  std::vector<int> InImplementationOnly() const;
  const TvbProjectScope* Project() const { return project_; }

  // The Declare parameters that the module's calls pass an AddressOf to:
  // they are declared as pointers, once every module is resolved.
  std::vector<TvbParamDef*> AddressParams;

 private:
  const TvbProjectScope* project_ = nullptr;
  int self_ = -1;
  // The bits of `module`'s entry, made (empty) where there is none.
  uint8_t& BitsOf(int module);
  // The modules used, in the project's order, with their TvbUnitUse bits: a
  // unit uses a few of the project's units, and a project may have
  // thousands.
  std::vector<std::pair<int, uint8_t>> uses_;
  TvbUnitUse section_ = TvbUnitUse::uuImplementation;
};

// The uses the resolver notes on this thread while it lives (none before).
class TvbNotingUses {
 public:
  explicit TvbNotingUses(TvbUnitUses* uses);
  ~TvbNotingUses();
  TvbNotingUses(const TvbNotingUses&) = delete;
  TvbNotingUses& operator=(const TvbNotingUses&) = delete;
  static TvbUnitUses* Current() noexcept { return current_; }

 private:
  TvbUnitUses* saved_;
  static constinit thread_local TvbUnitUses* current_;
};

// Notes the module of `def` when the project's scope bound it.
inline void NoteUse(const TvbDef* def, const TvbScope* found_in) {
  if (TvbUnitUses* uses = TvbNotingUses::Current()) uses->Note(def, found_in);
}

}  // namespace kestrel
