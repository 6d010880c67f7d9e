// Recursive-descent parser of VB6 module text into the syntax tree.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/ScopeGuard.h"
#include "source/vbBuffers.h"
#include "source/vbLexer.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

// Per-module settings from Option and Def-type lines.
// What the parser takes from the run rather than from the module.
struct TvbParserSettings {
  uint8_t DefaultOptionBase = 0;  // before any "Option Base"
};

class TvbModuleOptions {
 public:
  TvbModuleOptions() { Reset(); }
  void Reset();
  // The type of an undeclared-type name, by its first character as written.
  const IvbType& GetDefType(std::string_view name) const;
  void SetDefType(unsigned char first, unsigned char last, const IvbType& type);

  uint8_t OptionBase = 0;
  uint8_t OptionCompare = 0;
  // The Def type of each first character, as an index into DefTypeList:
  // a module starts with 256 entries and few Def statements, so an entry
  // costs a byte, not a reference to count.
  std::array<uint8_t, 256> DefTypes{};
  std::vector<IvbType> DefTypeList;
  bool OptionExplicit = false;
  bool OptionPrivateModule = false;
};

// What a token kind stands for in the grammar's tables.
struct TvbTokenEqvs {
  TvbOperator OpCode = TvbOperator::opAdd;
  TvbExitKind ExitKind = TvbExitKind::ekDo;
  IvbType EqvType;
  TvbNodeFlags ModifierBits;
  TvbParamFlags ParamBits;
};

const TvbTokenEqvs& TokenEqvs(TvbTokenKind kind);
// Type of a suffix code: 1 "$", 2 "%", 3 "&", 4 "!", 5 "#", 6 "@"; 0 none.
const IvbType& SuffixTypes(int code);

class TvbParser {
 public:
  explicit TvbParser(TvbParserSettings settings = {});
  TvbParser(const TvbParser&) = delete;
  TvbParser& operator=(const TvbParser&) = delete;
  ~TvbParser();

  // Each returns the module's tree, owned by the caller, or raises EvbError.
  std::unique_ptr<TvbModuleDef> ParseStdModule(const TvbModuleInfoImpl& source);
  std::unique_ptr<TvbModuleDef> ParseClassModule(const TvbModuleInfoImpl& source);

 private:
  using KindSet = std::initializer_list<TvbTokenKind>;

  // --- token primitives ---
  void NextToken() {  // inline: once per token
    Lexer.NextToken(Token);
    if (Token.Kind == TvbTokenKind::tkEnd || Token.Kind == TvbTokenKind::tkExit) MergeSecondWord();
  }
  // "End If", "Exit Do" and the like: the word after End or Exit joins it.
  void MergeSecondWord();
  // The token after Token, valid until the next NextToken.
  const TvbToken& PeekToken() { return Lexer.Peek(); }
  bool Accept(TvbTokenKind kind) {  // inline: most calls find another kind
    if (Token.Kind != kind) return false;
    NextToken();
    return true;
  }
  bool AcceptAny(KindSet kinds, TvbTokenKind& taken);
  bool AcceptWord(const char* word);
  void Expect(TvbTokenKind kind);
  void ExpectWord(const char* word);
  [[noreturn]] void Error(const std::string& message) const;
  void Check(bool condition, const char* message) const {
    if (!condition) Error(message);
  }
  bool Is(TvbTokenKind kind) const { return Token.Kind == kind; }
  static bool In(TvbTokenKind kind, KindSet kinds) {
    for (TvbTokenKind k : kinds)
      if (k == kind) return true;
    return false;
  }
  // Keywords that VB takes as declared names anywhere, and those it takes
  // as routine and property names.
  static bool IsNameKeyword(TvbTokenKind kind);
  static bool IsRoutineNameKeyword(TvbTokenKind kind);
  TvbText ParseIdentifier(bool allow_keywords, int& suffix);
  TvbText ParseIdentifier(bool allow_keywords) {
    int suffix;
    return ParseIdentifier(allow_keywords, suffix);
  }
  std::unique_ptr<TvbName> ParseName();
  std::unique_ptr<TvbSimpleName> ParseLabelRef();
  TvbText ParseTrailingComment();
  void SkipAttributes();
  TvbCommentLines TakeComments();

  // --- module structure ---
  std::unique_ptr<TvbModuleDef> ParseModule(std::unique_ptr<TvbModuleDef> module,
                                            TvbSourceBuffer* buffer, bool class_header);
  void ParseModuleBody();
  void ParseOption();
  void ParseDefType();
  void ParseModifiers();
  void ParseDeclaration();
  void ParseImplements();

  // --- declarations ---
  IvbType ParseTypeRef();
  static IvbType MakeArrayType(const IvbType& element);
  std::unique_ptr<TvbVarDef> ParseVarDef(bool allow_keywords, bool require_as);
  std::unique_ptr<TvbList<TvbArrayBounds>> ParseArrayBounds(bool& ranged);
  void FinishVarDef(TvbVarDef& var, int suffix, bool is_array,
                    std::unique_ptr<TvbList<TvbArrayBounds>> bounds, bool require_as);
  std::unique_ptr<TvbConstDef> ParseConstDef(bool allow_keywords);
  std::unique_ptr<TvbParamDef> ParseParam();
  template <typename Owner>
  void ParseParamList(Owner& owner);
  IvbType ParseReturnType(std::string_view name, int suffix);
  std::unique_ptr<TvbFunctionDef> ParseRoutine();
  std::unique_ptr<TvbFunctionDef> ParseSubOrFunction();
  std::unique_ptr<TvbFunctionDef> ParseProperty();
  std::unique_ptr<TvbDllFunctionDef> ParseDeclare();
  std::unique_ptr<TvbEventDef> ParseEvent();
  template <typename ParseMember>
  void ParseMemberLines(TvbTokenKind closing, ParseMember parse_member);
  std::unique_ptr<TvbRecordDef> ParseRecordType();
  std::unique_ptr<TvbEnumDef> ParseEnum();
  std::unique_ptr<TvbConstDef> ParseEnumMember();
  void ParseLocalDeclaration();
  void ApplyVarVisibility();
  void ApplyPublicDefault();

