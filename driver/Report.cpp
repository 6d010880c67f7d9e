/*
 * Builds the single HTML report page from the run's entries, one per VB module. ReportHtml first
 * tallies the entries (converted or refused, forms, VB lines, markers per kind), then appends in
 * order a summary, the converted units sorted by hand work, the refusals, each unit's markers and
 * placeholders in collapsed blocks, and a glossary of every marker kind, and finally turns line
 * ends into CR LF. Anchors tie the parts together: a unit's row links to "unit-" plus its position
 * in the sorted list, and a kind's row links to "kind-" plus its numeric kind, so the table and
 * the later sections must use the same order and numbering. Text taken from the entries passes
 * through Escaped before it enters the page.
 */
#include "driver/Report.h"

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

// CountsOf and the totals index arrays of this size by a marker kind's numeric value, so every
// kind must convert to a value below kMarkerKindCount.
constexpr size_t kKinds = kMarkerKindCount;
// Markers shown for one unit before the rest are counted only: the page of
// a run over thousands of modules must still open quickly.
constexpr size_t kShownPerUnit = 200;

// Appends text to out with the four characters special in HTML text and double-quoted attributes
// replaced by entities, so "a<b" becomes "a&lt;b"; text holding none of them is appended in one
// step, skipping the per-character loop. Single quotes pass unchanged, and every attribute this
// page writes is double-quoted.
void Escaped(std::string& out, std::string_view text) {
  if (text.find_first_of("&<>\"") == std::string_view::npos) {
    out += text;
    return;
  }
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

// Tallies one entry's markers per kind: markers of kinds 2, 2 and 0 give counts[0] = 1, counts[2]
// = 2 and zero elsewhere.
std::array<size_t, kKinds> CountsOf(const TReportEntry& e) {
  std::array<size_t, kKinds> counts{};
  for (const TvbMarkerUse& m : e.Markers) ++counts[static_cast<size_t>(m.Kind)];
  return counts;
}

// A line of zero or below means no position and shows as an em dash entity instead of a number.
std::string Line(int32_t line) { return line > 0 ? std::to_string(line) : std::string("&#8212;"); }

// The style sheet is inline, so the page needs no other file.
constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#222}"
    "table{border-collapse:collapse;margin:.5em 0}"
    "th,td{border:1px solid #ccc;padding:2px 8px;text-align:right}"
    "th:first-child,td:first-child{text-align:left}"
    "td.text{text-align:left}"
    ".refused{color:#a00}"
    "code{background:#f4f4f4}"
    "details{margin:.3em 0}";

}  // namespace

// Sums every entry's markers, refused entries included.
size_t MarkerCount(const std::vector<const TReportEntry*>& entries) {
  size_t n = 0;
  for (const TReportEntry* e : entries) n += e->Markers.size();
  return n;
}

