// Restores a variable when a scope ends, normally or by an exception: the
// parser sets its current scope, routine, block or With target for the
// construct it reads, the writer its loop depth or line, and each must find
// them again afterwards.
#pragma once

#include <utility>

namespace kestrel {

template <typename T>
class TRestore {
 public:
  TRestore(T& slot, T value) : slot_(slot), saved_(std::move(slot)) { slot_ = std::move(value); }
  ~TRestore() { slot_ = std::move(saved_); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& slot_;
  T saved_;
};

}  // namespace kestrel
