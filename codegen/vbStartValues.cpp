#include "codegen/vbStartValues.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "base/AsciiFold.h"
#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNodeKind;

namespace {

size_t LengthBit(size_t length) { return std::min<size_t>(length, 63); }
// The same bit for a letter in either case.
unsigned FirstBit(std::string_view name) { return static_cast<unsigned char>(name[0]) & 31; }

}  // namespace

void TvbStartFinder::Find(const TvbFunctionDef& fn, bool result,
                          std::span<const TvbVarDef* const> locals) {
  locals_ = locals;
  values_.assign(locals.size() + 1, TValue{});
  values_[0].asked = result;
  for (size_t i = 1; i < values_.size(); ++i) values_[i].asked = true;
  open_ = static_cast<int>(locals.size()) + (result ? 1 : 0);
  marks_.clear();
  depth_ = 0;
  starts_.fill(0);
  for (const TvbVarDef* local : locals) {
    const std::string_view name = local->Name.view();
    starts_[LengthBit(name.size())] |= uint32_t{1} << FirstBit(name);
  }
  // Twice as many slots as names, a power of two.
  size_t size = 16;
  while (size < 2 * locals.size()) size *= 2;
  slots_.assign(size, 0);
  for (size_t i = 0; i < locals.size(); ++i) {
    size_t slot = TCaseInsensitiveTraits::Hash(locals[i]->Name.view()) & (size - 1);
    while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
    slots_[slot] = static_cast<int>(i + 1);
  }
  if (!Done()) Block(fn.Body);
}

bool TvbStartFinder::ResultNeeded() const {
  // The result must be set on every path: by the body itself, before
  // anything could read it or return.
  return values_[0].asked && (values_[0].unsafe || values_[0].set_depth != 0);
}

// The value `e` stands for (0 the result), or -1.
int TvbStartFinder::FindValue(const TvbExpr* e) const {
  if (e->Kind == nkFunctionResultExpr) return values_[0].asked ? 0 : -1;
  if (e->Kind != nkNameExpr) return -1;
  const std::string_view name = static_cast<const TvbNameExpr*>(e)->Name.view();
  // Most names differ from every local in length or first letter.
  if (name.empty() || !((starts_[LengthBit(name.size())] >> FirstBit(name)) & 1)) return -1;
  const size_t mask = slots_.size() - 1;
  for (size_t slot = TCaseInsensitiveTraits::Hash(name) & mask; slots_[slot] != 0;
       slot = (slot + 1) & mask) {
    const int index = slots_[slot];
    if (SameName(locals_[static_cast<size_t>(index - 1)]->Name.view(), name)) return index;
  }
  return -1;
}

// Final: read unset, or set by the routine's own block.
void TvbStartFinder::Settle(TValue& value) {
  if (value.asked) --open_;
}

void TvbStartFinder::MarkUnsafe(TValue& value) {
  if (value.set_depth == kUnset && !value.unsafe) {
    value.unsafe = true;
    Settle(value);
  }
}

void TvbStartFinder::Read(const TvbExpr* expr) {
  while (expr != nullptr) {
    const int i = FindValue(expr);
    if (i >= 0) MarkUnsafe(values_[static_cast<size_t>(i)]);
    // Operands and arguments directly, the right operand as a loop: this sees
    // every expression of the body.
    switch (expr->Kind) {
      case nkMidExpr:
      case nkArrayExpr:
      case nkCircleCallExpr:
      case nkLineCallExpr:
      case nkPSetCallExpr:
        ForEachChildExpr(expr, [this](std::string_view, const TvbExpr* child) { Read(child); });
        return;
      case nkCallOrIndexerExpr:
        if (const TvbArgList* args = static_cast<const TvbCallOrIndexerExpr*>(expr)->Args)
          for (int a = 0; a < args->Count(); ++a) Read(args->Args[a]);
        break;
      default:
        break;
    }
    const TvbCompoundExpr* compound = expr->Compound();
    if (compound == nullptr) return;
    Read(compound->Left);
    expr = compound->Right;
  }
}

