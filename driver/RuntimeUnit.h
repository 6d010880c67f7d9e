// The run-time unit (runtime/VBRuntime.pas) that every converted unit uses:
// the program carries its text and writes it beside each project.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrel {

extern const char kRuntimeUnitText[];
extern const size_t kRuntimeUnitTextSize;

inline std::string_view RuntimeUnitText() {
  return std::string_view(kRuntimeUnitText, kRuntimeUnitTextSize);
}

}  // namespace kestrel
