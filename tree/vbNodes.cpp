/*
 * Implements the out-of-line parts of the tree's memory and its small value types. TvbText::Assign
 * copies text into the arena in force; a short text is first looked up among the arena's interned
 * copies and, when new, recorded in a thread-local open-addressed table tagged with the arena's
 * serial. The arena serves bump pieces from cached blocks and keeps oversized pieces in a ring so
 * each can be freed alone. Its destructor runs the drop list before giving back large pieces and
 * blocks. Commented nodes make their extras record only when a value needs storing, and argument
 * lists track names only once a named argument arrives.
 */
#include "tree/vbNodes.h"

#include <algorithm>
#include <atomic>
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

// The arena a tree object comes from: there is no other place for one.
TvbNodeArena& TvbNodeArena::InForce() {
  // current_ is thread-local and set only by a Use scope, so a New on a thread with no Use active
  // ends here.
  if (current_ == nullptr) throw std::logic_error("a tree object made with no arena in force");
  return *current_;
}

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// A zero size header over zeroed bytes lets a default TvbText report size 0 and an empty
// NUL-terminated string without any arena.
const TvbText::EmptyText TvbText::kEmpty = {{0}, {}};

namespace {

uint64_t HashOfText(std::string_view text) noexcept {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

}  // namespace

void TvbText::Assign(std::string_view text) {
  // An empty text keeps the shared kEmpty bytes, which is why making it needs no arena in force.
  if (text.empty()) return;
  TvbNodeArena& arena = TvbNodeArena::InForce();
  const bool short_text = text.size() <= TvbNodeArena::kMaxInterned;
  // Only texts of at most kMaxInterned bytes are hashed, looked up and kept; longer ones are
  // copied afresh each time.
  const uint64_t hash = short_text ? HashOfText(text) : 0;
  if (short_text) {
    if (const char* kept = arena.Interned(text, hash)) {
      bytes_ = kept;
      return;
    }
  }
  // Beyond what the size field holds: out of memory, as for a std::string.
  if (text.size() >= std::numeric_limits<uint32_t>::max() - sizeof(Header)) throw std::bad_alloc();
  // Header, bytes, then a NUL: a 5-byte name takes 4 + 5 + 1 = 10 bytes, which Allocate rounds up
  // to 16.
  const size_t bytes = sizeof(Header) + text.size() + 1;
  Header* header = new (arena.Allocate(bytes)) Header{static_cast<uint32_t>(text.size())};
  char* copy = reinterpret_cast<char*>(header + 1);
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  bytes_ = copy;
  // Recorded only once the copy is complete, so a later Assign of the same text returns this
  // pointer and both texts share the bytes.
  if (short_text) arena.Keep(copy, hash);
}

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
  // Keeps total * sizeof(TvbText) from overflowing before the size is computed.
  if (total >= std::numeric_limits<uint32_t>::max() / sizeof(TvbText)) throw std::bad_alloc();
  const size_t bytes = sizeof(Block) + total * sizeof(TvbText);
  Block* block = new (TvbNodeArena::InForce().Allocate(bytes)) Block{total};
  TvbText* lines = block->Lines();
  // TvbText is trivially destructible, so these placement copies need no destruction when the
  // arena goes.
  for (size_t i = 0; i < count; ++i) new (lines + i) TvbText(first[i]);
  for (size_t i = 0; i < more.size(); ++i) new (lines + count + i) TvbText(more[i]);
  block_ = block;
}

void TvbCommentLines::Append(const std::vector<TvbText>& more) {
  // The lines held stay as they are for the copies that share them.
  if (!more.empty()) Assign(begin(), size(), more);
}

