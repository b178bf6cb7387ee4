/*
 * Holds one picture as a row-major pixel array and rebuilds _colors from it when Analize runs,
 * which has to follow each new picture because loading alone leaves the old list in place.
 */
#include "game/resources/ImageColorAnalizer.h"

#include <algorithm>

#include "game/resources/ResourceMapByImage.h"

namespace game {

bool ImageColorAnalizer::LoadImage(const std::filesystem::path& file, std::string* error) {
  int width = 0, height = 0;
  std::vector<glm::vec4> pixels;
  if (!ResourceMapByImage::ReadPng(file, width, height, pixels, error)) return false;
  SetImage(width, height, std::move(pixels));
  return true;
}

void ImageColorAnalizer::SetImage(int width, int height, std::vector<glm::vec4> pixels) {
  if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
  _width = width;
  _height = height;
  _pixels = std::move(pixels);
}

void ImageColorAnalizer::Analize() {
  _colors.clear();
  _truncated = false;
  for (int x = 0; x < _width; ++x) {
    for (int y = 0; y < _height; ++y) {
      const glm::vec4& colour = _pixels[static_cast<std::size_t>(y) * _width + x];
      if (std::find(_colors.begin(), _colors.end(), colour) != _colors.end()) continue;
      // Reached only by a colour not yet listed, so a picture with exactly 4096 colours is
      // complete and the 4097th sets the flag. The cap also bounds the linear search above.
      if (_colors.size() >= kMaxColors) {
        _truncated = true;
        return;
      }
      _colors.push_back(colour);
    }
  }
}

}  // namespace game
