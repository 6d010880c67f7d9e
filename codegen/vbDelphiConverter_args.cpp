// Arguments that a var parameter cannot take as they stand. VB passes a
// literal, an expression or a property to a ByRef parameter as a copy, and a
// variable of another type to a ByRef Variant through a Variant that refers
// to it; Delphi's var parameters take variables of their own type only. Such
// an argument goes through a temporary of the routine, set before the
// statement that makes the call (and again before each new test of a loop's
// condition), and copied back into the variable after it where VB would have
// changed the variable.
#include <algorithm>
#include <functional>

#include "codegen/vbCountedLoops.h"
#include "codegen/vbDelphiConverter.h"
#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;
using enum TvbTypeKind;
using enum TvbNamespace;

namespace {

// A value that VB hands a ByRef Variant by reference.
bool IsPlainValue(const TvbTypeRef& t) {
  if (!t) return false;
  if (t->GetKind() == vtString) return t->GetLength() == nullptr;
  return TypeClassOf(t->GetKind()) != TvbTypeClass::tcOther;
}

}  // namespace

bool TvbDelphiConverter::IsVarParam(const TvbParamDef* param) {
  if (param == nullptr) return false;
  const TvbParamFlags f = param->ParamFlags;
  return (f & pfAnyByRef) ||
         ((f & pfByRef) && !(f & (pfConstRef | pfParamArray | pfAnyByVal | pfStringByVal)));
}

bool TvbDelphiConverter::IsOwnPublicVar(const TvbExpr* expr) const {
  if (expr == nullptr || expr->Kind != nkNameExpr || Module == nullptr ||
      Module->Kind != nkClassModuleDef)
    return false;
  const TvbDef* def = static_cast<const TvbNameExpr*>(expr)->Def;
  return def != nullptr && def->Kind == nkVarDef && (def->Flags & nfPublic) &&
         std::find(Module->Vars.begin(), Module->Vars.end(), def) != Module->Vars.end();
}

bool TvbDelphiConverter::IsVariable(const TvbExpr* expr) const {
  if (expr == nullptr || expr->NeedsParens) return false;
  switch (expr->Kind) {
    case nkNameExpr: {
      const TvbDef* def = static_cast<const TvbNameExpr*>(expr)->Def;
      // A name nothing declares is taken for a variable: only what is
      // known to be a value gets a temporary.
      if (def == nullptr) return true;
      if (def->Kind == nkParamDef)
        return !(static_cast<const TvbParamDef*>(def)->ParamFlags & pfConstRef);
      return def->Kind == nkVarDef;
    }
    case nkFunctionResultExpr:
      return true;
    case nkCallOrIndexerExpr: {
      // An element of an array variable; a Variant's element is no variable.
      auto* call = static_cast<const TvbCallOrIndexerExpr*>(expr);
      return call->Left != nullptr && IsArray(call->Left->Type) && IsVariable(call->Left);
    }
    case nkMemberAccessExpr: {
      // Err.Description: a property of a run-time object.
      if (RuntimePropertyOf(expr) != nullptr) return false;
      // A record's field, or an object's member of unknown kind; a class's
      // public variable is a property.
      auto* access = static_cast<const TvbMemberAccessExpr*>(expr);
      const TvbExpr* object = access->Left ? access->Left : access->WithTarget;
      if (access->Def != nullptr && access->Def->Kind != nkVarDef) return false;
      if (object == nullptr || !object->Type) return true;
      if (object->Type->GetKind() != vtNamed || object->Type->Def == nullptr) return true;
      if (object->Type->Def->Kind == nkRecordDef)
        return access->Left == nullptr || IsVariable(object);
      return access->Def == nullptr || !(access->Def->Flags & nfPublic);
    }
    default:
      return false;
  }
}

