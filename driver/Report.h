// kestrel-report.html: what a run leaves the porter to do. A summary, the
// units by the hand work they need, each unit's markers with the VB line
// and the unit line they stand on, the refusals with their messages, and
// what each kind of marker asks of the porter. One file, no network.
#pragma once

#include <string>
#include <vector>

#include "codegen/vbMarkers.h"

namespace kestrel {

struct TReportEntry {
  std::string Source;  // the VB file as the run names it
  std::string Unit;    // the unit written, empty where none was
  bool IsForm = false;
  int VbLines = 0;
  std::string Report;  // the "[Error] ..." line of a module not converted, else empty
  std::vector<TvbMarkerUse> Markers;
  std::vector<std::string> Placeholders;  // a form's placeholder components
};

// The whole page.
std::string ReportHtml(const std::vector<const TReportEntry*>& entries);
// Markers in all entries.
size_t MarkerCount(const std::vector<const TReportEntry*>& entries);

}  // namespace kestrel
