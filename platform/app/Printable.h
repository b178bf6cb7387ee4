#pragma once
// Makes outside text (an argument, a word of a script, a key of a preference file, a path) safe to
// echo inside a one-line message: control bytes, CRs and bytes that are not UTF-8 are written as
// escapes, and a text past its length is cut with its size said. Every reader that names what it
// got in an error line passes it through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Printable {
 public:
  static constexpr std::size_t kWordBytes = 80;    // a word in a message: longer than any good value
  static constexpr std::size_t kPathBytes = 4096;  // a path: PATH_MAX on Linux

  // `text` with \n, \r and \t as those two-character escapes, other control bytes, DEL and bytes
  // that are not part of a whole UTF-8 character as \xNN, and cut after `maxBytes` bytes of the
  // original as "<first bytes>... (<size> bytes)".
  static std::string Of(std::string_view text, std::size_t maxBytes = kWordBytes);
};

}  // namespace engine
