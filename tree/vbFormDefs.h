// The designer part of a form or user control file: the VERSION line, the
// Object references and the tree of Begin ... End blocks with their property
// lines, kept as written; the .dfm writer and the unit conversion read it.
// Part of the module's tree: made with New while the module's arena is in
// force, and it goes whole with that arena.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "tree/vbNodes.h"

namespace kestrel {

struct TvbFormProperty {
  // As written; a property of a BeginProperty group is named with the
  // group's names before it and dots between ("Font.Name").
  TvbText Name;
  // The value as written, without a trailing comment: "Tahoma" with its
  // quotes, &H8000000F&, -1, "Main.frx":0000, ^S.
  TvbText Value;
  int32_t Line = 0;
};
static_assert(std::is_trivially_destructible_v<TvbFormProperty>);

struct TvbFormObject : TvbArenaObject {
  TvbText ClassName;  // "VB.CommandButton", "MSComctlLib.ListView"
  TvbText Name;
  TvbVector<TvbFormProperty> Properties;
  TvbVector<TvbFormObject*> Children;
  int32_t Line = 0;

  // The property of that name (in any case), or none.
  const TvbFormProperty* Find(std::string_view name) const;
  // Its Index property: -1 when the object is not part of a control array.
  // Read once the object's properties are all there.
  long Index() const;

 private:
  static constexpr long kIndexUnknown = -2;
  mutable long index_ = kIndexUnknown;
};

struct TvbFormHeader : TvbArenaObject {
  TvbVector<TvbText> ObjectRefs;  // the Object = ... lines, as written
  TvbFormObject* Root = nullptr;  // VB.Form, VB.MDIForm or VB.UserControl
  bool IsUserControl() const;
};

}  // namespace kestrel
