/*
 * Turns merges of the train into a popup over the kept wagon and a pulse of the counter. Create
 * hands over all the pieces before Awake subscribes to the train. From then on the merge event
 * calls Show, which starts the countdown in _left, and LateUpdate runs it down while it moves and
 * fades the popup. A merge that comes before the popup ends restarts it for the new wagon. Wagon
 * and train are remembered by id, because either may be gone by the next lookup.
 */
#include "game/train/MergeFeedback.h"

#include <algorithm>
#include <string>

#include "game/common/Strings.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "game/ui/TextShadow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {
constexpr glm::vec4 kGold{1.f, 0.84f, 0.26f, 1.f};
}  // namespace

MergeFeedback* MergeFeedback::Create(engine::Scene& scene, Train* train, engine::Transform* counter) {
  engine::GameObject* canvas = engine::UiFactory::CreateCanvas(scene, "Merge Feedback");
  canvas->GetComponent<engine::Canvas>()->sortOrder = -5;  // over the stations' labels, under the HUD
  engine::RectTransform* box = engine::UiFactory::CreateRect(scene, canvas->transform(), "Level Up");
  box->Place({0.5f, 0.f}, {0.f, 0.f}, {400.f, kTextSize * 1.4f});
  auto* group = box->gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->alpha = 0.f;
  engine::Text* text = engine::UiFactory::CreateText(scene, box->transform(), "Text", "", kTextSize);
  text->color = kGold;
  text->align = engine::TextAlign::Center;
  engine::UiFactory::RectOf(*text).Stretch();
  TextShadow::Create(*text);
  // The canvas stays inactive until the fields are set, because Awake gives up without a train and
  // would then never subscribe.
  canvas->SetActive(false);
  auto* feedback = canvas->AddComponent<MergeFeedback>();
  feedback->train = train;
  feedback->counter = counter;
  feedback->_box = box;
  feedback->_group = group;
  feedback->_text = text;
  canvas->SetActive(true);
  return feedback;
}

void MergeFeedback::Awake() {
  if (!train) return;
  _trainObject = train->gameObject().id();
  _merged = train->wagonMerged.Subscribe([this](int index) { Show(index); });
}

void MergeFeedback::OnDestroy() {
  // The pointer keeps its value after the train is destroyed, so the object is looked up by id
  // first and the pointer is used only if that finds a train.
  engine::GameObject* object = train ? scene().Find(_trainObject) : nullptr;
  if (object && object->GetComponent<Train>()) train->wagonMerged.Unsubscribe(_merged);
}

void MergeFeedback::Show(int wagonIndex) {
  if (!train || wagonIndex < 0 || wagonIndex >= static_cast<int>(train->wagons.size())) return;
  const Wagon* wagon = train->wagons[static_cast<std::size_t>(wagonIndex)];
  _wagon = wagon->gameObject().id();
  _text->text = Strings::Format("stations.merged", {std::to_string(wagon->currentLevel())});
  _left = kSeconds;
  _group->alpha = 1.f;
  scene().tweens().CancelAll(_box->gameObject());
  _box->transform().SetLocalScale(glm::vec3(0.3f));
  scene().tweens().Scale(_box->gameObject(), glm::vec3(1.f), 0.35f).SetEase(engine::EaseType::OutBack);
  if (counter) {
    scene().tweens().CancelAll(counter->gameObject());
    // A cancelled pulse can leave the pill part-way, say at 1.1, and the next ping-pong would then
    // return to 1.1 instead of 1.
    counter->SetLocalScale(glm::vec3(1.f));
    scene().tweens().Scale(counter->gameObject(), glm::vec3(1.25f), 0.15f).SetEase(engine::EaseType::OutCubic).SetLoopPingPong(1);
  }
  // Places the popup over this wagon at once instead of leaving it where the last one ended.
  LateUpdate();
}

void MergeFeedback::LateUpdate() {
  if (_left <= 0.f) return;
  _left -= scene().time().deltaTime();
  const float age = 1.f - std::max(0.f, _left) / kSeconds;
  _group->alpha = std::clamp(_left / (kSeconds * 0.35f), 0.f, 1.f);  // fades over the last third
  const engine::GameObject* wagon = scene().Find(_wagon);
  const engine::Camera* camera = engine::Camera::Main(scene());
  if (wagon && camera) {
    const glm::vec3 at = camera->WorldToScreen(wagon->transform().position() + glm::vec3(0.f, 1.f, 0.f));
    const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    // The rise is in reference pixels and has to be scaled to the window: at half the popup's life
    // age is 0.5, so it stands 70 * factor pixels up.
    const float factor = canvas ? canvas->ScaleFactor(scene().System<engine::UiSystem>().windowSize()) : 1.f;
    _box->SetPivotPosition({at.x, at.y - kRise * age * factor});
  }
  if (_left <= 0.f) _group->alpha = 0.f;
}

}  // namespace game
