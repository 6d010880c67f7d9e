// A syntax tree as indented text, for debugging and for tests that check a
// tree's shape. One line per node: the kind as vbNodeKinds.def names it, then
// its key facts (names, literal values, operators, modifiers, labels); its
// children follow two spaces further in, in source order. A child that fills
// a named field of its parent shows the field first: "Step: IntegerLit 2".
// Lines end with "\n": the text is for people, not a file the program writes.
#pragma once

#include <string>

#include "tree/vbNodes.h"

namespace kestrel {

// The text of `node` and everything below it; empty for none. The members of
// a module come list by list (constants, variables, enumerations, records,
// events, declarations, routines, properties), in source order within each:
// the tree keeps no order across the lists.
std::string DumpTree(const TvbNode* node);

}  // namespace kestrel
