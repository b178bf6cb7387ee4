#include "platform/render/PngWriter.h"

// The implementation stays private to this file so no other library's copy can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomRowFirst, std::string& error) {
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  if (width <= 0 || height <= 0 || rgba.size() != expected) {
    error = "screenshot: " + path + ": bad image size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  const int stride = width * 4;
  const std::uint8_t* first = rgba.data();
  int rowStep = stride;
  if (bottomRowFirst) {  // write from the last row upward
    first = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    rowStep = -stride;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, first, rowStep)) {
    error = "screenshot: cannot write " + path + " (missing folder or no permission?)";
    return false;
  }
  return true;
}

}  // namespace engine
