// Exceptions of the system: the common base that carries a message, and the
// error raised for faults in the VB input, with the position it was found at.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace kestrel {

// General failure with a message; anything of this type that reaches the
// driver becomes an "INTERNAL ERROR: " line.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

// A lexical or syntax error in the input module. It carries no file name:
// the driver reports the module by the name it was given.
class EvbError : public Exception {
 public:
  EvbError(std::string message, int32_t line, int32_t column)
      : Exception(std::move(message)), Line(line), Column(column) {}

  int32_t Line;
  int32_t Column;
};

}  // namespace kestrel
