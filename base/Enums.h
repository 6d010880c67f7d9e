// What the scoped enumerations need: tables indexed by one, and sets of the
// flags of one. Neither converts to or from an integer by accident.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace kestrel {

// The number of a scoped enumeration's value, for the tables that a value
// indexes.
template <typename E>
constexpr size_t EnumIndex(E value) {
  return static_cast<size_t>(value);
}

// An array with one entry per value of E, indexed by E.
template <typename E, typename T, size_t N>
struct TEnumArray : std::array<T, N> {
  constexpr T& operator[](E index) {
    return std::array<T, N>::operator[](static_cast<size_t>(index));
  }
  constexpr const T& operator[](E index) const {
    return std::array<T, N>::operator[](static_cast<size_t>(index));
  }
};

// A set of the flags of an enumeration whose enumerators are single bits.
// Flags of one enumeration combine into its set (a | b), and a set tests as
// a bool, so flags of different enumerations cannot be mixed up.
template <typename E>
class TFlags {
 public:
  using Bits = std::underlying_type_t<E>;

  constexpr TFlags() = default;
  constexpr TFlags(E flag) : bits_(static_cast<Bits>(flag)) {}  // a set of one
  // A literal 0 is the empty set (it converts to nullptr_t; no other number does).
  constexpr TFlags(std::nullptr_t) {}
  static constexpr TFlags FromBits(Bits bits) {
    TFlags set;
    set.bits_ = bits;
    return set;
  }

  constexpr bool Has(E flag) const { return (bits_ & static_cast<Bits>(flag)) != 0; }
  constexpr explicit operator bool() const { return bits_ != 0; }

  friend constexpr TFlags operator|(TFlags a, TFlags b) { return FromBits(a.bits_ | b.bits_); }
  friend constexpr TFlags operator&(TFlags a, TFlags b) { return FromBits(a.bits_ & b.bits_); }
  constexpr TFlags operator~() const { return FromBits(static_cast<Bits>(~bits_)); }
  constexpr TFlags& operator|=(TFlags other) {
    bits_ |= other.bits_;
    return *this;
  }
  constexpr TFlags& operator&=(TFlags other) {
    bits_ &= other.bits_;
    return *this;
  }
  friend constexpr bool operator==(TFlags, TFlags) = default;

 private:
  Bits bits_ = 0;
};

// Declares that the flags of E combine into TFlags<E>.
#define KESTREL_FLAG_OPERATORS(E)                                                 \
  constexpr TFlags<E> operator|(E a, E b) { return TFlags<E>(a) | TFlags<E>(b); } \
  constexpr TFlags<E> operator~(E a) { return ~TFlags<E>(a); }

}  // namespace kestrel
