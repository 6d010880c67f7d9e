// Writes the Delphi unit of one parsed module. The converter only reads the
// tree; constructs without a Delphi counterpart become marker comments.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "codegen/DelphiCodeWriter.h"
#include "codegen/vbOptions.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

class TvbDelphiConverter {
 public:
  explicit TvbDelphiConverter(const TvbOptions* options) : Options(options) {}
  TvbDelphiConverter(const TvbDelphiConverter&) = delete;
  TvbDelphiConverter& operator=(const TvbDelphiConverter&) = delete;

  // Each writes the whole unit to `stream`, which stays the caller's.
  void ConvertStdModule(TvbModuleDef* module, std::ostream& stream);
  // The class name is the module's DelphiName, the unit name comes from its Name.
  void ConvertClassModule(TvbModuleDef* module, std::ostream& stream);

  // Where the converter is; the writers below read these.
  bool InInterface = false;
  bool InImplementation = false;
  bool InClassMember = false;
  bool InRecord = false;

  // --- unit assembly ---
  void WriteDisclaimer();
  void WriteComments(const TvbCommentLines& lines);
  // Ends the current line: " //comment" when there is one.
  void WriteTrailingComment(std::string_view comment);
  void WriteClassMembers(TvbNodeFlags selector);
  void WriteConstructorDestructor();
  void BeginUnit(std::string_view unit_name);
  void EndInterfaceBeginImplementation();

  // --- declarations; a selector is nfPrivate, nfPublic or both ---
  void WriteConstants(TvbNodeFlags selector);
  void WriteTypes(TvbNodeFlags selector);
  void WriteVariables(TvbNodeFlags selector);
  void WriteDllDeclares(TvbNodeFlags selector);
  void WriteRoutines(TvbNodeFlags selector);
  void WriteConstDecl(TvbConstDef* def);
  void WriteVarDecl(TvbVarDef* def);
  void WriteRoutine(TvbFunctionDef* fn);
  void WriteParamList(const TvbParamList* params, bool with_defaults);
  void WriteParam(const TvbParamDef* param, bool with_defaults);
  void WriteRoutineBody(TvbFunctionDef* fn);
  void WriteProperties();
  void WriteEventTypes();
  void WriteEventDispatchers();

  // --- types ---
  void WriteType(const IvbType& type);
  void WriteDefaultValue(TvbTypeKind kind);
  bool HasDefaultValue(TvbTypeKind kind) const;

  // --- statements ---
  void WriteBlock(TvbStmtBlock* block, std::string_view closing_comment, bool semicolon);
  bool HasBlockContent(TvbStmtBlock* block, std::string_view closing_comment) const;
  void WriteLabels(TvbLabelDef* first);
  void WriteStmt(TvbStmt* stmt, bool semicolon);

  // --- expressions ---
  void WriteExpr(TvbExpr* expr, bool parenthesise = false);
  void WriteFunctionCall(const char* name, TvbExpr* operand);
  void WriteBound(TvbExpr* expr);
  void WriteArgs(const TvbArgList* args, const TvbParamList* params);
  void WriteArg(TvbExpr* arg, const TvbParamDef* param);
  std::string FileNumberName(TvbExpr* expr) const;
  // "file" + N for a literal, the name for a name, else the expression itself.
  void WriteFileNumber(TvbExpr* expr);
  void WriteTypeName(const TvbNode* name);

  const TvbOptions* Options;
  TvbModuleDef* Module = nullptr;
  TDelphiCodeWriter* Writer = nullptr;  // lives while an entry point runs

 private:
  // Creates the writer over `stream` and frees it on every path out.
  template <typename Body>
  void WithWriter(TvbModuleDef* module, std::ostream& stream, Body body);

  // --- unit assembly helpers ---
  void ClearContext();
  const TvbText& ClassName() const { return Module->DelphiName; }
  // The routines, then each property's getter and setter, that match
  // `selector`; answers whether any was written.
  bool WriteRoutinesAndAccessors(TvbNodeFlags selector);
  // What follows a member's declaration in the class: the method resolution
  // clause of an implemented interface's member, or, in an interface, the
  // comments of its empty body.
  void WriteMemberTail(TvbFunctionDef* fn);
  // A class module without state or code: a Delphi interface.
  bool IsInterfaceModule() const;
  void WriteInterfaceType();
  void WriteClassType();

  // --- declaration helpers ---
  void WriteEnumType(TvbEnumDef* def);
  void WriteEnumConstants(TvbEnumDef* def);
  void WriteRecordType(TvbRecordDef* def);
  void WriteStaticLocal(TvbVarDef* def);
  // The variable's type: the ReDim form for an implicit one, else WriteType.
  void WriteVarType(const TvbVarDef* def);

  // --- type helpers ---
  // "array of " once per dimension, then the element type.
  void WriteReDimType(const IvbType& type);

  // --- statement helpers ---
  void WriteIf(TvbIfStmt* stmt, bool semicolon);
  void WriteIfBranch(TvbIfStmt* branch, bool semicolon);
  // The tail shared by With, For and While: " do" already written.
  void WriteLoopBody(TvbStmt* stmt, TvbStmtBlock* body, bool semicolon);
  void WriteRepeat(TvbDoLoopStmt* stmt, bool semicolon);
  void WriteReDimSize(const TvbArrayBounds* bounds);
  void WriteMarker(TvbStmt* stmt, const char* text);
  void WriteFileStmt(TvbStmt* stmt, bool semicolon);

  // --- expression helpers ---
  // One conversion function, its form chosen by the operand's type.
  void WriteCast(TvbCastExpr* cast);
  // What stands for an argument the call leaves out: the parameter's default
  // value, else "Unassigned".
  void WriteMissingArg(const TvbParamDef* param);
};

}  // namespace kestrel
