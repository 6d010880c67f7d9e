// Expression nodes. Every expression carries its static type in Type: fixed
// by the constructor or computed in the body pass.
#pragma once

#include <memory>

#include "tree/vbNodes.h"
#include "tree/vbNodes_types.h"

namespace kestrel {

class TvbExpr : public TvbNode {
 public:
  explicit TvbExpr(TvbNodeKind kind) : TvbNode(kind) {}
  ~TvbExpr() override;
  void Resolve(TvbScope* scope) override { ComputeType(scope); }
  // Default: types the operands.
  virtual void ComputeType(TvbScope* scope);

  bool NeedsParens = false;
  std::unique_ptr<TvbExpr> Left;
  std::unique_ptr<TvbExpr> Right;
};

}  // namespace kestrel