std::string ReportHtml(const std::vector<const TReportEntry*>& entries) {
  std::string out;
  // A rough reservation: a fixed part for headings and glossary plus a guess per entry; the string
  // still grows if it is exceeded.
  out.reserve(4096 + entries.size() * 256);
  const auto cell = [&out](std::string_view text) {
    out += "<td>";
    Escaped(out, text);
    out += "</td>";
  };
  // Only an entry with an empty Report counts as converted, and a form counts in forms only when
  // converted; VB lines and marker totals include refused entries too.
  size_t converted = 0, refused = 0, forms = 0, lines = 0;
  std::array<size_t, kKinds> totals{};
  for (const TReportEntry* e : entries) {
    if (e->Report.empty()) {
      ++converted;
      if (e->IsForm) ++forms;
    } else {
      ++refused;
    }
    lines += static_cast<size_t>(e->VbLines);
    const auto counts = CountsOf(*e);
    for (size_t k = 0; k < kKinds; ++k) totals[k] += counts[k];
  }
  const size_t markers = MarkerCount(entries);

  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<title>kestrel report</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<h1>kestrel report</h1>\n";

  out += "<h2 id=\"summary\">Summary</h2>\n<table id=\"summary-table\">\n";
  // Appends one summary row; its id lets a reader or a script find each figure.
  const auto row = [&](std::string_view name, size_t value, std::string_view id) {
    out += "<tr id=\"";
    out += id;
    out += "\"><th>";
    out += name;
    out += "</th><td>";
    out += std::to_string(value);
    out += "</td></tr>\n";
  };
  row("Modules converted", converted, "converted");
  row("Modules refused", refused, "refused");
  row("VB lines", lines, "vb-lines");
  // Each converted module writes one unit, so this figure repeats the converted count.
  row("Units written", converted, "units");
  row("Forms and user controls (.dfm) written", forms, "forms");
  row("Markers left", markers, "markers");
  out += "</table>\n<table id=\"kinds-table\">\n<tr><th>Marker</th><th>Count</th></tr>\n";
  // Only kinds that occur in the run get a row, in the order MarkerKinds lists them; each links to
  // its glossary entry at the end of the page.
  for (const TvbMarkerInfo& info : MarkerKinds()) {
    const size_t n = totals[static_cast<size_t>(info.Kind)];
    if (n == 0) continue;
    out += "<tr><td><a href=\"#kind-";
    out += std::to_string(static_cast<int>(info.Kind));
    out += "\"><code>";
    Escaped(out, info.Written);
    out += "</code></a></td><td>";
    out += std::to_string(n);
    out += "</td></tr>\n";
  }
  out += "</table>\n";

  // Units by the hand work they need: markers and placeholders first, then
  // the larger module.
  std::vector<const TReportEntry*> units;
  for (const TReportEntry* e : entries)
    if (e->Report.empty()) units.push_back(e);
  // Most work first: a unit with 3 markers and 1 placeholder (4) precedes one with 2 markers and
  // none (2) whatever their lengths; equal work puts more VB lines first, and stable_sort keeps
  // full ties in input order.
  std::stable_sort(units.begin(), units.end(), [](const TReportEntry* a, const TReportEntry* b) {
    const size_t wa = a->Markers.size() + a->Placeholders.size();
    const size_t wb = b->Markers.size() + b->Placeholders.size();
    if (wa != wb) return wa > wb;
    return a->VbLines > b->VbLines;
  });
  out += "<h2 id=\"units\">Units by the hand work they need</h2>\n<table id=\"units-table\">\n";
  out += "<tr><th>Unit</th><th>VB lines</th><th>Markers</th>";
  // These columns skip exactly the kinds with a zero total, as each row below does, so cells stay
  // under their headings.
  for (const TvbMarkerInfo& info : MarkerKinds()) {
    if (totals[static_cast<size_t>(info.Kind)] == 0) continue;
    out += "<th><code>";
    Escaped(out, info.Written);
    out += "</code></th>";
  }
  out += "<th>Placeholder components</th></tr>\n";
  // u, the unit's position in the sorted list, becomes its anchor; the details section loops over
  // the same list with the same u.
  for (size_t u = 0; u < units.size(); ++u) {
    const TReportEntry& e = *units[u];
    const auto counts = CountsOf(e);
    out += "<tr class=\"unit\"><td><a href=\"#unit-";
    out += std::to_string(u);
    out += "\">";
    Escaped(out, e.Unit);
    out += "</a></td><td>";
    out += std::to_string(e.VbLines);
    out += "</td><td class=\"count\">";
    out += std::to_string(e.Markers.size());
    out += "</td>";
    for (const TvbMarkerInfo& info : MarkerKinds()) {
      const size_t k = static_cast<size_t>(info.Kind);
      if (totals[k] == 0) continue;
      out += "<td>";
      // A zero count leaves the cell empty rather than writing 0, so the nonzero cells stand out.
      if (counts[k] != 0) out += std::to_string(counts[k]);
      out += "</td>";
    }
    out += "<td>";
    if (!e.Placeholders.empty()) out += std::to_string(e.Placeholders.size());
    out += "</td></tr>\n";
  }
  out += "</table>\n";

  // Refusals.
  if (refused > 0) {
    out += "<h2 id=\"refusals\">Modules not converted</h2>\n<table id=\"refusals-table\">\n";
    out += "<tr><th>Module</th><th>Message</th></tr>\n";
    // Refusals keep the entries' input order, not the sorted order of the units.
    for (const TReportEntry* e : entries) {
      if (e->Report.empty()) continue;
      out += "<tr class=\"refused\">";
      cell(e->Source);
      out += "<td class=\"text\">";
      Escaped(out, e->Report);
      out += "</td></tr>\n";
    }
    out += "</table>\n";
  }

  // Each unit's markers, collapsed.
  out += "<h2 id=\"details\">Markers by unit</h2>\n";
  for (size_t u = 0; u < units.size(); ++u) {
    const TReportEntry& e = *units[u];
    // A unit with neither markers nor placeholders gets no details block.
    if (e.Markers.empty() && e.Placeholders.empty()) continue;
    out += "<details id=\"unit-";
    out += std::to_string(u);
    out += "\"><summary>";
    Escaped(out, e.Unit);
    out += " (from ";
    Escaped(out, e.Source);
    out += "): ";
    out += std::to_string(e.Markers.size());
    out += e.Markers.size() == 1 ? " marker" : " markers";
    if (!e.Placeholders.empty()) {
      out += ", ";
      out += std::to_string(e.Placeholders.size());
      out += e.Placeholders.size() == 1 ? " placeholder component" : " placeholder components";
    }
    out += "</summary>\n";
    if (!e.Markers.empty()) {
      out +=
          "<table class=\"markers\">\n<tr><th>Marker</th><th>VB line</th><th>Unit line</th></tr>\n";
      // At most kShownPerUnit markers are listed: with 250 markers, 200 rows are written and the
      // paragraph below says "and 50 more".
      const size_t shown = std::min(e.Markers.size(), kShownPerUnit);
      for (size_t i = 0; i < shown; ++i) {
        const TvbMarkerUse& m = e.Markers[i];
        out += "<tr><td><code>";
        Escaped(out, MarkerInfo(m.Kind).Written);
        out += "</code></td><td>";
        out += Line(m.VbLine);
        out += "</td><td>";
        out += Line(m.PasLine);
        out += "</td></tr>\n";
      }
      out += "</table>\n";
      if (shown < e.Markers.size()) {
        out += "<p class=\"more\">and ";
        out += std::to_string(e.Markers.size() - shown);
        out += " more: search the unit for the markers.</p>\n";
      }
    }
    if (!e.Placeholders.empty()) {
      out +=
          "<p>Placeholder panels in the .dfm, for controls the VCL form has no class "
          "for:</p>\n<ul>";
      // Placeholders have the same cap: 230 names give 200 items and a last item "and 30 more".
      const size_t shown = std::min(e.Placeholders.size(), kShownPerUnit);
      for (size_t i = 0; i < shown; ++i) {
        out += "<li>";
        Escaped(out, e.Placeholders[i]);
        out += "</li>";
      }
      if (shown < e.Placeholders.size()) {
        out += "<li>and ";
        out += std::to_string(e.Placeholders.size() - shown);
        out += " more</li>";
      }
      out += "</ul>\n";
    }
    out += "</details>\n";
  }

  // What each marker asks.
  out += "<h2 id=\"kinds\">The markers and what to do with them</h2>\n<dl>\n";
  // Every kind is described, also those with no marker in this run; the dt id is the target of the
  // "#kind-" links above.
  for (const TvbMarkerInfo& info : MarkerKinds()) {
    out += "<dt id=\"kind-";
    out += std::to_string(static_cast<int>(info.Kind));
    out += "\"><code>";
    Escaped(out, info.Written);
    out += "</code></dt><dd>";
    Escaped(out, info.Meaning);
    out += " ";
    Escaped(out, info.ToDo);
    out += "</dd>\n";
  }
  out += "</dl>\n</body>\n</html>\n";
  // Lines end with CR LF, as every file the run writes.
  std::string crlf;
  // Reserves about 3% more for the CR bytes added, one per line.
  crlf.reserve(out.size() + out.size() / 32);
  size_t from = 0;
  // Copies each stretch up to a newline, then writes CR LF in place of that newline; whatever
  // follows the last newline is appended after the loop. A newline inside entry text is converted
  // as well.
  for (size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', from)) {
    crlf.append(out, from, at - from);
    crlf += "\r\n";
    from = at + 1;
  }
  crlf.append(out, from, std::string::npos);
  return crlf;
}

}  // namespace kestrel
