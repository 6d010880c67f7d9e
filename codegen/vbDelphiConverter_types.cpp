// Placeholder until type mapping lands.
#include "codegen/vbDelphiConverter.h"

namespace kestrel {

void TvbDelphiConverter::WriteType(const IvbType&) {}
void TvbDelphiConverter::WriteDefaultValue(TvbTypeKind) {}
bool TvbDelphiConverter::HasDefaultValue(TvbTypeKind) const { return false; }

}  // namespace kestrel
