/*
 * Picks out the For loops of one function that must become counting while loops instead of Delphi
 * for loops. TCounterWalk first collects every loop in text order. It marks at once each loop
 * whose counter is not a non-static local of the function with an ordinal type, and gathers the
 * distinct counter variables. A second walk records reads and writes of those counters and where
 * each loop ends, marking loops whose counter is written inside them. A backward pass over that
 * record then marks loops whose counter's next use after the loop is a read, and Run returns the
 * marked loops in text order.
 */
#include "codegen/vbCountedLoops.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "tree/vbNodes_walk.h"

namespace kestrel {

using enum TvbNodeKind;
using enum TvbNodeFlag;
using enum TvbTypeKind;

namespace {

// Enumerations count as ordinal only through a named type bound to an enum definition; any other
// named type, and a null type, are not ordinal, while unnamed types go by their integral class.
bool IsOrdinal(const TvbTypeRef& type) {
  if (!type) return false;
  if (type->GetKind() == vtNamed) return type->Def != nullptr && type->Def->Kind == nkEnumDef;
  return TypeClassOf(type->GetKind()) == TvbTypeClass::tcIntegral;
}

// Gives the variable behind a counter only when the counter is a plain name; a null counter or any
// other expression, such as a member access, gives null.
const TvbDef* CounterDef(const TvbForStmt* loop) {
  const TvbExpr* counter = loop->Counter;
  if (counter == nullptr || counter->Kind != nkNameExpr) return nullptr;
  return static_cast<const TvbNameExpr*>(counter)->Def;
}

// The uses of the loops' counters in the order of the text, where a loop
// ends, and the loops whose counter their body sets.
class TCounterWalk {
 public:
  explicit TCounterWalk(const TvbFunctionDef& fn) : fn_(fn) {}

  // The loops found, in the order of the text.
  std::vector<const TvbForStmt*> Run() {
    // The second walk is skipped when no loop has a named counter, since it could then record no
    // event.
    if (fn_.Body == nullptr) return {};
    CollectCounters(fn_.Body);
    if (!counters_.empty()) FindReadsAfter();
    std::vector<const TvbForStmt*> loops;
    // Filtering order_ instead of iterating loops_ keeps the result in text order; the unordered
    // set has no defined order.
    for (const TvbForStmt* loop : order_)
      if (loops_.count(loop) != 0) loops.push_back(loop);
    return loops;
  }

 private:
  void FindReadsAfter() {
    Block(fn_.Body);
    // Backwards: whether the next use of each counter reads it.
    std::vector<std::pair<const TvbDef*, bool>> next;  // counter, next use reads
    // A counter not seen yet starts as false: no later use reads it. The reference is used at
    // once, before a later emplace_back can move the vector.
    const auto state = [&](const TvbDef* def) -> bool& {
      for (auto& [d, read] : next)
        if (d == def) return read;
      next.emplace_back(def, false);
      return next.back().second;
    };
    // Walking backwards, a counter's state at a loop's end is its first use after that end: Write
    // i, LoopEnd i, Read i marks the loop, while Write i, LoopEnd i, Write i, Read i leaves it
    // alone.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
      switch (it->kind) {
        case TEvent::kRead:
          state(it->def) = true;
          break;
        case TEvent::kWrite:
          state(it->def) = false;
          break;
        case TEvent::kLoopEnd:
          if (state(it->def)) loops_.insert(it->loop);
          break;
      }
    }
  }

  struct TEvent {
    enum { kRead, kWrite, kLoopEnd } kind;
    const TvbDef* def;
    const TvbForStmt* loop;
  };