// An assignment's target or a loop's counter: a value set whole, or an
// element or member whose indexes and object are read.
void TvbStartFinder::Write(const TvbExpr* target) {
  if (target == nullptr) return;
  const int i = FindValue(target);
  if (i < 0) {
    Read(target);
    return;
  }
  TValue& value = values_[static_cast<size_t>(i)];
  if (value.set_depth == kUnset && !value.unsafe) {
    value.set_depth = depth_;
    marks_.push_back(i);
    if (depth_ == 0) Settle(value);
  }
}

void TvbStartFinder::AllUnsetUnsafe() {
  for (TValue& value : values_) MarkUnsafe(value);
}

void TvbStartFinder::Block(const TvbStmtBlock* block) {
  for (const TvbStmt* s = block != nullptr ? block->First : nullptr; s != nullptr && !Done();
       s = s->Next)
    Stmt(s);
}

// A block that runs on some paths only: what it sets stays unset after it.
void TvbStartFinder::Nested(const TvbStmtBlock* block, const TvbExpr* condition_after) {
  const size_t mark = marks_.size();
  ++depth_;
  Block(block);
  Read(condition_after);
  --depth_;
  while (marks_.size() > mark) {
    values_[static_cast<size_t>(marks_.back())].set_depth = kUnset;
    marks_.pop_back();
  }
}

void TvbStartFinder::Stmt(const TvbStmt* stmt) {
  switch (stmt->Kind) {
    case nkAssignStmt: {
      auto* s = static_cast<const TvbAssignStmt*>(stmt);
      Read(s->Value);
      Write(s->Target);
      return;
    }
    case nkForStmt: {
      // The counter is set even when the loop never runs.
      auto* s = static_cast<const TvbForStmt*>(stmt);
      Read(s->Start);
      Read(s->Finish);
      Read(s->Step);
      Write(s->Counter);
      Nested(s->Body);
      return;
    }
    case nkDoLoopStmt: {
      auto* s = static_cast<const TvbDoLoopStmt*>(stmt);
      if (s->TestAtTop) {
        Read(s->Condition);
        Nested(s->Body);
      } else {
        // The body runs before the condition is read.
        Nested(s->Body, s->Condition);
      }
      return;
    }
    case nkIfStmt: {
      auto* s = static_cast<const TvbIfStmt*>(stmt);
      Read(s->Condition);
      Nested(s->ThenBlock);
      for (int i = 0; i < s->ElseIfCount(); ++i) {
        const TvbIfStmt* branch = s->GetElseIf(i);
        Read(branch->Condition);
        Nested(branch->ThenBlock);
      }
      if (s->ElseBlock != nullptr) Nested(s->ElseBlock);
      return;
    }
    case nkWithStmt: {
      // A With body always runs.
      auto* s = static_cast<const TvbWithStmt*>(stmt);
      Read(s->Target);
      Block(s->Body);
      return;
    }
    case nkExitStmt: {
      const TvbExitKind kind = static_cast<const TvbExitStmt*>(stmt)->ExitKind;
      // Leaving the routine returns the result as it is.
      if (kind != TvbExitKind::ekDo && kind != TvbExitKind::ekFor) MarkUnsafe(values_[0]);
      return;
    }
    case nkGotoOrGosubStmt:
    case nkOnGotoOrGosubStmt:
    case nkOnErrorStmt:
    case nkResumeStmt:
    case nkReturnStmt:
    case nkEndStmt:
      AllUnsetUnsafe();
      return;
    default:
      ForEachOwnExpr(stmt, [this](std::string_view, const TvbExpr* e) { Read(e); });
      ForEachChildBlock(stmt, [this](const TvbStmtBlock* block) { Nested(block); });
      return;
  }
}

}  // namespace kestrel
