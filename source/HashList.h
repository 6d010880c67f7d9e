// String-keyed table whose buckets hold unbalanced binary search trees; every
// scope of the syntax tree keeps its names in one. Keys compare without
// regard to the case of ASCII letters, as VB names do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/vbError.h"

namespace kestrel {

// How keys hash and order: without regard to the case of ASCII letters.
struct TCaseInsensitiveTraits {
  static uint32_t Hash(std::string_view key);
  static int32_t Compare(std::string_view a, std::string_view b);
};

struct THashNode {
  std::string Key;
  void* Data = nullptr;
  THashNode* Left = nullptr;
  THashNode* Right = nullptr;
  THashNode* Added = nullptr;  // the node added before this one, in its list
};

class EHashList : public Exception {
 public:
  using Exception::Exception;
};

class THashList {
 public:
  // Returns false to stop the iteration. Data may be changed through the reference.
  using Callback = bool (*)(void* arg, const std::string& key, void*& data);

  explicit THashList(uint32_t size);
  THashList(const THashList&) = delete;
  THashList& operator=(const THashList&) = delete;
  virtual ~THashList();

  void SetSize(uint32_t n);
  void* Find(std::string_view key) const;
  // With the key's hash already known (TCaseInsensitiveTraits::Hash), for a
  // name looked up in several lists in turn.
  void* Find(std::string_view key, uint32_t hash) const;
  void Add(std::string_view key, void* data);
  // With the key's hash already known, as Find.
  void Add(std::string_view key, uint32_t hash, void* data);
  // Adds at `link`, the empty link that FindLink just gave for `key`, with
  // no change to the list in between: a caller that looked first need not
  // search again.
  void AddAt(THashNode** link, std::string_view key, void* data);
  void Clear();
  void ForEach(void* arg, Callback callback);
  THashNode** FindLink(std::string_view key) const;
  THashNode** FindLink(std::string_view key, uint32_t hash) const;

  uint32_t Count() const { return count_; }
  uint32_t BucketCount() const { return bucket_count_; }

 protected:
  // By default nodes are recycled within the thread (their keys keep their
  // storage): scopes are made and dropped for every routine of every module.
  virtual THashNode* NewNode();
  virtual void DisposeNode(THashNode* node);

 private:
  template <typename Visit>
  void VisitPreOrder(Visit visit) const;  // stops when `visit` returns false

  // hash % bucket_count_ by multiplication: a division per lookup costs more
  // than the rest of a short lookup.
  static uint64_t MagicFor(uint32_t n);
  uint32_t BucketOf(uint32_t hash) const {
    return static_cast<uint32_t>(
        (static_cast<unsigned __int128>(bucket_magic_ * hash) * bucket_count_) >> 64);
  }

  uint32_t bucket_count_ = 0;
  uint32_t count_ = 0;
  // The nodes in the order added, newest first: Clear lets them go without
  // searching the buckets, which most lists fill sparsely.
  THashNode* last_added_ = nullptr;
  uint64_t bucket_magic_ = 0;                      // 2^64 / bucket_count_, rounded up
  mutable std::unique_ptr<THashNode*[]> buckets_;  // none until first needed
};

}  // namespace kestrel
