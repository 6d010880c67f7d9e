// The project's table of public names: which names it binds, which it finds
// ambiguous between modules, and in what order it reports them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "parser/vbParser.h"
#include "resolve/vbProject.h"
#include "source/vbModuleSource.h"
#include "tree/vbNodes_all.h"

namespace kestrel {
namespace {

using enum TvbNamespace;

class ProjectScopeTest : public ::testing::Test {
 protected:
  // Parses `text` as a standard module named `name` and files it.
  TvbModuleDef* File(const std::string& name, const std::string& text) {
    TvbNodeArena::Use use(arena_);
    TvbParser parser;
    texts_.push_back("Attribute VB_Name = \"" + name + "\"\r\n" + text);
    TvbModuleSource source(name, texts_.back().data(), texts_.back().size());
    TvbModuleDef* module = parser.ParseStdModule(source);
    scope().Add(module);
    return module;
  }
  TvbProjectScope& scope() {
    if (!scope_) {
      TvbNodeArena::Use use(arena_);
      scope_.emplace();
    }
    return *scope_;
  }
  TvbDef* Bound(std::string_view name) { return scope().Scope()->Lookup(nsValues, name, false); }

  std::vector<std::string> texts_;
  TvbNodeArena arena_;
  std::optional<TvbProjectScope> scope_;
};

TEST_F(ProjectScopeTest, BindsEachNameOnceAndFindsAmbiguitiesInTheOrderOfFirstDeclaration) {
  // Y is declared first by A, X later; B declares X, C declares Y: both are
  // ambiguous, and Y is reported first though its second module came last.
  // Z is declared twice by one module: its own affair, bound to the first.
  TvbModuleDef* a = File("A", "Public Sub Y()\r\nEnd Sub\r\nPublic Sub X()\r\nEnd Sub\r\n");
  TvbModuleDef* b = File("B",
                         "Public Sub X()\r\nEnd Sub\r\nPublic Sub Z()\r\nEnd Sub\r\n"
                         "Public Function z()\r\nEnd Function\r\n");
  TvbModuleDef* c = File("C", "Public Sub y()\r\nEnd Sub\r\nPublic Sub Only()\r\nEnd Sub\r\n");
  {
    TvbNodeArena::Use use(arena_);
    scope().Seal();
  }
  const auto& ambiguities = scope().Ambiguities();
  ASSERT_EQ(ambiguities.size(), 2u);
  EXPECT_EQ(ambiguities[0].Name, "Y");
  EXPECT_EQ(ambiguities[0].Modules, (std::vector<int>{0, 2}));
  EXPECT_EQ(ambiguities[1].Name, "X");
  EXPECT_EQ(ambiguities[1].Modules, (std::vector<int>{0, 1}));

  EXPECT_EQ(Bound("X"), nullptr);
  EXPECT_EQ(Bound("y"), nullptr);
  TvbDef* z = Bound("Z");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z, b->GetRoutine(1));
  EXPECT_EQ(scope().ModuleOf(z), 1);
  TvbDef* only = Bound("only");
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(scope().ModuleOf(only), 2);
  // An ambiguous name belongs to no module; the modules themselves do.
  EXPECT_EQ(scope().ModuleOf(a->GetRoutine(0)), -1);
  EXPECT_EQ(scope().ModuleOf(c), 2);
}

}  // namespace
}  // namespace kestrel
