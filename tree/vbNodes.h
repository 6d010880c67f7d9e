// The syntax tree of one VB module: node core, names and node lists. The
// other parts of the tree (types, scopes, definitions, modules, expressions,
// statements) have headers of their own; vbNodes_all.h brings in everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/AsciiFold.h"
#include "base/BlockCache.h"
#include "base/Enums.h"

namespace kestrel {

class TvbTypeImpl;
class TvbExpr;

// A type as nodes mention it: one pointer to a type the arena of its module
// owns, or to a built-in type. Built-in types are constants recognised by
// identity and shared by every thread. Reads like a smart pointer, but owns
// nothing: copying it copies the pointer.
class TvbTypeRef {
 public:
  constexpr TvbTypeRef() noexcept = default;
  constexpr TvbTypeRef(std::nullptr_t) noexcept {}
  constexpr explicit TvbTypeRef(TvbTypeImpl* type) noexcept : type_(type) {}

  TvbTypeImpl* get() const noexcept { return type_; }
  TvbTypeImpl* operator->() const noexcept { return type_; }
  TvbTypeImpl& operator*() const noexcept { return *type_; }
  explicit operator bool() const noexcept { return type_ != nullptr; }
  void reset() noexcept { type_ = nullptr; }
  friend bool operator==(const TvbTypeRef& a, const TvbTypeRef& b) noexcept = default;
  friend bool operator==(const TvbTypeRef& a, std::nullptr_t) noexcept {
    return a.type_ == nullptr;
  }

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
  // A module's Const written without Public or Global: VB keeps it to its
  // module, though the unit declares it in its interface.
  nfModuleConst = 0x4000,
};
KESTREL_FLAG_OPERATORS(TvbNodeFlag)
using TvbNodeFlags = TFlags<TvbNodeFlag>;

// The memory of one module's tree, and the one rule for it: the module's
// arena owns every node, text, list, scope and type of that module; links
// between them are plain pointers; nothing of a tree is destroyed piece by
// piece, because the arena is dropped whole. Tree objects are made with New
// while an arena is in force (see TvbNodeArena::Use), carved out of large
// blocks, and their destructors never run: what one holds beyond the
// arena's blocks (a scope's name table) is handed back by the arena's drop
// list. Making a tree object with no arena in force is a fault of the
// program (std::logic_error).
class TvbNodeArena {
 public:
  // Larger pieces would leave much of a block unused: each gets a block of
  // its own, which goes with the others.
  static constexpr size_t kMaxPiece = 4096;

  TvbNodeArena();
  TvbNodeArena(const TvbNodeArena&) = delete;
  TvbNodeArena& operator=(const TvbNodeArena&) = delete;
  ~TvbNodeArena();

  // An object of a tree that holds what its arena's blocks do not (a scope's
  // name table): when the arena goes, `drop` is called for it first. The
  // link is part of the object, which lives as long as the arena.
  struct TDropLink {
    TDropLink* next = nullptr;
    void* object = nullptr;
    void (*drop)(void* object) = nullptr;
  };
  void AtDrop(TDropLink& link, void* object, void (*drop)(void*)) noexcept;

  // `size` bytes, 8-aligned, kept until the arena goes; a piece beyond
  // kMaxPiece gets a block of its own.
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
  // Tells arenas apart, also one made where another was.
  uint64_t Serial() const noexcept { return serial_; }

  // The copy of a short text this arena holds already, or null; Keep
  // records a new one (`bytes` of its size, its own), which Interned then
  // finds. A module names each variable and routine many times, and a
  // project keeps every module's tree: one copy of each name serves all.
  // The table is the thread's, for the arena it last served (most texts
  // are made as a module is parsed, on one thread).
  static constexpr size_t kMaxInterned = 32;
  const char* Interned(std::string_view text, uint64_t hash) const noexcept;
  void Keep(const char* bytes, uint64_t hash);
  // The arena in force; raises std::logic_error when there is none.
  static TvbNodeArena& InForce();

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
  TDropLink* drops_ = nullptr;  // the objects to drop, the latest first
  uint64_t serial_;             // tells arenas apart for the interned texts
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

// Makes a tree object (a node, list, scope, type...) in the arena in force,
// which owns it from then on: there is no delete for it.
template <class T, class... A>
T* New(A&&... args) {
  static_assert(alignof(T) <= 8, "arena pieces are 8-aligned");
  return ::new (TvbNodeArena::InForce().Allocate(sizeof(T))) T(std::forward<A>(args)...);
}

// Objects of a tree other than nodes (argument lists, scopes): made only with
// New, like nodes.
class TvbArenaObject {
 public:
  static void* operator new(size_t) = delete;
  static void operator delete(void*) = delete;
};

// An empty string that lives for the whole run, for accessors that return a
// reference and have nothing to refer to.
const std::string& EmptyText();

// Text held by a node (a name, a literal's value, a comment): its bytes are
// copied into the arena in force when it is made, and copies of a text share
// them. Like nodes, texts need an arena in force to be made (the empty text
// excepted) and must not outlive it; nothing frees them but the arena's drop.
// One pointer, to the bytes (NUL-terminated), with the length stored just
// before them. Reads like a constant std::string.
class TvbText {
 public:
  TvbText() noexcept = default;
  TvbText(std::string_view text) { Assign(text); }
  TvbText(const std::string& text) { Assign(text); }
  TvbText(const char* text) { Assign(text); }
  TvbText(const TvbText& other) noexcept = default;
  TvbText(TvbText&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = kEmpty.bytes; }
  TvbText& operator=(const TvbText& other) noexcept = default;
  TvbText& operator=(TvbText&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
  }

  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  const char* data() const noexcept { return bytes_; }
  const char* c_str() const noexcept { return data(); }
  size_t size() const noexcept { return HeaderOf(data())->size; }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  void clear() noexcept { bytes_ = kEmpty.bytes; }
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

