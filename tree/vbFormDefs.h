// The designer part of a form or user control file: the VERSION line, the
// Object references and the tree of Begin ... End blocks with their property
// lines, kept as written; the .dfm writer and the unit conversion read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/AsciiFold.h"

namespace kestrel {

struct TvbFormProperty {
  // As written; a property of a BeginProperty group is named with the
  // group's names before it and dots between ("Font.Name").
  std::string Name;
  // The value as written, without a trailing comment: "Tahoma" with its
  // quotes, &H8000000F&, -1, "Main.frx":0000, ^S.
  std::string Value;
  int32_t Line = 0;
};

struct TvbFormObject {
  std::string ClassName;  // "VB.CommandButton", "MSComctlLib.ListView"
  std::string Name;
  std::vector<TvbFormProperty> Properties;
  // Plain heap objects, not a tree of the arena: the designer part is read
  // before the code and goes with its header.
  std::vector<std::unique_ptr<TvbFormObject>> Children;
  int32_t Line = 0;

  // The property of that name (in any case), or none.
  const TvbFormProperty* Find(std::string_view name) const;
  // Its Index property: -1 when the object is not part of a control array.
  long Index() const;
};

struct TvbFormHeader {
  std::vector<std::string> ObjectRefs;  // the Object = ... lines, as written
  std::unique_ptr<TvbFormObject> Root;  // VB.Form, VB.MDIForm or VB.UserControl
  bool IsUserControl() const;
};

}  // namespace kestrel
