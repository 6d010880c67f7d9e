#include "resolve/vbResolver.h"

namespace kestrel {

void ResolveModule(TvbModuleDef& module) {
  module.ResolveTypes(nullptr);
  module.Resolve(nullptr);
}

}  // namespace kestrel
