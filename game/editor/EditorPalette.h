#pragma once
// The level editor's palette: every vein template as a swatch in its own colour, one row per vein
// level, each swatch labelled with its template id (the id the layout and the grid's labels use)
// and its kind. Tapping a swatch makes it the LevelEditor's brush; the brush's swatch is framed.
// The editor scene builds it into the tool panel.

#include <vector>

#include <glm/vec2.hpp>

#include "game/resources/ResourceInfo.h"
#include "platform/core/Component.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class LevelEditor;
class VeinTemplates;

class EditorPalette : public engine::Component {
 public:
  static constexpr float kRowHeight = 64.f;     // reference pixels of one level's row
  static constexpr float kSwatchWidth = 78.f;   // room for "3 gold" at kLabelSize
  static constexpr float kSwatchGap = 6.f;
  static constexpr float kLevelColumn = 46.f;   // the row's "L2" label
  static constexpr float kLabelSize = 20.f;
  static constexpr float kFrame = 4.f;          // the brush's frame, reference pixels

  LevelEditor* editor = nullptr;

  // Makes the swatches under `parent`, the first row's top left at `topLeft` (reference pixels from
  // the parent's top left, y up) and returns the height used.
  float Build(engine::Transform& parent, const VeinTemplates& templates, glm::vec2 topLeft);

  struct Swatch {
    ResourceInfo info;
    engine::Image* frame = nullptr;  // the button's own image: white round the brush
  };
  const std::vector<Swatch>& swatches() const { return _swatches; }

 protected:
  void Update() override;

 private:
  std::vector<Swatch> _swatches;
};

}  // namespace game
