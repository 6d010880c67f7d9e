#include "driver/Wildcard.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace kestrel {

namespace {

inline char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

bool MatchWildcard(std::string_view name, std::string_view pattern) {
  // Greedy match that backtracks only to the last "*": linear in practice.
  size_t n = 0, p = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

TDirectoryCache::Listing& TDirectoryCache::Read(const std::string& directory) {
  auto found = listings_.find(directory);
  if (found != listings_.end()) return found->second;
  Listing& listing = listings_[directory];
  std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return listing;
  listing.readable = true;
  while (const dirent* entry = ::readdir(dir.get())) listing.names.emplace_back(entry->d_name);
  std::sort(listing.names.begin(), listing.names.end());
  return listing;
}

std::optional<std::vector<std::string>> TDirectoryCache::Matches(const std::string& directory,
                                                                 std::string_view pattern) {
  const Listing& listing = Read(directory);
  if (!listing.readable) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& name : listing.names)
    if (MatchWildcard(name, pattern)) names.push_back(name);
  return names;
}

void TDirectoryCache::Added(const std::string& directory, const std::string& name) {
  auto found = listings_.find(directory);
  if (found == listings_.end()) return;  // read afresh when first asked for
  std::vector<std::string>& names = found->second.names;
  auto at = std::lower_bound(names.begin(), names.end(), name);
  if (at == names.end() || *at != name) names.insert(at, name);
}

}  // namespace kestrel
