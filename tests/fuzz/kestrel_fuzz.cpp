// libFuzzer target: any bytes, converted in-process as a standard module or
// (when the first byte is odd) as a class module, must end in a unit or a
// report line, never a crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "driver/Driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool is_class = size > 0 && (data[0] & 1) != 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kestrel::TConversionResult result =
      kestrel::ConvertText(is_class ? "Fuzz.cls" : "Fuzz.bas", text);
  // A report is one line: the driver prints it as such.
  if (result.Report.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
