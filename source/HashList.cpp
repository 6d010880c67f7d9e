#include "source/HashList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "base/AsciiFold.h"

namespace kestrel {

namespace {

// clang-format off
// Letters share their entry with the other case; every other entry is distinct.
constexpr uint32_t kHashTable[256] = {
  0x74E0D94A, 0x4EF5BF75, 0xC6F0510A, 0xFF89B63E, 0x932E4BB1, 0x6940181B, 0xB99AB8D7, 0xE87CE2B1,
  0x50606688, 0x085CAAC5, 0xA46ED0AB, 0xA85ACFAA, 0xD3183E96, 0x6E6305E5, 0x93B526F7, 0x6FBE884E,
  0xFC84AFC4, 0x236083E4, 0xD47C7843, 0x9B6DC07F, 0x587966BB, 0x21BE320E, 0x25C2A74F, 0x7021E22F,
  0x7C1A9346, 0x317A455D, 0x8BE2CD97, 0xB1D94F52, 0xF8DBE67E, 0xDDE999B9, 0xC3407D6B, 0xB74E4203,
  0x90B7012A, 0xC13CF10E, 0x6AAF9B42, 0x0DC82F3B, 0x1C0152E1, 0x1AA09A3F, 0x776FD5D9, 0x3AFF5A7B,
  0x9ACD6C41, 0x3728612B, 0xF76C5CDA, 0x84D35DEB, 0xBB9E8FBE, 0xCE2E686A, 0x626B9B85, 0x1A0089F4,
  0x5CEDE450, 0xD25FF89B, 0x0A882F6B, 0x0B797D3C, 0x910C020D, 0x0D0B4B4F, 0xC33955BC, 0x7017FE18,
  0x9C52DC9C, 0x2BA1F0C3, 0x4B1F2F92, 0xD217BD0A, 0xBED2C476, 0xEC042141, 0x5FBFF339, 0x238B64F1,
  0xC4860458, 0xF271C6FE, 0x6D5D1A7E, 0x1381FF4B, 0x707C0CEC, 0x346FC182, 0xC037C489, 0x8D27D1FC,
  0x870B2498, 0xA0E180E7, 0xCB2A3FBE, 0xEA58FC97, 0xB9FAA872, 0x7F191B52, 0xD9DB516E, 0x79FF9B0D,
  0x288785AD, 0x9DFC26B6, 0x402350CA, 0x0FD5DBFC, 0x9AC3D648, 0xE4E78609, 0xAB268205, 0x0CF97A0A,
  0x76B7D8EE, 0x80D4820E, 0xDAC9D624, 0x045BBA8A, 0x5A163675, 0x29AA037E, 0x261AECA3, 0x4B019C25,
  0xF5F67627, 0xF271C6FE, 0x6D5D1A7E, 0x1381FF4B, 0x707C0CEC, 0x346FC182, 0xC037C489, 0x8D27D1FC,
  0x870B2498, 0xA0E180E7, 0xCB2A3FBE, 0xEA58FC97, 0xB9FAA872, 0x7F191B52, 0xD9DB516E, 0x79FF9B0D,
  0x288785AD, 0x9DFC26B6, 0x402350CA, 0x0FD5DBFC, 0x9AC3D648, 0xE4E78609, 0xAB268205, 0x0CF97A0A,
  0x76B7D8EE, 0x80D4820E, 0xDAC9D624, 0x6DD9D88A, 0x71F04E93, 0x2D4CA420, 0x71EAD8CF, 0xDB204E9A,
  0xD42171F2, 0xC31B6C99, 0x788B9315, 0x723D1482, 0x6337977C, 0x88A53879, 0x37651D27, 0xEFF3096A,
  0x88AE9722, 0x92153834, 0x01CB7424, 0x1018AD86, 0x6511A66B, 0x2939CF2E, 0xAE57B193, 0x2EF4F93C,
  0xB444EA6D, 0x386DD566, 0x4AF90DB8, 0x71BFE81B, 0x24591FB5, 0x5CA2C30E, 0x333017C5, 0xCB04D32D,
  0x9C45D285, 0xEF39762A, 0x827D9D1A, 0x95F62A80, 0xB9774573, 0x65CB7E50, 0xED3C3C47, 0x44E4994B,
  0x027BAB9A, 0xBC9EB92C, 0x841AFC56, 0xA720514C, 0x1C7336FA, 0x2E91114F, 0xBE7E1683, 0xD222DED2,
  0x2D202439, 0x01D75784, 0xCE085C12, 0x4D069FE5, 0x393A55A9, 0xE6B516A3, 0x95E4B2B0, 0xF27AFD3F,
  0x7C8E9D23, 0xC9A8B1B1, 0x7847BE38, 0x11106A33, 0x41224412, 0x2310021C, 0xE538D89C, 0x33AFEEFB,
  0xE1CE5914, 0x77CC1408, 0x81406C57, 0x7E7BA429, 0xF76D5875, 0xE67BCAD8, 0x76D41F6E, 0xFC4949CE,
  0x1E199DD1, 0x071841B1, 0x3A085122, 0x9613A155, 0xDEF71D9B, 0x1E74AB5D, 0xF3CCF355, 0x1D9BB385,
  0x2E1F520A, 0x926A14D0, 0xA886DC4B, 0xD888C379, 0x43267E35, 0xFC534336, 0xC2C83C8E, 0x220D65D7,
  0x7438AF1C, 0x94B0A0B3, 0xFEFB9FC0, 0x35192618, 0x692A04BA, 0x652697FF, 0x17944905, 0x97FAB071,
  0x12B2B69F, 0x6A6B5654, 0x3C5E6D59, 0x9D186F17, 0x2C81A424, 0xAD57730F, 0x92308F0B, 0xBAF5BD48,
  0xAFADC46D, 0x994A3E68, 0x8A71D8BF, 0x79820A1A, 0x32AD56E7, 0x3758C9ED, 0xEAA96E55, 0x7C2EF34D,
  0x328F3507, 0xAD71F649, 0x871FC7EC, 0xBE391522, 0x5A00E581, 0xB328C1F4, 0x2B0E3415, 0x113B667D,
  0x93BCDF8E, 0xBBA31125, 0x941067C7, 0xC86515A5, 0x41B98EE4, 0x9F4449E2, 0x4B3F8F98, 0x9AFC4C17,
  0xDD9C6EAC, 0x2C2D4D0C, 0xBB3D9665, 0xBF4D4AA8, 0xB03473F3, 0x24A2FE96, 0xB89A7668, 0x72A733DD,
};
// clang-format on

inline unsigned char Upper(unsigned char c) {
  return static_cast<unsigned char>(AsciiUpper(static_cast<char>(c)));
}

}  // namespace

uint32_t TCaseInsensitiveTraits::Hash(std::string_view key) {
  uint32_t h = 0;
  for (unsigned char c : key) h = (h ^ kHashTable[c]) + 1;
  return h;
}

int32_t TCaseInsensitiveTraits::Compare(std::string_view a, std::string_view b) {
  // A name is mostly looked up as it was declared.
  if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return 0;
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // A name is mostly written as it was declared: equal bytes need no folding.
    if (a[i] == b[i]) continue;
    int d =
        int(Upper(static_cast<unsigned char>(a[i]))) - int(Upper(static_cast<unsigned char>(b[i])));
    if (d != 0) return d;
  }
  return static_cast<int32_t>(static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size()));
}

