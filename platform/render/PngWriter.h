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
  // A screenshot goes only to a regular file, which it replaces, or to a new one: never over a
  // folder, a symbolic link, a FIFO, a device or a socket.
  static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                    bool bottomRowFirst, std::string& error);
  // Why a screenshot cannot go to `path` ("it is a FIFO", "the folder x does not exist"), empty
  // when it can. The command line and the input script ask before the run starts; Write asks again.
  static std::string TargetProblem(const std::string& path);
};

}  // namespace engine
