// Scopes: names to definitions in five name spaces, with an enclosing scope.
#pragma once

#include <array>
#include <string>

#include "source/HashList.h"
#include "tree/vbNodes.h"

namespace kestrel {

class TvbDef;

enum class TvbNamespace : uint8_t { nsTypes, nsLabels, nsValues, nsEvents, nsModules };
inline constexpr int kNamespaceCount = 5;
// The namespace's bit in TvbScope::NamespaceBits.
inline constexpr unsigned NamespaceBit(TvbNamespace ns) { return 1u << static_cast<int>(ns); }

class TvbNameBindings : public TvbArenaObject {
 public:
  TEnumArray<TvbNamespace, TvbDef*, kNamespaceCount> Defs{};
};

// A scope's name table, whose nodes are its arena's: a project keeps every
// module's scopes, and a node of the heap costs its header too.
class TvbScopeNames : public THashList {
 public:
  TvbScopeNames(TvbNodeArena& arena, uint32_t buckets) : THashList(buckets), arena_(arena) {}
  ~TvbScopeNames() override;

 protected:
  THashNode* NewNode() override;
  void DisposeNode(THashNode* node) override;

 private:
  TvbNodeArena& arena_;
};

class TvbScope : public TvbArenaObject {
 public:
  // A routine's scope holds a few names, a module's many: each starts with
  // a table of its likely size, which GetBindings grows when it fills.
  static constexpr uint32_t kRoutineBuckets = 16;
  static constexpr uint32_t kModuleBuckets = 100;
  explicit TvbScope(TvbScope* parent, uint32_t buckets = kModuleBuckets);
  TvbScope(const TvbScope&) = delete;
  TvbScope& operator=(const TvbScope&) = delete;
  // A scope lives as long as its arena, whose drop hands back its name table.
  ~TvbScope() = delete;

  TvbNameBindings* GetBindings(std::string_view name);
  // Binds def under its name (or `name`); the first definition of a name
  // stays bound.
  bool Declare(TvbDef* def, TvbNamespace ns);
  bool Declare(TvbDef* def, TvbNamespace ns, std::string_view name);
  // The innermost binding of `name` in `ns`, or none.
  bool Find(TvbNamespace ns, std::string_view name, bool search_parents, TvbDef*& def) const;
  // The innermost binding of `name` in the first of `namespaces` that binds
  // it anywhere, found in one walk outwards; `which` is that namespace's
  // index. None when no namespace binds it. Without `search_parents`, only
  // this scope is searched.
  // `found_in`, when given, gets the scope that binds it.
  TvbDef* LookupFirst(std::string_view name, const TvbNamespace* namespaces, size_t count,
                      size_t& which, bool search_parents = true,
                      const TvbScope** found_in = nullptr) const;
  TvbDef* Lookup(TvbNamespace ns, std::string_view name, bool search_parents) const {
    TvbDef* def;
    Find(ns, name, search_parents, def);
    return def;
  }

  TvbScope* Parent;
  TvbScopeNames Bindings;
  // Bit 1 << ns is set once a name is bound in namespace ns.
  uint8_t NamespaceBits = 0;

 private:
  // The name table's buckets are the heap's, and its nodes' long keys: they
  // go back when the arena goes.
  TvbNodeArena::TDropLink drop_link_;
};

}  // namespace kestrel
