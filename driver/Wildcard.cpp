/*
 * Matches file names against shell wildcards with ASCII case folding, and caches directory
 * listings so that each directory is read once per run. Read fills a listing on its first request;
 * Matches answers from it, either by one range lookup on the folded name when the pattern has no
 * wildcard or by testing every entry with MatchWildcard. Added keeps an already-read listing
 * current with files the run creates.
 */
#include "driver/Wildcard.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "base/AsciiFold.h"

namespace kestrel {

namespace {

// Lets unique_ptr close the directory on every return from Read.
struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

bool MatchWildcard(std::string_view name, std::string_view pattern) {
  // Greedy match that backtracks only to the last "*": linear in practice.
  size_t n = 0, p = 0;
  // star holds the last "*" seen and star_n the name position it was tried from; on a mismatch the
  // star takes one more byte and matching resumes after it. With name "ab.frm" and pattern
  // "*.frm", the star first takes nothing, "a" fails against ".", star_n moves to 1, then 2, and
  // ".frm" matches the rest.
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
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
  // Trailing stars match the empty rest, so "abc" matches "abc*"; any other unused pattern byte
  // means no match.
  return p == pattern.size();
}

TDirectoryCache::Listing& TDirectoryCache::Read(const std::string& directory) {
  auto found = listings_.find(directory);
  if (found != listings_.end()) return found->second;
  // The listing is inserted before the directory is opened, so an unreadable directory stays
  // recorded as unreadable and is not tried again; map references stay valid as more directories
  // are added.
  Listing& listing = listings_[directory];
  std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return listing;
  listing.readable = true;
  while (const dirent* entry = ::readdir(dir.get()))
    listing.names.emplace(AsciiLowered(entry->d_name), entry->d_name);
  return listing;
}

std::optional<std::vector<std::string>> TDirectoryCache::Matches(const std::string& directory,
                                                                 std::string_view pattern) {
  const Listing& listing = Read(directory);
  if (!listing.readable) return std::nullopt;
  std::vector<std::string> names;
  if (pattern.find_first_of("*?") == std::string_view::npos) {
    // Names equal but for case sort together, and among them in byte order.
    std::string folded = AsciiLowered(pattern);
    // Pairs order by folded name first, so the lower bound with an empty second element is the
    // first name folding to the pattern; the loop collects all its case variants, already in byte
    // order.
    for (auto at = listing.names.lower_bound({folded, std::string()});
         at != listing.names.end() && at->first == folded; ++at)
      names.push_back(at->second);
    return names;
  }
  for (const auto& entry : listing.names)
    if (MatchWildcard(entry.second, pattern)) names.push_back(entry.second);
  // The set orders by folded name, so wildcard results are sorted again into byte order.
  std::sort(names.begin(), names.end());
  return names;
}

void TDirectoryCache::Added(const std::string& directory, const std::string& name) {
  auto found = listings_.find(directory);
  if (found == listings_.end()) return;  // read afresh when first asked for
  found->second.names.emplace(AsciiLowered(name), name);
}

}  // namespace kestrel
