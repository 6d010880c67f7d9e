#include "resolve/vbUnitCycles.h"

#include <algorithm>
#include <set>

namespace kestrel {

namespace {

// The types by which `user`'s interface names `used`'s classes.
std::vector<TvbTypeImpl*> TypesOf(const TvbUnitUses& user, int used) {
  std::vector<TvbTypeImpl*> types;
  for (const auto& [type, module] : user.InterfaceClassTypes)
    if (module == used) types.push_back(type);
  return types;
}

// A cycle of the graph as its edges, found from the lowest index on; none
// when there is none. Iterative: a project may have thousands of units.
std::vector<std::pair<int, int>> FindCycle(const std::vector<std::vector<int>>& edges) {
  const int n = static_cast<int>(edges.size());
  std::vector<int> state(static_cast<size_t>(n), 0);  // 0 new, 1 on the path, 2 done
  for (int root = 0; root < n; ++root) {
    if (state[static_cast<size_t>(root)] != 0) continue;
    std::vector<std::pair<int, size_t>> stack{{root, 0}};
    state[static_cast<size_t>(root)] = 1;
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      const std::vector<int>& out = edges[static_cast<size_t>(node)];
      if (next == out.size()) {
        state[static_cast<size_t>(node)] = 2;
        stack.pop_back();
        continue;
      }
      const int to = out[next++];
      if (state[static_cast<size_t>(to)] == 1) {
        // From `to` along the path to `node`, and back to `to`.
        std::vector<std::pair<int, int>> cycle;
        size_t start = 0;
        while (stack[start].first != to) ++start;
        for (size_t i = start; i + 1 < stack.size(); ++i)
          cycle.emplace_back(stack[i].first, stack[i + 1].first);
        cycle.emplace_back(node, to);
        return cycle;
      }
      if (state[static_cast<size_t>(to)] == 0) {
        state[static_cast<size_t>(to)] = 1;
        stack.emplace_back(to, 0);
      }
    }
  }
  return {};
}

}  // namespace

TvbCycleBreak BreakUnitCycles(const std::vector<TvbUnitUses*>& uses,
                              const std::unordered_set<const TvbTypeImpl*>& fixed_types) {
  TvbCycleBreak result;
  const int n = static_cast<int>(uses.size());
  std::vector<std::vector<int>> edges(static_cast<size_t>(n));
  for (int m = 0; m < n; ++m) {
    if (uses[static_cast<size_t>(m)] == nullptr) continue;
    for (int used : uses[static_cast<size_t>(m)]->InInterface())
      if (used < n) edges[static_cast<size_t>(m)].push_back(used);
  }
  // A use can move when the interface names only classes of the other unit,
  // none of them where its exact type is needed.
  const auto movable = [&](int user, int used) {
    const TvbUnitUses& u = *uses[static_cast<size_t>(user)];
    if (u.Uses(used, TvbUnitUse::uuFixed)) return false;
    for (TvbTypeImpl* type : TypesOf(u, used))
      if (fixed_types.count(type) != 0) return false;
    return true;
  };
  const auto remove_edge = [&](int from, int to) {
    auto& out = edges[static_cast<size_t>(from)];
    out.erase(std::find(out.begin(), out.end(), to));
  };
  for (;;) {
    const std::vector<std::pair<int, int>> cycle = FindCycle(edges);
    if (cycle.empty()) break;
    // The use that moves makes the fewest types TObject.
    const std::pair<int, int>* best = nullptr;
    size_t best_count = 0;
    for (const auto& edge : cycle) {
      if (!movable(edge.first, edge.second)) continue;
      const size_t count = TypesOf(*uses[static_cast<size_t>(edge.first)], edge.second).size();
      if (best == nullptr || count < best_count) {
        best = &edge;
        best_count = count;
      }
    }
    if (best == nullptr) {
      // Left as it is; the graph forgets it so that other cycles are found.
      std::vector<int> modules;
      for (const auto& edge : cycle) modules.push_back(edge.first);
      result.Left.push_back(std::move(modules));
      for (const auto& edge : cycle) remove_edge(edge.first, edge.second);
      continue;
    }
    const auto [user, used] = *best;
    for (TvbTypeImpl* type : TypesOf(*uses[static_cast<size_t>(user)], used)) type->Weak = true;
    uses[static_cast<size_t>(user)]->MoveToImplementation(used);
    result.Moved.emplace_back(user, used);
    remove_edge(user, used);
  }
  // Whoever reads a value of a type made TObject casts it to its class, so
  // every unit that uses the one that names it uses the class's unit too.
  for (const auto& [user, used] : result.Moved) {
    for (int m = 0; m < n; ++m) {
      TvbUnitUses* u = uses[static_cast<size_t>(m)];
      if (u != nullptr && m != used &&
          (m == user || u->Uses(user, TvbUnitUse::uuImplementation) ||
           u->Uses(user, TvbUnitUse::uuInterface)))
        u->AddImplementationUse(used);
    }
  }
  return result;
}

}  // namespace kestrel