  const char* bytes_ = kEmpty.bytes;
};
static_assert(std::is_trivially_destructible_v<TvbText>);

// The comment lines before a node or at the end of its block, which most
// nodes have none of: one pointer, to a count and the lines, which come from
// the arena in force like texts do. Copies share the lines: a block of lines
// is never changed, Append makes a new one.
class TvbCommentLines {
 public:
  TvbCommentLines() noexcept = default;
  TvbCommentLines(const std::vector<TvbText>& lines) { Assign(lines.data(), lines.size(), {}); }
  TvbCommentLines(std::initializer_list<TvbText> lines) { Assign(lines.begin(), lines.size(), {}); }
  TvbCommentLines(const TvbCommentLines& other) noexcept = default;
  TvbCommentLines(TvbCommentLines&& other) noexcept : block_(other.block_) {
    other.block_ = nullptr;
  }
  TvbCommentLines& operator=(TvbCommentLines other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }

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
    uint64_t count;
    TvbText* Lines() noexcept { return reinterpret_cast<TvbText*>(this + 1); }
  };
  static_assert(sizeof(Block) % alignof(TvbText) == 0);
  // Holds the lines of `first` (`count` of them) and then those of `more`.
  void Assign(const TvbText* first, size_t count, const std::vector<TvbText>& more);

  Block* block_ = nullptr;
};
static_assert(std::is_trivially_destructible_v<TvbCommentLines>);

class TvbLabelDef;

// What a statement or definition has only now and then, held out of line:
// its four comment slots and a statement's label. Most have none of them,
// and a smaller node keeps more of a large tree in the caches.
struct TvbNodeExtras : TvbArenaObject {
  TvbCommentLines Comments;
  TvbCommentLines EndComments;
  TvbText LineComment;
  TvbText EndLineComment;
  TvbLabelDef* Label = nullptr;  // first label before a statement
};

// Nodes are the bulk of a large tree, so the base node holds only what every
// node needs: a statement carries no type and an expression no comment or
// Delphi name, and each field lives in the classes that use it.
class TvbNode {
 public:
  // Made only with New: the arena owns a node, which is never deleted.
  static void* operator new(size_t) = delete;
  static void operator delete(void*) = delete;

  explicit TvbNode(TvbNodeKind kind) : Kind(kind) {}
  TvbNode(const TvbNode&) = delete;
  TvbNode& operator=(const TvbNode&) = delete;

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
  const TvbNodeExtras* extras() const { return extras_; }
  TvbNodeExtras& Extras();

  // A definition's project module (TvbDef::ProjectModule), a statement's
  // source line (TvbStmt::Line): here, in the padding before the pointer
  // below, it costs no byte.
  int32_t slot_ = -1;

 private:
  TvbNodeExtras* extras_ = nullptr;  // none until something is set
};
static_assert(sizeof(TvbCommentedNode) == 16, "a statement's base holds no more than this");

// Ordered list of nodes.
template <typename T>
class TvbList : public TvbArenaObject {
 public:
  TvbList() = default;
  TvbList(const TvbList&) = delete;
  TvbList& operator=(const TvbList&) = delete;

  int Add(T* node) {
    items_.push_back(node);
    return static_cast<int>(items_.size()) - 1;
  }
  int Count() const { return static_cast<int>(items_.size()); }
  void Reserve(int count) { items_.reserve(static_cast<size_t>(count)); }
  T* GetItem(int index) const;  // raises on an index out of bounds
  T* operator[](int index) const { return items_[static_cast<size_t>(index)]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  TvbVector<T*> items_;
};

[[noreturn]] void RaiseListIndexError(int index);

template <typename T>
T* TvbList<T>::GetItem(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return items_[static_cast<size_t>(index)];
}

using TvbNodeList = TvbList<TvbNode>;
using TvbExpressionList = TvbList<TvbExpr>;

class TvbDef;

class TvbName : public TvbNode {
 public:
  TvbName(TvbNodeKind kind, TvbText name) : TvbNode(kind), Name(name) { DelphiName = Name; }
  TvbText DelphiName;
  TvbText Name;
  // What a resolved name denotes (the type of TypeOf ... Is, the routine of
  // AddressOf), or none.
  TvbDef* Def = nullptr;
};

class TvbSimpleName : public TvbName {
 public:
  explicit TvbSimpleName(TvbText name) : TvbName(TvbNodeKind::nkSimpleName, name) {}
};

// A.B.C is the name C qualified by B, which is qualified by A.
class TvbQualifiedName : public TvbName {
 public:
  TvbQualifiedName(TvbText name, TvbName* qualifier)
      : TvbName(TvbNodeKind::nkQualifiedName, name), Qualifier(qualifier) {}
  TvbName* Qualifier;
};

// Arguments of a call, index or RaiseEvent, positional and named (Name:=Expr).
class TvbArgList : public TvbArenaObject {
 public:
  TvbArgList() = default;
  TvbArgList(const TvbArgList&) = delete;
  TvbArgList& operator=(const TvbArgList&) = delete;

  void Add(TvbExpr* expr);
  // Raises Exception "String list does not allow duplicates" for a second use
  // of a name (the argument is still kept in the list).
  void AddNamed(std::string_view name, TvbExpr* expr);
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

// Every user of nodes gets the whole type behind TvbTypeRef.
#include "tree/vbNodes_types.h"
