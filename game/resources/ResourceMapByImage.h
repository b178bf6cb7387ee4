#pragma once
// A map that reads a layout id from a picture of the field: the pixel of a cell is compared with a
// list of colours, one per id, and the first close enough wins. The picture is a PNG read with
// stb_image; its bottom row is y = 0, so the picture looks like the field seen from above with +Z
// up. A designer fills `resourcesColor` from the colours the picture uses.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "game/resources/ResourceMap.h"

namespace game {

class ResourceMapByImage : public ResourceMap {
 public:
  static constexpr int kMaxSide = 4096;  // pixels; a field picture needs one per cell, 200 at most

  std::vector<glm::vec4> resourcesColor;  // index: id; alpha is not compared
  float _smoothness = 0.5f;               // largest summed red, green and blue difference that still matches

  // Reads a PNG file as the map; false, with the reason in `error`, when it cannot be read or is
  // not a PNG of at most kMaxSide pixels a side. The old map stays then.
  bool LoadMap(const std::filesystem::path& file, std::string* error = nullptr);
  // The decoding LoadMap does, for other readers of field pictures (ImageColorAnalizer): `pixels`
  // gets width x height colours, rows from the bottom up.
  static bool ReadPng(const std::filesystem::path& file, int& width, int& height, std::vector<glm::vec4>& pixels,
                      std::string* error = nullptr);
  // Takes `pixels` (width x height, rows from the bottom up, colour components 0 to 1) as the map.
  void SetMap(int width, int height, std::vector<glm::vec4> pixels);

  int mapWidth() const { return _width; }
  int mapHeight() const { return _height; }
  glm::vec4 Pixel(int x, int y) const;  // transparent black outside the map

  using ResourceMap::GetID;
  // The first id whose colour lies within _smoothness of pixel (x, y); 0 when none does.
  int GetID(int x, int y) const override;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<glm::vec4> _pixels;  // rows from the bottom up
};

}  // namespace game
