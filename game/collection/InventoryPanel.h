#pragma once
// The HUD's row of amount counters: the inventory tells it about every amount and it keeps one
// counter per resource type, made from a template under the row, with the type's icon; only the
// money's counter is shown in play. The second currency uses a fixed counter placed beside the
// row. A short highlight can stretch the row's background when new resources arrive.

#include <functional>
#include <vector>

#include "game/collection/InventoryDisplay.h"
#include "game/collection/InventoryIcons.h"
#include "platform/core/Component.h"
#include "platform/core/Tween.h"

namespace engine {
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class CollectedResourcesIndicator;
class InventoryResourceIndicator;

class InventoryPanel : public engine::Component, public InventoryDisplay {
 public:
  static constexpr float kHighlightHeight = 1.3f;    // the background's height while highlighted
  static constexpr float kHighlightSeconds = 0.3f;   // each way

  // Builds one counter under `parent`.
  using Template = std::function<InventoryResourceIndicator*(engine::Scene&, engine::Transform& parent)>;

  engine::Transform* _iconsParent = nullptr;   // the counters' row; this object when left empty
  engine::RectTransform* _background = nullptr;  // optional
  InventoryIcons _icons;
  Template _indicatorTemplate;
  InventoryResourceIndicator* _goldIndicator = nullptr;  // the fixed counter of the last type (SpecialGold)
  float _newResourcesShowTime = 1.2f;  // seconds the highlight stays
  // Optional: shows "+amount" for money that comes in (a sale, a gold part's arrival).
  CollectedResourcesIndicator* collectedPopup = nullptr;

  // The HUD's money pill (`size` reference pixels) with its counter row; counters are made with
  // InventoryResourceIndicator::Create at the row's height.
  static InventoryPanel* Create(engine::Scene& scene, engine::Transform& parent, glm::vec2 size, float fontSize,
                                InventoryIcons icons);

  // ---- InventoryDisplay --------------------------------------------------------------------------
  void Init(int typesCount) override;
  // Makes the counter of `type` (the fixed gold counter for the last type, when there is one).
  void AddUiElement(int type, bool display) override;
  void SetCounterValue(int type, float resourcesCount) override;
  void UpdateCounter(int type, float resourcesCount) override;
  // ... and shows a positive money `collected` on the popup, when there is one.
  void UpdateCounter(int type, float resourcesCount, float collected) override;

  // Stretches the background for a moment (restarts the moment when already showing).
  void ShowNewResources();

  // The counter of `type`, or null.
  InventoryResourceIndicator* Indicator(int type) const;
  bool isShowing() const { return _isShowing; }

 protected:
  void Update() override;

 private:
  bool Known(int type, const char* operation) const;  // logs a type outside the counters

  std::vector<InventoryResourceIndicator*> _indicators;
  float _timeLeft = 0.f;
  engine::TweenId _showingTweenId = 0;
  engine::TweenId _hidingTweenId = 0;
  bool _isShowing = false;
};

}  // namespace game
