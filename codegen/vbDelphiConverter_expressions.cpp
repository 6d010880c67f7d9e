// Placeholder until expression translation lands.
#include "codegen/vbDelphiConverter.h"

namespace kestrel {

void TvbDelphiConverter::WriteExpr(TvbExpr*, bool) { Writer->WriteComment("UNIMPLEMENTED", csBraces); }
void TvbDelphiConverter::WriteFunctionCall(const char*, TvbExpr*) {}
void TvbDelphiConverter::WriteArgs(const TvbArgList*, const TvbParamList*) {}
void TvbDelphiConverter::WriteArg(TvbExpr*, const TvbParamDef*) {}
std::string TvbDelphiConverter::FileNumberName(TvbExpr*) const { return std::string(); }
void TvbDelphiConverter::WriteFileNumber(TvbExpr*) {}
void TvbDelphiConverter::WriteTypeName(const TvbNode* name) {
  if (name != nullptr) Writer->Write(name->DelphiName);
}

}  // namespace kestrel