bool operator==(const TvbCommentLines& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

TvbNodeArena::~TvbNodeArena() {
  // Drops run first, latest registered first, while the blocks holding the objects and their links
  // are still allocated.
  while (drops_ != nullptr) {
    TDropLink* link = drops_;
    drops_ = link->next;
    link->drop(link->object);
  }
  while (large_.next != &large_) FreeLarge(large_.next + 1);
  for (char* block : blocks_) TBlockCache::Give(block);
}

namespace {

std::atomic<uint64_t> arena_serials{0};

constexpr size_t kMaxInternTable = size_t{1} << 16;  // slots

// The texts of one arena, by hash, open addressed; a power of two in size.
struct TInternTable {
  uint64_t serial = 0;  // of the arena, 0 for none
  std::vector<const char*> slots;
  size_t count = 0;
};
// One table per thread, serving one arena at a time: keeping a text for another arena clears it,
// and earlier texts are then copied again rather than shared.
thread_local TInternTable intern_table;

TInternTable& TableOf(uint64_t serial) {
  TInternTable& table = intern_table;
  if (table.serial != serial) {
    table.serial = serial;
    // A table a large module grew goes: arenas take turns on a thread.
    if (table.slots.size() > 4096) {
      std::vector<const char*>().swap(table.slots);
    } else {
      std::fill(table.slots.begin(), table.slots.end(), nullptr);
    }
    table.count = 0;
  }
  return table;
}

std::string_view KeptText(const char* bytes) noexcept {
  uint32_t size;
  // memcpy reads the four-byte size header just before the bytes without relying on its alignment.
  std::memcpy(&size, bytes - sizeof(size), sizeof(size));
  return {bytes, size};
}

}  // namespace

// Pre-increment starts serials at 1, so a table serial of 0 matches no arena; the atomic keeps
// serials distinct across threads.
TvbNodeArena::TvbNodeArena() : serial_(++arena_serials) {}

const char* TvbNodeArena::Interned(std::string_view text, uint64_t hash) const noexcept {
  const TInternTable& table = intern_table;
  // A count of 0 also covers a table whose slots were released, so the mask below is never taken
  // of an empty vector.
  if (table.serial != serial_ || table.count == 0) return nullptr;
  const size_t mask = table.slots.size() - 1;
  // Linear probing; since Keep holds the table at most half full, an empty slot always ends a
  // miss.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const char* bytes = table.slots[i];
    if (bytes == nullptr) return nullptr;
    if (KeptText(bytes) == text) return bytes;
  }
}

void TvbNodeArena::Keep(const char* bytes, uint64_t hash) {
  TInternTable& table = TableOf(serial_);
  // A module of more names than this keeps the rest as they come: the
  // table must cost less than the copies it saves.
  if (table.count >= kMaxInternTable / 2) return;
  // At most half full.
  if (2 * (table.count + 1) > table.slots.size()) {
    // Doubles the table, to at least 1024 slots, so it stays a power of two; hashes are not
    // stored, so each entry is rehashed from its text. With 1024 slots, count 511 adds without
    // growing and count 512 grows to 2048.
    std::vector<const char*> old(std::max<size_t>(1024, 2 * table.slots.size()), nullptr);
    old.swap(table.slots);
    const size_t mask = table.slots.size() - 1;
    for (const char* kept : old) {
      if (kept == nullptr) continue;
      size_t i = HashOfText(KeptText(kept)) & mask;
      while (table.slots[i] != nullptr) i = (i + 1) & mask;
      table.slots[i] = kept;
    }
  }
  const size_t mask = table.slots.size() - 1;
  size_t i = hash & mask;
  while (table.slots[i] != nullptr) i = (i + 1) & mask;
  table.slots[i] = bytes;
  ++table.count;
}

void TvbNodeArena::AtDrop(TDropLink& link, void* object, void (*drop)(void*)) noexcept {
  link.object = object;
  link.drop = drop;
  // Pushed at the head, which is why the destructor drops the latest link first.
  link.next = drops_;
  drops_ = &link;
}

void TvbNodeArena::FreeLarge(void* piece) noexcept {
  // The TLarge header sits just before the piece AllocateLarge handed out.
  TLarge* large = static_cast<TLarge*>(piece) - 1;
  large->prev->next = large->next;
  large->next->prev = large->prev;
  ::operator delete(large);
}

