// Placeholder until unit assembly lands.
#include "codegen/vbDelphiConverter.h"

namespace kestrel {

void TvbDelphiConverter::ConvertStdModule(TvbModuleDef*, std::ostream&) {}
void TvbDelphiConverter::ConvertClassModule(TvbModuleDef*, std::ostream&) {}
void TvbDelphiConverter::WriteDisclaimer() {}
void TvbDelphiConverter::WriteComments(const std::vector<std::string>&) {}
void TvbDelphiConverter::WriteTrailingComment(const std::string&) {}
void TvbDelphiConverter::WriteClassMembers(TvbNodeFlags) {}
void TvbDelphiConverter::WriteConstructorDestructor() {}

}  // namespace kestrel
