// The markers left for the porter, declared once in vbMarkers.def.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestrel {

enum class TvbMarker : uint8_t {
#define VB_MARKER(id, written, meaning, todo) mk##id,
#include "codegen/vbMarkers.def"
#undef VB_MARKER
};

struct TvbMarkerInfo {
  TvbMarker Kind;
  std::string_view Written;  // as the unit shows it
  std::string_view Meaning;
  std::string_view ToDo;
};

inline constexpr size_t kMarkerKindCount = 0
#define VB_MARKER(id, written, meaning, todo) +1
#include "codegen/vbMarkers.def"
#undef VB_MARKER
    ;

// Every marker kind, in the order of the list.
std::span<const TvbMarkerInfo> MarkerKinds();
const TvbMarkerInfo& MarkerInfo(TvbMarker kind);

// One marker a unit holds: its kind, the VB line of the statement it stands
// for (0 where it stands for a declaration), and its line in the unit.
struct TvbMarkerUse {
  TvbMarker Kind;
  int32_t VbLine = 0;
  int32_t PasLine = 0;
};

}  // namespace kestrel
