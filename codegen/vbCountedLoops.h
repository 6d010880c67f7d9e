// Which For loops Delphi's "for" cannot stand for. Delphi's counter must be
// an ordinal local variable that the body leaves alone, and its value after
// the loop is undefined; VB's may be any variable, even a fraction, the body
// may set it, and the loop leaves it one step past the last value. Such a
// loop is written as a while loop that counts as VB's does.
#pragma once

#include <vector>

#include "tree/vbNodes_all.h"

namespace kestrel {

// Each For loop of `fn` whose counter is not a local variable of an ordinal
// type, is set inside the loop, or is read after the loop before it is set
// again (in the order of the text: the walk follows no jumps); in the order
// of the text, so that the temporaries they get are named the same in every
// run.
std::vector<const TvbForStmt*> FindCountedLoops(const TvbFunctionDef& fn);

}  // namespace kestrel