  // The counters, and the loops whose counter is no ordinal local.
  void CollectCounters(const TvbStmtBlock* block) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) {
      if (s->Kind == nkForStmt) {
        auto* loop = static_cast<const TvbForStmt*>(s);
        order_.push_back(loop);
        const TvbDef* def = CounterDef(loop);
        // When the counter is not a plain local, the short circuit never reaches Counter->Type, so
        // a null Counter is not dereferenced.
        if (!IsPlainLocal(def) || !IsOrdinal(loop->Counter->Type)) loops_.insert(loop);
        // Counters of loops already marked are still kept, once each, so their reads and writes
        // are tracked too.
        if (def != nullptr && std::find(counters_.begin(), counters_.end(), def) == counters_.end())
          counters_.push_back(def);
      }
      // The blocks of an If's ElseIf branches too.
      ForEachChildBlock(s, [this](const TvbStmtBlock* b) { CollectCounters(b); });
    }
  }

  // A static variable does not qualify; any other variable definition must be among the function's
  // own Vars.
  bool IsPlainLocal(const TvbDef* def) const {
    if (def == nullptr || def->Kind != nkVarDef || (def->Flags & nfStatic)) return false;
    const auto vars = fn_.Vars();
    return std::find(vars.begin(), vars.end(), def) != vars.end();
  }

  bool IsCounter(const TvbDef* def) const {
    return def != nullptr && std::find(counters_.begin(), counters_.end(), def) != counters_.end();
  }

  void Reads(const TvbExpr* expr) {
    // Only what follows a loop can read the value it leaves.
    if (!after_loop_ || expr == nullptr) return;
    VisitExprTree(expr, [this](const TvbExpr* node) {
      if (node->Kind != nkNameExpr) return;
      const TvbDef* def = static_cast<const TvbNameExpr*>(node)->Def;
      if (IsCounter(def)) events_.push_back({TEvent::kRead, def, nullptr});
    });
  }

  // A write to a counter inside an open loop that counts with it marks that loop; the write event
  // also resets the read state for the backward pass.
  void Writes(const TvbDef* def) {
    if (!IsCounter(def)) return;
    for (const TvbForStmt* loop : open_)
      if (CounterDef(loop) == def) loops_.insert(loop);  // Delphi forbids it
    events_.push_back({TEvent::kWrite, def, nullptr});
  }

  void Block(const TvbStmtBlock* block) {
    for (const TvbStmt* s = block->First; s != nullptr; s = s->Next) Stmt(s);
  }

  void Stmt(const TvbStmt* stmt) {
    switch (stmt->Kind) {
      case nkForStmt: {
        auto* loop = static_cast<const TvbForStmt*>(stmt);
        Reads(loop->Start);
        Reads(loop->Finish);
        Reads(loop->Step);
        const TvbDef* def = CounterDef(loop);
        // A counter that is not a plain name gets no write event, so the names inside it are
        // recorded as reads.
        if (def == nullptr) Reads(loop->Counter);
        // The header's own assignment counts as a write, so a nested loop reusing an enclosing
        // loop's counter marks the enclosing one; this loop is not on open_ yet.
        Writes(def);
        after_loop_ = true;
        open_.push_back(loop);
        if (loop->Body) Block(loop->Body);
        open_.pop_back();
        // The end event follows every event of the body, so the backward pass sees the body's uses
        // as before the end.
        if (IsCounter(def)) events_.push_back({TEvent::kLoopEnd, def, loop});
        return;
      }
      case nkAssignStmt: {
        auto* s = static_cast<const TvbAssignStmt*>(stmt);
        // The value is read before the target is written, so i = i + 1 after a loop reads the
        // value the loop left.
        Reads(s->Value);
        if (s->Target != nullptr && s->Target->Kind == nkNameExpr) {
          Writes(static_cast<const TvbNameExpr*>(s->Target)->Def);
        } else {
          Reads(s->Target);
        }
        return;
      }
      case nkIfStmt: {
        auto* s = static_cast<const TvbIfStmt*>(stmt);
        Reads(s->Condition);
        if (s->ThenBlock) Block(s->ThenBlock);
        // Each ElseIf goes through Stmt as a statement of its own, so its condition and blocks
        // come in text order between the Then and Else blocks.
        for (int k = 0; k < s->ElseIfCount(); ++k) Stmt(s->GetElseIf(k));
        if (s->ElseBlock) Block(s->ElseBlock);
        return;
      }
      default:
        ForEachOwnExpr(stmt, [this](std::string_view, const TvbExpr* e) { Reads(e); });
        ForEachChildBlock(stmt, [this](const TvbStmtBlock* b) { Block(b); });
        return;
    }
  }

  const TvbFunctionDef& fn_;
  // Loops Delphi's for cannot stand for, filled by both walks.
  std::unordered_set<const TvbForStmt*> loops_;
  std::vector<const TvbForStmt*> order_;  // every loop, in the order of the text
  std::vector<const TvbDef*> counters_;
  // Loops whose body is being walked, innermost last.
  std::vector<const TvbForStmt*> open_;
  // Reads, writes and loop ends in text order, consumed backwards by FindReadsAfter.
  std::vector<TEvent> events_;
  bool after_loop_ = false;  // a loop has begun: reads count from here
};

}  // namespace

std::vector<const TvbForStmt*> FindCountedLoops(const TvbFunctionDef& fn) {
  return TCounterWalk(fn).Run();
}

}  // namespace kestrel
