// Parser core: tables, token primitives, module structure, Option and
// Def-type lines, and the declaration dispatcher.
#include "parser/vbParser.h"

#include "base/AsciiFold.h"
#include "base/vbError.h"
#include "parser/vbLimits.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;
using enum TvbExitKind;
using enum TvbNodeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;
using enum TvbOperator;

namespace {

TByTokenKind<TvbTokenEqvs> BuildTokenEqvs() {
  TByTokenKind<TvbTokenEqvs> t{};
#define VB_BINARY(token, op, vb, level, text, delphi) t[tk##token].OpCode = op;
#define VB_PREFIX VB_BINARY
#include "source/vbOperators.def"
#undef VB_BINARY
#undef VB_PREFIX
  t[tkExitDo].ExitKind = ekDo;
  t[tkExitFor].ExitKind = ekFor;
  t[tkExitSub].ExitKind = ekSub;
  t[tkExitFunction].ExitKind = ekFunction;
  t[tkExitProperty].ExitKind = ekProperty;
  t[tkFriend].ModifierBits = nfFriend;
  t[tkPrivate].ModifierBits = nfPrivate;
  t[tkPublic].ModifierBits = nfPublic;
  t[tkStatic].ModifierBits = nfStatic;
  t[tkGlobal].ModifierBits = nfGlobal;
  t[tkConst].ModifierBits = nfConst;
  t[tkDim].ModifierBits = nfDim;
  t[tkWithEvents].ModifierBits = nfWithEvents;
  t[tkByVal].ParamBits = pfByVal;
  t[tkByRef].ParamBits = pfByRef;
  t[tkParamArray].ParamBits = pfParamArray;
  t[tkOptional].ParamBits = pfOptional;
  // A type keyword and a Def keyword stand for their type. Unknown stands
  // where a type has none (the 64-bit types), and is cleared after.
#define VB_TYPE(kind, keyword, def_keyword, ...) \
  t[tk##keyword].EqvType = vb##kind##Type;       \
  t[tk##def_keyword].EqvType = vb##kind##Type;   \
  t[tk##def_keyword].IsDefType = true;
#include "source/vbTypes.def"
  t[tkUnknown] = {};
  return t;
}

}  // namespace

const TvbTokenEqvs& TokenEqvs(TvbTokenKind kind) {
  static const TByTokenKind<TvbTokenEqvs> table = BuildTokenEqvs();
  return table[kind];
}

TvbTypeRef TypeOfTypeChar(TvbTokenFlags flags) {
#define VB_TYPE(...)
#define VB_TYPE_CHAR(kind, ...) \
  if (flags & TvbTokenFlag::tf##kind) return vb##kind##Type;
#include "source/vbTypes.def"
  return nullptr;
}

void TvbModuleOptions::Reset() {
  OptionBase = 0;
  OptionCompare = 0;
  OptionExplicit = false;
  OptionPrivateModule = false;
  DefTypes.fill(0);
  DefTypeList.assign(1, vbVariantType);
}

namespace {

// Def-type letters name letters regardless of case, as VB reads them.
unsigned char FoldLetter(unsigned char c) {
  return static_cast<unsigned char>(AsciiUpper(static_cast<char>(c)));
}

}  // namespace

const TvbTypeRef& TvbModuleOptions::GetDefType(std::string_view name) const {
  return DefTypeList[DefTypes[name.empty() ? 0 : FoldLetter(static_cast<unsigned char>(name[0]))]];
}

void TvbModuleOptions::SetDefType(unsigned char first, unsigned char last, const TvbTypeRef& type) {
  size_t index = 0;
  while (index < DefTypeList.size() && DefTypeList[index] != type) ++index;
  if (index == DefTypeList.size()) {
    // Def statements name built-in types only, so the list stays a dozen long.
    if (index > 255) throw Exception("too many Def types");
    DefTypeList.push_back(type);
  }
  first = FoldLetter(first);
  last = FoldLetter(last);
  for (unsigned c = first; c <= last; ++c) DefTypes[c] = static_cast<uint8_t>(index);
}

TvbParser::TvbParser(TvbParserSettings settings) : Settings(settings) {}

TvbParser::DepthGuard::DepthGuard(TvbParser& parser, int levels, int slack)
    : parser_(parser), levels_(levels) {
  parser_.depth_ += levels;
  if (parser_.depth_ > kMaxNestingDepth + slack) {
    parser_.depth_ -= levels;
    parser_.Error("nesting too deep");
  }
}
TvbParser::~TvbParser() = default;

// --- token primitives ---

void TvbParser::MergeSecondWord() {
  if (Token.Kind == tkEnd) {
    TvbTokenKind merged = tkEnd;
    switch (PeekToken().Kind) {
      case tkEnum:
        merged = tkEndEnum;
        break;
      case tkFunction:
        merged = tkEndFunction;
        break;
      case tkIf:
        merged = tkEndIf;
        break;
      case tkProperty:
        merged = tkEndProperty;
        break;
      case tkSelect:
        merged = tkEndSelect;
        break;
      case tkSub:
        merged = tkEndSub;
        break;
      case tkType:
        merged = tkEndType;
        break;
      case tkWith:
        merged = tkEndWith;
        break;
      default:
        break;
    }
    if (merged != tkEnd) {
      TvbToken second;
      Lexer.NextToken(second);
      Token.Kind = merged;
    }
  } else if (Token.Kind == tkExit) {
    TvbToken second;
    Lexer.NextToken(second);
    switch (second.Kind) {
      case tkDo:
        Token.Kind = tkExitDo;
        break;
      case tkFor:
        Token.Kind = tkExitFor;
        break;
      case tkFunction:
        Token.Kind = tkExitFunction;
        break;
      case tkProperty:
        Token.Kind = tkExitProperty;
        break;
      case tkSub:
        Token.Kind = tkExitSub;
        break;
      default:
        Error("expected \"Do\", \"For\", \"Function\", \"Property\", or \"Sub\"");
    }
  }
}

bool TvbParser::AcceptWord(const char* word) {
  if (Token.Kind != tkIdentifier || !SameName(Token.Text, word)) return false;
  NextToken();
  return true;
}

void TvbParser::Expect(TvbTokenKind kind) {
  // A module whose last line has no line break still ends that line.
  if (kind == tkEndOfLine && Token.Kind == tkEndOfFile) return;
  if (!Accept(kind)) Error("expected \"" + TokenName(kind) + "\"");
}

void TvbParser::ExpectWord(const char* word) {
  if (!AcceptWord(word)) Error(std::string("expected \"") + word + "\"");
}

void TvbParser::Error(const std::string& message) const {
  const TvbSourceBuffer* source = Lexer.Source();
  throw EvbError(message, source ? source->Line : 0, source ? source->Column() : 0);
}

bool TvbParser::IsNameKeyword(TvbTokenKind kind) {
  return kind == tkObject || kind == tkProperty || kind == tkAttribute || kind == tkLocal;
}

bool TvbParser::IsRoutineNameKeyword(TvbTokenKind kind) {
  // Statement words name methods in class modules (Open, Close, Next, ...):
  // after "Sub", "Function" or "Property Get" nothing else can be meant.
  return IsNameKeyword(kind) ||
         In(kind, {tkOpen, tkClose,  tkNext,  tkPrint,    tkInput,  tkPut,   tkSeek,
                   tkLock, tkUnlock, tkWrite, tkStop,     tkReturn, tkErase, tkCircle,
                   tkPSet, tkArray,  tkDebug, tkDoEvents, tkSpc,    tkTab,   tkShared});
}

TvbText TvbParser::ParseIdentifier(bool allow_keywords, TvbTypeRef& char_type) {
  if (Token.Kind != tkIdentifier && !(allow_keywords && IsKeyword(Token.Kind)) &&
      !IsNameKeyword(Token.Kind))
    Error("identifier expected");
  char_type = TypeOfTypeChar(Token.Flags);
  // Copied, not moved: the token keeps its buffer for the tokens to come.
  TvbText text = Token.Text;
  NextToken();
  return text;
}

TvbName* TvbParser::ParseName() {
  if (Token.Kind != tkIdentifier && !IsKeyword(Token.Kind)) Error("name expected");
  TvbName* name = New<TvbSimpleName>(Token.Text);
  NextToken();
  while (Is(tkDot)) {
    NextToken();
    TvbText part = ParseIdentifier(true);
    name = New<TvbQualifiedName>(part, name);
  }
  return name;
}

TvbSimpleName* TvbParser::ParseLabelRef() {
  TvbText name;
  if (Token.Kind == tkIntegerLit) {
    name = std::to_string(Token.IntValue);
  } else if (Token.Kind == tkIdentifier) {
    name = Token.Text;
  } else {
    Error("invalid label name");
  }
  NextToken();
  return New<TvbSimpleName>(name);
}

TvbText TvbParser::ParseTrailingComment() {
  if (Token.Kind != tkComment) return TvbText();
  TvbText text = Token.Text;
  NextToken();
  return text;
}

void TvbParser::SkipAttributes() {
  // The end of the file also ends an Attribute line. "Attribute = 5" (or .
  // or ( after it) is a statement on a variable VB lets be named so.
  while (Is(tkAttribute) && !In(PeekToken().Kind, {tkEqual, tkDot, tkLParen})) {
    while (!Is(tkEndOfLine) && !Is(tkEndOfFile)) NextToken();
    Accept(tkEndOfLine);
  }
}

TvbCommentLines TvbParser::TakeComments() {
  // The pending list keeps its room for the comments to come.
  TvbCommentLines taken = Comments;
  Comments.clear();
  return taken;
}

// --- module structure ---

TvbModuleDef* TvbParser::ParseStdModule(const TvbModuleSource& source) {
  return ParseModule(New<TvbStdModuleDef>(source.GetName(), Scope), source.GetBuffer(), false);
}

TvbModuleDef* TvbParser::ParseClassModule(const TvbModuleSource& source) {
  return ParseModule(New<TvbClassModuleDef>(source.GetName(), Scope), source.GetBuffer(), true);
}

TvbModuleDef* TvbParser::ParseModule(TvbModuleDef* module, TvbSourceBuffer* buffer,
                                     bool class_header) {
  ModuleOptions.Reset();
  ModuleOptions.OptionBase = Settings.DefaultOptionBase;
  TRestore<TvbModuleDef*> current(Module, module);
  TRestore<TvbScope*> scope(Scope, module->Scope);
  // A failed parse leaves the lexer without the buffer, which the caller may
  // release. (A guard rather than a catch: rethrowing would unwind twice.)
  struct TDetach {
    TvbLexer& lexer;
    bool parsed = false;
    ~TDetach() {
      if (!parsed) lexer.SetSource(nullptr);
    }
  } detach{Lexer};
  Lexer.SetSource(buffer);
  NextToken();
  // VERSION 1.0 CLASS / BEGIN ... END: the class header's properties are dropped.
  if (class_header && AcceptWord("VERSION")) {
    Expect(tkFloatLit);
    ExpectWord("CLASS");
    Expect(tkEndOfLine);
    ExpectWord("BEGIN");
    while (!Accept(tkEnd)) {
      if (Is(tkEndOfFile)) Expect(tkEnd);
      NextToken();
    }
  }
  ParseModuleBody();
  detach.parsed = true;
  return module;
}

// { Option ... | DefType ... | Attribute ... | comment | Declaration } end-of-file
void TvbParser::ParseModuleBody() {
  for (;;) {
    switch (Token.Kind) {
      case tkEndOfFile:
        Module->SetEndComments(TakeComments());
        return;
      case tkEndOfLine:
        NextToken();
        break;
      case tkComment:
        Comments.emplace_back(Token.Text);
        NextToken();
        break;
      case tkAttribute:
        NextToken();
        // The name other modules know this one by; other attributes are dropped.
        if (Is(tkIdentifier) && SameName(Token.Text, "VB_Name") && PeekToken().Kind == tkEqual) {
          NextToken();
          NextToken();
          if (Is(tkStringLit) && Module->VBName.empty()) Module->VBName = Token.Text;
        }
        while (!Is(tkEndOfLine) && !Is(tkEndOfFile)) NextToken();
        break;
      case tkOption:
        ParseOption();
        break;
      case tkImplements:
        // Class modules only; elsewhere it is no declaration.
        if (Module->Kind == nkClassModuleDef) {
          ParseImplements();
          break;
        }
        [[fallthrough]];
      default:
        if (TokenEqvs(Token.Kind).IsDefType) {
          ParseDefType();
          break;
        }
        ParseDeclaration();
        Comments.clear();
        break;
    }
  }
}

// Option ( Private Module | Base n | Explicit | Compare word )
void TvbParser::ParseOption() {
  NextToken();
  if (Accept(tkPrivate)) {
    ExpectWord("Module");
    ModuleOptions.OptionPrivateModule = true;
  } else if (AcceptWord("Base")) {
    Check(Is(tkIntegerLit), "invalid \"Option Base\"");
    ModuleOptions.OptionBase = static_cast<uint8_t>(Token.IntValue & 1);
    NextToken();
  } else if (AcceptWord("Explicit")) {
    ModuleOptions.OptionExplicit = true;
  } else if (AcceptWord("Compare")) {
    if (SameName(Token.Text, "Binary")) {
      ModuleOptions.OptionCompare = 0;
    } else if (SameName(Token.Text, "Text")) {
      ModuleOptions.OptionCompare = 1;
    } else if (SameName(Token.Text, "Database")) {
      ModuleOptions.OptionCompare = 2;
    } else {
      Error("invalid \"Option Compare\"");
    }
    Module->TextCompare = ModuleOptions.OptionCompare != 0;
    NextToken();
  } else {
    Error("invalid \"Option\"");
  }
}

// DefXxx letter [ "-" letter ] { "," letter [ "-" letter ] } end-of-line
void TvbParser::ParseDefType() {
  TvbTypeRef type = TokenEqvs(Token.Kind).EqvType;
  NextToken();
  do {
    TvbText first = ParseIdentifier(false);
    TvbText last = Accept(tkMinus) ? ParseIdentifier(false) : first;
    ModuleOptions.SetDefType(static_cast<unsigned char>(first[0]),
                             static_cast<unsigned char>(last[0]), type);
  } while (Accept(tkComma));
  Expect(tkEndOfLine);
}

// { Const | Dim | Friend | Global | Private | Public | Static | WithEvents }
void TvbParser::ParseModifiers() {
  Modifiers = {};
  while (In(Token.Kind,
            {tkConst, tkDim, tkFriend, tkGlobal, tkPrivate, tkPublic, tkStatic, tkWithEvents})) {
    Modifiers |= TokenEqvs(Token.Kind).ModifierBits;
    NextToken();
  }
  WrittenModifiers = Modifiers;
}

// Modifiers ( Declare | Enum | Event | Sub | Function | Property | Type
//           | VarDecl { "," VarDecl } | ConstDecl { "," ConstDecl } )
void TvbParser::ParseDeclaration() {
  ParseModifiers();
  switch (Token.Kind) {
    case tkDeclare:
      Module->AddDeclare(ParseDeclare());
      return;
    case tkEnum:
      Module->AddEnum(ParseEnum());
      return;
    case tkEvent:
      Module->AddEvent(ParseEvent());
      return;
    case tkFunction:
    case tkSub:
      Module->AddRoutine(ParseSubOrFunction());
      return;
    case tkProperty:
      Module->AddRoutine(ParseProperty());
      return;
    case tkType:
      Module->AddRecord(ParseRecordType());
      return;
    default:
      break;
  }
  constexpr TvbNodeFlags kDeclaring = nfPrivate | nfPublic | nfStatic | nfGlobal | nfConst | nfDim;
  Check((Is(tkIdentifier) || IsNameKeyword(Token.Kind)) && bool(Modifiers & kDeclaring),
        "invalid declaration");
  do {
    if (Modifiers & nfConst) {
      Module->AddConst(ParseConstDef(false));
    } else {
      Module->AddVar(ParseVarDef(false, false));
    }
    // Comment lines before the line belong to its first declarator only.
    Comments.clear();
  } while (Accept(tkComma));
  Expect(tkEndOfLine);
  SkipAttributes();
}

// "Implements" Name EOL -- class modules only.
void TvbParser::ParseImplements() {
  NextToken();
  TvbName* name = ParseName();
  std::string text = name->Name.str();
  for (const TvbName* part = name; part->Kind == nkQualifiedName;) {
    part = static_cast<const TvbQualifiedName*>(part)->Qualifier;
    text = part->Name.str() + "." + text;
  }
  static_cast<TvbClassModuleDef*>(Module)->Implements.push_back(TvbText(text));
  // The class heading has no place for comments: those before the line and
  // at its end stay pending and go before the next declaration.
  TvbText trailing = ParseTrailingComment();
  if (!trailing.empty()) Comments.push_back(trailing);
  Expect(tkEndOfLine);
  SkipAttributes();
}

}  // namespace kestrel
