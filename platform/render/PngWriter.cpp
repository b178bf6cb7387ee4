/*
 * Checks the pixel buffer against the stated size, encodes it into a string in memory, and only
 * then hands the finished bytes to AtomicFile. An encoding failure therefore returns before the
 * target path is touched.
 */
#include "platform/render/PngWriter.h"

#include <fmt/format.h>

#include "platform/app/AtomicFile.h"
#include "platform/app/Printable.h"

// The implementation stays private to this file so no other library's copy can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {
namespace {

// stb calls this with one chunk of output at a time; `context` is the string that Write() passed
// in, so the chunks must be appended in order.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomRowFirst, std::string& error) {
  const std::string shown = Printable::Of(path, Printable::kPathBytes);
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  // The sign checks come first, as a negative size would have wrapped in `expected`.
  if (width <= 0 || height <= 0 || rgba.size() != expected) {
    error = fmt::format("screenshot: {}: bad image size {}x{}", shown, width, height);
    return false;
  }
  const int stride = width * 4;
  const std::uint8_t* first = rgba.data();
  int rowStep = stride;
  if (bottomRowFirst) {  // write from the last row upward
    // A 2 × 3 image has a stride of 8, so the rows are read from byte 16, then 8, then 0.
    first = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    rowStep = -stride;
  }
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, first, rowStep)) {
    error = fmt::format("screenshot: {}: the image could not be encoded", shown);
    return false;
  }
  std::string reason;
  if (!AtomicFile::WriteAtomically(path, png, &reason)) {
    error = "screenshot: " + Printable::Of(reason, Printable::kPathBytes);
    return false;
  }
  return true;
}

}  // namespace engine
