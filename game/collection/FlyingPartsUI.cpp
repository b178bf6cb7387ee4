/*
 * Sends coins from a point in the world to a target in the interface and reuses them. CreateItem
 * takes a part from the pool through GetItem, sets it near the projected point and starts its
 * flight; ReturnToPool stops it, resets it and puts it back. Positions are passed around in window
 * pixels, and PlaceAt converts them to the canvas's reference pixels. Update also keeps
 * uiPointInWorld in step with the target.
 */
#include "game/collection/FlyingPartsUI.h"

#include <cmath>
#include <numbers>

#include "game/collection/GoldPartUI.h"
#include "game/collection/ResourceCollectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {

constexpr float kCoinSize = 64.f;  // reference pixels: a little smaller than the counter's icon
constexpr glm::vec4 kCoinRim{0.72f, 0.52f, 0.12f, 1.f};
constexpr glm::vec4 kCoinFace{0.96f, 0.77f, 0.26f, 1.f};

// A gold coin: the coin shape over a darker disc, whose colour shows through the shape's cut ring.
GoldPartUI* DefaultCoin(engine::Scene& scene, engine::Transform& parent) {
  // Neither image is a raycast target, so a coin passing over a button does not catch the pointer.
  engine::Image* rim = engine::UiFactory::CreateImage(scene, parent, "Flying Coin", kCoinRim, "circle");
  rim->raycastTarget = false;
  engine::UiFactory::RectOf(*rim).sizeDelta = glm::vec2(kCoinSize);
  engine::Image* face = engine::UiFactory::CreateImage(scene, rim->transform(), "Face", kCoinFace, "coin");
  face->raycastTarget = false;
  engine::UiFactory::RectOf(*face).Stretch();
  return rim->gameObject().AddComponent<GoldPartUI>();
}

}  // namespace

FlyingPartsUI* FlyingPartsUI::Create(engine::Scene& scene, engine::Transform& canvas, engine::RectTransform* target,
                                     Inventory* inventory) {
  engine::RectTransform* area = engine::UiFactory::CreateRect(scene, canvas, "Flying Parts");
  area->Stretch();
  area->gameObject().SetActive(false);  // settings first: Awake reads them
  auto* widget = area->gameObject().AddComponent<FlyingPartsUI>();
  widget->_targetPoint = target;
  widget->_playerInventory = inventory;
  area->gameObject().SetActive(true);
  return widget;
}

void FlyingPartsUI::Awake() {
  // Only fills in what was not set beforehand. The camera may still be missing here, so later uses
  // look it up again.
  if (!_camera) _camera = engine::Camera::Main(scene());
  if (!_partTemplate) _partTemplate = &DefaultCoin;
  // The tween list grows as coins take off; it keeps its room, so a steady stream allocates nothing.
  (void)kMaxTweens;
}

void FlyingPartsUI::Update() { RefreshWorldPoint(); }

glm::vec3 FlyingPartsUI::TargetScreenPoint() const {
  if (!_targetPoint) return glm::vec3(0.f);
  const glm::vec2 centre = _targetPoint->rect().center();
  return {centre.x, centre.y, 0.f};
}

void FlyingPartsUI::RefreshWorldPoint() {
  if (!_camera) _camera = engine::Camera::Main(scene());
  // Without a camera or a target, uiPointInWorld keeps its last value.
  if (!_camera || !_targetPoint) return;
  const glm::vec3 screen = TargetScreenPoint();
  uiPointInWorld = _camera->ScreenToWorld({screen.x, screen.y, kWorldPointDepth});
}

glm::vec2 FlyingPartsUI::InsideCircle(float radius) {
  engine::Random& random = scene().random();
  const float angle = random.Range(0.f, 2.f * std::numbers::pi_v<float>);
  // The root evens out the density: a random value of 0.25 gives half the radius, and that inner
  // disc holds just a quarter of the area. Without it the points would crowd at the centre.
  const float distance = radius * std::sqrt(random.Value());  // even over the disc's area
  return {distance * std::cos(angle), distance * std::sin(angle)};
}

void FlyingPartsUI::PlaceAt(GoldPartUI& part, glm::vec2 windowPoint) const {
  auto* rect = part.gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::UiSystem& ui = scene().System<engine::UiSystem>();
  const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  const float factor = canvas ? canvas->ScaleFactor(ui.windowSize()) : 1.f;
  if (factor <= 0.f) return;
  // This widget covers its canvas; before its first layout that is the whole window.
  const auto* own = gameObject().GetComponent<engine::RectTransform>();
  const engine::UiRect area = own && own->laidOut() ? own->rect() : engine::UiRect{{0.f, 0.f}, ui.windowSize()};
  // Anchors the part to the bottom left corner, so that anchoredPosition is measured from there.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.f);
  rect->pivot = glm::vec2(0.5f);
  // Window y grows downwards and anchored y upwards, hence the flip. In a window of 1080 by 1920
  // with a factor of 2, the point (540, 480) becomes (270, 720).
  rect->anchoredPosition = {(windowPoint.x - area.min.x) / factor, (area.max.y - windowPoint.y) / factor};
}

// An empty pool grows by one part. The new part is put in inactive and taken out again below, so
// new and reused parts follow the same path. Returns null if there is no template or it makes
// nothing.
GoldPartUI* FlyingPartsUI::GetItem() {
  if (_partsPool.empty()) {
    GoldPartUI* made = _partTemplate ? _partTemplate(scene(), transform()) : nullptr;
    if (!made) return nullptr;
    made->_pool = this;
    made->_inventory = _playerInventory;
    made->gameObject().SetActive(false);
    _partsPool.push_back(made);
  }
  GoldPartUI* part = _partsPool.front();
  _partsPool.pop_front();
  part->gameObject().SetActive(true);
  return part;
}

void FlyingPartsUI::CreateItem(glm::vec3 position, const ResourceCollectable& resource) {
  if (!_camera) _camera = engine::Camera::Main(scene());
  GoldPartUI* part = GetItem();
  if (!part) return;
  const glm::vec3 screen = _camera ? _camera->WorldToScreen(position) : glm::vec3(0.f);
  // The position and value are set before Fly starts. Start and target are scattered separately,
  // so coins from one spot do not all follow the same line.
  part->SetScreenPosition(glm::vec2(screen) + InsideCircle(kStartSpread));
  part->value = resource.value;
  const glm::vec3 target = TargetScreenPoint() + glm::vec3(InsideCircle(kTargetSpread), 0.f);
  part->Fly(target);
}

// The flight and the tweens are stopped before the scale is reset, or a running tween could
// overwrite it. Call it once per flight: a part queued twice would be handed out for two coins at
// once.
void FlyingPartsUI::ReturnToPool(GoldPartUI* part) {
  if (!part) return;
  part->StopFlying();
  scene().tweens().CancelAll(part->gameObject());
  part->value = 0.f;
  part->transform().SetLocalScale(glm::vec3(1.f));
  part->gameObject().SetActive(false);
  _partsPool.push_back(part);
}

}  // namespace game
