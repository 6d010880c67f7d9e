/*
 * Works out which ByRef parameters their routine may change, so that the others can be marked as
 * constant references. CollectParamFacts walks every routine, property accessor and class event
 * routine of one module. For each it records three kinds of fact in a TvbParamFacts: parameters
 * written directly, pairs of (own parameter, callee parameter) where a bare parameter is passed on
 * by reference, and routines whose address is taken. DecideConstParams merges the facts of all
 * modules, links the shared index parameters of property accessors, and spreads "written" back
 * along the recorded passes with a worklist. It then sets pfConstRef on each ByRef parameter never
 * marked, so it must run only after facts exist for every module.
 */
#include "resolve/vbParamWrites.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;
using enum TvbTypeKind;

namespace {

// A ParamArray parameter holds copies, so it is never counted as ByRef even when flagged so.
bool IsByRef(const TvbParamDef* p) {
  return (p->ParamFlags & pfByRef) && !(p->ParamFlags & pfParamArray);
}

// The run-time functions that take the address of their argument: what
// they are given must be the variable itself.
bool TakesAddress(std::string_view name) {
  return SameName(name, "VarPtr") || SameName(name, "StrPtr") || SameName(name, "ObjPtr");
}

class TCollector {
 public:
  explicit TCollector(TvbParamFacts& facts) : facts_(facts) {}

  // With keep_form set, every ByRef parameter is marked written up front, so none of them can
  // become const. fn_ is held during the walk for the parameter lookups.
  void Routine(const TvbFunctionDef& fn, bool keep_form) {
    fn_ = &fn;
    for (int i = 0; i < fn.ParamCount(); ++i) {
      const TvbParamDef* p = fn.GetParam(i);
      if (IsByRef(p) && keep_form) facts_.Written.push_back(p);
    }
    if (fn.Body != nullptr) Block(fn.Body);
    fn_ = nullptr;
  }

 private:
  // The ByRef parameter of the routine that `e` names as it stands, or none.
  const TvbParamDef* Param(const TvbExpr* e) const {
    // Only a bare name whose definition is one of the current routine's own parameters counts, and
    // only if that parameter is ByRef.
    if (e == nullptr || e->Kind != nkNameExpr) return nullptr;
    const TvbDef* def = static_cast<const TvbNameExpr*>(e)->Def;
    if (def == nullptr || def->Kind != nkParamDef) return nullptr;
    const auto* p = static_cast<const TvbParamDef*>(def);
    for (int i = 0; i < fn_->ParamCount(); ++i)
      if (fn_->GetParam(i) == p) return IsByRef(p) ? p : nullptr;
    return nullptr;
  }

  // The parameter a write to `target` changes: the parameter itself, an
  // element or a member of it (an object's member changes the object, not
  // the parameter that refers to it).
  const TvbParamDef* Root(const TvbExpr* target) const {
    // Walks left through indexers and member accesses. For example, "p(2).x = 1" gives x, then
    // p(2), then p, so parameter p is written. A member or dictionary access on a class-module
    // object stops the walk, because the write goes to the object.
    while (target != nullptr) {
      switch (target->Kind) {
        case nkNameExpr:
          return Param(target);
        case nkCallOrIndexerExpr:
        case nkMemberAccessExpr:
        case nkDictAccessExpr: {
          const TvbExpr* object = static_cast<const TvbCompoundExpr*>(target)->Left;
          if (object == nullptr) return nullptr;
          if (target->Kind != nkCallOrIndexerExpr && object->Type &&
              object->Type->GetKind() == vtNamed && object->Type->Def != nullptr &&
              object->Type->Def->Kind == nkClassModuleDef)
            return nullptr;
          target = object;
          break;
        }
        default:
          return nullptr;
      }
    }
    return nullptr;
  }

  void Write(const TvbExpr* target) {
    if (const TvbParamDef* p = Root(target)) facts_.Written.push_back(p);
  }

