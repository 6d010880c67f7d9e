#include "tree/vbNodes.h"

#include "driver/vbError.h"
#include "tree/vbNodes_exprs.h"

namespace kestrel {

TvbNode::~TvbNode() = default;
void TvbNode::ResolveTypes(TvbScope*) {}
void TvbNode::Resolve(TvbScope*) {}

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

std::string UpperName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return upper;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

TvbArgList::TvbArgList() = default;
TvbArgList::~TvbArgList() = default;
void TvbArgList::ResolveAll(TvbScope* scope) const { Args.ResolveAll(scope); }

void TvbArgList::Add(std::unique_ptr<TvbExpr> expr) {
  Args.Add(std::move(expr));
  names_.emplace_back();
}

void TvbArgList::AddNamed(const std::string& name, std::unique_ptr<TvbExpr> expr) {
  if (FirstNamedIndex < 0) FirstNamedIndex = Args.Count();
  Args.Add(std::move(expr));
  names_.push_back(name);
  for (size_t i = 0; i + 1 < names_.size(); ++i) {
    if (!names_[i].empty() && SameName(names_[i], name)) {
      names_.back().clear();  // the duplicate stays in the list, unnamed
      throw Exception("String list does not allow duplicates");
    }
  }
}

TvbExpr* TvbArgList::GetArg(int index) const {
  return index >= 0 && index < Args.Count() ? Args[index] : nullptr;
}

TvbExpr* TvbArgList::FindNamed(const std::string& name) const {
  if (FirstNamedIndex < 0) return nullptr;
  for (size_t i = 0; i < names_.size(); ++i)
    if (!names_[i].empty() && SameName(names_[i], name)) return Args[static_cast<int>(i)];
  return nullptr;
}

const std::string& TvbArgList::NameAt(int index) const {
  return names_[static_cast<size_t>(index)];
}

}  // namespace kestrel
