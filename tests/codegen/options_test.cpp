/*
 * Checks that a default TvbOptions sets DefaultOptionBase to 0 and that FormatName puts a name
 * into the template of each name kind. Together the tests show that %n and %N both insert the
 * name, that a lone trailing % is copied as it is, that a template with no marker comes back
 * unchanged, and that the inserted name is never scanned for markers.
 */
#include <gtest/gtest.h>

#include "codegen/vbOptions.h"

namespace kestrel {

using enum TvbNameTemplate;
namespace {

TEST(OptionsTest, DefaultsAreTheBehaviour) {
  TvbOptions o;
  EXPECT_EQ(o.DefaultOptionBase, 0);
}

TEST(OptionsTest, FormatNameAppliesEachTemplate) {
  TvbOptions o;
  struct Case {
    std::string name;
    TvbNameTemplate tmpl;
    std::string expected;
  } cases[] = {
      {"Shapes", ntClassType, "TShapes"},
      {"", ntClassType, "T"},
      {"Point", ntRecordType, "TPoint"},
      {"Count", ntPropertyGetter, "GetCount"},
      {"Count", ntPropertySetter, "SetCount"},
      {"Stack", ntClassUnit, "Stack"},
      {"Name", ntPropertyField, "fName"},
      {"Changed", ntEventType, "TChangedEvent"},
      {"Changed", ntEventProperty, "OnChanged"},
      {"Changed", ntEventField, "fOnChanged"},
      {"Changed", ntEventDispatcher, "DoChanged"},
      // The name is inserted literally, never searched again.
      {"a%nb", ntClassType, "Ta%nb"},
  };
  // The case's name is streamed after a failed expectation, so the empty-name case shows an empty
  // label.
  for (const Case& c : cases) EXPECT_EQ(o.FormatName(c.name, c.tmpl), c.expected) << c.name;
}

TEST(OptionsTest, FormatNameTemplateEdgeCases) {
  TvbOptions o;
  // Changing Templates affects only this object. For "X", both %N and %n give "X", and the final %
  // with nothing after it stays literal.
  o.Templates[ntClassType] = "%N_%n_%";
  EXPECT_EQ(o.FormatName("X", ntClassType), "X_X_%");
  o.Templates[ntClassType] = "Fixed";
  EXPECT_EQ(o.FormatName("X", ntClassType), "Fixed");
}

}  // namespace
}  // namespace kestrel
