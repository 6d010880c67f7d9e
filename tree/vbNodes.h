// The syntax tree of one VB module: node core, names and node lists. The
// other parts of the tree (types, scopes, definitions, modules, expressions,
// statements) have headers of their own; vbNodes_all.h brings in everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/AsciiFold.h"
#include "base/BlockCache.h"
#include "base/Enums.h"

namespace kestrel {

class TvbTypeImpl;
class TvbExpr;

// Types are shared by every node that mentions them and counted. The count
// lives in the type and is a plain integer: a type made for a module never
// leaves the thread that converts it, and a node's reference is one pointer.
// Built-in types are constants recognised by identity: they are never
// counted, so every thread shares them. Reads like a std::shared_ptr.
class IvbType {
 public:
  IvbType() noexcept = default;
  IvbType(std::nullptr_t) noexcept {}
  IvbType(const IvbType& other) noexcept;
  IvbType(IvbType&& other) noexcept : type_(other.type_) { other.type_ = nullptr; }
  IvbType& operator=(IvbType other) noexcept {
    std::swap(type_, other.type_);
    return *this;
  }
  ~IvbType();

  // The first reference to a type just made.
  static IvbType Adopt(TvbTypeImpl* type) noexcept;
  // A reference to a built-in type, which is never counted nor freed.
  struct TConstant {};
  constexpr IvbType(TvbTypeImpl* type, TConstant) noexcept : type_(type) {}

  TvbTypeImpl* get() const noexcept { return type_; }
  TvbTypeImpl* operator->() const noexcept { return type_; }
  TvbTypeImpl& operator*() const noexcept { return *type_; }
  explicit operator bool() const noexcept { return type_ != nullptr; }
  void reset() noexcept { IvbType().Swap(*this); }
  void Swap(IvbType& other) noexcept { std::swap(type_, other.type_); }
  friend bool operator==(const IvbType& a, const IvbType& b) noexcept { return a.type_ == b.type_; }
  friend bool operator==(const IvbType& a, std::nullptr_t) noexcept { return a.type_ == nullptr; }

 private:
  TvbTypeImpl* type_ = nullptr;
};

enum class TvbNodeKind : uint8_t {
#define VB_NODE_KIND(e, number) nk##e = number,
#include "tree/vbNodeKinds.def"
#undef VB_NODE_KIND
};
static_assert(static_cast<int>(TvbNodeKind::nkUnaryExpr) == 53 &&
                  static_cast<int>(TvbNodeKind::nkReturnStmt) == 85,
              "fixed node kind numbers");

// The name of a kind as vbNodeKinds.def spells it ("BinaryExpr"), or none for
// a number no kind has.
const char* NodeKindName(TvbNodeKind kind);

enum class TvbNodeFlag : uint16_t {
  nfFriend = 0x0001,
  nfPrivate = 0x0002,
  nfPublic = 0x0004,
  nfStatic = 0x0008,
  nfGlobal = 0x0010,
  nfConst = 0x0020,
  nfDim = 0x0040,
  nfWithEvents = 0x0080,
  nfNew = 0x0100,
  nfImplicit = 0x0200,
  nfByRefArg = 0x0400,
  nfByValArg = 0x0800,
  nfCalled = 0x1000,
  // A routine whose body holds an Exit For or Exit Do: only such a body needs
  // the search for exits that leave another kind of loop than the innermost.
  nfLoopExits = 0x2000,
};
KESTREL_FLAG_OPERATORS(TvbNodeFlag)
using TvbNodeFlags = TFlags<TvbNodeFlag>;

// Bump allocator for the nodes of one module: a module's tree is built node
// by node and released whole, so its nodes (and their texts, lists, scopes
// and types) are carved out of large blocks while an arena is in force (see
// TvbNodeArena::Use) and the blocks go together. Nodes and the other tree
// objects need an arena in force; texts, comment lines and lists made with
// none come from the heap.
class TvbNodeArena {
 public:
  // Larger pieces would leave much of a block unused: each gets a block of
  // its own, which goes with the others.
  static constexpr size_t kMaxPiece = 4096;
  // The first blocks of an arena are the thread's cached 32 KB blocks (as
  // many as the cache keeps); the rest are this large.
  static constexpr size_t kCachedBlocks = TBlockCache::kMaxKept;
  static constexpr size_t kLargeBlockSize = 1 << 20;

