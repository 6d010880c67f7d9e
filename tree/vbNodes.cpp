#include "tree/vbNodes.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#include "base/AsciiFold.h"
#include "base/BlockCache.h"
#include "base/vbError.h"
#include "source/HashList.h"
#include "tree/vbNodes_exprs.h"

namespace kestrel {

using enum TvbNodeKind;

namespace {

// Tree objects hold nothing aligned beyond 8 bytes, the arena's alignment.
constexpr size_t kNodeAlign = 8;
static_assert(alignof(TvbNode) <= kNodeAlign && alignof(TvbExpr) <= kNodeAlign);
static_assert(kNodeAlign == 8, "TvbNodeArena::Allocate rounds to 8");

// The arena a tree object comes from: there is no other place for one.
TvbNodeArena& ArenaInForce() {
  TvbNodeArena* arena = TvbNodeArena::Current();
  if (arena == nullptr) throw std::logic_error("a tree object made with no arena in force");
  return *arena;
}

}  // namespace

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

const TvbText::EmptyText TvbText::kEmpty = {{0}, {}};

void TvbText::Assign(std::string_view text) {
  if (text.empty()) return;
  // Beyond what the size field holds: out of memory, as for a std::string.
  if (text.size() >= std::numeric_limits<uint32_t>::max() - sizeof(Header)) throw std::bad_alloc();
  const size_t bytes = sizeof(Header) + text.size() + 1;
  TvbNodeArena* arena = TvbNodeArena::Current();
  const bool on_heap = arena == nullptr;
  void* memory = TvbNodeArena::Allocate(arena, bytes);
  Header* header = new (memory) Header{static_cast<uint32_t>(text.size())};
  char* copy = reinterpret_cast<char*>(header + 1);
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  bits_ = reinterpret_cast<uintptr_t>(copy) | (on_heap ? kOnHeap : 0);
}

void TvbText::FreeHeap() noexcept { ::operator delete(const_cast<Header*>(HeaderOf(data()))); }

std::string TvbText::Concat(std::string_view a, std::string_view b) {
  std::string joined;
  joined.reserve(a.size() + b.size());
  joined.append(a).append(b);
  return joined;
}

std::ostream& operator<<(std::ostream& out, const TvbText& text) { return out << text.view(); }

void TvbCommentLines::Assign(const TvbText* first, size_t count, const std::vector<TvbText>& more) {
  const size_t total = count + more.size();
  if (total == 0) return;
  if (total >= std::numeric_limits<uint32_t>::max() / sizeof(TvbText)) throw std::bad_alloc();
  const size_t bytes = sizeof(Block) + total * sizeof(TvbText);
  TvbNodeArena* arena = TvbNodeArena::Current();
  const bool on_heap = arena == nullptr;
  void* memory = TvbNodeArena::Allocate(arena, bytes);
  // Empty lines first, so that a copy that throws leaves a block that frees.
  Block* block = new (memory) Block{static_cast<uint32_t>(total), on_heap};
  TvbText* lines = block->Lines();
  for (size_t i = 0; i < total; ++i) new (lines + i) TvbText();
  TvbCommentLines owner;
  owner.block_ = block;
  for (size_t i = 0; i < count; ++i) lines[i] = first[i];
  for (size_t i = 0; i < more.size(); ++i) lines[count + i] = more[i];
  std::swap(block_, owner.block_);
}

void TvbCommentLines::Append(const std::vector<TvbText>& more) {
  if (more.empty()) return;
  TvbCommentLines joined;
  joined.Assign(begin(), size(), more);
  *this = std::move(joined);
}

void TvbCommentLines::Free() noexcept {
  if (block_ == nullptr) return;
  // Lines too long for the arena are on the heap even in an arena block.
  TvbText* lines = block_->Lines();
  for (uint32_t i = 0; i < block_->count; ++i) lines[i].~TvbText();
  if (block_->on_heap) ::operator delete(block_);
  block_ = nullptr;
}

bool operator==(const TvbCommentLines& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

TvbNodeArena::~TvbNodeArena() {
  while (drops_.next != nullptr && drops_.next != &drops_) {
    TDropLink* link = drops_.next;
    Forget(*link);
    link->drop(link->object);
  }
  while (large_.next != &large_) FreeLarge(large_.next + 1);
  for (size_t i = 0; i < blocks_.size(); ++i) {
    if (i < kCachedBlocks) {
      TBlockCache::Give(blocks_[i]);
    } else {
      ::operator delete(blocks_[i]);
    }
  }
}

void TvbNodeArena::AtDrop(TDropLink& link, void* object, void (*drop)(void*)) noexcept {
  if (drops_.next == nullptr) drops_.next = drops_.prev = &drops_;
  link.object = object;
  link.drop = drop;
  link.prev = &drops_;
  link.next = drops_.next;
  drops_.next->prev = &link;
  drops_.next = &link;
}

void TvbNodeArena::FreeLarge(void* piece) noexcept {
  TLarge* large = static_cast<TLarge*>(piece) - 1;
  large->prev->next = large->next;
  large->next->prev = large->prev;
  ::operator delete(large);
}

void TvbNodeArena::Forget(TDropLink& link) noexcept {
  if (link.next == nullptr) return;
  link.prev->next = link.next;
  link.next->prev = link.prev;
  link.next = link.prev = nullptr;
}

void* TvbNodeArena::AllocateLarge(size_t size) {
  // A long text or a large list: a block of its own, and the current block
  // goes on serving the small pieces.
  auto* large = static_cast<TLarge*>(::operator new(sizeof(TLarge) + size));
  large->prev = &large_;
  large->next = large_.next;
  large_.next->prev = large;
  large_.next = large;
  return large + 1;
}

void* TvbNodeArena::AllocateInNewBlock(size_t size) {
  if (size > kMaxPiece) return AllocateLarge(size);
  blocks_.reserve(blocks_.size() + 1);  // so the block cannot be lost below
  // A module's first blocks come from the thread's cache; a large module
  // goes on in large blocks, so that its tree costs the heap a few requests
  // rather than one per 32 KB.
  const bool cached = blocks_.size() < kCachedBlocks;
  const size_t block_size = cached ? TBlockCache::kBlockSize : kLargeBlockSize;
  char* block = cached ? TBlockCache::Take() : static_cast<char*>(::operator new(block_size));
  blocks_.push_back(block);
  next_ = block;
  end_ = block + block_size;
  void* p = next_;
  next_ += size;
  return p;
}

TvbNodeArena::Use::Use(TvbNodeArena& arena) : saved_(current_) { current_ = &arena; }
TvbNodeArena::Use::~Use() { current_ = saved_; }
constinit thread_local TvbNodeArena* TvbNodeArena::current_ = nullptr;

void* TvbArenaObject::operator new(size_t size) { return ArenaInForce().Allocate(size); }

// The memory goes back with the arena's blocks.
void TvbArenaObject::operator delete(void*) {}

void* TvbNode::operator new(size_t size) { return ArenaInForce().Allocate(size); }

void TvbNode::operator delete(TvbNode* node, std::destroying_delete_t) {
  // The memory goes back with the arena's blocks.
  if (node != nullptr) node->~TvbNode();
}

void TvbNode::operator delete(void*) {}

TvbNode::~TvbNode() = default;

namespace {
const TvbCommentLines kNoLines;
const TvbText kNoText;
}  // namespace

const TvbCommentLines& TvbCommentedNode::Comments() const {
  return extras_ ? extras_->Comments : kNoLines;
}
const TvbCommentLines& TvbCommentedNode::EndComments() const {
  return extras_ ? extras_->EndComments : kNoLines;
}
const TvbText& TvbCommentedNode::LineComment() const {
  return extras_ ? extras_->LineComment : kNoText;
}
const TvbText& TvbCommentedNode::EndLineComment() const {
  return extras_ ? extras_->EndLineComment : kNoText;
}

TvbNodeExtras& TvbCommentedNode::Extras() {
  if (!extras_) extras_ = std::make_unique<TvbNodeExtras>();
  return *extras_;
}

void TvbCommentedNode::SetComments(TvbCommentLines lines) {
  if (!lines.empty() || extras_) Extras().Comments = std::move(lines);
}
void TvbCommentedNode::SetEndComments(TvbCommentLines lines) {
  if (!lines.empty() || extras_) Extras().EndComments = std::move(lines);
}
void TvbCommentedNode::SetLineComment(TvbText text) {
  if (!text.empty() || extras_) Extras().LineComment = std::move(text);
}
void TvbCommentedNode::SetEndLineComment(TvbText text) {
  if (!text.empty() || extras_) Extras().EndLineComment = std::move(text);
}
void TvbCommentedNode::AppendComments(const std::vector<TvbText>& more) {
  if (!more.empty()) Extras().Comments.Append(more);
}

void RaiseListIndexError(int index) {
  throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

TvbQualifiedName::~TvbQualifiedName() {
  // Unlink the qualifier chain iteratively: a long dotted name must not
  // recurse once per part.
  std::unique_ptr<TvbName> q = std::move(Qualifier);
  while (q && q->Kind == nkQualifiedName) {
    auto* qualified = static_cast<TvbQualifiedName*>(q.get());
    std::unique_ptr<TvbName> next = std::move(qualified->Qualifier);
    q = std::move(next);
  }
}

TvbArgList::TvbArgList() = default;
TvbArgList::~TvbArgList() = default;

void TvbArgList::Add(std::unique_ptr<TvbExpr> expr) {
  if (Args.Count() == 0) Args.Reserve(4);  // one allocation for most calls
  Args.Add(std::move(expr));
  // Names are kept only once a named argument has come: most calls have none.
  if (!names_.empty()) names_.emplace_back();
}

void TvbArgList::AddNamed(std::string_view name, std::unique_ptr<TvbExpr> expr) {
  if (FirstNamedIndex < 0) FirstNamedIndex = Args.Count();
  names_.resize(static_cast<size_t>(Args.Count()));
  Args.Add(std::move(expr));
  names_.push_back(name);
  for (size_t i = 0; i + 1 < names_.size(); ++i) {
    if (!names_[i].empty() && SameName(names_[i], name)) {
      names_.back() = TvbText();  // the duplicate stays in the list, unnamed
      throw Exception("String list does not allow duplicates");
    }
  }
}

TvbExpr* TvbArgList::GetArg(int index) const {
  return index >= 0 && index < Args.Count() ? Args[index] : nullptr;
}

TvbExpr* TvbArgList::FindNamed(std::string_view name) const {
  if (FirstNamedIndex < 0) return nullptr;
  for (size_t i = 0; i < names_.size(); ++i)
    if (!names_[i].empty() && SameName(names_[i], name)) return Args[static_cast<int>(i)];
  return nullptr;
}

const char* NodeKindName(TvbNodeKind kind) {
  switch (kind) {
#define VB_NODE_KIND(e, number) \
  case nk##e:                   \
    return #e;
#include "tree/vbNodeKinds.def"
#undef VB_NODE_KIND
  }
  return nullptr;
}

const TvbText& TvbArgList::NameAt(int index) const {
  static const TvbText kNone;
  size_t i = static_cast<size_t>(index);
  return i < names_.size() ? names_[i] : kNone;
}

}  // namespace kestrel