void TvbDelphiConverter::PlanArgTemps(const TvbFunctionDef* fn) {
  ClearArgTemps();
  if (fn->Body == nullptr) return;
  const auto new_name = [this, fn] { return NewTempName(fn); };
  // The statement before which a call's temporaries are set: the statement
  // itself, or the If an ElseIf belongs to; `loop` also sets them again at
  // the end of its body, before the condition is tested again.
  struct TWalk {
    TvbDelphiConverter& self;
    const std::function<std::string()>& new_name;
    void Block(const TvbStmtBlock* block) {
      for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) Stmt(s, s);
    }
    void Stmt(const TvbStmt* stmt, const TvbStmt* anchor) {
      if (stmt->Kind == nkAssignStmt) Buffer(static_cast<const TvbAssignStmt*>(stmt));
      const TvbStmtBlock* again = nullptr;
      if (stmt->Kind == nkDoLoopStmt) again = static_cast<const TvbDoLoopStmt*>(stmt)->Body;
      ForEachOwnExpr(stmt, [&](std::string_view role, const TvbExpr* e) {
        const bool condition = role == "Condition" && again != nullptr;
        VisitExprTree(e, [&](const TvbExpr* node) {
          if (node->Kind == nkCallOrIndexerExpr)
            Call(static_cast<const TvbCallOrIndexerExpr*>(node), anchor,
                 condition ? again : nullptr,
                 condition && !static_cast<const TvbDoLoopStmt*>(stmt)->TestAtTop);
        });
      });
      if (stmt->Kind == nkIfStmt) {
        auto* i = static_cast<const TvbIfStmt*>(stmt);
        if (i->ThenBlock) Block(i->ThenBlock);
        for (int k = 0; k < i->ElseIfCount(); ++k) Stmt(i->GetElseIf(k), anchor);
        if (i->ElseBlock) Block(i->ElseBlock);
        return;
      }
      ForEachChildBlock(stmt, [this](const TvbStmtBlock* b) { Block(b); });
    }
    // Variables made room in (`buf = Space$(255)`), for a Declare to fill.
    std::vector<const TvbDef*> buffers;
    void Buffer(const TvbAssignStmt* assign) {
      const TvbExpr* value = assign->Value;
      if (assign->Target == nullptr || assign->Target->Kind != nkNameExpr || value == nullptr)
        return;
      bool fill = value->Kind == nkStringExpr;
      if (value->Kind == nkCallOrIndexerExpr) {
        const TvbExpr* callee = static_cast<const TvbCallOrIndexerExpr*>(value)->Left;
        if (callee != nullptr && callee->Kind == nkNameExpr &&
            static_cast<const TvbNameExpr*>(callee)->Def == nullptr) {
          // Space or String, with VB's "$" or without.
          const TvbRuntimeRoutine* routine =
              FindRuntimeRoutine(static_cast<const TvbNameExpr*>(callee)->Name);
          fill = routine != nullptr && (routine->Name == "Space" || routine->Name == "String");
        }
      }
      const TvbDef* def = static_cast<const TvbNameExpr*>(assign->Target)->Def;
      if (fill && def != nullptr) buffers.push_back(def);
    }
    // A String buffer a Declare takes as ANSI text and fills (GetWindowText):
    // VB passes an ANSI copy and copies it back after the call. A fixed-length
    // String is always such a buffer.
    void AnsiBuffer(const TvbParamDef* param, const TvbExpr* arg, const TvbStmt* anchor) {
      if (arg == nullptr || !IsString(arg->Type) || arg->Kind != nkNameExpr) return;
      const TvbDef* def = static_cast<const TvbNameExpr*>(arg)->Def;
      if (def == nullptr || !self.IsVariable(arg)) return;
      if (arg->Type->GetLength() == nullptr &&
          std::find(buffers.begin(), buffers.end(), def) == buffers.end())
        return;
      const TvbParamFlags f = param->ParamFlags;
      if (!(f & (pfAnsiString | pfAnyByVal)) && !((f & pfAnyByRef) && (arg->Flags & nfByValArg)))
        return;
      TArgTemp temp;
      temp.Name = new_name();
      temp.Type = arg->Type;
      temp.Param = param;
      temp.Arg = const_cast<TvbExpr*>(arg);
      temp.CopyBack = true;
      temp.Ansi = true;
      const size_t index = self.arg_temps_.size();
      self.arg_temps_.push_back(std::move(temp));
      self.ansi_temp_of_[arg] = index;
      self.temps_before_[anchor].push_back(index);
    }
    void Call(const TvbCallOrIndexerExpr* call, const TvbStmt* anchor, const TvbStmtBlock* again,
              bool only_again) {
      if (call->Left == nullptr || IsIndexing(call)) return;
      const TvbDef* def = nullptr;
      if (call->Left->Kind == nkNameExpr) {
        def = static_cast<const TvbNameExpr*>(call->Left)->Def;
      } else if (call->Left->Kind == nkMemberAccessExpr) {
        def = static_cast<const TvbMemberAccessExpr*>(call->Left)->Def;
      }
      const TvbParamList* params = ParamListOf(def);
      if (params == nullptr) return;
      const TvbArgList* args = call->Args;
      const int given = args ? args->Count() : 0;
      // Named arguments find their parameters by name; a ParamArray takes
      // copies of the rest.
      const bool named = args != nullptr && args->FirstNamedIndex != -1;
      // A statement the copies back can follow; a condition's call is the
      // porter's.
      const bool simple = anchor->Kind != nkIfStmt && anchor->Kind != nkDoLoopStmt &&
                          anchor->Kind != nkForStmt && anchor->Kind != nkForeachStmt &&
                          anchor->Kind != nkWithStmt;
      for (int p = 0; p < params->Count(); ++p) {
        const TvbParamDef* param = params->GetParam(p);
        if (params->ParamArrayIndex != -1 && p >= params->ParamArrayIndex) break;
        if (def->Kind == nkDllFunctionDef && simple && p < given && !named) {
          AnsiBuffer(param, args->GetArg(p), anchor);
        }
        if (!IsVarParam(param)) continue;
        const TvbExpr* arg = nullptr;
        if (named && p >= args->FirstNamedIndex) {
          arg = args->FindNamed(param->Name);
          // A named call writes every parameter up to the last named one.
          if (arg == nullptr && !self.NamedCallReaches(args, params, p)) continue;
        } else if (p < given) {
          arg = args->GetArg(p);
        } else if (!(param->ParamFlags & pfOptional) || params->ParamArrayIndex != -1) {
          continue;
        }
        if (arg != nullptr && (arg->Flags & nfByValArg)) continue;
        const bool omitted = arg == nullptr || arg->Kind == nkOmittedArgExpr;
        const bool variable = !omitted && (self.IsVariable(arg) || self.IsOwnPublicVar(arg));
        // The variable gets the Variant's value back after the call.
        // A Variant, or a class another interface names as TObject, holding
        // the variable's value for the call.
        const auto weak = [](const TvbTypeRef& t) { return t && t->Weak; };
        const bool other_type =
            variable && ((param->Type == vbVariantType && IsPlainValue(arg->Type)) ||
                         (arg->Type && param->Type && weak(arg->Type) != weak(param->Type)));
        const bool widened = variable && other_type && simple;
        if (variable) {
          if (!widened) continue;
        }
        // An untyped ("As Any") parameter takes the argument's own type.
        TvbTypeRef type =
            (param->ParamFlags & pfAnyByRef) ? (arg ? arg->Type : nullptr) : param->Type;
        if (!type) continue;
        TArgTemp temp;
        temp.Name = new_name();
        temp.Type = type;
        temp.Param = param;
        temp.Arg = const_cast<TvbExpr*>(arg);
        temp.CopyBack = widened;
        const size_t index = self.arg_temps_.size();
        self.arg_temps_.push_back(std::move(temp));
        // A call without arguments has its temporaries by the call.
        self.temp_of_arg_[{args != nullptr ? static_cast<const void*>(args) : call, p}] = index;
        if (!only_again) self.temps_before_[anchor].push_back(index);
        if (again != nullptr) self.temps_again_[again].push_back(index);
      }
    }
  };
  std::function<std::string()> name_fn = new_name;
  TWalk walk{*this, name_fn, {}};
  walk.Block(fn->Body);
}

