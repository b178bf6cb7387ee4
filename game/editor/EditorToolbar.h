#pragma once
// The level editor's tool buttons and read-outs: clear all, fit to the grid, show or hide the ids,
// save and play, with the brush, the cell under the pointer and the last thing done written below
// them. Each button calls the LevelEditor; the lines follow it every frame. The editor scene builds
// it into the tool panel under the palette.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class LevelEditor;

class EditorToolbar : public engine::Component {
 public:
  static constexpr float kButtonHeight = 56.f;  // reference pixels; a comfortable tap
  static constexpr float kGap = 10.f;
  static constexpr float kLineSize = 20.f;      // the read-out lines

  LevelEditor* editor = nullptr;

  // Makes the buttons and lines under `parent` in a column `width` wide whose top left is at
  // `topLeft` (reference pixels from the parent's top left, y up).
  void Build(engine::Transform& parent, glm::vec2 topLeft, float width);

 protected:
  void Update() override;

 private:
  engine::Text* _ids = nullptr;     // the caption of the ids button
  engine::Text* _brush = nullptr;
  engine::Text* _hover = nullptr;
  engine::Text* _status = nullptr;
};

}  // namespace game
