#include "game/playfield/GridSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldText.h"
#include "game/playfield/DebugLines.h"
#include "platform/core/Scene.h"

namespace game {

void GridSystem::Awake() { Create(); }

void GridSystem::Init() {
  engine::Log::Info("grid");
  ClearCells();  // labels of the old grid would go on showing its values
  Create();
}

void GridSystem::Create() {
  if (instance != this) scene().RegisterInstance(instance, this);
  _parent = &transform();

  glm::vec3 position = transform().position();
  position.x = tileSize * -width * 0.5f;
  position.z = tileSize * -height * 0.5f;
  transform().SetPosition(position);

  _grid = std::make_unique<Grid>(width, height, tileSize, transform().position());
  _grid->SetDebugLines(&scene().System<DebugLines>());
}

void GridSystem::OnDestroy() {
  if (_parent && &_parent->gameObject() == &gameObject()) _parent = nullptr;
  if (instance == this) instance = nullptr;
}

engine::WorldText* GridSystem::CreateTextPro(glm::vec3 position) {
  if (!_parent) {
    if (!instance) {
      engine::Log::Error("grid: no scene to create a debug label in");
      return nullptr;
    }
    _parent = &instance->scene().CreateObject("Texts")->transform();
  }
  engine::Scene& scene = _parent->gameObject().scene();
  engine::GameObject* copy = scene.Instantiate(kTextTemplate, position + glm::vec3(0.f, kTextHeight, 0.f), _parent);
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
