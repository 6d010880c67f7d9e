/*
 * Builds module sources either from a file or from text held in memory, and derives a module's
 * name from its path; LoadModuleSource turns load failures into a null result with an optional
 * reason instead of an exception.
 */
#include "source/vbModuleSource.h"

#include "base/vbError.h"

namespace kestrel {

TvbModuleSource::TvbModuleSource(std::string name, const std::string& file_name)
    : Name(std::move(name)), Buffer(std::make_unique<TvbSourceFileBuffer>(file_name)) {}

TvbModuleSource::TvbModuleSource(std::string name, const char* text, size_t size)
    : Name(std::move(name)), Buffer(std::make_unique<TvbSourceFileBuffer>()) {
  // The in-memory buffer carries the module name where a file buffer carries its path.
  Buffer->FileName = Name;
  Buffer->SetText(text, size);
}

std::string ModuleNameOf(const std::string& file_name) {
  size_t slash = file_name.rfind('/');
  std::string name = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
  size_t dot = name.rfind('.');
  // Only the last dot counts and only "/" separates, so "lib/a.b.cls" gives "a.b" and a name
  // without a dot is kept whole.
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::unique_ptr<TvbModuleSource> LoadModuleSource(const std::string& file_name,
                                                  std::string* reason) {
  try {
    return std::make_unique<TvbModuleSource>(ModuleNameOf(file_name), file_name);
  } catch (const Exception& e) {
    if (reason) *reason = e.Message();
    return nullptr;
  } catch (const std::bad_alloc&) {
    if (reason) *reason = "out of memory";
    return nullptr;
  }
}

}  // namespace kestrel
