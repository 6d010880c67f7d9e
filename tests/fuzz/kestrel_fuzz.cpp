// libFuzzer target: any bytes, converted in-process as a standard module, a
// class module or a form, must end in a unit or a report line, never a crash,
// hang or leak. Bytes that start like a form header ("Begin VB." early on, as
// in the golden forms used as seeds) are a form; otherwise an odd first byte
// makes a class module.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "driver/Driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool form = text.substr(0, 256).find("Begin VB.") != std::string_view::npos;
  const bool is_class = size > 0 && (data[0] & 1) != 0;
  const char* name = form ? "Fuzz.frm" : is_class ? "Fuzz.cls" : "Fuzz.bas";
  kestrel::TConversionResult result = kestrel::ConvertText(name, text);
  // A report is one line: the driver prints it as such.
  if (result.Report.find('\n') != std::string::npos) __builtin_trap();
  // A form that fails writes no .dfm; one that converts always has its root object.
  if (!result.Report.empty() && !result.Dfm.empty()) __builtin_trap();
  if (form && result.Report.empty() && result.Dfm.rfind("object ", 0) != 0) __builtin_trap();
  return 0;
}
