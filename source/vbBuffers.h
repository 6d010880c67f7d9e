// Module sources: a module's name bundled with its loaded text. They are shared
// between the driver and the parser, so they are reference-counted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "source/Buffers.h"

namespace kestrel {

class IvbClassModuleInfo {
 public:
  virtual ~IvbClassModuleInfo() = default;
  virtual const std::string& GetName() const = 0;
  virtual TvbSourceBuffer* GetBuffer() const = 0;  // owned by the module source
};

class IvbStdModuleInfo {
 public:
  virtual ~IvbStdModuleInfo() = default;
  virtual const std::string& GetName() const = 0;
  virtual TvbSourceBuffer* GetBuffer() const = 0;  // owned by the module source
};

class TvbModuleInfoImpl final : public IvbClassModuleInfo, public IvbStdModuleInfo {
 public:
  // Loads the file; throws Exception when it cannot be read.
  TvbModuleInfoImpl(std::string name, const std::string& file_name);
  // A source held in memory rather than read from a file.
  TvbModuleInfoImpl(std::string name, const char* text, size_t size);

  const std::string& GetName() const override { return Name; }
  TvbSourceBuffer* GetBuffer() const override { return Buffer.get(); }

  std::string Name;
  std::unique_ptr<TvbSourceFileBuffer> Buffer;
};

// The name part of a path (after the last "/") without its extension.
std::string ModuleNameOf(const std::string& file_name);

// Each returns no source when the file is missing, a directory, locked or
// unreadable, and then puts the reason in `reason` if given ("is a
// directory", "permission denied", ...); nothing is raised.
std::shared_ptr<IvbStdModuleInfo> LoadStdModuleSource(const std::string& file_name,
                                                      std::string* reason = nullptr);
std::shared_ptr<IvbClassModuleInfo> LoadClassModuleSource(const std::string& file_name,
                                                          std::string* reason = nullptr);

// Copy of a string list; no list gives an empty array.
std::vector<std::string> StringsToArray(const std::vector<std::string>* list);

}  // namespace kestrel
