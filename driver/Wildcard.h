// Directory enumeration by wildcard pattern, over POSIX.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel {

// Shell-style match of a whole name: "*" any run of bytes, "?" one byte;
// ASCII letters match without regard to case, as on the platform VB comes from.
bool MatchWildcard(std::string_view name, std::string_view pattern);

// The entries of the directories a run enumerates, each read once: a run
// given hundreds of file names in one directory must not read it hundreds of
// times, nor scan the whole listing for each of them. Files the run itself
// creates are added as they are made.
class TDirectoryCache {
 public:
  // Names of the entries of `directory` (empty: the current one) that match
  // `pattern`, every kind of entry admitted ("." and ".." included), in byte
  // order. No value when the directory cannot be read.
  std::optional<std::vector<std::string>> Matches(const std::string& directory,
                                                  std::string_view pattern);
  // Records that the run created `name` in `directory`.
  void Added(const std::string& directory, const std::string& name);

 private:
  struct Listing {
    bool readable = false;
    // (name with ASCII letters folded, name): a name without wildcards finds
    // its matches by one lookup.
    std::set<std::pair<std::string, std::string>> names;
  };
  Listing& Read(const std::string& directory);
  std::map<std::string, Listing> listings_;
};

}  // namespace kestrel
