// Recursive-descent parser of VB6 module text into the syntax tree.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/Restore.h"
#include "source/vbLexer.h"
#include "source/vbModuleSource.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

// What the parser takes from the run rather than from the module.
struct TvbParserSettings {
  uint8_t DefaultOptionBase = 0;  // before any "Option Base"
};

// Per-module settings from Option and Def-type lines.
class TvbModuleOptions {
 public:
  TvbModuleOptions() { Reset(); }
  void Reset();
  // The type of an undeclared-type name, by its first character as written.
  const TvbTypeRef& GetDefType(std::string_view name) const;
  void SetDefType(unsigned char first, unsigned char last, const TvbTypeRef& type);

  uint8_t OptionBase = 0;
  uint8_t OptionCompare = 0;
  // The Def type of each first character, as an index into DefTypeList:
  // a module starts with 256 entries and few Def statements, so an entry
  // costs a byte, not a reference to count.
  std::array<uint8_t, 256> DefTypes{};
  std::vector<TvbTypeRef> DefTypeList;
  bool OptionExplicit = false;
  bool OptionPrivateModule = false;
};

// What a token kind stands for in the grammar's tables.
struct TvbTokenEqvs {
  TvbOperator OpCode = TvbOperator::opAdd;
  TvbExitKind ExitKind = TvbExitKind::ekDo;
  TvbTypeRef EqvType;
  bool IsDefType = false;  // DefInt and the like
  TvbNodeFlags ModifierBits;
  TvbParamFlags ParamBits;
};

const TvbTokenEqvs& TokenEqvs(TvbTokenKind kind);
// The type a name's type character gives (x% an Integer), or none.
TvbTypeRef TypeOfTypeChar(TvbTokenFlags flags);

class TvbParser {
 public:
  explicit TvbParser(TvbParserSettings settings = {});
  TvbParser(const TvbParser&) = delete;
  TvbParser& operator=(const TvbParser&) = delete;
  ~TvbParser();

  // Each returns the module's tree, made in the arena in force, or raises EvbError.
  TvbModuleDef* ParseStdModule(const TvbModuleSource& source);
  TvbModuleDef* ParseClassModule(const TvbModuleSource& source);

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
  // Keywords that VB takes as declared names anywhere (the one list of them:
  // every place that reads a name asks here), and those it takes as routine
  // and property names.
  static bool IsNameKeyword(TvbTokenKind kind);
  static bool IsRoutineNameKeyword(TvbTokenKind kind);
  // `char_type`: the type of the name's type character, or none.
  TvbText ParseIdentifier(bool allow_keywords, TvbTypeRef& char_type);
  TvbText ParseIdentifier(bool allow_keywords) {
    TvbTypeRef char_type;
    return ParseIdentifier(allow_keywords, char_type);
  }
  TvbName* ParseName();
  TvbSimpleName* ParseLabelRef();
  TvbText ParseTrailingComment();
  void SkipAttributes();
  TvbCommentLines TakeComments();

  // --- module structure ---
  TvbModuleDef* ParseModule(TvbModuleDef* module, TvbSourceBuffer* buffer, bool class_header);
  void ParseModuleBody();
  void ParseOption();
  void ParseDefType();
  void ParseModifiers();
  void ParseDeclaration();
  void ParseImplements();

  // --- declarations ---
  TvbTypeRef ParseTypeRef();
  static TvbTypeRef MakeArrayType(const TvbTypeRef& element);
  TvbVarDef* ParseVarDef(bool allow_keywords, bool require_as);
  TvbList<TvbArrayBounds>* ParseArrayBounds(bool& ranged);
  void FinishVarDef(TvbVarDef& var, TvbTypeRef char_type, bool is_array,
                    TvbList<TvbArrayBounds>* bounds, bool require_as);
  TvbConstDef* ParseConstDef(bool allow_keywords);
  TvbParamDef* ParseParam();
  template <typename Owner>
  void ParseParamList(Owner& owner);
  TvbTypeRef ParseReturnType(std::string_view name, TvbTypeRef char_type);
  TvbFunctionDef* ParseRoutine();
  TvbFunctionDef* ParseSubOrFunction();
  TvbFunctionDef* ParseProperty();
  TvbDllFunctionDef* ParseDeclare();
  TvbEventDef* ParseEvent();
  template <typename ParseMember>
  void ParseMemberLines(TvbTokenKind closing, ParseMember parse_member);
  TvbRecordDef* ParseRecordType();
  TvbEnumDef* ParseEnum();
  TvbConstDef* ParseEnumMember();
  void ParseLocalDeclaration();
  void ApplyVarVisibility();
  void ApplyPublicDefault();

  // --- expressions ---
  TvbExpr* ParseExpr();
  // Up to "&": no comparison or logical operator.
  TvbExpr* ParseAdditive();
  // Operators of VB level `max_level` and tighter (1 is "^").
  TvbExpr* ParseBinary(int max_level);
  TvbExpr* ParseUnary();
  // None when the current token cannot begin an operand.
  TvbExpr* ParsePrimary(bool allow_graphics, bool allow_call_parens);
  // As ParsePrimary, but an operand is required.
  TvbExpr* ParseOperand(bool allow_graphics, bool allow_call_parens);
  TvbExpr* ParseOneArgIntrinsic();
  TvbArgList* ParseArgList();
  TvbExpr* ParseArg();
  TvbExpr* ParseMidFunc();
  TvbExpr* ParseCircle(TvbExpr* target);
  TvbExpr* ParsePSet(TvbExpr* target);
  TvbExpr* ParseLine(TvbExpr* target);
  // Records the height of a new node and refuses trees that grow too tall.
  TvbExpr* Grown(TvbExpr* expr);
  TvbExpr* MakeBinary(TvbOperator op, TvbExpr* left, TvbExpr* right, bool needs_parens);

  // --- statements ---
  TvbStmtBlock* ParseBlock(KindSet terminators);
  void ParseStatement();
  void AddStmt(TvbStmt* stmt);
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
  TvbExpr* ParseReDimTarget(TvbExpr* target, TvbList<TvbArrayBounds>*& bounds);
  void ParseErase();
  void ParseDebugPrint();
  void ParseDebugAssert();
  bool AtStatementEnd() const;

  // --- file statements ---
  void ParseOpen();
  void ParseClose();
  void ParseRecordIo(TvbRecordIoStmt* stmt);
  void ParseInputStmt();
  void ParseLineInput();
  void ParsePrint();
  void ParseWrite();
  void ParseSeekStmt();
  void ParseLocking(TvbLockingStmt* stmt);
  void ParseWidth();
  TvbExpressionList* ParsePrintList(bool& new_line);

  // --- compound statements ---
  void ParseIfStmt();
  void ParseSelectCase();
  TvbExpr* ParseCaseClause(const std::string& temp);
  void ParseDoLoop();
  bool ParseLoopCondition(TvbDoLoopStmt& loop);
  void ParseWhileWend();
  void ParseForStmt();
  TvbTypeRef ForLimitType(const TvbExpr& counter) const;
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
  TvbNodeFlags WrittenModifiers;  // before the defaults were applied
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