  void Block(const TvbStmtBlock* block) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) Stmt(s);
  }

  // First records what the statement kind writes, then searches its expressions for calls and
  // AddressOf, then walks its nested blocks.
  void Stmt(const TvbStmt* stmt) {
    switch (stmt->Kind) {
      case nkAssignStmt:
        Write(static_cast<const TvbAssignStmt*>(stmt)->Target);
        break;
      case nkForStmt:
        Write(static_cast<const TvbForStmt*>(stmt)->Counter);
        break;
      case nkForeachStmt:
        Write(static_cast<const TvbForeachStmt*>(stmt)->Element);
        break;
      case nkWithStmt:
        // Its members may be set through it.
        Write(static_cast<const TvbWithStmt*>(stmt)->Target);
        break;
      case nkReDimStmt: {
        auto* r = static_cast<const TvbReDimStmt*>(stmt);
        // A ReDim with a member target writes through that target. A plain ReDim holds a fresh
        // definition, so ByRef parameters are matched to it by name.
        if (r->Target != nullptr) {
          Write(r->Target);
        } else if (r->Var != nullptr) {
          for (int i = 0; i < fn_->ParamCount(); ++i) {
            const TvbParamDef* p = fn_->GetParam(i);
            if (IsByRef(p) && SameName(p->Name, r->Var->Name)) facts_.Written.push_back(p);
          }
        }
        break;
      }
      case nkEraseStmt:
        Write(static_cast<const TvbEraseStmt*>(stmt)->Target);
        break;
      case nkMidAssignStmt:
        Write(static_cast<const TvbMidAssignStmt*>(stmt)->Target);
        break;
      case nkLineInputStmt:
        // Line Input writes its value, Get its variable, and Input each of its items.
        Write(static_cast<const TvbFileValueStmt*>(stmt)->Value);
        break;
      case nkGetStmt:
        Write(static_cast<const TvbRecordIoStmt*>(stmt)->Variable);
        break;
      case nkInputStmt: {
        auto* items = static_cast<const TvbItemsStmt*>(stmt);
        for (int i = 0; i < items->ItemCount(); ++i) Write(items->GetItem(i));
        break;
      }
      case nkRaiseEventStmt:
        // An event's handlers may change what they are given.
        if (const TvbArgList* args = static_cast<const TvbRaiseEventStmt*>(stmt)->Args)
          for (const TvbExpr* arg : args->Args) PassedOn(arg, nullptr);
        break;
      default:
        break;
    }
    // Every expression tree of the statement is scanned, so calls nested inside conditions or
    // arguments are found too.
    ForEachOwnExpr(stmt, [this](std::string_view, const TvbExpr* e) {
      VisitExprTree(e, [this](const TvbExpr* node) {
        if (node->Kind == nkCallOrIndexerExpr) {
          Call(static_cast<const TvbCallOrIndexerExpr*>(node));
        } else if (node->Kind == nkAddressOfExpr) {
          // A routine whose address is taken.
          const TvbName* target = static_cast<const TvbAddressOfExpr*>(node)->Target;
          if (target != nullptr && target->Def != nullptr)
            facts_.AddressTaken.push_back(target->Def);
        }
      });
    });
    // If is handled here: ElseIf branches go back through Stmt so that their conditions are
    // scanned. The return skips the generic child-block walk.
    if (stmt->Kind == nkIfStmt) {
      auto* i = static_cast<const TvbIfStmt*>(stmt);
      if (i->ThenBlock) Block(i->ThenBlock);
      for (int k = 0; k < i->ElseIfCount(); ++k) Stmt(i->GetElseIf(k));
      if (i->ElseBlock) Block(i->ElseBlock);
      return;
    }
    ForEachChildBlock(stmt, [this](const TvbStmtBlock* block) { Block(block); });
  }

  // `arg` is given to `param` (none: a parameter not known): a bare
  // parameter passed on may change there.
  void PassedOn(const TvbExpr* arg, const TvbParamDef* param) {
    // Arguments flagged NeedsParens or nfByValArg are skipped, and so is anything that is not a
    // bare ByRef parameter of this routine.
    if (arg == nullptr || arg->NeedsParens || (arg->Flags & nfByValArg)) return;
    const TvbParamDef* p = Param(arg);
    if (p == nullptr) return;
    // An unknown callee parameter counts as a write. A known ByRef (or pfAnyByRef) parameter is
    // recorded as a pass to settle later. Any other parameter is ignored.
    if (param == nullptr) {
      facts_.Written.push_back(p);
    } else if (IsByRef(param) || (param->ParamFlags & pfAnyByRef)) {
      facts_.Passes.emplace_back(p, param);
    }
  }

  void Call(const TvbCallOrIndexerExpr* call) {
    if (call->Args == nullptr || call->Left == nullptr) return;
    const TvbExpr* callee = call->Left;
    const TvbDef* def = nullptr;
    if (callee->Kind == nkNameExpr) {
      def = static_cast<const TvbNameExpr*>(callee)->Def;
      // An unresolved name is treated as a run-time function; only VarPtr, StrPtr and ObjPtr make
      // their arguments count as written.
      if (def == nullptr) {
        // VB's own functions read their arguments, but for those that take
        // an argument's address.
        if (TakesAddress(static_cast<const TvbNameExpr*>(callee)->Name))
          for (const TvbExpr* arg : call->Args->Args) PassedOn(arg, nullptr);
        return;
      }
    } else if (callee->Kind == nkMemberAccessExpr) {
      def = static_cast<const TvbMemberAccessExpr*>(callee)->Def;
    }
    // An array's element or a variable's default member: no call.
    if (def != nullptr &&
        (def->Kind == nkVarDef || def->Kind == nkParamDef || def->Kind == nkConstDef))
      return;
    // With no parameter list, for example when nothing resolved the callee, every argument is
    // treated as passed to an unknown parameter.
    const TvbParamList* params = ParamListOf(def);
    for (int i = 0; i < call->Args->Count(); ++i) {
      const TvbExpr* arg = call->Args->GetArg(i);
      if (params == nullptr) {
        PassedOn(arg, nullptr);
        continue;
      }
      const TvbParamDef* param = nullptr;
      const TvbText& name = call->Args->NameAt(i);
      // Named arguments are matched by name regardless of case; a name that matches nothing leaves
      // param null, which counts as a write.
      if (!name.empty()) {
        for (int k = 0; k < params->Count() && param == nullptr; ++k)
          if (SameName(params->GetParam(k)->Name, name)) param = params->GetParam(k);
      } else if (params->ParamArrayIndex == -1 || i < params->ParamArrayIndex) {
        param = params->GetParam(i);
      } else {
        continue;  // into a ParamArray, which holds copies
      }
      // A Declare's reference parameters are addresses the API writes through.
      if (param != nullptr && def->Kind == nkDllFunctionDef) {
        if (IsByRef(param) || (param->ParamFlags & pfAnyByRef)) PassedOn(arg, nullptr);
        continue;
      }
      PassedOn(arg, param);
    }
  }

  TvbParamFacts& facts_;
  const TvbFunctionDef* fn_ = nullptr;
};

