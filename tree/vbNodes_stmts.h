// Statement nodes: blocks are doubly linked chains of statements.
#pragma once

#include <memory>

#include "tree/vbNodes.h"

namespace kestrel {

class TvbLabelDef;

class TvbStmt : public TvbNode {
 public:
  explicit TvbStmt(TvbNodeKind kind) : TvbNode(kind) {}
  void Resolve(TvbScope* scope) override { ResolveStmt(scope); }
  virtual void ResolveStmt(TvbScope*) {}

  TvbLabelDef* Label = nullptr;  // first label before the statement; not owned
  TvbStmt* Next = nullptr;       // owned by the block
  TvbStmt* Prev = nullptr;
};

// Owns the statements of its chain.
class TvbStmtBlock : public TvbStmt {
 public:
  TvbStmtBlock() : TvbStmt(nkStmtBlock) {}
  ~TvbStmtBlock() override;
  void ResolveStmt(TvbScope* scope) override;
  void Add(std::unique_ptr<TvbStmt> stmt);
  bool IsEmpty() const { return First == nullptr; }

  TvbStmt* First = nullptr;
  TvbStmt* Last = nullptr;
};

}  // namespace kestrel
