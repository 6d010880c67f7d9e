// The shapes of VB error handling that become Delphi's try ... except. A
// routine qualifies when it has one handler, set at its top level and placed
// at its end after an Exit, reached only through an error: the statements
// between the On Error and the Exit run protected, the handler runs in
// "except". A handler that ends with "Resume Done", where Done labels a
// clean-up block before the Exit, has the clean-up follow the try, so that
// it runs on both paths as it did in VB. Every other shape (Resume without a
// label, Resume Next in a handler, a handler in the middle, several handlers,
// a jump into or out of a protected part) keeps its markers.
#pragma once

#include <unordered_set>

#include "tree/vbNodes_all.h"

namespace kestrel {

struct TvbTryShape {
  const TvbStmt* OnError = nullptr;   // none: no shape the routine can take
  const TvbStmt* GotoZero = nullptr;  // "On Error GoTo 0" that ends the protected part
  const TvbStmt* Cleanup = nullptr;   // where the handler resumes, or none
  const TvbStmt* Exit = nullptr;      // the Exit before the handler
  const TvbStmt* Handler = nullptr;   // the handler's first statement
  const TvbStmt* Resume = nullptr;    // "Resume Done", the handler's last statement
  // Labels only the error handling used: Delphi declares none of them.
  std::unordered_set<const TvbLabelDef*> Dropped;
  // Whether On Error Resume Next may be converted: not in a routine whose
  // other handlers stay markers, where it would look handled and is not.
  bool ResumeNextAllowed = true;
};

TvbTryShape FindTryShape(const TvbFunctionDef& fn);

// Exit Sub, Exit Function or Exit Property.
bool IsRoutineExit(const TvbStmt* s);

}  // namespace kestrel
