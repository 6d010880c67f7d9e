// Module sources: a module's name bundled with its loaded text. Each has one
// owner at a time: the driver loads or makes it, the project holds it and
// drops it once the module is parsed; the parser only reads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "source/Buffers.h"

namespace kestrel {

// A module's name and its text: one kind serves standard and class modules
// (and forms), which differ only in how the parser reads them.
class TvbModuleSource final {
 public:
  // Loads the file; throws Exception when it cannot be read.
  TvbModuleSource(std::string name, const std::string& file_name);
  // A source held in memory rather than read from a file.
  TvbModuleSource(std::string name, const char* text, size_t size);

  const std::string& GetName() const { return Name; }
  TvbSourceBuffer* GetBuffer() const { return Buffer.get(); }  // owned by the source

  std::string Name;
  std::unique_ptr<TvbSourceFileBuffer> Buffer;
};

// The name part of a path (after the last "/") without its extension.
std::string ModuleNameOf(const std::string& file_name);

// No source when the file is missing, a directory, locked or unreadable,
// and then the reason in `reason` if given ("is a directory", "permission
// denied", ...); nothing is raised.
std::unique_ptr<TvbModuleSource> LoadModuleSource(const std::string& file_name,
                                                  std::string* reason = nullptr);

}  // namespace kestrel
