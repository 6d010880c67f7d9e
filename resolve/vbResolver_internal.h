// What the resolver's own files share.
#pragma once

#include <memory>

#include "resolve/vbResolver.h"

namespace kestrel {

// Types an expression slot that may be empty.
inline void TypeExprIfAny(TvbExpr* expr, TvbScope* scope) {
  if (expr) TypeExpr(*expr, scope);
}

// Types each expression of a list (arguments, items, elements), in order.
inline void TypeEach(const TvbExpressionList& list, TvbScope* scope) {
  for (const auto& expr : list) TypeExpr(*expr, scope);
}

// Resolves the statements of a routine body or nested block, in order.
void ResolveBlock(const TvbStmtBlock& block, TvbScope* scope);

}  // namespace kestrel
