/*
 * Builds the marker table from vbMarkers.def in the same order as the TvbMarker enum, so a kind's
 * numeric value indexes its own entry.
 */
#include "codegen/vbMarkers.h"

namespace kestrel {

namespace {

constexpr TvbMarkerInfo kMarkers[] = {
#define VB_MARKER(id, written, meaning, todo) {TvbMarker::mk##id, written, meaning, todo},
#include "codegen/vbMarkers.def"
#undef VB_MARKER
};

}  // namespace

std::span<const TvbMarkerInfo> MarkerKinds() { return kMarkers; }

const TvbMarkerInfo& MarkerInfo(TvbMarker kind) { return kMarkers[static_cast<size_t>(kind)]; }

}  // namespace kestrel
