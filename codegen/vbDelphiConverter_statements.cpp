// Placeholder until statement translation lands: a body is an empty block.
#include "codegen/vbDelphiConverter.h"

namespace kestrel {

void TvbDelphiConverter::WriteBlock(TvbStmtBlock*, const std::string& closing_comment,
                                    bool semicolon) {
  Writer->Indent();
  Writer->WriteBegin();
  Writer->WriteEnd(semicolon, closing_comment);
  Writer->Outdent();
}

bool TvbDelphiConverter::HasBlockContent(TvbStmtBlock* block,
                                         const std::string& closing_comment) const {
  return (block != nullptr && (block->First != nullptr || !block->EndComments.empty())) ||
         !closing_comment.empty();
}

void TvbDelphiConverter::WriteLabels(TvbLabelDef*) {}
void TvbDelphiConverter::WriteStmt(TvbStmt*, bool) {}

}  // namespace kestrel