std::string TvbDelphiConverter::NewTempName(const TvbFunctionDef* fn) {
  // Names the routine and its module use are not the temporaries'.
  std::string name;
  do {
    name = "tmp" + std::to_string(++temp_count_);
  } while (fn->Scope != nullptr && (fn->Scope->Lookup(nsValues, name, true) != nullptr ||
                                    fn->Scope->Lookup(nsLabels, name, true) != nullptr));
  return name;
}

void TvbDelphiConverter::PlanCountedLoops(const TvbFunctionDef* fn) {
  for (const TvbForStmt* loop : FindCountedLoops(*fn)) {
    if (loop->Body != nullptr) counted_bodies_[loop->Body] = loop;
    // VB reads the limit once, before the loop; a literal or a constant
    // reads the same each time.
    const TvbExpr* finish = loop->Finish;
    if (finish != nullptr && finish->Kind == nkUnaryExpr) finish = finish->Compound()->Left;
    if (finish == nullptr || finish->Kind == nkIntegerLit || finish->Kind == nkFloatingLit ||
        (finish->Kind == nkNameExpr && static_cast<const TvbNameExpr*>(finish)->Def != nullptr &&
         static_cast<const TvbNameExpr*>(finish)->Def->Kind == nkConstDef))
      continue;
    TArgTemp temp;
    temp.Name = NewTempName(fn);
    temp.Type = loop->Counter->Type ? loop->Counter->Type : vbVariantType;
    loop_limits_[loop] = arg_temps_.size();
    arg_temps_.push_back(std::move(temp));
  }
}

