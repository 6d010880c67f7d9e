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

// Binds the names of an expression the resolver leaves untyped (a
// constant's value, an array bound, a fixed string's length) to what they
// denote, without typing anything: how such an expression is written stays
// as it was.
void BindNames(TvbExpr* expr, TvbScope* scope);
// The same for the expressions of a declared type: its bounds and lengths.
void BindTypeNames(const TvbTypeRef& type, TvbScope* scope);

// The record, enumeration or class module a type name denotes in `scope`, or
// none; `type`, when given, is the declared type it is looked up for.
TvbDef* LookupTypeName(std::string_view name, TvbScope* scope, bool search_parents,
                       TvbTypeImpl* type = nullptr);

}  // namespace kestrel
