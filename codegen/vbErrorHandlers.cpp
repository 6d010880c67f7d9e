#include "codegen/vbErrorHandlers.h"

#include <unordered_map>
#include <vector>

#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbOnErrorKind;
using enum TvbResumeKind;
using enum TvbExitKind;
using enum TvbNamespace;

namespace {

// What the shape needs to know of a body: its top-level statements, where
// each label stands, and every statement that jumps.
struct TJumps {
  struct TAt {
    const TvbStmt* stmt;
    size_t top;  // the top-level statement that holds it
  };
  std::vector<const TvbStmt*> top;
  std::unordered_map<const TvbLabelDef*, TAt> labels;
  std::vector<TAt> on_errors, resumes, gotos;
  bool other_jumps = false;  // GoSub, On ... GoTo, Return

  void Block(const TvbStmtBlock* block, bool at_top) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) {
      if (at_top) top.push_back(s);
      Stmt(s, top.size() - 1);
    }
  }
  void Stmt(const TvbStmt* s, size_t at) {
    for (const TvbLabelDef* l = s->Label(); l != nullptr; l = l->NextLabel) labels[l] = {s, at};
    switch (s->Kind) {
      case nkOnErrorStmt:
        on_errors.push_back({s, at});
        break;
      case nkResumeStmt:
        resumes.push_back({s, at});
        break;
      case nkGotoOrGosubStmt:
        if (static_cast<const TvbGotoOrGosubStmt*>(s)->IsGosub) other_jumps = true;
        gotos.push_back({s, at});
        break;
      case nkOnGotoOrGosubStmt:
      case nkReturnStmt:
        other_jumps = true;
        break;
      default:
        break;
    }
    // The blocks of an If's ElseIf branches too.
    ForEachChildBlock(s, [&](const TvbStmtBlock* b) { Block(b, false); });
  }
};

const TvbLabelDef* LabelNamed(const TvbFunctionDef& fn, const TvbSimpleName* name) {
  if (name == nullptr || fn.Scope == nullptr) return nullptr;
  const TvbDef* def = fn.Scope->Lookup(nsLabels, name->Name, true);
  return def != nullptr && def->Kind == nkLabelDef ? static_cast<const TvbLabelDef*>(def) : nullptr;
}

}  // namespace

bool IsRoutineExit(const TvbStmt* s) {
  if (s->Kind != nkExitStmt) return false;
  const TvbExitKind kind = static_cast<const TvbExitStmt*>(s)->ExitKind;
  return kind == ekSub || kind == ekFunction || kind == ekProperty;
}

TvbTryShape FindTryShape(const TvbFunctionDef& fn) {
  TvbTryShape none;
  if (fn.Body == nullptr) return none;
  TJumps jumps;
  jumps.Block(fn.Body, true);
  for (const auto& at : jumps.on_errors)
    if (static_cast<const TvbOnErrorStmt*>(at.stmt)->OnErrorKind == oeGotoLabel)
      none.ResumeNextAllowed = false;
  if (jumps.on_errors.empty() || jumps.other_jumps) return none;
  const auto& top = jumps.top;
  // One On Error GoTo at the top level, perhaps one GoTo 0 after it.
  const TvbOnErrorStmt* on_error = nullptr;
  size_t o = 0, z = 0;
  const TvbStmt* goto_zero = nullptr;
  for (const auto& at : jumps.on_errors) {
    auto* s = static_cast<const TvbOnErrorStmt*>(at.stmt);
    if (top[at.top] != s) return none;
    if (s->OnErrorKind == oeGotoLabel && on_error == nullptr) {
      on_error = s;
      o = at.top;
    } else if (s->OnErrorKind == oeGotoZero && on_error != nullptr && goto_zero == nullptr) {
      goto_zero = s;
      z = at.top;
    } else {
      return none;
    }
  }
  if (on_error == nullptr) return none;
  // The handler: a top-level statement after an Exit.
  const TvbLabelDef* handler_label = LabelNamed(fn, on_error->Target);
  const auto handler_at = jumps.labels.find(handler_label);
  if (handler_at == jumps.labels.end()) return none;
  const size_t h = handler_at->second.top;
  if (top[h] != handler_at->second.stmt || h < o + 2 || !IsRoutineExit(top[h - 1])) return none;
  if (goto_zero != nullptr && z >= h - 1) return none;
  // Resume only as the handler's last statement, back to a label between the
  // protected part and the handler.
  const TvbStmt* resume = nullptr;
  const TvbLabelDef* cleanup_label = nullptr;
  size_t c = h - 1;
  if (jumps.resumes.size() > 1) return none;
  if (jumps.resumes.size() == 1) {
    auto* r = static_cast<const TvbResumeStmt*>(jumps.resumes[0].stmt);
    if (r != top.back() || r->ResumeKind != rkLabel) return none;
    cleanup_label = LabelNamed(fn, r->Target);
    const auto cleanup_at = jumps.labels.find(cleanup_label);
    if (cleanup_at == jumps.labels.end()) return none;
    c = cleanup_at->second.top;
    if (top[c] != cleanup_at->second.stmt || c <= o || c > h - 1) return none;
    // What runs between a GoTo 0 and the clean-up VB skips after the handler.
    if (goto_zero != nullptr && z + 1 != c) return none;
    resume = r;
  }
  // Each jump stays within its part: Delphi jumps neither into nor out of a
  // try block.
  const auto part = [&](size_t at) {
    if (at < o) return 0;
    if (at >= h) return 4;
    if (resume != nullptr && at >= c) return 3;
    if (goto_zero != nullptr && at > z) return 2;
    return 1;
  };
  bool cleanup_jumped = false;
  for (const auto& at : jumps.gotos) {
    const TvbLabelDef* target =
        LabelNamed(fn, static_cast<const TvbGotoOrGosubStmt*>(at.stmt)->Target);
    const auto label = jumps.labels.find(target);
    if (label == jumps.labels.end() || target == handler_label) return none;
    if (part(at.top) != part(label->second.top)) return none;
    if (target == cleanup_label) cleanup_jumped = true;
  }
  TvbTryShape shape;
  shape.OnError = on_error;
  shape.GotoZero = goto_zero;
  shape.Exit = top[h - 1];
  shape.Handler = top[h];
  shape.Resume = resume;
  shape.Cleanup = resume != nullptr ? top[c] : nullptr;
  shape.Dropped.insert(handler_label);
  if (cleanup_label != nullptr && !cleanup_jumped) shape.Dropped.insert(cleanup_label);
  return shape;
}

}  // namespace kestrel
