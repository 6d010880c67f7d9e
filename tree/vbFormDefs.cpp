#include "tree/vbFormDefs.h"

#include <cstdlib>

#include "base/AsciiFold.h"

namespace kestrel {

const TvbFormProperty* TvbFormObject::Find(std::string_view name) const {
  for (const TvbFormProperty& p : Properties)
    if (SameName(p.Name, name)) return &p;
  return nullptr;
}

long TvbFormObject::Index() const {
  // Asked for every property a .dfm leaves out: found once, not by a scan
  // of the properties each time.
  if (index_ == kIndexUnknown) {
    const TvbFormProperty* p = Find("Index");
    // The header parser accepts only a whole number here.
    index_ = p == nullptr ? -1 : std::strtol(p->Value.c_str(), nullptr, 10);
  }
  return index_;
}

bool TvbFormHeader::IsUserControl() const {
  return Root != nullptr && (SameName(Root->ClassName, "VB.UserControl") ||
                             SameName(Root->ClassName, "VB.PropertyPage"));
}

}  // namespace kestrel
