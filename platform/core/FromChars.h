#pragma once
// std::from_chars for numbers, whichever standard library is in use. libstdc++ (g++) has it for
// integers and floating point; the libc++ of the web toolchain only for integers, so floating point
// is read there with strtod, held to from_chars' rules: no leading space or '+', no hex, the whole
// number or an error, ERANGE as result_out_of_range. The readers of numbers in text call this.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
    const std::from_chars_result invalid{first, std::errc::invalid_argument};
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') return invalid;
    const std::string text(first, last);  // strtod needs the terminating NUL
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
      return {first + digits + 1, std::errc()};  // from_chars reads "0x1" as 0 followed by "x1"
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return invalid;
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, std::errc()};
  }
#endif
}

}  // namespace engine
