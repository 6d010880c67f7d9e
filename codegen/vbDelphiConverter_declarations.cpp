// Placeholder until declaration emission lands.
#include "codegen/vbDelphiConverter.h"

namespace kestrel {

void TvbDelphiConverter::WriteConstants(TvbNodeFlags) {}
void TvbDelphiConverter::WriteTypes(TvbNodeFlags) {}
void TvbDelphiConverter::WriteVariables(TvbNodeFlags) {}
void TvbDelphiConverter::WriteDllDeclares(TvbNodeFlags) {}
void TvbDelphiConverter::WriteRoutines(TvbNodeFlags) {}
void TvbDelphiConverter::WriteConstDecl(TvbConstDef*) {}
void TvbDelphiConverter::WriteVarDecl(TvbVarDef*) {}
void TvbDelphiConverter::WriteRoutine(TvbFunctionDef*) {}
void TvbDelphiConverter::WriteParamList(const TvbParamList*, bool) {}
void TvbDelphiConverter::WriteParam(const TvbParamDef*, bool) {}
void TvbDelphiConverter::WriteRoutineBody(TvbFunctionDef*) {}
void TvbDelphiConverter::WriteProperties() {}
void TvbDelphiConverter::WriteEventTypes() {}
void TvbDelphiConverter::WriteEventDispatchers() {}

}  // namespace kestrel
