#pragma once
// Decodes UTF-8 text into code points for the font and the layout. Malformed bytes become
// U+FFFD one byte at a time, so a broken label still shows where it breaks instead of vanishing.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;  // the standard stand-in for a bad sequence

  // Reads the code point starting at `index` and moves `index` past it.
  static char32_t Next(std::string_view text, std::size_t& index);
  static std::u32string Decode(std::string_view text);
};

}  // namespace engine
