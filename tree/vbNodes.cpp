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

// The arena a tree object comes from: there is no other place for one.
TvbNodeArena& TvbNodeArena::InForce() {
  if (current_ == nullptr) throw std::logic_error("a tree object made with no arena in force");
  return *current_;
}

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
  Header* header =
      new (TvbNodeArena::InForce().Allocate(bytes)) Header{static_cast<uint32_t>(text.size())};
  char* copy = reinterpret_cast<char*>(header + 1);
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  bytes_ = copy;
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
  if (total >= std::numeric_limits<uint32_t>::max() / sizeof(TvbText)) throw std::bad_alloc();
  const size_t bytes = sizeof(Block) + total * sizeof(TvbText);
  Block* block = new (TvbNodeArena::InForce().Allocate(bytes)) Block{total};
  TvbText* lines = block->Lines();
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
  while (drops_ != nullptr) {
    TDropLink* link = drops_;
    drops_ = link->next;
    link->drop(link->object);
  }
  while (large_.next != &large_) FreeLarge(large_.next + 1);
  for (char* block : blocks_) TBlockCache::Give(block);
}

void TvbNodeArena::AtDrop(TDropLink& link, void* object, void (*drop)(void*)) noexcept {
  link.object = object;
  link.drop = drop;
  link.next = drops_;
  drops_ = &link;
}

void TvbNodeArena::FreeLarge(void* piece) noexcept {
  TLarge* large = static_cast<TLarge*>(piece) - 1;
  large->prev->next = large->next;
  large->next->prev = large->prev;
  ::operator delete(large);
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
  char* block = TBlockCache::Take();
  blocks_.push_back(block);
  next_ = block;
  end_ = block + TBlockCache::kBlockSize;
  void* p = next_;
  next_ += size;
  return p;
}

TvbNodeArena::Use::Use(TvbNodeArena& arena) : saved_(current_) { current_ = &arena; }
TvbNodeArena::Use::~Use() { current_ = saved_; }
constinit thread_local TvbNodeArena* TvbNodeArena::current_ = nullptr;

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
  if (!extras_) extras_ = New<TvbNodeExtras>();
  return *extras_;
}

void TvbCommentedNode::SetComments(TvbCommentLines lines) {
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
  if (Args.Count() == 0) Args.Reserve(4);  // one allocation for most calls
  Args.Add(expr);
  // Names are kept only once a named argument has come: most calls have none.
  if (!names_.empty()) names_.emplace_back();
}

void TvbArgList::AddNamed(std::string_view name, TvbExpr* expr) {
  if (FirstNamedIndex < 0) FirstNamedIndex = Args.Count();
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
