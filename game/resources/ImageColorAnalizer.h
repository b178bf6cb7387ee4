#pragma once
// A designer's aid that lists the colours a picture of the field uses, each once, in the order they
// first appear going column by column (x from the left, and within a column y from the bottom).
// The list is what ResourceMapByImage's resourcesColor wants, one colour per id; `loopline
// --editor --import-image FILE.png --colors` prints it.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace game {

class ImageColorAnalizer : public engine::Component {
 public:
  static constexpr std::size_t kMaxColors = 4096;  // a field picture has a handful; noise would have millions

  // The picture (`image`): a PNG read as ResourceMapByImage reads it, rows from the bottom up.
  bool LoadImage(const std::filesystem::path& file, std::string* error = nullptr);
  void SetImage(int width, int height, std::vector<glm::vec4> pixels);

  // Fills _colors from the picture; a picture with more than kMaxColors colours stops there, and
  // truncated() says so.
  void Analize();

  std::vector<glm::vec4> _colors;  // the result: each distinct colour (alpha included) once
  bool truncated() const { return _truncated; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<glm::vec4> _pixels;
  bool _truncated = false;
};

}  // namespace game
