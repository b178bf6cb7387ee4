#pragma once
// Writes RGBA pixels to a PNG file with stb_image_write (its implementation lives, private, in
// PngWriter.cpp). The image is encoded in memory and written through AtomicFile, so the file is
// whole or absent, never a truncated PNG. Used for screenshots; no GL, so it is testable headless.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds width × height × 4 bytes, rows top first unless `bottomRowFirst` (GL's order).
  // On failure returns false with a one-line error naming the file and the reason; a file that was
  // there before is left as it was.
  static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                    bool bottomRowFirst, std::string& error);
};

}  // namespace engine
