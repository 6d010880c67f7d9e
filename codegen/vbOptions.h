// The choices that shape the Delphi text. One object per converted file, read
// by parser and converter; the defaults are the behaviour.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Enums.h"

namespace kestrel {

enum class TvbNameTemplate : uint8_t {
  ntClassType = 0,
  ntRecordType = 2,
  ntPropertyGetter = 3,
  ntPropertySetter = 4,
  ntClassUnit = 6,
  ntPropertyField = 8,
  ntEventType = 9,
  ntEventProperty = 10,
  ntEventField = 11,
  ntEventDispatcher = 12,
};
inline constexpr int kNameTemplateSlots = 13;

class TvbOptions {
 public:
  TvbOptions();
  TvbOptions(const TvbOptions&) = delete;
  TvbOptions& operator=(const TvbOptions&) = delete;

  // The template's text with every "%n" (or "%N") replaced by `name`.
  std::string FormatName(std::string_view name, TvbNameTemplate tmpl) const;

  TEnumArray<TvbNameTemplate, std::string, kNameTemplateSlots> Templates;
  uint8_t DefaultOptionBase = 0;
};

}  // namespace kestrel
