#include "game/playfield/GridSystem.h"

#include "game/playfield/DebugLines.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldText.h"

namespace game {

void GridSystem::Awake() { Create(); }

void GridSystem::Init() {
  engine::Log::Info("grid");
  ClearCells();  // labels of the old grid would go on showing its values
  Create();
}

void GridSystem::Create() {
  if (instance != this) scene().RegisterInstance(instance, this);

  glm::vec3 position = transform().position();
  if (centreCellOnOrigin) {
    // The centre cell's centre on the origin: a relative cell r is centred at r x tileSize, so the
    // rings around the track sit as far out on the right and top as on the left and bottom.
    const float centreCell = static_cast<float>(width / 2) + 0.5f;
    position.x = -tileSize * centreCell;
    position.z = -tileSize * centreCell;
  } else {
    position.x = tileSize * -width * 0.5f;
    position.z = tileSize * -height * 0.5f;
  }
  transform().SetPosition(position);

  _grid = std::make_unique<Grid>(width, height, tileSize, transform().position());
  _grid->SetOwner(this);
  _grid->SetDebugLines(&scene().System<DebugLines>());
}

engine::WorldText* GridSystem::CreateTextPro(glm::vec3 position) {
  engine::GameObject* copy =
      scene().Instantiate(kTextTemplate, position + glm::vec3(0.f, kTextHeight, 0.f), &transform());
  if (!copy) return nullptr;  // the scene has logged the unknown template
  engine::WorldText* label = copy->GetComponent<engine::WorldText>();
  if (!label) label = copy->AddComponent<engine::WorldText>();
  return label;
}

engine::WorldText* GridSystem::CreateTextPro(glm::vec3 position, engine::TextAlign alignment) {
  engine::WorldText* label = CreateTextPro(position);
  if (label) label->align = alignment;
  return label;
}

void GridSystem::ClearCells() {
  if (!_grid) return;
  for (engine::WorldText* label : _grid->TakeTexts()) scene().DestroyImmediate(&label->gameObject());
}

}  // namespace game