// Whether `fn` handles an event: "Name_Event" for one of `sources`, held in
// lower case (a form of many controls asks for each of its routines).
bool IsHandler(const TvbFunctionDef& fn, const std::unordered_set<std::string>& sources) {
  // The name is split at its last underscore, so "cmdOk_Click" looks up "cmdok" and "My_Btn_Click"
  // looks up "my_btn".
  const std::string_view name = fn.Name;
  const size_t underscore = name.rfind('_');
  if (underscore == std::string_view::npos) return false;
  return sources.count(AsciiLowered(name.substr(0, underscore))) != 0;
}

}  // namespace

TvbParamFacts CollectParamFacts(const TvbModuleDef& module,
                                const std::vector<std::string_view>& event_sources) {
  TvbParamFacts facts;
  TCollector collector(facts);
  // A routine whose form others rely on keeps VB's: an interface's members,
  // their implementations, the handlers of events.
  std::unordered_set<std::string> sources;
  for (std::string_view source : event_sources) sources.insert(AsciiLowered(source));
  // WithEvents variables of the module are event sources too.
  for (const TvbVarDef* v : module.Vars)
    if (v->Flags & nfWithEvents) sources.insert(AsciiLowered(v->Name));
  std::vector<std::string_view> implemented;
  if (module.Kind == nkClassModuleDef) {
    for (const TvbText& name : static_cast<const TvbClassModuleDef&>(module).Implements) {
      std::string_view short_name = name;
      // A qualified name such as "Lib.IFoo" is reduced to "IFoo".
      if (size_t dot = short_name.rfind('.'); dot != std::string_view::npos)
        short_name.remove_prefix(dot + 1);
      implemented.push_back(short_name);
    }
  }
  const auto visit = [&](const TvbFunctionDef& fn) {
    // A routine keeps its form when the module is an interface, when it is an event handler, or
    // when its name is an implemented interface name followed by "_", as in "IFoo_Bar". The size
    // check keeps name[i.size()] in range.
    const bool keep = module.IsInterface || IsHandler(fn, sources) || (!implemented.empty() && [&] {
                        for (std::string_view i : implemented) {
                          const std::string_view name = fn.Name;
                          if (name.size() > i.size() && name[i.size()] == '_' &&
                              SameName(name.substr(0, i.size()), i))
                            return true;
                        }
                        return false;
                      }());
    collector.Routine(fn, keep);
  };
  // Property accessors, including displaced ones, and the class Initialize and Terminate routines
  // are walked as well.
  for (const TvbFunctionDef* fn : module.Routines) visit(*fn);
  for (const TvbPropertyDef* p : module.Properties) {
    if (p->Getter) visit(*p->Getter);
    if (p->Setter) visit(*p->Setter);
    for (const TvbFunctionDef* d : p->Displaced()) visit(*d);
  }
  if (module.Kind == nkClassModuleDef) {
    const auto& cls = static_cast<const TvbClassModuleDef&>(module);
    if (cls.InitializeRoutine) visit(*cls.InitializeRoutine);
    if (cls.TerminateRoutine) visit(*cls.TerminateRoutine);
  }
  return facts;
}

