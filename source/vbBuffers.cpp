/*
 * Builds module sources from a file or from text held in memory, and derives a module's name from
 * its path; loading turns a read failure into a null result with a reason.
 */
#include "source/vbBuffers.h"

#include "base/vbError.h"

namespace kestrel {

TvbModuleInfoImpl::TvbModuleInfoImpl(std::string name, const std::string& file_name)
    : Name(std::move(name)), Buffer(std::make_unique<TvbSourceFileBuffer>(file_name)) {}

TvbModuleInfoImpl::TvbModuleInfoImpl(std::string name, const char* text, size_t size)
    : Name(std::move(name)), Buffer(std::make_unique<TvbSourceFileBuffer>()) {
  // A source held in memory uses the module name as its file name.
  Buffer->FileName = Name;
  Buffer->SetText(text, size);
}

std::string ModuleNameOf(const std::string& file_name) {
  size_t slash = file_name.rfind('/');
  // "lib/Main.bas" gives "Main" and "a.b.bas" gives "a.b"; a name without a dot stays whole.
  std::string name = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::shared_ptr<TvbModuleInfoImpl> LoadModuleSource(const std::string& file_name,
                                                    std::string* reason) {
  try {
    return std::make_shared<TvbModuleInfoImpl>(ModuleNameOf(file_name), file_name);
  } catch (const Exception& e) {
    // The reason is written only when the caller passed somewhere to put it.
    if (reason) *reason = e.Message();
    return nullptr;
  } catch (const std::bad_alloc&) {
    if (reason) *reason = "out of memory";
    return nullptr;
  }
}

}  // namespace kestrel