  TvbNodeArena() = default;
  TvbNodeArena(const TvbNodeArena&) = delete;
  TvbNodeArena& operator=(const TvbNodeArena&) = delete;
  ~TvbNodeArena();

  // An object of a tree that holds what its arena's blocks do not (a scope's
  // name table): when the arena goes with the object still in it, `drop`
  // is called for it first. An object given up before its arena unlinks
  // itself (Forget).
  struct TDropLink {
    TDropLink* prev = nullptr;
    TDropLink* next = nullptr;
    void* object = nullptr;
    void (*drop)(void* object) = nullptr;
  };
  void AtDrop(TDropLink& link, void* object, void (*drop)(void*)) noexcept;
  static void Forget(TDropLink& link) noexcept;

  // `size` bytes, 8-aligned, kept until the arena goes.
  void* Allocate(size_t size) {
    size = (size + 7) & ~size_t{7};
    if (static_cast<size_t>(end_ - next_) < size) return AllocateInNewBlock(size);
    void* piece = next_;
    next_ += size;
    return piece;
  }
  // `size` bytes from `arena` when there is one, else from the heap; Free
  // with the same arguments gives them back. The arena keeps its small
  // pieces until it goes, but gives a large one back at once: a list that
  // grows must not leave each of its former buffers behind.
  static void* Allocate(TvbNodeArena* arena, size_t size) {
    if (arena == nullptr) return ::operator new(size);
    return size > kMaxPiece ? arena->AllocateLarge(size) : arena->Allocate(size);
  }
  static void Free(TvbNodeArena* arena, void* piece, size_t size) noexcept {
    if (arena == nullptr) {
      ::operator delete(piece);
    } else if (size > kMaxPiece) {
      FreeLarge(piece);
    }
  }

  // Makes `arena` the one new nodes come from while it lives. The arena must
  // outlive every node made meanwhile.
  class Use {
   public:
    explicit Use(TvbNodeArena& arena);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    TvbNodeArena* saved_;
  };
  static TvbNodeArena* Current() noexcept { return current_; }

 private:
  void* AllocateInNewBlock(size_t size);
  void* AllocateLarge(size_t size);
  static void FreeLarge(void* piece) noexcept;
  // A piece beyond kMaxPiece is a block of its own, in a ring headed by
  // large_, so that it can be given back alone.
  struct TLarge {
    TLarge* prev;
    TLarge* next;
  };
  static_assert(sizeof(TLarge) % 8 == 0);
  static constinit thread_local TvbNodeArena* current_;

  std::vector<char*> blocks_;  // from TBlockCache
  TLarge large_{&large_, &large_};
  char* next_ = nullptr;
  char* end_ = nullptr;
  TDropLink drops_;  // the head of a ring of the objects to drop
};

// Allocator of the containers of a tree: from the arena in force when the
// container was made, growth included, or from the heap.
template <typename T>
class TvbArenaAllocator {
 public:
  static_assert(alignof(T) <= 8, "arena pieces are 8-aligned");
  using value_type = T;
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  TvbArenaAllocator() noexcept : arena_(TvbNodeArena::Current()) {}
  template <typename U>
  TvbArenaAllocator(const TvbArenaAllocator<U>& other) noexcept : arena_(other.arena_) {}

