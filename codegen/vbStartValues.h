// Which values a routine must set before its body runs. VB starts a
// function's result and every local variable at 0, False or empty; Delphi
// leaves a number, Boolean or date undefined until it is set. A unit that
// means what its module meant sets such a value first wherever some path may
// read it unset (or, for the result, return it unset).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "tree/vbNodes_all.h"

namespace kestrel {

// One walk over a routine's body, in the order VB runs it. Paths are not
// followed through jumps: after a GoTo, GoSub, On Error or Resume every value
// not yet set counts as read. A value set inside a branch or loop counts as
// set only there. One finder serves every routine of a module; its storage
// is kept between them.
class TvbStartFinder {
 public:
  // Asks about `fn`'s result (when `result`) and `locals`, which must stay
  // alive until the answers are read.
  void Find(const TvbFunctionDef& fn, bool result, std::span<const TvbVarDef* const> locals);
  bool ResultNeeded() const;
  bool LocalNeeded(size_t index) const { return values_[index + 1].unsafe; }

 private:
  static constexpr int kUnset = std::numeric_limits<int>::max();
  struct TValue {
    bool asked = false;
    bool unsafe = false;     // may be read (the result: returned) before it is set
    int set_depth = kUnset;  // the depth of the block whose run has set it
  };

  bool Done() const { return open_ == 0; }
  int FindValue(const TvbExpr* e) const;
  void Settle(TValue& value);
  void MarkUnsafe(TValue& value);
  void Read(const TvbExpr* expr);
  void Write(const TvbExpr* target);
  void AllUnsetUnsafe();
  void Block(const TvbStmtBlock* block);
  void Nested(const TvbStmtBlock* block, const TvbExpr* condition_after = nullptr);
  void Stmt(const TvbStmt* stmt);

  std::span<const TvbVarDef* const> locals_;
  std::vector<TValue> values_;  // the result first, then the locals
  std::vector<int> slots_;      // open addressing by name: a value's index, or 0
  std::vector<int> marks_;      // the values set, innermost block last
  // Bit c of entry n: a local's name has n letters (63: more) and begins
  // with a letter whose code is c modulo 32.
  std::array<uint32_t, 64> starts_{};
  int open_ = 0;  // asked values not yet final
  int depth_ = 0;
};

}  // namespace kestrel