  // --- expressions ---
  std::unique_ptr<TvbExpr> ParseExpr();
  // Up to "&": no comparison or logical operator.
  std::unique_ptr<TvbExpr> ParseAdditive();
  // Operators of VB level `max_level` and tighter (1 is "^").
  std::unique_ptr<TvbExpr> ParseBinary(int max_level);
  std::unique_ptr<TvbExpr> ParseUnary();
  // None when the current token cannot begin an operand.
  std::unique_ptr<TvbExpr> ParsePrimary(bool allow_graphics, bool allow_call_parens);
  // As ParsePrimary, but an operand is required.
  std::unique_ptr<TvbExpr> ParseOperand(bool allow_graphics, bool allow_call_parens);
  std::unique_ptr<TvbExpr> ParseOneArgIntrinsic();
  std::unique_ptr<TvbArgList> ParseArgList();
  std::unique_ptr<TvbExpr> ParseArg();
  std::unique_ptr<TvbExpr> ParseMidFunc();
  std::unique_ptr<TvbExpr> ParseCircle(std::unique_ptr<TvbExpr> target);
  std::unique_ptr<TvbExpr> ParsePSet(std::unique_ptr<TvbExpr> target);
  std::unique_ptr<TvbExpr> ParseLine(std::unique_ptr<TvbExpr> target);
  // Records the height of a new node and refuses trees that grow too tall.
  std::unique_ptr<TvbExpr> Grown(std::unique_ptr<TvbExpr> expr);
  std::unique_ptr<TvbExpr> MakeBinary(TvbOperator op, std::unique_ptr<TvbExpr> left,
                                      std::unique_ptr<TvbExpr> right, bool needs_parens);

  // --- statements ---
  std::unique_ptr<TvbStmtBlock> ParseBlock(KindSet terminators);
  void ParseStatement();
  void AddStmt(std::unique_ptr<TvbStmt> stmt);
  // Comments and label of a statement that finishes itself.
  void StartStmt(TvbStmt& stmt);
  std::string NewTempName();
  void ParseNameLedStatement();
  void ParseExitStmt();
  void ParseCallStmt();
  void ParseAssignStmt(TvbAssignKind kind);
  void ParseMidAssign();
  void ParseGotoOrGosub();
  void ParseOnError();
  void ParseOnGotoOrGosub();
  void ParseResume();
  void ParseRaiseEvent();
  void ParseReDim();
  // ReDim of a member or element: the array expression before its bounds.
  std::unique_ptr<TvbExpr> ParseReDimTarget(std::unique_ptr<TvbExpr> target,
                                            std::unique_ptr<TvbList<TvbArrayBounds>>& bounds);
  void ParseErase();
  void ParseDebugPrint();
  void ParseDebugAssert();
  bool AtStatementEnd() const;

  // --- file statements ---
  void ParseOpen();
  void ParseClose();
  void ParseRecordIo(std::unique_ptr<TvbRecordIoStmt> stmt);
  void ParseInputStmt();
  void ParseLineInput();
  void ParsePrint();
  void ParseWrite();
  void ParseSeekStmt();
  void ParseLocking(std::unique_ptr<TvbLockingStmt> stmt);
  void ParseWidth();
  std::unique_ptr<TvbExpressionList> ParsePrintList(bool& new_line);

  // --- compound statements ---
  void ParseIfStmt();
  void ParseSelectCase();
  std::unique_ptr<TvbExpr> ParseCaseClause(const std::string& temp);
  void ParseDoLoop();
  bool ParseLoopCondition(TvbDoLoopStmt& loop);
  void ParseWhileWend();
  void ParseForStmt();
  IvbType ForLimitType(const TvbExpr& counter) const;
  void ParseForEachStmt();
  void ParseWithStmt();
  void SkipNextCounter();

  // Counts `levels` of syntactic nesting for as long as it lives (-1: a
  // construct that the next level does not nest in, such as a routine and
  // its body). An expression counts a level for each operand it is in, the
  // whole expression being the first: its guards have one level of `slack`.
  class DepthGuard {
   public:
    explicit DepthGuard(TvbParser& parser, int levels = 1, int slack = 0);
    ~DepthGuard() { parser_.depth_ -= levels_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    TvbParser& parser_;
    int levels_;
  };

  TvbStmtBlock* Block = nullptr;
  TvbNodeFlags Modifiers;
  TvbFunctionDef* CurrentRoutine = nullptr;
  std::string ResultName;
  TvbModuleDef* Module = nullptr;
  TvbScope* Scope = nullptr;
  std::vector<TvbText> Comments;
  TvbExpr* WithTarget = nullptr;
  TvbLabelDef* FirstLabel = nullptr;
  TvbLabelDef* LastLabel = nullptr;
  TvbLexer Lexer;
  TvbModuleOptions ModuleOptions;
  TvbParserSettings Settings;
  int TempCount = 0;
  TvbToken Token;
  int depth_ = 0;
};

}  // namespace kestrel