  T* allocate(size_t n) { return static_cast<T*>(TvbNodeArena::Allocate(arena_, n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { TvbNodeArena::Free(arena_, p, n * sizeof(T)); }
  friend bool operator==(const TvbArenaAllocator& a, const TvbArenaAllocator& b) noexcept {
    return a.arena_ == b.arena_;
  }

 private:
  template <typename U>
  friend class TvbArenaAllocator;
  TvbNodeArena* arena_;
};

template <typename T>
using TvbVector = std::vector<T, TvbArenaAllocator<T>>;

// Objects of a tree other than nodes (argument lists, scopes) that come from
// the arena in force like nodes do.
class TvbArenaObject {
 public:
  static void* operator new(size_t size);
  static void operator delete(void* object);
};

// An empty string that lives for the whole run, for accessors that return a
// reference and have nothing to refer to.
const std::string& EmptyText();

// Text held by a node (a name, a literal's value, a comment): its bytes are
// copied into the arena in force when it is made, so a tree's text costs no
// allocation of its own and goes with the tree's blocks. Without an arena, or
// for a text too large for a block, it is on the heap and freed with the text.
// Copies of a text in an arena share its bytes: like nodes, texts must not
// outlive the arena in force when they were made.
// One pointer, to the bytes (NUL-terminated), with the length stored just
// before them. Reads like a constant std::string.
class TvbText {
 public:
  TvbText() noexcept = default;
  TvbText(std::string_view text) { Assign(text); }
  TvbText(const std::string& text) { Assign(text); }
  TvbText(const char* text) { Assign(text); }
  // A copy of a text in an arena shares its bytes, which the arena keeps.
  TvbText(const TvbText& other) {
    if (other.OnHeap()) {
      Assign(other.view());
    } else {
      bits_ = other.bits_;
    }
  }
  TvbText(TvbText&& other) noexcept : bits_(other.bits_) { other.bits_ = kEmptyBits(); }
  TvbText& operator=(const TvbText& other) {
    if (this != &other) *this = TvbText(other);
    return *this;
  }
  TvbText& operator=(TvbText&& other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~TvbText() { Free(); }

  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  const char* data() const noexcept { return reinterpret_cast<const char*>(bits_ & ~kOnHeap); }
  const char* c_str() const noexcept { return data(); }
  size_t size() const noexcept { return HeaderOf(data())->size; }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  void clear() noexcept { TvbText().Swap(*this); }
  void Swap(TvbText& other) noexcept { std::swap(bits_, other.bits_); }
  char operator[](size_t i) const noexcept { return data()[i]; }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return data()[size() - 1]; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }

  friend bool operator==(const TvbText& a, const TvbText& b) noexcept {
    return a.view() == b.view();
  }
  friend bool operator==(const TvbText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const TvbText& a, const std::string& b) noexcept { return a.view() == b; }
  friend bool operator==(const TvbText& a, const char* b) noexcept { return a.view() == b; }
  friend std::string operator+(const TvbText& a, const std::string& b) {
    return Concat(a.view(), b);
  }
  friend std::string operator+(const TvbText& a, const char* b) { return Concat(a.view(), b); }
  friend std::string operator+(const TvbText& a, char b) {
    return Concat(a.view(), std::string_view(&b, 1));
  }
  friend std::string operator+(const std::string& a, const TvbText& b) {
    return Concat(a, b.view());
  }
  friend std::string operator+(std::string&& a, const TvbText& b) {
    return std::move(a.append(b.view()));
  }
  friend std::string operator+(const char* a, const TvbText& b) { return Concat(a, b.view()); }
  friend std::string operator+(char a, const TvbText& b) {
    return Concat(std::string_view(&a, 1), b.view());
  }
  friend std::ostream& operator<<(std::ostream& out, const TvbText& text);

 private:
  // Four bytes, so that a short name and its header fit in one 8-byte arena
  // piece; nothing reads the bytes in aligned words.
  struct Header {
    uint32_t size;
  };
  // Where the bytes live is the low bit of the pointer to them (always even),
  // so freeing a text need not touch its bytes.
  static constexpr uintptr_t kOnHeap = 1;
  struct EmptyText {
    Header header;
    char bytes[8];
  };
  static const EmptyText kEmpty;
  static const Header* HeaderOf(const char* bytes) noexcept {
    return reinterpret_cast<const Header*>(bytes - sizeof(Header));
  }
  static std::string Concat(std::string_view a, std::string_view b);
  void Assign(std::string_view text);
  static uintptr_t kEmptyBits() noexcept { return reinterpret_cast<uintptr_t>(kEmpty.bytes); }
  bool OnHeap() const noexcept { return (bits_ & kOnHeap) != 0; }
  void Free() noexcept {
    if (OnHeap()) FreeHeap();
  }
  void FreeHeap() noexcept;

  uintptr_t bits_ = kEmptyBits();
};

// The comment lines before a node or at the end of its block, which most
// nodes have none of: one pointer, to a count and the lines, which come from
// the arena in force like texts do (else from the heap).
class TvbCommentLines {
 public:
  TvbCommentLines() noexcept = default;
  TvbCommentLines(const std::vector<TvbText>& lines) { Assign(lines.data(), lines.size(), {}); }
  TvbCommentLines(std::initializer_list<TvbText> lines) { Assign(lines.begin(), lines.size(), {}); }
  TvbCommentLines(const TvbCommentLines& other) { Assign(other.begin(), other.size(), {}); }
  TvbCommentLines(TvbCommentLines&& other) noexcept : block_(other.block_) {
    other.block_ = nullptr;
  }
  TvbCommentLines& operator=(TvbCommentLines other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~TvbCommentLines() { Free(); }

  // Adds `more` after the lines already held.
  void Append(const std::vector<TvbText>& more);

  size_t size() const noexcept { return block_ ? block_->count : 0; }
  bool empty() const noexcept { return block_ == nullptr; }
  const TvbText* begin() const noexcept { return block_ ? block_->Lines() : nullptr; }
  const TvbText* end() const noexcept { return begin() + size(); }
  const TvbText& operator[](size_t i) const noexcept { return begin()[i]; }
  friend bool operator==(const TvbCommentLines& a, const std::vector<std::string>& b);

 private:
  struct Block {
    uint32_t count;
    uint32_t on_heap;
    TvbText* Lines() noexcept { return reinterpret_cast<TvbText*>(this + 1); }
  };
  static_assert(sizeof(Block) % alignof(TvbText) == 0);
  // Holds the lines of `first` (`count` of them) and then those of `more`.
  void Assign(const TvbText* first, size_t count, const std::vector<TvbText>& more);
  void Free() noexcept;

  Block* block_ = nullptr;
};

class TvbLabelDef;

// What a statement or definition has only now and then, held out of line:
// its four comment slots and a statement's label. Most have none of them,
// and a smaller node keeps more of a large tree in the caches.
struct TvbNodeExtras : TvbArenaObject {
  TvbCommentLines Comments;
  TvbCommentLines EndComments;
  TvbText LineComment;
  TvbText EndLineComment;
  TvbLabelDef* Label = nullptr;  // first label before a statement; not owned
};

// Nodes are the bulk of a large tree, so the base node holds only what every
// node needs: a statement carries no type and an expression no comment or
// Delphi name, and each field lives in the classes that use it.
class TvbNode {
 public:
  // From the arena in force, which must be one: delete destroys a node and
  // leaves its memory to the arena. (Classes derived from TvbNode keep it as
  // their first and only base.)
  static void* operator new(size_t size);
  static void operator delete(TvbNode* node, std::destroying_delete_t);
  // Only for a constructor that throws, before the node exists.
  static void operator delete(void* memory);

  explicit TvbNode(TvbNodeKind kind) : Kind(kind) {}
  TvbNode(const TvbNode&) = delete;
  TvbNode& operator=(const TvbNode&) = delete;
  virtual ~TvbNode();

  // The small fields only: a derived class puts its own small fields in the
  // padding that follows them.
  TvbNodeKind Kind;
  TvbNodeFlags Flags;
};

// A node that comment lines can come with: statements and definitions.
class TvbCommentedNode : public TvbNode {
 public:
  using TvbNode::TvbNode;

  // Comment lines before the node, comment lines closing its block, the
  // comment at the end of its first line and the one at the end of its
  // closing line; empty when it has none.
  const TvbCommentLines& Comments() const;
  const TvbCommentLines& EndComments() const;
  const TvbText& LineComment() const;
  const TvbText& EndLineComment() const;
  // Setting an empty value to a node without comments keeps it without.
  void SetComments(TvbCommentLines lines);
  void SetEndComments(TvbCommentLines lines);
  void SetLineComment(TvbText text);
  void SetEndLineComment(TvbText text);
  void AppendComments(const std::vector<TvbText>& more);

 protected:
  const TvbNodeExtras* extras() const { return extras_.get(); }
  TvbNodeExtras& Extras();

 private:
  std::unique_ptr<TvbNodeExtras> extras_;  // none until something is set
};

// Ordered list that owns its nodes.
template <typename T>
class TvbList : public TvbArenaObject {
 public:
  TvbList() = default;
  TvbList(const TvbList&) = delete;
  TvbList& operator=(const TvbList&) = delete;

  int Add(std::unique_ptr<T> node) {
    items_.push_back(std::move(node));
    return static_cast<int>(items_.size()) - 1;
  }
  int Count() const { return static_cast<int>(items_.size()); }
  void Reserve(int count) { items_.reserve(static_cast<size_t>(count)); }
  T* GetItem(int index) const;  // raises on an index out of bounds
  T* operator[](int index) const { return items_[static_cast<size_t>(index)].get(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  TvbVector<std::unique_ptr<T>> items_;
};

[[noreturn]] void RaiseListIndexError(int index);

template <typename T>
T* TvbList<T>::GetItem(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return items_[static_cast<size_t>(index)].get();
}

using TvbNodeList = TvbList<TvbNode>;
using TvbExpressionList = TvbList<TvbExpr>;

class TvbName : public TvbNode {
 public:
  TvbName(TvbNodeKind kind, TvbText name) : TvbNode(kind), Name(std::move(name)) {
    DelphiName = Name;
  }
  TvbText DelphiName;
  TvbText Name;
};

class TvbSimpleName : public TvbName {
 public:
  explicit TvbSimpleName(TvbText name) : TvbName(TvbNodeKind::nkSimpleName, std::move(name)) {}
};

// A.B.C is the name C qualified by B, which is qualified by A.
class TvbQualifiedName : public TvbName {
 public:
  TvbQualifiedName(TvbText name, std::unique_ptr<TvbName> qualifier)
      : TvbName(TvbNodeKind::nkQualifiedName, std::move(name)), Qualifier(std::move(qualifier)) {}
  ~TvbQualifiedName() override;
  std::unique_ptr<TvbName> Qualifier;
};

// Arguments of a call, index or RaiseEvent, positional and named (Name:=Expr).
class TvbArgList : public TvbArenaObject {
 public:
  TvbArgList();
  TvbArgList(const TvbArgList&) = delete;
  TvbArgList& operator=(const TvbArgList&) = delete;
  ~TvbArgList();

  void Add(std::unique_ptr<TvbExpr> expr);
  // Raises Exception "String list does not allow duplicates" for a second use
  // of a name (the argument is still kept in the list).
  void AddNamed(std::string_view name, std::unique_ptr<TvbExpr> expr);
  TvbExpr* GetArg(int index) const;
  TvbExpr* FindNamed(std::string_view name) const;
  int Count() const { return Args.Count(); }
  // The argument name at `index`, or empty for a positional argument.
  const TvbText& NameAt(int index) const;

  TvbExpressionList Args;
  int FirstNamedIndex = -1;

 private:
  TvbVector<TvbText> names_;  // per argument; empty for a positional one
};

}  // namespace kestrel

// The counting of IvbType needs the whole type; every user of nodes gets it.
#include "tree/vbNodes_types.h"