namespace {

// The nodes still to visit in a walk of a bucket's tree. Trees are shallow
// but can degenerate, so the stack starts in place and grows on the heap
// only when a walk needs it.
class TNodeStack {
 public:
  bool empty() const { return size_ == 0; }
  THashNode* back() const { return size_ <= kInPlace ? in_place_[size_ - 1] : more_.back(); }
  void push_back(THashNode* node) {
    if (size_ < kInPlace) {
      in_place_[size_] = node;
    } else {
      more_.push_back(node);
    }
    ++size_;
  }
  void pop_back() {
    if (size_ > kInPlace) more_.pop_back();
    --size_;
  }

 private:
  static constexpr size_t kInPlace = 32;
  THashNode* in_place_[kInPlace];
  std::vector<THashNode*> more_;  // beyond the first kInPlace
  size_t size_ = 0;
};

// Nodes given back on this thread, for the next lists to take.
struct TSpareNodes {
  static constexpr size_t kMaxKept = 4096;
  std::vector<std::unique_ptr<THashNode>> nodes;
};
thread_local TSpareNodes spare_nodes;

}  // namespace

THashNode* THashList::NewNode() {
  std::vector<std::unique_ptr<THashNode>>& nodes = spare_nodes.nodes;
  if (nodes.empty()) return new THashNode();
  THashNode* node = nodes.back().release();
  nodes.pop_back();
  return node;
}

void THashList::DisposeNode(THashNode* node) {
  std::vector<std::unique_ptr<THashNode>>& nodes = spare_nodes.nodes;
  if (nodes.size() >= TSpareNodes::kMaxKept) {
    delete node;
    return;
  }
  node->Data = nullptr;
  node->Left = node->Right = node->Added = nullptr;
  try {
    nodes.emplace_back(node);
  } catch (const std::bad_alloc&) {
    delete node;  // the list could not grow: the node simply goes
  }
}

