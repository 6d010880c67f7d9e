/*
 * Tests the scope tables that map names to definitions. Each name in a scope has one binding with
 * a slot per name space, names match without regard to case, and Declare fills a slot only while
 * it is empty. Modules and routines add members through Add calls that declare into their Scope,
 * and a routine's scope has the module scope as Parent. Lookup and Find take a flag that widens
 * the search to parents, stopping at the first scope whose slot is bound. A fixture builds such a
 * two-level chain for the parent tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tree/vbNodes_all.h"

namespace kestrel {

using enum TvbNamespace;
using enum TvbNodeFlag;
namespace {

// Total and TOTAL share one case-insensitive binding, so the variable declared first keeps the
// value slot and the constant's Add answers false.
TEST(ScopeTest, FirstBindingWinsAcrossACaseChange) {
  TvbStdModuleDef m("Module1", nullptr);
  EXPECT_TRUE(m.AddVar(New<TvbVarDef>(nfDim, vbLongType, "Total")));
  EXPECT_FALSE(m.AddConst(New<TvbConstDef>(nfConst, nullptr, nullptr, "TOTAL")));
  // With false only this scope is searched; the lowercase name still finds the variable.
  EXPECT_EQ(m.Scope->Lookup(nsValues, "total", false), m.GetVar(0));
  // The loser is still listed and converted.
  EXPECT_EQ(m.VarCount(), 1);
  EXPECT_EQ(m.ConstCount(), 1);
  EXPECT_EQ(m.GetConst(0)->Name, "TOTAL");
}

TEST(ScopeTest, DeclareAnswersFalseAndChangesNothingForABoundSlot) {
  TvbScope& scope = *New<TvbScope>(nullptr);
  TvbVarDef first(0, vbLongType, "x");
  TvbVarDef second(0, vbLongType, "X");
  TvbLabelDef label("x");
  EXPECT_TRUE(scope.Declare(&first, nsValues));
  // The second object differs only in case, so it meets the same filled slot and is refused;
  // declaring the first object again is refused too.
  EXPECT_FALSE(scope.Declare(&second, nsValues));
  EXPECT_FALSE(scope.Declare(&first, nsValues));
  // The label goes to the label slot of that same binding, which is why Bindings holds a single
  // entry.
  EXPECT_TRUE(scope.Declare(&label, nsLabels));
  EXPECT_EQ(scope.Bindings.Count(), 1u);
  // GetBindings finds the entry by the other case; the types slot was never declared into and
  // stays null.
  TvbNameBindings* b = scope.GetBindings("X");
  EXPECT_EQ(b->Defs[nsValues], &first);
  EXPECT_EQ(b->Defs[nsLabels], &label);
  EXPECT_EQ(b->Defs[nsTypes], nullptr);
}

// Three definitions whose names differ only in case all succeed because each lands in a different
// name space.
TEST(ScopeTest, NameSpacesAreIndependent) {
  TvbStdModuleDef m("Module1", nullptr);
  EXPECT_TRUE(m.AddRecord(New<TvbRecordDef>(m.Scope, "Point", nfPublic)));
  EXPECT_TRUE(m.AddVar(New<TvbVarDef>(nfDim, vbLongType, "point")));
  EXPECT_TRUE(m.AddEvent(New<TvbEventDef>("POINT", nullptr)));

  TvbDef* def = nullptr;
  EXPECT_TRUE(m.Scope->Find(nsTypes, "Point", false, def));
  EXPECT_EQ(def, m.GetRecord(0));
  EXPECT_TRUE(m.Scope->Find(nsValues, "Point", false, def));
  EXPECT_EQ(def, m.GetVar(0));
  EXPECT_TRUE(m.Scope->Find(nsEvents, "Point", false, def));
  EXPECT_EQ(def, m.GetEvent(0));
  // A miss through Find both returns false and resets the out-parameter to null.
  EXPECT_FALSE(m.Scope->Find(nsLabels, "Point", false, def));
  EXPECT_EQ(def, nullptr);
  // The module binds itself under nsModules in its own scope.
  EXPECT_EQ(m.Scope->Lookup(nsModules, "module1", false), &m);
}

// A module variable Count and a routine Main whose own scope binds a local
// of the same name and a label of another.
class ScopeParentTest : public ::testing::Test {
 protected:
  // Main's local count clashes with the module's Count in value lookups, while its label Total
  // shares a name but not a name space with the module's Total.
  ScopeParentTest() {
    module_.AddVar(New<TvbVarDef>(nfPrivate, vbLongType, "Count"));
    module_.AddVar(New<TvbVarDef>(nfPrivate, vbLongType, "Total"));
    auto fn = New<TvbFunctionDef>(module_.Scope, nfPublic, "Main", nullptr, nullptr, nullptr);
    fn->AddVar(New<TvbVarDef>(nfDim, vbStringType, "count"));
    fn->AddLabel(New<TvbLabelDef>("Total"));
    fn_ = fn;
    // fn was created with the module scope as parent, so its Scope->Parent is module_.Scope.
    module_.AddRoutine(fn);
  }

  TvbStdModuleDef module_{"Module1", nullptr};
  TvbFunctionDef* fn_;
};

TEST_F(ScopeParentTest, InnerBindingHidesOuterOne) {
  TvbScope* inner = fn_->Scope;
  EXPECT_EQ(inner->Parent, module_.Scope);
  // The inner scope is searched first, so the walk stops at the local String variable; the module
  // scope alone still returns its own Count.
  EXPECT_EQ(inner->Lookup(nsValues, "COUNT", true), fn_->GetVar(0));
  EXPECT_EQ(module_.Scope->Lookup(nsValues, "COUNT", true), module_.GetVar(0));
}

TEST_F(ScopeParentTest, BindingInAnotherNameSpaceDoesNotHide) {
  TvbScope* inner = fn_->Scope;
  // Main's binding for Total has only a label slot filled, so the value search moves on and finds
  // the module's variable.
  EXPECT_EQ(inner->Lookup(nsValues, "Total", true), module_.GetVar(1));
  EXPECT_EQ(inner->Lookup(nsLabels, "Total", true), fn_->GetLabel(0));
}

TEST_F(ScopeParentTest, WithoutParentsOnlyTheScopeItselfIsSearched) {
  TvbScope* inner = fn_->Scope;
  TvbDef* def = fn_;  // must be cleared on a miss
  EXPECT_FALSE(inner->Find(nsValues, "Total", false, def));
  EXPECT_EQ(def, nullptr);
  // Main and Module1 are bound in the module scope, so from Main's scope they are found only when
  // parents are searched.
  EXPECT_EQ(inner->Lookup(nsValues, "Main", false), nullptr);
  EXPECT_EQ(inner->Lookup(nsValues, "Main", true), fn_);
  EXPECT_EQ(inner->Lookup(nsModules, "Module1", false), nullptr);
  EXPECT_EQ(inner->Lookup(nsModules, "Module1", true), &module_);
}

TEST(ScopeTest, NeverUsedNameSpaceIsNotSearched) {
  // A binding planted without Declare is invisible while its name space has
  // never been declared into: the lookup does not consult the hash list.
  TvbScope& parent = *New<TvbScope>(nullptr);
  TvbScope& child = *New<TvbScope>(&parent);
  TvbEventDef ghost("Ghost", nullptr);
  // These slots are written directly, bypassing Declare, in both the parent and the child.
  parent.GetBindings("Ghost")->Defs[nsEvents] = &ghost;
  child.GetBindings("Ghost")->Defs[nsEvents] = &ghost;
  TvbDef* def = &ghost;
  // Even with parents searched the lookup misses in both scopes and clears def.
  EXPECT_FALSE(child.Find(nsEvents, "ghost", true, def));
  EXPECT_EQ(def, nullptr);

  TvbEventDef other("Other", nullptr);
  // Declaring into nsEvents in the parent makes that name space searchable there, so the parent's
  // planted slot is now reached through the chain, while the child's own stays invisible.
  EXPECT_TRUE(parent.Declare(&other, nsEvents));
  EXPECT_EQ(child.Lookup(nsEvents, "ghost", false), nullptr);
  EXPECT_EQ(child.Lookup(nsEvents, "ghost", true), &ghost);
}

TEST(ScopeTest, LookupInAnEmptyScopeChainFails) {
  TvbScope& parent = *New<TvbScope>(nullptr);
  TvbScope& child = *New<TvbScope>(&parent);
  // Every name space is tried with parents searched, and none finds x.
  for (TvbNamespace ns : {nsTypes, nsLabels, nsValues, nsEvents, nsModules})
    EXPECT_EQ(child.Lookup(ns, "x", true), nullptr) << int(ns);
  // The misses above add no entries to either scope's Bindings.
  EXPECT_EQ(child.Bindings.Count(), 0u);
  EXPECT_EQ(parent.Bindings.Count(), 0u);
}

}  // namespace
}  // namespace kestrel
