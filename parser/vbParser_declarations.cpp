// Declarations: variables, constants, parameters, routines, Declare, Event,
// Type and Enum, and the local declarations of a body.
#include "base/AsciiFold.h"
#include "parser/vbParser.h"

namespace kestrel {

using enum TvbTokenKind;
using enum TvbTokenFlag;
using enum TvbNodeKind;
using enum TvbIntegerRadix;
using enum TvbPropertyKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;

// Variables are private unless Public (or Global, which is Public in VB);
// the locals of a Static routine are static.
void TvbParser::ApplyVarVisibility() {
  if (Modifiers & nfGlobal) Modifiers |= nfPublic;
  if (!(Modifiers & nfPublic)) Modifiers |= nfPrivate;
  if (CurrentRoutine != nullptr && (CurrentRoutine->Flags & nfStatic)) Modifiers |= nfStatic;
}

// Constants, routines, Declare, Type and Enum are public unless Private.
void TvbParser::ApplyPublicDefault() {
  if (!(Modifiers & nfPrivate)) Modifiers |= nfPublic;
}

// TypeRef = type keyword | "String" [ "*" AddExpr ] | "LongLong" | "LongPtr" | Name
TvbTypeRef TvbParser::ParseTypeRef() {
  if (Token.Flags & tfTypeName) {
    if (Accept(tkString)) {
      if (Accept(tkStar)) return TvbTypeImpl::CreateFixedString(ParseAdditive());
      return vbStringType;
    }
    // Decimal has no type of its own here; Variant holds its values in VB.
    TvbTypeRef type = Is(tkDecimal) ? vbVariantType : TokenEqvs(Token.Kind).EqvType;
    NextToken();
    return type;
  }
  TvbName* name = ParseName();
  // The types 64-bit VBA adds are no keywords, yet always its own types: a
  // module's Enum LongPtr is the usual stand-in for hosts that lack them.
  if (name->Kind == nkSimpleName) {
#define VB_TYPE(kind, keyword, ...) \
  if (tk##keyword == tkUnknown && SameName(name->Name, #kind)) return vb##kind##Type;
#include "source/vbTypes.def"
  }
  return TvbTypeImpl::CreateNamed(name);
}

TvbTypeRef TvbParser::MakeArrayType(const TvbTypeRef& element) {
  if (TvbTypeRef shared = DynamicArrayOf(element)) return shared;
  return TvbTypeImpl::CreateArray(element, nullptr);
}

// VarDecl = Ident [ "(" [ Bounds { "," Bounds } ] ")" ] [ "As" [ "New" ] TypeRef ]
// Bounds  = AddExpr [ "To" AddExpr ]
TvbVarDef* TvbParser::ParseVarDef(bool allow_keywords, bool require_as) {
  ApplyVarVisibility();
  TvbTypeRef char_type;
  TvbText name = ParseIdentifier(allow_keywords, char_type);
  auto var = New<TvbVarDef>(Modifiers, nullptr, name);
  var->SetComments(TakeComments());
  bool is_array = false;
  TvbList<TvbArrayBounds>* bounds = nullptr;
  if (Accept(tkLParen)) {
    is_array = true;
    bool ranged;
    bounds = ParseArrayBounds(ranged);
  }
  FinishVarDef(*var, char_type, is_array, bounds, require_as);
  return var;
}

// After "(": [ Bounds { "," Bounds } ] ")". No bounds for "()"; `ranged`
// tells whether some bound had "To".
TvbList<TvbArrayBounds>* TvbParser::ParseArrayBounds(bool& ranged) {
  ranged = false;
  if (Accept(tkRParen)) return nullptr;
  auto bounds = New<TvbList<TvbArrayBounds>>();
  do {
    TvbExpr* first = ParseAdditive();
    TvbExpr* lower = nullptr;
    TvbExpr* upper = nullptr;
    if (Accept(tkTo)) {
      ranged = true;
      lower = first;
      upper = ParseAdditive();
    } else {
      lower = New<TvbIntegerLit>(ModuleOptions.OptionBase, irDecimal);
      upper = first;
    }
    bounds->Add(New<TvbArrayBounds>(lower, upper));
  } while (Accept(tkComma));
  Expect(tkRParen);
  return bounds;
}

// The rest of a declarator after its name and bounds:
// [ "As" [ "New" ] TypeRef ] [ comment ]
void TvbParser::FinishVarDef(TvbVarDef& var, TvbTypeRef char_type, bool is_array,
                             TvbList<TvbArrayBounds>* bounds, bool require_as) {
  TvbTypeRef type;
  if (char_type) {
    type = char_type;
  } else {
    if (require_as) Expect(tkAs);
    if (require_as || Accept(tkAs)) {
      if (Accept(tkNew)) var.Flags |= nfNew;
      type = ParseTypeRef();
      // "As Variant()" is also written for a dynamic array.
      if (!is_array && Is(tkLParen) && PeekToken().Kind == tkRParen) {
        NextToken();
        NextToken();
        is_array = true;
      }
    } else {
      type = ModuleOptions.GetDefType(var.Name);
    }
  }
  if (is_array) {
    type = bounds ? TvbTypeImpl::CreateArray(type, bounds) : MakeArrayType(type);
  }
  var.Type = type;
  var.SetLineComment(ParseTrailingComment());
}

// ConstDecl = Ident [ "As" TypeRef ] "=" Expr
TvbConstDef* TvbParser::ParseConstDef(bool allow_keywords) {
  ApplyPublicDefault();
  auto def = New<TvbConstDef>(Modifiers, nullptr, nullptr, std::string());
  if (CurrentRoutine == nullptr && !(WrittenModifiers & (nfPublic | nfGlobal)))
    def->Flags |= nfModuleConst;
  def->SetComments(TakeComments());
  TvbTypeRef char_type;
  def->SetName(ParseIdentifier(allow_keywords, char_type));
  if (char_type) {
    def->Type = char_type;
  } else if (Accept(tkAs)) {
    def->Type = ParseTypeRef();
  }
  Expect(tkEqual);
  def->Value = ParseExpr();
  def->SetLineComment(ParseTrailingComment());
  return def;
}

// Param = { ByVal | ByRef | Optional }
//         ( ParamArray Ident "(" ")" [ "As" "Variant" ]
//         | Ident [ "(" ")" ] [ "As" TypeRef ] [ "=" AddExpr ] )
TvbParamDef* TvbParser::ParseParam() {
  TvbParamFlags flags;
  bool param_array = false;
  for (;;) {
    if (Is(tkByRef) || Is(tkByVal) || Is(tkOptional)) {
      flags |= TokenEqvs(Token.Kind).ParamBits;
      NextToken();
    } else if (Accept(tkParamArray)) {
      flags = pfParamArray;
      param_array = true;
      break;
    } else {
      if (!(flags & pfByVal)) flags |= pfByRef;
      break;
    }
  }
  TvbTypeRef char_type;
  TvbText name = ParseIdentifier(false, char_type);
  auto param = New<TvbParamDef>(flags, name, nullptr, nullptr);
  if (param_array) {
    Expect(tkLParen);
    Expect(tkRParen);
    if (Accept(tkAs)) Expect(tkVariant);
    param->Type = vbParamArrayType;
    return param;
  }
  bool is_array = false;
  if (Accept(tkLParen)) {
    is_array = true;
    Expect(tkRParen);
  }
  if (char_type) {
    param->Type = char_type;
  } else if (Accept(tkAs)) {
    param->Type = ParseTypeRef();
  } else {
    param->Type = ModuleOptions.GetDefType(name);
  }
  if (Accept(tkEqual)) param->DefaultValue = ParseExpr();
  if (is_array) param->Type = MakeArrayType(param->Type);
  return param;
}

// ParamList = [ "(" [ Param { "," Param } ] ")" ]
template <typename Owner>
void TvbParser::ParseParamList(Owner& owner) {
  if (Accept(tkLParen) && !Accept(tkRParen)) {
    do owner.AddParam(ParseParam());
    while (Accept(tkComma));
    Expect(tkRParen);
  }
}

// The result type after a Function or Property Get header's parameters:
// a type character, "As" TypeRef [ "(" ")" ], or the Def-type of the name.
TvbTypeRef TvbParser::ParseReturnType(std::string_view name, TvbTypeRef char_type) {
  if (char_type) return char_type;
  if (Accept(tkAs)) {
    TvbTypeRef type = ParseTypeRef();
    if (Accept(tkLParen)) {
      Expect(tkRParen);
      type = MakeArrayType(type);
    }
    return type;
  }
  return ModuleOptions.GetDefType(name);
}

// Sub, Function and Property share their shape:
// ( "Sub" | "Function" | "Property" ( "Get" | "Let" | "Set" ) ) Ident [ ParamList ]
//   [ "As" TypeRef [ "(" ")" ] ] EOL Body ( "End Sub" | "End Function" | "End Property" )
TvbFunctionDef* TvbParser::ParseRoutine() {
  TempCount = 0;
  ApplyPublicDefault();
  auto fn = New<TvbFunctionDef>(Scope, Modifiers, std::string(), nullptr, nullptr, nullptr);
  TRestore<TvbFunctionDef*> routine(CurrentRoutine, fn);
  TRestore<TvbScope*> scope(Scope, fn->Scope);
  TRestore<std::string> result(ResultName, std::string());
  fn->SetComments(TakeComments());
  const bool is_property = Is(tkProperty);
  const bool is_function = Is(tkFunction);
  NextToken();
  if (is_property) {
    if (Is(tkGet)) {
      fn->PropertyKind = pkGet;
    } else if (Is(tkLet)) {
      fn->PropertyKind = pkLet;
    } else if (Is(tkSet)) {
      fn->PropertyKind = pkSet;
    } else {
      Error("\"Set\", \"Get\" or \"Let\" expected");
    }
    NextToken();
  }
  TvbTypeRef char_type;
  fn->SetName(ParseIdentifier(IsRoutineNameKeyword(Token.Kind), char_type));
  ParseParamList(*fn);
  if (is_function || fn->PropertyKind == pkGet) {
    ResultName = fn->Name;
    fn->Type = ParseReturnType(fn->Name, char_type);
  }
  fn->SetLineComment(ParseTrailingComment());
  // A ":" starts the body on the header's line, as on any body line; the
  // body may end on that line too ("Sub Reset(): n = 0: End Sub").
  if (!Is(tkColon)) {
    Expect(tkEndOfLine);
    SkipAttributes();
  }
  Comments.clear();
  const TvbTokenKind closing = is_property ? tkEndProperty : is_function ? tkEndFunction : tkEndSub;
  {
    // The routine's own body is no level of nesting: 200 nested blocks fit in it.
    DepthGuard body(*this, -1);
    // Any routine's closing line ends the body: no routine nests in another,
    // so a Function left closed by "End Sub" (as work in progress often is)
    // still has one meaning.
    fn->Body = ParseBlock({tkEndSub, tkEndFunction, tkEndProperty});
  }
  CurrentRoutine = nullptr;
  if (!Accept(tkEndSub) && !Accept(tkEndFunction) && !Accept(tkEndProperty)) Expect(closing);
  // A comment after "End Property" stays for the next declaration.
  if (!is_property) fn->SetEndLineComment(ParseTrailingComment());
  return fn;
}

TvbFunctionDef* TvbParser::ParseSubOrFunction() { return ParseRoutine(); }
TvbFunctionDef* TvbParser::ParseProperty() { return ParseRoutine(); }

// "Declare" [ "PtrSafe" ] ( "Sub" | "Function" ) Ident "Lib" string [ "Alias" string ]
//   [ ParamList ] [ "As" TypeRef ] EOL
TvbDllFunctionDef* TvbParser::ParseDeclare() {
  ApplyPublicDefault();
  auto fn = New<TvbDllFunctionDef>(Modifiers, TvbText(), TvbText(), TvbText(), nullptr, nullptr);
  fn->SetComments(TakeComments());
  NextToken();
  // 64-bit VBA marks its declarations PtrSafe; Delphi has no such word.
  AcceptWord("PtrSafe");
  if (!Accept(tkSub) && !Accept(tkFunction)) Error("\"Sub\" or \"Function\" expected");
  TvbTypeRef char_type;
  fn->SetName(ParseIdentifier(false, char_type));
  ExpectWord("Lib");
  Check(Is(tkStringLit), "DLL name expected");
  fn->LibName = Token.Text;
  NextToken();
  if (AcceptWord("Alias")) {
    Check(Is(tkStringLit), "function alias expected");
    fn->AliasName = Token.Text;
    NextToken();
  }
  ParseParamList(*fn);
  if (char_type) {
    fn->Type = char_type;
  } else if (Accept(tkAs)) {
    fn->Type = ParseTypeRef();
    if (Accept(tkLParen)) {
      Expect(tkRParen);
      fn->Type = MakeArrayType(fn->Type);
    }
  }
  fn->SetLineComment(ParseTrailingComment());
  Expect(tkEndOfLine);
  SkipAttributes();
  return fn;
}

// "Event" Ident [ ParamList ] EOL
TvbEventDef* TvbParser::ParseEvent() {
  auto event = New<TvbEventDef>(std::string(), nullptr);
  event->SetComments(TakeComments());
  NextToken();
  event->SetName(ParseIdentifier(false));
  ParseParamList(*event);
  event->SetLineComment(ParseTrailingComment());
  Expect(tkEndOfLine);
  SkipAttributes();
  return event;
}

// { Member | comment | EOL } closing -- the body of a Type or an Enum. Comment
// lines gather for the member that follows them (or the closing line).
template <typename ParseMember>
void TvbParser::ParseMemberLines(TvbTokenKind closing, ParseMember parse_member) {
  for (;;) {
    if (Accept(tkEndOfLine) || Accept(tkColon)) continue;
    if (Is(tkComment)) {
      Comments.emplace_back(Token.Text);
      NextToken();
      continue;
    }
    if (Accept(closing)) return;
    parse_member();
    Comments.clear();
  }
}

// "Type" Ident EOL { VarDecl EOL | comment | EOL } "End Type"
TvbRecordDef* TvbParser::ParseRecordType() {
  ApplyPublicDefault();
  auto record = New<TvbRecordDef>(Scope, std::string(), Modifiers);
  TRestore<TvbScope*> scope(Scope, record->Scope);
  record->SetComments(TakeComments());
  NextToken();
  record->SetName(ParseIdentifier(false));
  record->SetLineComment(ParseTrailingComment());
  Expect(tkEndOfLine);
  SkipAttributes();
  Comments.clear();
  ParseMemberLines(tkEndType, [&] {
    record->AddMember(ParseVarDef(true, true));
    Expect(tkEndOfLine);
    SkipAttributes();
  });
  record->SetEndComments(TakeComments());
  record->SetEndLineComment(ParseTrailingComment());
  return record;
}

// "Enum" Ident EOL { EnumMember | comment | EOL } "End Enum"
TvbEnumDef* TvbParser::ParseEnum() {
  ApplyPublicDefault();
  auto def = New<TvbEnumDef>(Scope, std::string(), Modifiers);
  TRestore<TvbScope*> scope(Scope, def->Scope);
  def->SetComments(TakeComments());
  NextToken();
  def->SetName(ParseIdentifier(false));
  def->SetLineComment(ParseTrailingComment());
  Expect(tkEndOfLine);
  SkipAttributes();
  Comments.clear();
  ParseMemberLines(tkEndEnum, [&] { def->AddMember(ParseEnumMember()); });
  Check(def->MemberCount() > 0, "enumerated type without enumerated constants");
  def->SetEndComments(TakeComments());
  def->SetEndLineComment(ParseTrailingComment());
  return def;
}

// EnumMember = Ident [ "=" Expr ] EOL
TvbConstDef* TvbParser::ParseEnumMember() {
  TvbText name = ParseIdentifier(false);
  auto member = New<TvbConstDef>(nfPublic, nullptr, vbLongType, name);
  if (Accept(tkEqual)) member->Value = ParseExpr();
  member->SetComments(TakeComments());
  member->SetLineComment(ParseTrailingComment());
  // Several members may share a line, separated by ":".
  if (!Accept(tkColon)) {
    Expect(tkEndOfLine);
    SkipAttributes();
  }
  return member;
}

// ( "Dim" | "Static" | "Const" ) declarators, inside a body.
void TvbParser::ParseLocalDeclaration() {
  ParseModifiers();
  do {
    if (Modifiers & nfConst) {
      CurrentRoutine->AddConst(ParseConstDef(false));
    } else {
      CurrentRoutine->AddVar(ParseVarDef(false, false));
    }
    Comments.clear();
  } while (Accept(tkComma));
}

}  // namespace kestrel
