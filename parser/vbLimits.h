// Bounds on the shape of the input, far above what real modules use (they
// nest a few dozen levels at most), so that no recursive step of the parser,
// the resolution passes or the converter can exhaust the stack, even in a
// sanitizer build.
#pragma once

namespace kestrel {

// Nested parentheses, prefix operators and compound statements.
inline constexpr int kMaxNestingDepth = 200;
// Height of one expression tree: operator chains and member chains.
inline constexpr unsigned kMaxExpressionDepth = 2000;

}  // namespace kestrel
