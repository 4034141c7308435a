// The bits of one value read as another type of the same size: the standard
// library's bit_cast where it has one, a byte copy otherwise (the library of
// the WebAssembly build has none). Both give the same bits.
#pragma once

#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace wlm {

namespace portable_detail {

template <class To, class From>
To bit_cast_by_copy(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace portable_detail

template <class To, class From>
To bit_cast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return portable_detail::bit_cast_by_copy<To>(from);
#endif
}

}  // namespace wlm
