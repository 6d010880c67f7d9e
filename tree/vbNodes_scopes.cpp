#include "tree/vbNodes_scopes.h"

#include "tree/vbNodes_defs.h"

namespace kestrel {

// The nodes go with the arena; a long key holds memory of its own.
TvbScopeNames::~TvbScopeNames() { Clear(); }

THashNode* TvbScopeNames::NewNode() {
  return ::new (arena_.Allocate(sizeof(THashNode))) THashNode();
}

void TvbScopeNames::DisposeNode(THashNode* node) { node->~THashNode(); }

TvbScope::TvbScope(TvbScope* parent, uint32_t buckets)
    : Parent(parent), Bindings(TvbNodeArena::InForce(), buckets) {
  TvbNodeArena::InForce().AtDrop(drop_link_, this, [](void* object) {
    // The bindings are the arena's too: only the name table goes back.
    THashList& names = static_cast<TvbScope*>(object)->Bindings;
    names.Clear();
    names.SetSize(0);
  });
}

TvbNameBindings* TvbScope::GetBindings(std::string_view name) {
  const uint32_t hash = TCaseInsensitiveTraits::Hash(name);
  THashNode** link = Bindings.FindLink(name, hash);
  if (*link != nullptr) return static_cast<TvbNameBindings*>((*link)->Data);
  auto* bindings = New<TvbNameBindings>();
  Bindings.AddAt(link, name, bindings);
  // A scope starts small; one with thousands of names (generated modules,
  // long routines full of labels) gets more buckets so that lookups stay short.
  if (Bindings.Count() > 2 * Bindings.BucketCount())
    Bindings.SetSize(4 * Bindings.BucketCount() + 1);
  return bindings;
}

bool TvbScope::Declare(TvbDef* def, TvbNamespace ns) { return Declare(def, ns, def->Name); }

bool TvbScope::Declare(TvbDef* def, TvbNamespace ns, std::string_view name) {
  TvbNameBindings* bindings = GetBindings(name);
  if (bindings->Defs[ns] != nullptr) return false;
  bindings->Defs[ns] = def;
  NamespaceBits |= static_cast<uint8_t>(NamespaceBit(ns));
  return true;
}

bool TvbScope::Find(TvbNamespace ns, std::string_view name, bool search_parents,
                    TvbDef*& def) const {
  size_t which;
  def = LookupFirst(name, &ns, 1, which, search_parents);
  return def != nullptr;
}

TvbDef* TvbScope::LookupFirst(std::string_view name, const TvbNamespace* namespaces, size_t count,
                              size_t& which, bool search_parents, const TvbScope** found_in) const {
  // Walk outwards without recursion; the name is hashed once for all the
  // scopes it is looked up in. Only the namespaces before the best one found
  // so far are still of use.
  const auto bits_before = [namespaces](size_t n) {
    unsigned bits = 0;
    for (size_t i = 0; i < n; ++i) bits |= NamespaceBit(namespaces[i]);
    return bits;
  };
  TvbDef* best = nullptr;
  which = count;
  unsigned wanted = bits_before(count);
  bool hashed = false;
  uint32_t hash = 0;
  for (const TvbScope* s = this; s != nullptr; s = search_parents ? s->Parent : nullptr) {
    if ((s->NamespaceBits & wanted) == 0) continue;
    if (!hashed) {
      hash = TCaseInsensitiveTraits::Hash(name);
      hashed = true;
    }
    auto* bindings = static_cast<TvbNameBindings*>(s->Bindings.Find(name, hash));
    if (bindings == nullptr) continue;
    for (size_t i = 0; i < which; ++i) {
      if (bindings->Defs[namespaces[i]] != nullptr) {
        best = bindings->Defs[namespaces[i]];
        which = i;
        if (found_in != nullptr) *found_in = s;
        wanted = bits_before(i);
        break;
      }
    }
    if (which == 0) break;
  }
  return best;
}

}  // namespace kestrel
