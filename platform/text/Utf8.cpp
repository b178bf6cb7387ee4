/*
 * Decodes UTF-8 one code point at a time: Next passes over a whole valid sequence, or returns
 * kReplacement and moves on a single byte, so each call advances; index must lie inside the text.
 */
#include "platform/text/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& index) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(index);
  int length = 0;
  char32_t codePoint = 0;
  if (lead < 0x80) {
    ++index;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    ++index;
    return kReplacement;
  }
  if (index + length > text.size()) {
    ++index;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(index + i);
    if ((next & 0xC0) != 0x80) {
      ++index;
      return kReplacement;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
  // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, and is refused.
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    ++index;
    return kReplacement;
  }
  index += length;
  return codePoint;
}

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  // Each code point uses at least one byte, so this is enough for the whole output.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
  return out;
}

}  // namespace engine
