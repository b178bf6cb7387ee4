#include "game/train/WeaponDurabilityBar.h"

#include <algorithm>
#include <memory>

#include <glm/common.hpp>

#include "game/ui/ProgressBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

constexpr float kThickness = 0.03f;                        // thin slabs; the fill sits just above the frame
constexpr glm::vec4 kFrameColor{0.12f, 0.1f, 0.09f, 1.f};  // near black, reads on lawn and road alike
constexpr glm::vec4 kFull{0.35f, 0.9f, 0.3f, 1.f};
constexpr glm::vec4 kEmpty{0.95f, 0.25f, 0.15f, 1.f};

// Shared by every bar, so all bars of the train draw in two instanced calls; the fill's colour
// rides on each renderer's tint. "unlit": a bar keeps its colour whatever the light.
struct Shared {
  std::shared_ptr<engine::Mesh> frame = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(
      {WeaponDurabilityBar::kHeight, kThickness, WeaponDurabilityBar::kWidth}));
  std::shared_ptr<engine::Mesh> fill = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(
      {WeaponDurabilityBar::kHeight - 2.f * WeaponDurabilityBar::kBorder, kThickness,
       WeaponDurabilityBar::kWidth - 2.f * WeaponDurabilityBar::kBorder}));
  std::shared_ptr<engine::Material> frameMaterial = std::make_shared<engine::Material>("unlit", kFrameColor);
  std::shared_ptr<engine::Material> fillMaterial = std::make_shared<engine::Material>("unlit", glm::vec4(1.f));
};

const Shared& Parts() {
  static const Shared shared;
  return shared;
}

}  // namespace

WeaponDurabilityBar* WeaponDurabilityBar::Create(engine::Transform& parent, float height) {
  engine::Scene& scene = parent.gameObject().scene();
  const Shared& parts = Parts();
  engine::GameObject* root = scene.CreateObject("DurabilityBar", &parent);
  root->transform().SetLocalPosition({0.f, height, 0.f});
  auto* frame = root->AddComponent<engine::MeshRenderer>(parts.frame, parts.frameMaterial, false);
  engine::GameObject* fill = scene.CreateObject("Fill", &root->transform());
  fill->transform().SetLocalPosition({0.f, kThickness * 0.6f, 0.f});
  WeaponDurabilityBar* bar = root->AddComponent<WeaponDurabilityBar>();
  bar->_fill = &fill->transform();
  bar->_frameRenderer = frame;
  bar->_fillRenderer = fill->AddComponent<engine::MeshRenderer>(parts.fill, parts.fillMaterial, false);
  bar->_bar = root->AddComponent<ProgressBar>();
  bar->_bar->worldFill = &fill->transform();
  bar->_bar->worldFillLength = kWidth - 2.f * kBorder;
  bar->_bar->worldFillRenderer = bar->_fillRenderer;
  bar->_bar->useGradient = true;
  bar->_bar->gradient = ColorGradient({{0.f, kEmpty}, {1.f, kFull}});
  bar->SetProgress(1.f);
  return bar;
}

void WeaponDurabilityBar::SetProgress(float progress) {
  _progress = std::clamp(progress, 0.f, 1.f);
  if (!_fill) return;
  // The fill runs along the car and shrinks toward its rear end, which stays put.
  if (_bar) _bar->SetProgress(_progress);
  const bool visible = !(hideWhenFull && _progress >= 1.f);
  if (_frameRenderer) _frameRenderer->visible = visible;
  if (_fillRenderer) _fillRenderer->visible = visible;
}

bool WeaponDurabilityBar::shown() const {
  return gameObject().activeInHierarchy() && _frameRenderer && _frameRenderer->visible;
}

}  // namespace game