// Exact for every 32-bit hash and count (Lemire, Kaser and Kurz, "Faster
// remainder by direct computation"); a count of 1 gives 0, and bucket 0.
uint64_t THashList::MagicFor(uint32_t n) { return n == 0 ? 0 : UINT64_MAX / n + 1; }

THashList::THashList(uint32_t size) { SetSize(size); }

THashList::~THashList() { Clear(); }

THashNode** THashList::FindLink(std::string_view key) const {
  return FindLink(key, TCaseInsensitiveTraits::Hash(key));
}

THashNode** THashList::FindLink(std::string_view key, uint32_t hash) const {
  // The buckets are made when first needed: most scopes (a routine's) hold
  // few names or none, and a module may have a great many of them.
  if (!buckets_) buckets_ = std::make_unique<THashNode*[]>(bucket_count_);
  THashNode** link = &buckets_[BucketOf(hash)];
  while (*link != nullptr) {
    int32_t c = TCaseInsensitiveTraits::Compare(key, (*link)->Key);
    if (c < 0) {
      link = &(*link)->Left;
    } else if (c > 0) {
      link = &(*link)->Right;
    } else {
      break;
    }
  }
  return link;
}

void* THashList::Find(std::string_view key) const {
  return Find(key, TCaseInsensitiveTraits::Hash(key));
}

void* THashList::Find(std::string_view key, uint32_t hash) const {
  if (count_ == 0) return nullptr;
  THashNode* node = *FindLink(key, hash);
  return node != nullptr ? node->Data : nullptr;
}

void THashList::Add(std::string_view key, void* data) {
  Add(key, TCaseInsensitiveTraits::Hash(key), data);
}

void THashList::Add(std::string_view key, uint32_t hash, void* data) {
  if (bucket_count_ == 0) throw EHashList("HashList: no buckets");
  THashNode** link = FindLink(key, hash);
  if (*link != nullptr) throw EHashList("Duplicate hash list entry: " + std::string(key));
  AddAt(link, key, data);
}

void THashList::AddAt(THashNode** link, std::string_view key, void* data) {
  THashNode* node = NewNode();
  node->Key.assign(key);
  node->Data = data;
  node->Added = last_added_;
  last_added_ = node;
  *link = node;
  ++count_;
}

void THashList::Clear() {
  if (count_ == 0) return;
  std::fill(buckets_.get(), buckets_.get() + bucket_count_, nullptr);
  for (THashNode* node = last_added_; node != nullptr;) {
    THashNode* added_before = node->Added;
    DisposeNode(node);
    node = added_before;
  }
  last_added_ = nullptr;
  count_ = 0;
}

template <typename Visit>
void THashList::VisitPreOrder(Visit visit) const {
  TNodeStack stack;
  uint32_t remaining = count_;  // the scan ends with the last node
  for (uint32_t b = 0; remaining != 0 && b < bucket_count_; ++b) {
    if (buckets_[b] != nullptr) stack.push_back(buckets_[b]);
    // Pre-order: the node, then its Left subtree, then its Right subtree.
    while (!stack.empty()) {
      THashNode* node = stack.back();
      stack.pop_back();
      --remaining;
      if (!visit(node)) return;
      if (node->Right != nullptr) stack.push_back(node->Right);
      if (node->Left != nullptr) stack.push_back(node->Left);
    }
  }
}

void THashList::ForEach(void* arg, Callback callback) {
  VisitPreOrder([&](THashNode* node) { return callback(arg, node->Key, node->Data); });
}

void THashList::SetSize(uint32_t n) {
  if (bucket_count_ == 0) {
    bucket_count_ = n;  // the buckets come with the first name
    bucket_magic_ = MagicFor(n);
    return;
  }
  if (n == 0) {
    if (count_ > 0) throw EHashList("HashList: must be empty to set size to zero");
    buckets_.reset();
    bucket_count_ = 0;
    bucket_magic_ = 0;
    return;
  }
  // Collect the nodes in pre-order onto the front of a list, then link them
  // in again from the front, so the reinsertion order is the reverse. The
  // nodes move as they are: a scope of a great many names is not copied.
  std::vector<THashNode*> nodes;
  nodes.reserve(count_);
  VisitPreOrder([&nodes](THashNode* node) {
    nodes.push_back(node);
    return true;
  });
  buckets_.reset();
  bucket_count_ = n;
  bucket_magic_ = MagicFor(n);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    THashNode* node = *it;
    node->Left = node->Right = nullptr;
    *FindLink(node->Key) = node;
  }
}

}  // namespace kestrel
