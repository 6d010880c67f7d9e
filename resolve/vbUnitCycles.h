// Cycles between the interface sections of a project's units, which Delphi
// forbids (VB has no such rule: a class may name another that names it).
// A unit's interface stops using another where it names only the other's
// classes: those types are written TObject there and cast back where a
// value of them is read, and the use moves to the implementation. A cycle
// whose uses all name more (an enumeration, a record, a constant) stays, and
// is reported.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "resolve/vbProject.h"

namespace kestrel {

struct TvbCycleBreak {
  // (user, used): the interface uses that moved to the implementation.
  std::vector<std::pair<int, int>> Moved;
  // The cycles no use could be moved out of, as module indexes.
  std::vector<std::vector<int>> Left;
};

// `uses` holds each module's uses (by the project's index; none for a
// module that failed). `fixed_types` are types that must keep their class
// (a var parameter takes a variable of its exact type).
TvbCycleBreak BreakUnitCycles(const std::vector<TvbUnitUses*>& uses,
                              const std::unordered_set<const TvbTypeImpl*>& fixed_types);

}  // namespace kestrel