bool TvbDelphiConverter::NamedCallReaches(const TvbArgList* args, const TvbParamList* params,
                                          int p) const {
  // WriteArgs fills parameters from the first named one until every named
  // argument is placed.
  int placed = 0;
  const int named = args->Count() - args->FirstNamedIndex;
  for (int k = args->FirstNamedIndex; k < params->Count() && placed < named; ++k) {
    if (k == p) return true;
    if (args->FindNamed(params->GetParam(k)->Name) != nullptr) ++placed;
  }
  return false;
}

void TvbDelphiConverter::ClearArgTemps() {
  arg_temps_.clear();
  temp_of_arg_.clear();
  temps_before_.clear();
  temps_again_.clear();
  ansi_temp_of_.clear();
  counted_bodies_.clear();
  loop_limits_.clear();
  temp_count_ = 0;
}

const TvbDelphiConverter::TArgTemp* TvbDelphiConverter::AnsiTempOf(const TvbExpr* arg) const {
  if (ansi_temp_of_.empty()) return nullptr;
  auto it = ansi_temp_of_.find(arg);
  return it == ansi_temp_of_.end() ? nullptr : &arg_temps_[it->second];
}

const TvbDelphiConverter::TArgTemp* TvbDelphiConverter::ArgTemp(const void* args, int param) const {
  if (temp_of_arg_.empty()) return nullptr;
  auto it = temp_of_arg_.find({args, param});
  return it == temp_of_arg_.end() ? nullptr : &arg_temps_[it->second];
}

void TvbDelphiConverter::WriteArgTempDecls() {
  for (const TArgTemp& temp : arg_temps_) {
    WriteName(temp.Name);
    Writer->Write(" : ");
    if (temp.Ansi) {
      Writer->Write("AnsiString");
    } else {
      WriteType(temp.Type);
    }
    Writer->WriteLine(";", false);
  }
}

void TvbDelphiConverter::WriteArgTempSets(const std::vector<size_t>& temps) {
  for (size_t index : temps) {
    const TArgTemp& temp = arg_temps_[index];
    WriteName(temp.Name);
    Writer->Write(" := ");
    if (temp.Arg == nullptr || temp.Arg->Kind == nkOmittedArgExpr) {
      WriteMissingArg(temp.Param);
    } else if (temp.Ansi) {
      WriteFunctionCall("AnsiString", temp.Arg);
    } else {
      WriteExpr(temp.Arg);
    }
    Writer->EndLine(true);
  }
}

void TvbDelphiConverter::WriteArgTempCopies(const std::vector<size_t>& temps) {
  for (size_t index : temps) {
    const TArgTemp& temp = arg_temps_[index];
    if (!temp.CopyBack) continue;
    if (IsOwnPublicVar(temp.Arg)) {
      WriteName(
          FieldName(static_cast<const TvbVarDef*>(static_cast<const TvbNameExpr*>(temp.Arg)->Def)));
    } else {
      WriteExpr(temp.Arg);
    }
    Writer->Write(" := ");
    if (temp.Ansi) {
      Writer->Write("string( ");
      WriteName(temp.Name);
      Writer->Write(" )");
    } else if (temp.Type->Weak && temp.Type->Def != nullptr) {
      // Back from TObject to the variable's class.
      WriteName(temp.Type->Def->DelphiName);
      Writer->Write("( ");
      WriteName(temp.Name);
      Writer->Write(" )");
    } else {
      WriteName(temp.Name);
    }
    Writer->EndLine(true);
  }
}

}  // namespace kestrel
