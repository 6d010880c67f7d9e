/*
 * Sets the naming templates to their defaults and expands one template for a name by plain text
 * substitution.
 */
#include "codegen/vbOptions.h"

namespace kestrel {

using enum TvbNameTemplate;

TvbOptions::TvbOptions() {
  Templates[ntClassType] = "T%n";
  Templates[ntRecordType] = "T%n";
  Templates[ntPropertyGetter] = "Get%n";
  Templates[ntPropertySetter] = "Set%n";
  Templates[ntClassUnit] = "%n";
  Templates[ntPropertyField] = "f%n";
  Templates[ntEventType] = "T%nEvent";
  Templates[ntEventProperty] = "On%n";
  Templates[ntEventField] = "fOn%n";
  Templates[ntEventDispatcher] = "Do%n";
}

std::string TvbOptions::FormatName(std::string_view name, TvbNameTemplate tmpl) const {
  const std::string& t = Templates[tmpl];
  std::string result;
  result.reserve(t.size() + name.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // Only "%n" or "%N" is replaced. Any other '%', even a final one, is copied as it is, so
    // "T%nEvent" with "Click" gives "TClickEvent".
    if (t[i] == '%' && i + 1 < t.size() && (t[i + 1] == 'n' || t[i + 1] == 'N')) {
      result += name;
      ++i;
    } else {
      result += t[i];
    }
  }
  return result;
}

}  // namespace kestrel
