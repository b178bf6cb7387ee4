#pragma once
// std::from_chars for numbers, whichever standard library is in use. libstdc++ (g++) has it for
// integers and floating point; the libc++ of the web toolchain only for integers, so floating point
// is read there by FloatFromChars: strtod held to from_chars' rules (no leading space or '+', no
// hex, as far as the number goes, ERANGE as result_out_of_range). The readers of numbers in text
// call FromChars.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine {

inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  const std::from_chars_result invalid{first, std::errc::invalid_argument};
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') return invalid;
  const std::string text(first, last);  // strtod needs the terminating NUL
  const std::size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
    value = sign ? -0.0 : 0.0;  // from_chars reads "0x1" as 0 followed by "x1"
    return {first + sign + 1, std::errc()};
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return invalid;
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
    double parsed = 0.0;
    const std::from_chars_result result = FloatFromChars(first, last, parsed);
    if (result.ec == std::errc()) value = static_cast<T>(parsed);
    return result;
  }
#endif
}

}  // namespace engine