void DecideConstParams(const std::vector<TvbModuleDef*>& modules,
                       const std::vector<const TvbParamFacts*>& facts) {
  std::unordered_set<const TvbParamDef*> written;
  // passed_to maps a callee's parameter to the caller parameters passed into it, which is the
  // reverse of Passes.
  std::unordered_map<const TvbParamDef*, std::vector<const TvbParamDef*>> passed_to;
  std::vector<const TvbParamDef*> work;
  // Only newly inserted parameters are queued, so each is processed once and the worklist ends
  // even when passes form a cycle.
  const auto mark = [&](const TvbParamDef* p) {
    if (written.insert(p).second) work.push_back(p);
  };
  std::unordered_set<const TvbDef*> address_taken;
  for (const TvbParamFacts* f : facts) {
    for (const TvbParamDef* p : f->Written) mark(p);
    for (const auto& [from, to] : f->Passes) passed_to[to].push_back(from);
    address_taken.insert(f->AddressTaken.begin(), f->AddressTaken.end());
  }
  // A property's accessors take one list of index parameters: what may
  // change in one may in all.
  for (TvbModuleDef* m : modules) {
    for (const TvbPropertyDef* prop : m->Properties) {
      std::vector<const TvbFunctionDef*> accessors{prop->Getter, prop->Setter};
      accessors.insert(accessors.end(), prop->Displaced().begin(), prop->Displaced().end());
      // Each index position is linked both ways to the first accessor's parameter at that
      // position, so a write in one accessor spreads to all. Positions at or beyond ParamCount,
      // such as a Let's value, are not linked.
      for (int i = 0; i < prop->ParamCount(); ++i) {
        const TvbParamDef* first = nullptr;
        for (const TvbFunctionDef* a : accessors) {
          const TvbParamDef* p = a != nullptr && i < a->ParamCount() ? a->GetParam(i) : nullptr;
          if (p == nullptr) continue;
          if (first == nullptr) {
            first = p;
          } else {
            passed_to[first].push_back(p);
            passed_to[p].push_back(first);
          }
        }
      }
    }
  }
  // Every parameter of a routine in a module's Routines whose address is taken counts as written.
  const auto keep_all = [&](const TvbFunctionDef* fn) {
    if (fn == nullptr || address_taken.count(fn) == 0) return;
    for (int i = 0; i < fn->ParamCount(); ++i) mark(fn->GetParam(i));
  };
  for (TvbModuleDef* m : modules)
    for (const TvbFunctionDef* fn : m->Routines) keep_all(fn);
  // A parameter passed on to one that may change may change too.
  while (!work.empty()) {
    // For example, if A passes x to B's y and y is marked, then x is marked and queued in turn.
    const TvbParamDef* p = work.back();
    work.pop_back();
    auto it = passed_to.find(p);
    if (it == passed_to.end()) continue;
    for (const TvbParamDef* from : it->second) mark(from);
  }
  const auto decide = [&](const TvbFunctionDef* fn) {
    if (fn == nullptr) return;
    for (int i = 0; i < fn->ParamCount(); ++i) {
      TvbParamDef* p = fn->GetParam(i);
      // Only ByRef parameters that nothing marked become constant references.
      if (IsByRef(p) && written.count(p) == 0) p->ParamFlags |= pfConstRef;
    }
  };
  for (TvbModuleDef* m : modules) {
    for (const TvbFunctionDef* fn : m->Routines) decide(fn);
    for (const TvbPropertyDef* p : m->Properties) {
      decide(p->Getter);
      decide(p->Setter);
      for (const TvbFunctionDef* d : p->Displaced()) decide(d);
    }
  }
}

}  // namespace kestrel
