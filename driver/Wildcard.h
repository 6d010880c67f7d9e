// Directory enumeration by wildcard pattern, over POSIX.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// Shell-style match of a whole name: "*" any run of bytes, "?" one byte;
// ASCII letters match without regard to case, as on the platform VB comes from.
bool MatchWildcard(std::string_view name, std::string_view pattern);

// Names of the entries of `directory` (empty: the current one) that match
// `pattern`, every kind of entry admitted ("." and ".." included), in byte
// order of their names. No value when the directory cannot be read.
std::optional<std::vector<std::string>> EnumerateMatches(const std::string& directory,
                                                         std::string_view pattern);

}  // namespace kestrel
