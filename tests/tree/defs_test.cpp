/*
 * Checks how definition nodes file what is added to them: parameter lists with their optional
 * count and ParamArray index, Declare flags, routine locals and labels, property accessors merged
 * into one property, enum and record members, a class's Initialize and Terminate routines, and
 * argument and node lists. The helpers make nodes with New, which draws from the arena that the
 * per-test listener puts in force. Most results are read back through counts, getters and scope
 * lookups. The resolver is checked in its two steps: declarations are typed first and bodies
 * after.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/vbError.h"
#include "resolve/vbResolver.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeKind;
using enum TvbPropertyKind;
using enum TvbTypeKind;
using enum TvbNodeFlag;
using enum TvbParamFlag;
namespace {

// The prefix and the number. Appended: GCC 12 warns (-Wrestrict) about
// operator+ on a literal and a temporary at -O2, for no reason.
std::string Numbered(std::string prefix, int n) { return prefix += std::to_string(n); }

// An expression of any kind with nothing in it.
struct FakeExpr : TvbExpr {
  // The default kind gives a plain expression; ArgListTest passes nkOmittedArgExpr to get an
  // omitted argument without parsing one.
  explicit FakeExpr(TvbNodeKind kind = nkIntegerLit) : TvbExpr(kind) {}
};

// A body of one statement per expression; the body pass types each.
TvbStmtBlock* BodyOf(std::vector<TvbExpr*> exprs) {
  // Each expression gets its own call statement, in the order given, so the body pass visits and
  // types every one of them.
  auto body = New<TvbStmtBlock>();
  for (TvbExpr* e : exprs) body->Append(New<TvbCallStmt>(e));
  return body;
}

// obj.Member, with its own object expression.
TvbExpr* Member(TvbExpr* object, const char* member) {
  // The third argument is left null; the tests read only the Type the resolver sets on the access.
  return New<TvbMemberAccessExpr>(member, object, nullptr);
}

// The fourth constructor argument stays null for every parameter made here.
TvbParamDef* Param(TvbParamFlags flags, std::string name, TvbTypeRef type) {
  return New<TvbParamDef>(flags, name, type, nullptr);
}

// --- Parameters and locals ---------------------------------------------------

TEST(ParamListDefTest, OptionalCountAndParamArrayIndex) {
  // Two parameters are Optional, so OptionalCount is 2; the ParamArray is the fourth parameter, so
  // its zero-based index is 3.
  TvbFunctionDef fn(nullptr, nfPublic, "Sum", nullptr, vbLongType, nullptr);
  fn.AddParam(Param(pfByRef, "a", vbLongType));
  fn.AddParam(Param(pfByRef | pfOptional, "b", vbLongType));
  fn.AddParam(Param(pfByVal | pfOptional, "c", vbVariantType));
  fn.AddParam(Param(pfByRef | pfParamArray, "rest", vbParamArrayType));
  ASSERT_NE(fn.Params, nullptr);
  EXPECT_EQ(fn.ParamCount(), 4);
  EXPECT_EQ(fn.Params->OptionalCount, 2);
  EXPECT_EQ(fn.Params->ParamArrayIndex, 3);
  // GetParam answers null outside 0..ParamCount()-1 instead of raising, unlike GetItem on node
  // lists (see ListTest).
  EXPECT_EQ(fn.GetParam(4), nullptr);
  EXPECT_EQ(fn.GetParam(-1), nullptr);
  // Parameters are values of the routine scope.
  EXPECT_EQ(fn.Scope->Lookup(nsValues, "REST", false), fn.GetParam(3));
}

TEST(ParamListDefTest, RoutineWithoutParametersHasNoList) {
  // Params stays null until the first AddParam, so a caller must check it before reading
  // OptionalCount or ParamArrayIndex.
  TvbFunctionDef fn(nullptr, nfPublic, "Main", nullptr, nullptr, nullptr);
  EXPECT_EQ(fn.Params, nullptr);
  EXPECT_EQ(fn.ParamCount(), 0);
  EXPECT_EQ(fn.GetParam(0), nullptr);
}

TEST(ParamListDefTest, DuplicateParameterNamesAreKept) {
  // Names that differ only in case are both kept; ParamArrayIndex is -1 when there is no
  // ParamArray.
  TvbEventDef ev("Changed", nullptr);
  ev.AddParam(Param(pfByVal, "x", vbLongType));
  ev.AddParam(Param(pfByVal, "X", vbLongType));
  ASSERT_NE(ev.Params, nullptr);
  EXPECT_EQ(ev.ParamCount(), 2);
  EXPECT_EQ(ev.Params->ParamArrayIndex, -1);
  EXPECT_EQ(ev.Params->OptionalCount, 0);
}

TEST(DllFunctionDefTest, DeclareMarksParametersForTheCall) {
  // A Declare has no body, and its scope has no parent.
  TvbDllFunctionDef fn(nfPrivate, "SendMessage", "user32", "SendMessageA", nullptr, vbLongType);
  EXPECT_EQ(fn.Kind, nkDllFunctionDef);
  EXPECT_EQ(fn.Scope->Parent, nullptr);
  EXPECT_EQ(fn.Body, nullptr);

  // A fixed-length String, built here on a placeholder length, gains the same flags as a plain
  // ByVal String (row "f" against row "s").
  const TvbTypeRef fixed = TvbTypeImpl::CreateFixedString(New<FakeExpr>());
  struct Case {
    const char* name;
    TvbParamFlags flags;
    TvbTypeRef type;
    TvbParamFlags added;
  } cases[] = {
      {"s", pfByVal, vbStringType, pfStringByVal | pfAnsiString},
      {"b", pfByRef, vbBooleanType, pfBoolean},
      {"p", pfByRef, vbAnyType, pfAnyByRef},
      {"q", pfByVal, vbAnyType, pfAnyByVal},
      {"t", pfByRef, vbStringType, 0},
      {"f", pfByVal, fixed, pfStringByVal | pfAnsiString},
      {"bv", pfByVal, vbBooleanType, pfBoolean},
      {"o", pfOptional | pfByRef, vbAnyType, pfAnyByRef},
      {"n", pfByVal, vbLongType, 0},
      {"own", pfByRef, TvbTypeImpl::CreateKind(vtBoolean), 0},
  };
  // AddParam adds flags from the passing mode and the type: a ByVal String gains pfStringByVal and
  // pfAnsiString, a ByRef String gains nothing, and a ByRef Boolean made by CreateKind gains
  // nothing while a ByRef vbBooleanType gains pfBoolean.
  for (const Case& c : cases) fn.AddParam(Param(c.flags, c.name, c.type));
  ASSERT_EQ(fn.ParamCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < fn.ParamCount(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The expected value ORs the declared flags with the added ones, so AddParam never drops a
    // declared flag such as pfOptional.
    EXPECT_EQ(fn.GetParam(i)->ParamFlags, cases[i].flags | cases[i].added);
  }
}

TEST(DllFunctionDefTest, EntryPointsEndingInAWideWTakeUnicodeText) {
  const struct {
    const char* name;
    const char* alias;
    bool ansi;
  } cases[] = {
      {"GetWindowText", "GetWindowTextA", true},
      {"GetWindowText", "GetWindowTextW", false},
      {"lstrlenW", "", false},
      {"FindWindow", "", true},  // a lower-case w is no suffix
      {"CopyMemory", "RtlMoveMemory", true},
      {"Wide", "#12", true},
  };
  // The alias decides when it is given, otherwise the name does: GetWindowTextW and lstrlenW end
  // in an upper-case W and take Unicode, while "#12" and RtlMoveMemory do not end in one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.alias);
    TvbDllFunctionDef fn(nfPrivate, c.name, "user32", c.alias, nullptr, vbLongType);
    fn.AddParam(Param(pfByVal, "s", vbStringType));
    EXPECT_EQ(fn.TakesAnsi(), c.ansi);
    // A ByVal String parameter carries pfAnsiString exactly when TakesAnsi() is true for its
    // Declare.
    EXPECT_EQ(static_cast<bool>(fn.GetParam(0)->ParamFlags & pfAnsiString), c.ansi);
  }
}

TEST(FunctionDefTest, LocalsAreListedBoundAndCounted) {
  TvbStdModuleDef m("Module1", nullptr);
  // The routine's own Static flag does not count: StaticVarCount follows each variable's nfStatic,
  // so a, b and c count and d does not.
  TvbFunctionDef fn(m.Scope, nfStatic | nfPublic, "Tally", nullptr, nullptr, nullptr);
  fn.AddVar(New<TvbVarDef>(nfDim | nfStatic, vbLongType, "a"));
  fn.AddVar(New<TvbVarDef>(nfDim | nfStatic, vbLongType, "b"));
  fn.AddConst(New<TvbConstDef>(nfConst, nullptr, nullptr, "k"));
  fn.AddVar(New<TvbVarDef>(nfDim | nfStatic, vbLongType, "c"));
  fn.AddVar(New<TvbVarDef>(nfDim, vbLongType, "d"));
  fn.AddLabel(New<TvbLabelDef>("Retry"));
  EXPECT_EQ(fn.StaticVarCount, 3);
  // Constants are kept in a list of their own, so k does not shift the variables and GetVar(2) is
  // still c.
  ASSERT_EQ(fn.VarCount(), 4);
  EXPECT_EQ(fn.GetVar(2)->Name, "c");
  ASSERT_EQ(fn.ConstCount(), 1);
  ASSERT_EQ(fn.LabelCount(), 1);
  EXPECT_EQ(fn.GetLabelName(0), "Retry");
  EXPECT_EQ(fn.Scope->Lookup(nsValues, "K", false), fn.GetConst(0));
  // Labels are bound in nsLabels alone: "retry" is found there and not among the values.
  EXPECT_EQ(fn.Scope->Lookup(nsLabels, "retry", false), fn.GetLabel(0));
  EXPECT_EQ(fn.Scope->Lookup(nsValues, "retry", false), nullptr);
}

TEST(FunctionDefTest, ReDimVariableIsListedAndBound) {
  // The ReDim statement that introduced it links to it as well.
  auto redimmed = New<TvbVarDef>(nfImplicit | nfStatic, vbVariantType, "buf");
  TvbFunctionDef fn(nullptr, nfPublic, "Load", nullptr, nullptr, nullptr);
  fn.AddVar(redimmed);
  EXPECT_EQ(fn.VarCount(), 1);
  EXPECT_EQ(fn.GetVar(0), redimmed);
  EXPECT_EQ(fn.StaticVarCount, 1);
  EXPECT_EQ(fn.Scope->Lookup(nsValues, "BUF", false), redimmed);
}

TEST(FunctionDefTest, ImplicitVariableHasNoFlags) {
  TvbFunctionDef fn(nullptr, nfPublic | nfStatic, "Pick", nullptr, nullptr, nullptr);
  // AddImplicitVar gives the variable no flags even inside a Static routine, so StaticVarCount
  // stays 0.
  TvbVarDef* temp = fn.AddImplicitVar("Select_1", vbVariantType);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->Flags, TvbNodeFlags());
  EXPECT_EQ(temp->Type, vbVariantType);
  EXPECT_EQ(fn.StaticVarCount, 0);
  EXPECT_EQ(fn.GetVar(0), temp);
  EXPECT_EQ(fn.Scope->Lookup(nsValues, "select_1", false), temp);
}

// --- Properties ----------------------------------------------------------------

// Builds accessors in a standard module and files them with AddRoutine.
class PropertyDefTest : public ::testing::Test {
 protected:
  // PropertyKind has to be set before AddRoutine, because AddRoutine files accessors among the
  // module's properties and not among its routines.
  TvbFunctionDef* Add(TvbPropertyKind kind, TvbNodeFlags flags, const std::string& name,
                      TvbTypeRef returns, std::vector<std::pair<std::string, TvbTypeRef>> params) {
    auto fn = New<TvbFunctionDef>(module_.Scope, flags, name, nullptr, returns, nullptr);
    fn->PropertyKind = kind;
    for (auto& [pname, ptype] : params) fn->AddParam(Param(pfByRef, pname, ptype));
    TvbFunctionDef* raw = fn;
    module_.AddRoutine(fn);
    return raw;
  }

  // Each test gets a fresh module, so property indices start at 0.
  TvbStdModuleDef module_{"Module1", nullptr};
};

TEST_F(PropertyDefTest, GetThenLetMeetInOneProperty) {
  TvbFunctionDef* get = Add(pkGet, nfPrivate, "Item", vbStringType, {{"Index", vbLongType}});
  TvbFunctionDef* let =
      Add(pkLet, nfPrivate, "Item", nullptr, {{"Index", vbLongType}, {"Value", vbStringType}});
  // Both accessors went into one property and neither is counted as a routine.
  EXPECT_EQ(module_.RoutineCount(), 0);
  ASSERT_EQ(module_.PropertyCount(), 1);
  TvbPropertyDef* prop = module_.GetProperty(0);
  EXPECT_EQ(prop->Getter, get);
  EXPECT_EQ(prop->Setter, let);
  // With Get met first, the property's type is Get's return type and its index parameters are
  // Get's parameters, the very same nodes.
  EXPECT_EQ(prop->Type, vbStringType);
  ASSERT_EQ(prop->ParamCount(), 1);
  EXPECT_EQ(prop->GetParam(0), get->GetParam(0));
  EXPECT_EQ(prop->Flags, nfPrivate);
  EXPECT_EQ(module_.Scope->Lookup(nsValues, "item", false), prop);
}

TEST_F(PropertyDefTest, LetFirstFixesTypeAndParameters) {
  TvbFunctionDef* let =
      Add(pkLet, nfPublic, "Item", nullptr, {{"Index", vbLongType}, {"Value", vbDoubleType}});
  TvbFunctionDef* get = Add(pkGet, nfPublic, "Item", vbStringType, {{"Key", vbStringType}});
  ASSERT_EQ(module_.PropertyCount(), 1);
  TvbPropertyDef* prop = module_.GetProperty(0);
  EXPECT_EQ(prop->Getter, get);
  // The later Get, returning String with a Key parameter, changes neither the type nor the index
  // parameters.
  EXPECT_EQ(prop->Type, vbDoubleType);
  ASSERT_EQ(prop->ParamCount(), 1);
  EXPECT_EQ(prop->GetParam(0), let->GetParam(0));
}

TEST_F(PropertyDefTest, SetterWithoutParametersLeavesTheTypeOpen) {
  // A Set with no parameters has no value parameter, so the type stays null until a Get supplies
  // both the type and the index parameters.
  Add(pkSet, nfPublic, "Target", nullptr, {});
  TvbPropertyDef* prop = module_.GetProperty(0);
  EXPECT_EQ(prop->Type, nullptr);
  EXPECT_EQ(prop->Getter, nullptr);
  Add(pkGet, nfPublic, "Target", vbObjectType, {{"i", vbLongType}});
  EXPECT_EQ(prop->Type, vbObjectType);
  EXPECT_EQ(prop->ParamCount(), 1);
}

// Accessors meet by name without regard to case; the property keeps the first spelling, and
// properties are numbered in the order they first appear.
TEST_F(PropertyDefTest, NameCaseIsIgnoredAndTheFirstSpellingKept) {
  Add(pkGet, nfPublic, "Value", vbLongType, {});
  Add(pkLet, nfPublic, "VALUE", nullptr, {{"v", vbLongType}});
  Add(pkGet, nfPublic, "Other", vbLongType, {});
  ASSERT_EQ(module_.PropertyCount(), 2);
  EXPECT_EQ(module_.GetProperty(0)->Name, "Value");
  EXPECT_NE(module_.GetProperty(0)->Setter, nullptr);
  EXPECT_EQ(module_.GetProperty(1)->Name, "Other");
}

TEST_F(PropertyDefTest, PublicAsSoonAsOneAccessorIsPublic) {
  struct Case {
    TvbNodeFlags first, second, expected;
  } cases[] = {
      {nfPrivate, nfPublic, nfPublic},
      {nfPublic, nfPrivate, nfPublic},
      {nfPrivate, nfPrivate, nfPrivate},
      {nfFriend, nfFriend, nfPrivate},
      {nfPublic | nfStatic, nfPrivate, nfPublic},  // exactly Public, no other modifier
  };
  // Numbered gives P0, P1 and so on, so each case is its own property and GetProperty(n) is the
  // n-th case.
  int n = 0;
  for (const Case& c : cases) {
    std::string name = Numbered("P", n);
    Add(pkGet, c.first, name, vbLongType, {});
    Add(pkLet, c.second, name, nullptr, {{"v", vbLongType}});
    // The property is nfPublic as soon as either accessor has nfPublic, with other modifiers such
    // as nfStatic dropped; otherwise it is nfPrivate, Friend included.
    EXPECT_EQ(module_.GetProperty(n)->Flags, c.expected) << name;
    ++n;
  }
}

// A Get alone leaves Setter null; with no parameters there is no index either.
TEST_F(PropertyDefTest, PrivateGetAloneGivesAPrivateReadOnlyProperty) {
  Add(pkGet, nfPrivate, "Count", vbLongType, {});
  TvbPropertyDef* prop = module_.GetProperty(0);
  EXPECT_EQ(prop->Flags, nfPrivate);
  EXPECT_EQ(prop->Setter, nullptr);
  EXPECT_EQ(prop->ParamCount(), 0);
}

// The later Set becomes the Setter, but the type (Variant) and the index parameter come from the
// Let met first.
TEST_F(PropertyDefTest, LaterSetterReplacesLetButIndexParametersStayValid) {
  TvbFunctionDef* let =
      Add(pkLet, nfPublic, "Item", nullptr, {{"Index", vbLongType}, {"Value", vbVariantType}});
  TvbParamDef* index = let->GetParam(0);
  TvbFunctionDef* set =
      Add(pkSet, nfPublic, "Item", nullptr, {{"Key", vbLongType}, {"Value", vbObjectType}});
  TvbPropertyDef* prop = module_.GetProperty(0);
  EXPECT_EQ(prop->Setter, set);
  EXPECT_EQ(prop->Type, vbVariantType);
  ASSERT_EQ(prop->ParamCount(), 1);
  EXPECT_EQ(prop->GetParam(0), index);
}

TEST_F(PropertyDefTest, LaterGetterReplacesGetterButIndexParametersStayValid) {
  TvbFunctionDef* first = Add(pkGet, nfPublic, "Item", vbStringType, {{"Index", vbLongType}});
  TvbParamDef* index = first->GetParam(0);
  // The second Get becomes the Getter, while Key is ignored in favour of the Index met first.
  TvbFunctionDef* second = Add(pkGet, nfPublic, "Item", vbStringType, {{"Key", vbLongType}});
  TvbPropertyDef* prop = module_.GetProperty(0);
  EXPECT_EQ(prop->Getter, second);
  ASSERT_EQ(prop->ParamCount(), 1);
  // The first accessor met fixes the index parameters.
  EXPECT_EQ(prop->GetParam(0), index);
}

// --- Records, enumerations, modules ------------------------------------------

TEST(TypeDefTest, EnumMembersAreModuleValuesButRecordMembersAreNot) {
  // AddEnum and AddRecord return true for a name the module does not have yet.
  TvbStdModuleDef m("Module1", nullptr);
  auto colors = New<TvbEnumDef>(m.Scope, "Colors", nfPublic);
  colors->AddMember(New<TvbConstDef>(nullptr, nullptr, vbLongType, "Red"));
  colors->AddMember(New<TvbConstDef>(nullptr, nullptr, vbLongType, "Green"));
  auto point = New<TvbRecordDef>(m.Scope, "TPoint", nfPublic);
  point->AddMember(New<TvbVarDef>(nullptr, vbLongType, "X"));
  TvbEnumDef* e = colors;
  TvbRecordDef* r = point;
  EXPECT_TRUE(m.AddEnum(colors));
  EXPECT_TRUE(m.AddRecord(point));

  EXPECT_EQ(e->MemberCount(), 2);
  // Enum members are bound both in the enum's own scope and in the module scope; record members
  // are bound only in the record's scope.
  EXPECT_EQ(m.Scope->Lookup(nsValues, "GREEN", false), e->GetMember(1));
  EXPECT_EQ(e->Scope->Lookup(nsValues, "green", false), e->GetMember(1));
  EXPECT_EQ(m.Scope->Lookup(nsTypes, "colors", false), e);

  EXPECT_EQ(m.Scope->Lookup(nsValues, "X", true), nullptr);
  EXPECT_EQ(r->Scope->Lookup(nsValues, "x", false), r->GetMember(0));
  // The record scope's parent is the module scope, which is passed in when the record is made.
  EXPECT_EQ(r->Scope->Parent, m.Scope);
}

TEST(TypeDefTest, EnumWithoutParentScopeBindsOnlyInItself) {
  // With a null parent scope, a member is still bound in the enum's own scope.
  TvbEnumDef e(nullptr, "Loose", nfPublic);
  e.AddMember(New<TvbConstDef>(nullptr, nullptr, vbLongType, "One"));
  EXPECT_EQ(e.Scope->Lookup(nsValues, "one", true), e.GetMember(0));
}

TEST(ModuleDefTest, ClassInitializeAndTerminateAreSetApartInAClassModuleOnly) {
  auto sub = [](TvbScope* scope, const char* name) {
    return New<TvbFunctionDef>(scope, nfPrivate, name, nullptr, nullptr, nullptr);
  };
  TvbClassModuleDef cls("Class1", nullptr);
  // In a class module, both names are matched without regard to case; AddRoutine answers false and
  // binds neither of them in the scope.
  for (const char* name : {"CLASS_INITIALIZE", "class_Terminate"}) {
    EXPECT_FALSE(cls.AddRoutine(sub(cls.Scope, name))) << name;
    EXPECT_EQ(cls.Scope->Lookup(nsValues, name, false), nullptr) << name;
  }
  EXPECT_EQ(cls.RoutineCount(), 0);
  ASSERT_NE(cls.InitializeRoutine, nullptr);
  EXPECT_EQ(cls.InitializeRoutine->Name, "CLASS_INITIALIZE");
  ASSERT_NE(cls.TerminateRoutine, nullptr);
  // A second one replaces the first.
  cls.AddRoutine(sub(cls.Scope, "Class_Initialize"));
  EXPECT_EQ(cls.InitializeRoutine->Name, "Class_Initialize");
  // Near misses and property accessors are ordinary members.
  cls.AddRoutine(sub(cls.Scope, "Class_Initialize2"));
  auto get = sub(cls.Scope, "Class_Terminate");
  get->PropertyKind = pkGet;
  get->Type = vbLongType;
  cls.AddRoutine(get);
  EXPECT_EQ(cls.RoutineCount(), 1);
  EXPECT_EQ(cls.PropertyCount(), 1);
  EXPECT_EQ(cls.TerminateRoutine->Name, "class_Terminate");

  TvbStdModuleDef std_module("Module1", nullptr);
  // A standard module files the same name as an ordinary routine, so AddRoutine returns true.
  EXPECT_TRUE(std_module.AddRoutine(sub(std_module.Scope, "CLASS_INITIALIZE")));
  EXPECT_EQ(std_module.RoutineCount(), 1);
  EXPECT_EQ(std_module.Scope->Lookup(nsValues, "class_initialize", false),
            std_module.GetRoutine(0));
}

TEST(ModuleDefTest, AllDeclarationsAreTypedBeforeAnyBody) {
  // Main reads members through a variable and a constant declared before
  // the record and enumeration they name, and through the result of a
  // function declared after Main: each member is typed only if that type
  // was bound before Main's body.
  TvbStdModuleDef m("Module1", nullptr);
  // Each named type starts unbound; the resolver binds it to a record or an enum by its name.
  auto named = [](const char* name) { return TvbTypeImpl::CreateNamed(New<TvbSimpleName>(name)); };
  m.AddVar(New<TvbVarDef>(nfPrivate, named("TPoint"), "p"));
  m.AddConst(New<TvbConstDef>(nfConst, nullptr, named("Colors"), "c"));
  TvbExpr* viaVar = Member(New<TvbNameExpr>("p"), "X");
  TvbExpr* viaConst = Member(New<TvbNameExpr>("c"), "Red");
  // The call has a null argument list; its type comes from Later, which is declared after Main.
  TvbExpr* viaCall = Member(New<TvbCallOrIndexerExpr>(New<TvbNameExpr>("Later"), nullptr), "X");
  m.AddRoutine(New<TvbFunctionDef>(m.Scope, nfPublic, "Main", nullptr, nullptr,
                                   BodyOf({viaVar, viaConst, viaCall})));
  m.AddRoutine(New<TvbFunctionDef>(m.Scope, nfPublic, "Later", nullptr, named("TPoint"), nullptr));
  auto point = New<TvbRecordDef>(m.Scope, "TPoint", nfPublic);
  point->AddMember(New<TvbVarDef>(nullptr, vbIntegerType, "X"));
  m.AddRecord(point);
  auto colors = New<TvbEnumDef>(m.Scope, "Colors", nfPublic);
  colors->AddMember(New<TvbConstDef>(nullptr, nullptr, vbLongType, "Red"));
  m.AddEnum(colors);

  // This step binds the declared types alone; it must leave every body expression untyped.
  ResolveModuleTypes(m);
  EXPECT_EQ(m.GetVar(0)->Type->GetDef(), m.GetRecord(0));
  for (const TvbExpr* e : {viaVar, viaConst, viaCall})
    EXPECT_EQ(e->Type, nullptr) << "the declaration pass must not reach bodies";
  // Bodies are typed only now, when p, c and Later already have bound types: X is Integer through
  // TPoint and Red is Long.
  ResolveModuleBodies(m);
  EXPECT_EQ(viaVar->Type, vbIntegerType);
  EXPECT_EQ(viaConst->Type, vbLongType);
  EXPECT_EQ(viaCall->Type, vbIntegerType);
}

// A Declare's and an event's parameters, and a class's Class_Initialize,
// name types as any declaration does.
TEST(ModuleDefTest, PassesReachEventsDeclaresAndClassRoutines) {
  TvbClassModuleDef cls("Class1", nullptr);
  // The record is added before the items that name it, but ResolveModule runs after everything has
  // been added.
  cls.AddRecord(New<TvbRecordDef>(cls.Scope, "TPoint", nfPublic));
  auto named = [] { return TvbTypeImpl::CreateNamed(New<TvbSimpleName>("TPoint")); };

  auto dll = New<TvbDllFunctionDef>(nfPrivate, "GetPos", "user32", "", nullptr, vbLongType);
  dll->AddParam(Param(pfByRef, "pt", named()));
  // The type is captured before AddDeclare, to show that the same TvbTypeRef is bound in place.
  TvbTypeRef dllParamType = dll->GetParam(0)->Type;
  cls.AddDeclare(dll);

  auto ev = New<TvbEventDef>("Moved", nullptr);
  ev->AddParam(Param(pfByRef, "pt", named()));
  TvbTypeRef eventParamType = ev->Params->GetParam(0)->Type;
  cls.AddEvent(ev);

  TvbExpr* initUse = New<TvbNameExpr>("p");
  auto init = New<TvbFunctionDef>(cls.Scope, nfPrivate, "Class_Initialize", nullptr, nullptr,
                                  BodyOf({initUse}));
  TvbTypeRef initLocalType = named();
  init->AddVar(New<TvbVarDef>(nfDim, initLocalType, "p"));
  cls.AddRoutine(init);

  TvbTypeRef fieldType = named();
  cls.AddVar(New<TvbVarDef>(nfPrivate, fieldType, "pos"));

  ResolveModule(cls);
  EXPECT_EQ(fieldType->GetDef(), cls.GetRecord(0));
  EXPECT_EQ(dllParamType->GetDef(), cls.GetRecord(0));
  EXPECT_EQ(eventParamType->GetDef(), cls.GetRecord(0));
  EXPECT_EQ(initLocalType->GetDef(), cls.GetRecord(0));
  // The body use of p takes the type of the local declared in Class_Initialize, which shows that
  // the separately held routine was typed too.
  EXPECT_EQ(initUse->Type, initLocalType) << "Class_Initialize's body was not typed";
}

// --- Names, argument lists, node lists -----------------------------------------

TEST(NameTest, QualifiedNameChainsItsParts) {
  // Built from the inside out: C's Qualifier is B, and B's is the simple name A.
  auto c = New<TvbQualifiedName>("C", New<TvbQualifiedName>("B", New<TvbSimpleName>("A")));
  EXPECT_EQ(c->Kind, nkQualifiedName);
  EXPECT_EQ(c->DelphiName, "C");
  ASSERT_EQ(c->Qualifier->Kind, nkQualifiedName);
  auto* qb = static_cast<TvbQualifiedName*>(c->Qualifier);
  EXPECT_EQ(qb->Name, "B");
  EXPECT_EQ(qb->Qualifier->Kind, nkSimpleName);
  EXPECT_EQ(qb->Qualifier->DelphiName, "A");
}

TEST(ArgListTest, OmittedArgumentsArePositional) {
  TvbArgList args;
  args.Add(New<FakeExpr>());
  // An omitted argument still takes a position, so the third argument stays at index 2.
  args.Add(New<FakeExpr>(nkOmittedArgExpr));
  args.Add(New<FakeExpr>());
  EXPECT_EQ(args.Count(), 3);
  ASSERT_NE(args.GetArg(1), nullptr);
  EXPECT_EQ(args.GetArg(1)->Kind, nkOmittedArgExpr);
  // FirstNamedIndex is -1 while no argument is named, and an empty name never matches.
  EXPECT_EQ(args.FirstNamedIndex, -1);
  EXPECT_EQ(args.FindNamed("x"), nullptr);
  EXPECT_EQ(args.FindNamed(""), nullptr);
  EXPECT_EQ(args.GetArg(3), nullptr);
  EXPECT_EQ(args.GetArg(-1), nullptr);
}

TEST(ArgListTest, NamedArgumentsAreFoundIgnoringCase) {
  TvbArgList args;
  args.Add(New<FakeExpr>());
  args.AddNamed("b", New<FakeExpr>());
  args.AddNamed("c", New<FakeExpr>());
  EXPECT_EQ(args.Count(), 3);
  // FirstNamedIndex marks the first named argument and does not change when a positional one is
  // appended later.
  EXPECT_EQ(args.FirstNamedIndex, 1);
  EXPECT_EQ(args.FindNamed("B"), args.GetArg(1));
  EXPECT_EQ(args.FindNamed("C"), args.GetArg(2));
  EXPECT_EQ(args.FindNamed("x"), nullptr);
  EXPECT_EQ(args.FindNamed(""), nullptr);  // a positional argument has no name
  // A positional argument after named ones is appended like any other.
  args.Add(New<FakeExpr>());
  EXPECT_EQ(args.Count(), 4);
  EXPECT_EQ(args.FirstNamedIndex, 1);
}

TEST(ArgListTest, FirstNamedArgumentMayComeFirst) {
  TvbArgList args;
  args.AddNamed("Key", New<FakeExpr>());
  EXPECT_EQ(args.FirstNamedIndex, 0);
  EXPECT_EQ(args.FindNamed("KEY"), args.GetArg(0));
}

TEST(ArgListTest, DuplicateNamedArgumentRaisesAndIsStillListed) {
  TvbArgList args;
  args.AddNamed("b", New<FakeExpr>());
  auto duplicate = New<FakeExpr>();
  try {
    // The argument is appended before the raise, so it ends up at index 1 while FindNamed keeps
    // returning the first "b".
    args.AddNamed("B", duplicate);
    FAIL() << "no exception";
  } catch (const EvbError&) {
    // The raise is a program fault (Exception), not an input error (EvbError).
    FAIL() << "must not be an input error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "String list does not allow duplicates");
  }
  EXPECT_EQ(args.Count(), 2);
  EXPECT_EQ(args.GetArg(1), duplicate);
  EXPECT_EQ(args.FindNamed("b"), args.GetArg(0));
  EXPECT_EQ(args.FirstNamedIndex, 0);
  // The list stays usable.
  args.AddNamed("c", New<FakeExpr>());
  EXPECT_EQ(args.FindNamed("C"), args.GetArg(2));
}

TEST(ListTest, GetItemRaisesOutsideTheList) {
  TvbExpressionList list;
  // Add returns the index of the new item, so five adds return 0 to 4.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Add(New<FakeExpr>()), i);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.GetItem(4), list[4]);
  for (int bad : {5, -1}) {
    try {
      list.GetItem(bad);
      ADD_FAILURE() << "no exception for " << bad;
    } catch (const Exception& e) {
      // The bad index appears in the message, for example "List index out of bounds (5)".
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
  // Module getters go through the same check.
  TvbStdModuleDef m("Module1", nullptr);
  // An empty module raises on GetVar(0) instead of returning null.
  EXPECT_THROW(m.GetVar(0), Exception);
}

TEST(NodeDefTest, FreshNodeHasNoCommentsAndNoType) {
  FakeExpr e;
  TvbLabelDef label("L1");
  TvbReturnStmt stmt;
  // Fresh commented nodes have all four comment slots empty.
  for (const TvbCommentedNode* n : {static_cast<const TvbCommentedNode*>(&label),
                                    static_cast<const TvbCommentedNode*>(&stmt)}) {
    EXPECT_TRUE(n->Comments().empty());
    EXPECT_TRUE(n->EndComments().empty());
    EXPECT_TRUE(n->LineComment().empty());
    EXPECT_TRUE(n->EndLineComment().empty());
  }
  EXPECT_EQ(e.Type, nullptr);
  EXPECT_EQ(label.Type, nullptr);
  EXPECT_EQ(label.Flags, TvbNodeFlags());
  // A label's DelphiName starts out as its own name, "L1".
  EXPECT_EQ(label.DelphiName, "L1");
}

// A statement's label and its comments share one block made on demand:
// setting either must keep the other, whichever comes first.
TEST(NodeDefTest, StatementLabelAndCommentsKeepEachOther) {
  TvbLabelDef first("L1");
  TvbLabelDef second("L2");
  TvbReturnStmt labelled_first;
  // The label and the comments share one block that is made on demand, so setting one must carry
  // over what the other already holds.
  labelled_first.SetLabel(&first);
  labelled_first.SetLineComment(" after");
  labelled_first.SetComments({" before"});
  EXPECT_EQ(labelled_first.Label(), &first);
  EXPECT_EQ(labelled_first.LineComment(), " after");
  labelled_first.SetLabel(&second);
  EXPECT_EQ(labelled_first.Comments(), (std::vector<std::string>{" before"}));

  TvbReturnStmt commented_first;
  commented_first.SetEndLineComment(" end");
  // Clearing the label when there is none, and clearing it again later, keeps the end-line
  // comment.
  commented_first.SetLabel(nullptr);
  EXPECT_EQ(commented_first.Label(), nullptr);
  commented_first.SetLabel(&first);
  EXPECT_EQ(commented_first.Label(), &first);
  EXPECT_EQ(commented_first.EndLineComment(), " end");
  commented_first.SetLabel(nullptr);
  EXPECT_EQ(commented_first.Label(), nullptr);
  EXPECT_EQ(commented_first.EndLineComment(), " end");
}

}  // namespace
}  // namespace kestrel