void* TvbNodeArena::AllocateLarge(size_t size) {
  // A long text or a large list: a block of its own, and the current block
  // goes on serving the small pieces.
  auto* large = static_cast<TLarge*>(::operator new(sizeof(TLarge) + size));
  // Links the new piece right after the head, before the previous first piece.
  large->prev = &large_;
  large->next = large_.next;
  large_.next->prev = large;
  large_.next = large;
  return large + 1;
}

void* TvbNodeArena::AllocateInNewBlock(size_t size) {
  if (size > kMaxPiece) return AllocateLarge(size);
  blocks_.reserve(blocks_.size() + 1);  // so the block cannot be lost below
  char* block = TBlockCache::Take();
  blocks_.push_back(block);
  // The rest of the previous block stays unused; the new block becomes the bump region.
  next_ = block;
  end_ = block + TBlockCache::kBlockSize;
  void* p = next_;
  next_ += size;
  return p;
}

// Saves the previous arena so nested Use scopes restore it in reverse order.
TvbNodeArena::Use::Use(TvbNodeArena& arena) : saved_(current_) { current_ = &arena; }
TvbNodeArena::Use::~Use() { current_ = saved_; }
constinit thread_local TvbNodeArena* TvbNodeArena::current_ = nullptr;

namespace {
// Returned by reference from the getters below when a node has no extras.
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
  if (!extras_) extras_ = New<TvbNodeExtras>();
  return *extras_;
}

void TvbCommentedNode::SetComments(TvbCommentLines lines) {
  // An empty value is still stored once extras exist, so clearing a comment works; only a node
  // never given one skips the allocation.
  if (!lines.empty() || extras_) Extras().Comments = lines;
}
void TvbCommentedNode::SetEndComments(TvbCommentLines lines) {
  if (!lines.empty() || extras_) Extras().EndComments = lines;
}
void TvbCommentedNode::SetLineComment(TvbText text) {
  if (!text.empty() || extras_) Extras().LineComment = text;
}
void TvbCommentedNode::SetEndLineComment(TvbText text) {
  if (!text.empty() || extras_) Extras().EndLineComment = text;
}
void TvbCommentedNode::AppendComments(const std::vector<TvbText>& more) {
  if (!more.empty()) Extras().Comments.Append(more);
}

void RaiseListIndexError(int index) {
  throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

void TvbArgList::Add(TvbExpr* expr) {
  // Reserving four slots up front makes one allocation serve most calls.
  if (Args.Count() == 0) Args.Reserve(4);  // one allocation for most calls
  Args.Add(expr);
  // Names are kept only once a named argument has come: most calls have none.
  if (!names_.empty()) names_.emplace_back();
}

void TvbArgList::AddNamed(std::string_view name, TvbExpr* expr) {
  if (FirstNamedIndex < 0) FirstNamedIndex = Args.Count();
  // Fills empty names for the positional arguments before this one, keeping names_ aligned with
  // Args: after two positional arguments, AddNamed("x") leaves names_ as "", "", "x".
  names_.resize(static_cast<size_t>(Args.Count()));
  Args.Add(expr);
  names_.push_back(name);
  for (size_t i = 0; i + 1 < names_.size(); ++i) {
    if (!names_[i].empty() && SameName(names_[i], name)) {
      names_.back() = TvbText();  // the duplicate stays in the list, unnamed
      throw Exception("String list does not allow duplicates");
    }
  }
}

TvbExpr* TvbArgList::GetArg(int index) const {
  // An index out of range gives null instead of raising, unlike TvbList::GetItem.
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
// Each VB_NODE_KIND entry of the .def file expands to one case returning its name as a string
// literal.
#define VB_NODE_KIND(e, number) \
  case nk##e:                   \
    return #e;
#include "tree/vbNodeKinds.def"
#undef VB_NODE_KIND
  }
  // Reached for a value that no listed kind has.
  return nullptr;
}

const TvbText& TvbArgList::NameAt(int index) const {
  static const TvbText kNone;
  // A negative index wraps to a huge size_t and falls to kNone, as does any index of a list that
  // has no named argument.
  size_t i = static_cast<size_t>(index);
  return i < names_.size() ? names_[i] : kNone;
}

}  // namespace kestrel
