#include "tree/vbNodes_exprs.h"

namespace kestrel {

TvbExpr::~TvbExpr() = default;

void TvbExpr::ComputeType(TvbScope* scope) {
  if (Left) Left->ComputeType(scope);
  if (Right) Right->ComputeType(scope);
}

}  // namespace kestrel
