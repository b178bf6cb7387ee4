#pragma once
// A screenshot the game wrote, read back for checks: its size and the share of pixels in a
// rectangle that a colour test accepts. Include it in one source file of a test program and add
// /usr/include/stb to that program's include path (stb_image reads the PNG).

#include <cstddef>
#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace test_support {

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& file) {
    _pixels = stbi_load(file.string().c_str(), &_width, &_height, &_channels, 3);
  }
  ~Screenshot() { stbi_image_free(_pixels); }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  bool loaded() const { return _pixels != nullptr; }
  static const char* failure() { return stbi_failure_reason(); }
  int width() const { return _width; }
  int height() const { return _height; }

  // The share of pixels in [x0, x1) x [y0, y1) that `is(r, g, b)` accepts.
  template <class Test>
  double Share(const Test& is, int x0, int y0, int x1, int y1) const {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++total) {
        const unsigned char* p = _pixels + (static_cast<std::size_t>(y) * _width + x) * 3;
        hits += is(p[0], p[1], p[2]) ? 1 : 0;
      }
    return total ? static_cast<double>(hits) / total : 0.0;
  }

  // A colour test: within `tolerance` of (r, g, b) in every channel.
  struct Near {
    int r, g, b, tolerance = 40;
    bool operator()(int pr, int pg, int pb) const {
      return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
    }
  };

 private:
  unsigned char* _pixels = nullptr;
  int _width = 0, _height = 0, _channels = 0;
};

}  // namespace test_support
