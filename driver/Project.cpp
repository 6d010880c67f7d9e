#include "driver/Project.h"

#include <algorithm>
#include <new>
#include <set>
#include <sstream>
#include <unordered_set>

#include "base/AsciiFold.h"
#include "base/vbError.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbFormUnit.h"
#include "codegen/vbLibraryUnits.h"
#include "codegen/vbNaming.h"
#include "parser/vbFormParser.h"
#include "parser/vbParser.h"
#include "resolve/vbResolver.h"
#include "resolve/vbUnitCycles.h"

namespace kestrel {

std::string ReportOf(const std::string& file_name, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const EvbError& e) {
    return "[Error] " + file_name + "(" + std::to_string(e.Line) + ":" + std::to_string(e.Column) +
           "): " + e.Message();
  } catch (const std::bad_alloc&) {
    return "INTERNAL ERROR: Out of memory";
  } catch (const std::exception& e) {
    // Library failures are reported like our own: one line, and the run goes on.
    return std::string("INTERNAL ERROR: ") + e.what();
  } catch (...) {
    return "INTERNAL ERROR: unknown failure";
  }
}

namespace {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Folded(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = AsciiUpper(c);
  return key;
}

// "a", "a and b", "a, b and c".
std::string Enumerated(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

TProject::TProject(std::vector<TProjectModule> modules) : modules_(std::move(modules)) {}

// The trees go before the project's scope, which their scopes search.
TProject::~TProject() {
  for (TProjectModule& m : modules_) m.Arena.reset();
}

void TProject::Parse(size_t i) noexcept {
  TProjectModule& m = modules_[i];
  try {
    if (!m.Source) m.Source = LoadModuleSource(m.FileName, &m.Unreadable);
    if (!m.Source) throw Exception("Could not read file " + m.FileName + " (" + m.Unreadable + ")");
    {
      const auto* buffer = m.Source->GetBuffer();
      const char* text = buffer->Data;
      const auto size = static_cast<size_t>(buffer->Size);
      m.VbLines = static_cast<int>(std::count(text, text + size, '\n'));
      if (size > 0 && text[size - 1] != '\n') ++m.VbLines;
    }
    m.Arena = std::make_unique<TvbNodeArena>();
    TvbNodeArena::Use use(*m.Arena);
    // A form's designer part first, then the code, which is a class
    // module's after it.
    if (m.Kind == TModuleKind::Form) m.FormHeader = ParseFormHeader(*m.Source->GetBuffer());
    TvbParser parser(TvbParserSettings{options_.DefaultOptionBase});
    m.Module = m.Kind == TModuleKind::Standard ? parser.ParseStdModule(*m.Source)
                                               : parser.ParseClassModule(*m.Source);
    // The file's own VB_Name wins over the name a project file gives it.
    if (m.Module->VBName.empty() && !m.ListedName.empty()) m.Module->VBName = m.ListedName;
  } catch (...) {
    m.Report = ReportOf(m.FileName, std::current_exception());
    m.Module = nullptr;
    m.FormHeader = nullptr;
    m.Arena.reset();
  }
  // The tree holds copies of every text it needs.
  m.Source.reset();
}

void TProject::Link(const std::function<bool(const std::string& path)>& file_taken) {
  {
    TvbNodeArena::Use use(arena_);
    scope_.emplace();
    for (TProjectModule& m : modules_)
      if (m.Module != nullptr) m.Index = scope_->Add(m.Module);
    scope_->Seal();
  }
  // Each module's tree is made in its own arena, additions included.
  for (TProjectModule& m : modules_) {
    if (m.Module == nullptr) continue;
    TvbNodeArena::Use use(*m.Arena);
    scope_->Attach(*m.Module);
    std::string_view class_name;
    if (m.FormHeader != nullptr) {
      class_name = m.FormHeader->Root->Name;
    } else if (m.Kind == TModuleKind::Class) {
      class_name = m.Module->Name;
    }
    NameModule(*m.Module, options_, class_name, m.FormHeader != nullptr);
  }

  // A unit is named after its module's file, unless the name is taken: by
  // a Delphi unit the output uses, by another unit of the project, by a
  // unit file claimed already, or by a name the module itself declares in
  // its interface (its class, its form, a public routine...), which the
  // unit's name would hide from every other unit. Then "Unit" is added
  // (and a number, where that is taken too).
  std::set<std::string> units;
  for (const TvbLibraryUnit& library : kLibraryUnits) units.insert(Folded(library.Name));
  for (TProjectModule& m : modules_) {
    // Whether the module declares `key` (folded) itself: asked of a few
    // candidate names, so the module's names are not gathered.
    const auto own = [&m](const std::string& key) {
      if (m.Module == nullptr) return false;
      bool found = false;
      ForEachProjectName(*m.Module, [&](TvbDef* def, TvbNamespace, std::string_view name) {
        if (def != m.Module && !found && SameName(name, key)) found = true;
      });
      // The type a class module or form declares, and a form's variable.
      if (m.Kind != TModuleKind::Standard && SameName(m.Module->DelphiName, key)) found = true;
      if (m.FormHeader != nullptr && !m.FormHeader->IsUserControl() &&
          SameName(m.FormHeader->Root->Name, key))
        found = true;
      return found;
    };
    const std::string base = ModuleNameOf(m.FileName);
    const std::string directory = DirectoryOf(m.FileName);
    std::string name = m.ConvertedAs.empty() ? base : m.ConvertedAs;
    for (int n = 1; m.ConvertedAs.empty(); ++n) {
      const std::string key = Folded(name);
      if (units.count(key) == 0 && !own(key) && !file_taken(directory + name + ".pas")) break;
      name = base + "Unit" + (n > 1 ? std::to_string(n) : std::string());
    }
    units.insert(Folded(name));
    m.UnitName = name;
    if (m.Module != nullptr) {
      TvbNodeArena::Use use(*m.Arena);
      if (name != m.Module->Name) m.Module->UnitName = name;
    }
  }

  // The project's own user controls, which its forms place as frames.
  for (TProjectModule& m : modules_)
    if (m.Module != nullptr && m.FormHeader != nullptr && m.FormHeader->IsUserControl())
      user_controls_.emplace(
          Folded(m.Module->KnownName()),
          std::pair{m.Index, std::string(std::string_view(m.Module->DelphiName))});

  // The declarations' types, which other modules' code reads.
  for (TProjectModule& m : modules_) {
    if (m.Module == nullptr) continue;
    TvbNodeArena::Use use(*m.Arena);
    m.Uses = TvbUnitUses(&*scope_, m.Index);
    TvbNotingUses noting(&m.Uses);
    try {
      ResolveModuleTypes(*m.Module);
    } catch (...) {
      m.Report = ReportOf(m.FileName, std::current_exception());
    }
    // A frame placed on a form is a field of its class: its unit goes in the
    // interface's uses, and stays there.
    if (m.FormHeader != nullptr) {
      m.Uses.SetSection(TvbUnitUse::uuInterface);
      const auto walk = [&](auto& self, const TvbFormObject& object) -> void {
        for (const TvbFormObject* child : object.Children) {
          if (const auto* frame = UserControlOf(child->ClassName); frame != nullptr)
            m.Uses.NoteModule(frame->first);
          self(self, *child);
        }
      };
      walk(walk, *m.FormHeader->Root);
      m.Uses.SetSection(TvbUnitUse::uuImplementation);
    }
  }
}

const std::pair<int, std::string>* TProject::UserControlOf(std::string_view vb_class) const {
  // "Project.Control", or the control's name alone.
  const size_t dot = vb_class.rfind('.');
  const auto it = user_controls_.find(
      Folded(std::string(dot == std::string_view::npos ? vb_class : vb_class.substr(dot + 1))));
  return it == user_controls_.end() ? nullptr : &it->second;
}

namespace {

// The names of a form's controls (and of the form itself), whose routines
// "Name_Event" handle their events.
std::vector<std::string_view> EventSources(const TvbFormHeader* header) {
  std::vector<std::string_view> names;
  if (header == nullptr) return names;
  names = {"Form", "MDIForm", "UserControl"};
  const auto walk = [&names](auto& self, const TvbFormObject& object) -> void {
    for (const TvbFormObject* child : object.Children) {
      names.push_back(child->Name);
      self(self, *child);
    }
  };
  walk(walk, *header->Root);
  return names;
}

}  // namespace

void TProject::Resolve(size_t i) noexcept {
  TProjectModule& m = modules_[i];
  if (!m.Report.empty() || m.Module == nullptr) return;
  try {
    TvbNodeArena::Use use(*m.Arena);
    TvbNotingUses noting(&m.Uses);
    // The routines' bodies, now that every declaration is typed.
    ResolveModuleBodies(*m.Module);
    m.ParamFacts = CollectParamFacts(*m.Module, EventSources(m.FormHeader));
  } catch (...) {
    m.Report = ReportOf(m.FileName, std::current_exception());
  }
}

namespace {

// The members of an interface, by name and kind: routines and accessors.
const TvbFunctionDef* InterfaceMember(const TvbModuleDef& iface, std::string_view name,
                                      TvbPropertyKind kind) {
  for (const TvbFunctionDef* fn : iface.Routines)
    if (fn->PropertyKind == kind && SameName(fn->Name, name)) return fn;
  for (const TvbPropertyDef* p : iface.Properties) {
    if (!SameName(p->Name, name)) continue;
    for (const TvbFunctionDef* a : {p->Getter, p->Setter})
      if (a != nullptr && a->PropertyKind == kind) return a;
    for (const TvbFunctionDef* a : p->Displaced())
      if (a->PropertyKind == kind) return a;
  }
  return nullptr;
}

void CopyWeakness(const TvbTypeRef& from, const TvbTypeRef& to) {
  const TvbTypeImpl* f = from.get();
  for (TvbTypeImpl* t = to.get(); f != nullptr && t != nullptr;
       f = f->ElementType.get(), t = t->ElementType.get())
    if (f->Weak) t->Weak = true;
}

}  // namespace

void TProject::MatchImplementedTypes(const TvbModuleDef& iface, TvbModuleDef& module) {
  const std::string_view prefix = iface.KnownName();
  const auto visit = [&](TvbFunctionDef* fn) {
    const std::string_view name = fn->Name;
    if (name.size() <= prefix.size() + 1 || name[prefix.size()] != '_' ||
        !SameName(name.substr(0, prefix.size()), prefix))
      return;
    const TvbFunctionDef* member =
        InterfaceMember(iface, name.substr(prefix.size() + 1), fn->PropertyKind);
    if (member == nullptr) return;
    CopyWeakness(member->Type, fn->Type);
    for (int i = 0; i < fn->ParamCount() && i < member->ParamCount(); ++i)
      CopyWeakness(member->GetParam(i)->Type, fn->GetParam(i)->Type);
  };
  for (TvbFunctionDef* fn : module.Routines) visit(fn);
  for (TvbPropertyDef* p : module.Properties) {
    for (TvbFunctionDef* a : {p->Getter, p->Setter})
      if (a != nullptr) visit(a);
    for (TvbFunctionDef* a : p->Displaced()) visit(a);
  }
}

void TProject::Analyze() {
  std::vector<TvbModuleDef*> modules;
  std::vector<const TvbParamFacts*> facts;
  for (TProjectModule& m : modules_) {
    if (!m.Report.empty() || m.Module == nullptr) continue;
    modules.push_back(m.Module);
    facts.push_back(&m.ParamFacts);
    for (TvbParamDef* param : m.Uses.AddressParams) param->ParamFlags |= TvbParamFlag::pfAddressOf;
  }
  DecideConstParams(modules, facts);

  // Class types that must stay what they are: an event's parameters (its
  // handlers take them as they are declared), a Declare's, and a WithEvents
  // variable's (its handlers are connected through it). A var parameter's
  // may change: its callers pass a variable of its class through a
  // temporary.
  std::unordered_set<const TvbTypeImpl*> fixed;
  const auto fix = [&fixed](const TvbTypeRef& type) {
    for (const TvbTypeImpl* t = type.get(); t != nullptr; t = t->ElementType.get()) fixed.insert(t);
  };
  const auto fix_params = [&](const TvbParamList* params) {
    if (params == nullptr) return;
    for (int i = 0; i < params->Count(); ++i) fix(params->GetParam(i)->Type);
  };
  for (TvbModuleDef* module : modules) {
    for (const TvbEventDef* e : module->Events) fix_params(e->Params);
    for (const TvbDllFunctionDef* d : module->Declares) fix_params(d->Params);
    for (const TvbVarDef* v : module->Vars)
      if (v->Flags & TvbNodeFlag::nfWithEvents) fix(v->Type);
  }
  std::vector<TvbUnitUses*> uses(static_cast<size_t>(scope_->ModuleCount()), nullptr);
  for (TProjectModule& m : modules_)
    if (m.Report.empty() && m.Module != nullptr) uses[static_cast<size_t>(m.Index)] = &m.Uses;
  const TvbCycleBreak cycles = BreakUnitCycles(uses, fixed);
  for (const std::vector<int>& cycle : cycles.Left) {
    std::vector<std::string> units;
    for (int index : cycle) units.push_back(scope_->Module(index)->Unit().str());
    cycle_notes_.push_back("Units whose interfaces use each other: " + Enumerated(units) +
                           " (they share more than classes); the porter must break the cycle");
  }
  // A class implements an interface's members with their exact types: where
  // the interface's are TObject, so are the implementation's.
  for (TvbModuleDef* module : modules) {
    if (module->Kind != TvbNodeKind::nkClassModuleDef) continue;
    for (const TvbText& name : static_cast<TvbClassModuleDef*>(module)->Implements) {
      const TvbDef* def = scope_->Scope()->Lookup(TvbNamespace::nsModules, name, false);
      if (def == nullptr || def->Kind != TvbNodeKind::nkClassModuleDef) continue;
      MatchImplementedTypes(*static_cast<const TvbModuleDef*>(def), *module);
    }
  }
}

std::string TProject::Write(size_t i, std::ostream& unit, std::string* dfm) noexcept {
  TProjectModule& m = modules_[i];
  if (!m.Report.empty() || m.Module == nullptr) return m.Report;
  try {
    TvbNodeArena::Use use(*m.Arena);
    TvbNotingUses noting(&m.Uses);
    // A form's plan names its event handlers and components.
    std::optional<TvbFormUnit> form;
    if (m.FormHeader != nullptr)
      form.emplace(*m.FormHeader, *m.Module, [this](std::string_view vb_class) {
        const auto* frame = UserControlOf(vb_class);
        return frame != nullptr ? frame->second : std::string();
      });
    TvbDelphiConverter converter(&options_);
    converter.Project = &*scope_;
    for (int used : m.Uses.InInterface())
      converter.InterfaceUnits.push_back(scope_->Module(used)->Unit().str());
    for (int used : m.Uses.InImplementationOnly())
      converter.ImplementationUnits.push_back(scope_->Module(used)->Unit().str());
    switch (m.Kind) {
      case TModuleKind::Standard:
        converter.ConvertStdModule(m.Module, unit);
        break;
      case TModuleKind::Class:
        converter.ConvertClassModule(m.Module, unit);
        break;
      case TModuleKind::Form:
        converter.ConvertFormModule(m.Module, *form, unit);
        if (dfm != nullptr) *dfm = std::move(form->Dfm);
        m.Placeholders = std::move(form->Placeholders);
        break;
    }
    m.Markers = std::move(converter.Markers);
    return std::string();
  } catch (...) {
    return ReportOf(m.FileName, std::current_exception());
  }
}

std::string TProject::UnitFile(size_t i, const char* extension) const {
  const TProjectModule& m = modules_[i];
  return DirectoryOf(m.FileName) + m.UnitName + extension;
}

std::vector<std::string> TProject::Notes() const {
  std::vector<std::string> notes;
  if (!scope_) return notes;
  for (const TvbProjectScope::TAmbiguity& a : scope_->Ambiguities()) {
    std::vector<std::string> files;
    for (int index : a.Modules) {
      for (const TProjectModule& m : modules_) {
        if (m.Index != index) continue;
        // A module that declares the name twice is named once.
        if (files.empty() || files.back() != m.FileName) files.push_back(m.FileName);
      }
    }
    notes.push_back("Ambiguous name \"" + a.Name + "\": declared by " + Enumerated(files) +
                    "; written as it stands");
  }
  notes.insert(notes.end(), cycle_notes_.begin(), cycle_notes_.end());
  return notes;
}

TvbProgram TProject::Program(const std::string& name, const std::string& startup,
                             const std::vector<std::string>& unit_paths) const {
  TvbProgram program;
  program.Name = name;
  program.CallsMain = SameName(startup, "Sub Main");
  for (size_t i = 0; i < modules_.size(); ++i) {
    const TProjectModule& m = modules_[i];
    if (unit_paths[i].empty()) continue;
    const bool is_form = m.FormHeader != nullptr && !m.FormHeader->IsUserControl();
    TvbProgramUnit unit{m.UnitName, unit_paths[i], ""};
    if (is_form) {
      unit.Form = m.FormHeader->Root->Name.str();
      std::pair<std::string, std::string> created(m.Module->DelphiName.str(), unit.Form);
      // The startup form is created first: it is the application's main form.
      if (SameName(unit.Form, startup)) {
        program.Forms.insert(program.Forms.begin(), std::move(created));
      } else {
        program.Forms.push_back(std::move(created));
      }
    }
    // Sub Main is a public routine of a standard module.
    if (program.CallsMain && program.MainUnit.empty() && m.Module != nullptr &&
        m.Module->Kind == TvbNodeKind::nkStdModuleDef) {
      for (const TvbFunctionDef* fn : m.Module->Routines)
        if (SameName(fn->Name, "Main") && !fn->Type && (fn->Flags & TvbNodeFlag::nfPublic))
          program.MainUnit = m.UnitName;
    }
    program.Units.push_back(std::move(unit));
  }
  return program;
}

}  // namespace kestrel
