#pragma once
// What a station says about itself on the field: a pill with an icon and the station's name over
// its building (the mill "Sell", the workshop "Upgrades", ...), with the price still to pay and a
// fill bar while a purchase station takes coins. The pill is drawn in the interface at a fixed
// size wherever the building stands on screen, so it reads the same at every zoom; it fades when
// the train passes under it. The first time the station can be used (and `hintsWait` does not hold
// it back: the game scene holds hints while the tutorial runs)
// a one-line hint rises above the pill for a few seconds; the preference "StationHint.<kind>"
// remembers that it was shown. A purchase there pops the pill, plays a burst over the building and
// the medium haptic, as a purchase in the menu does.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleBurst;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SellingStation;
class TrackBuilding;
class Train;
struct StationStrings;

class StationLabel : public engine::Component {
 public:
  static constexpr const char* kCanvasName = "Station Labels";
  static constexpr const char* kHintPreference = "StationHint.";  // + the station kind's name
  static constexpr float kNameSize = 36.f;     // reference pixels of the name's line
  static constexpr float kPillHeight = 62.f;
  static constexpr float kHintSize = 34.f;
  static constexpr float kHintSeconds = 6.f;   // how long a hint stays up
  static constexpr float kHintReach = 0.3f;    // the hint shows once the station is on screen this far inside its edges
  static constexpr float kFadedAlpha = 0.45f;   // over the train, the pill lets it show through

  // What the label is made of; the builder fills it. Texts are keys of the strings table
  // ("stations.sell"), shown in the player's language and rewritten when it changes.
  struct Look {
    std::string name;    // the station's name
    std::string hint;    // the one-line hint; empty: none
    std::string sprite;  // the icon (docs/sprites.md)
    std::string kind;    // the station kind's name, for the hint's preference
  };

  engine::Transform* anchor = nullptr;  // the world point over the building the pill stands on
  TrackBuilding* station = nullptr;
  SellingStation* purchase = nullptr;   // a purchase station: the price and the fill bar
  Train* train = nullptr;               // fades the pill over it
  std::function<bool()> canBeUsed;      // when the hint may show; empty: never
  std::function<bool()> hintsWait;      // true while hints must wait (the tutorial runs); empty: never

  // The pill, hint and bar under the scene's labels canvas, following `anchor`; the component
  // goes on `owner` (the station's object), whose destruction takes the pill with it.
  static StationLabel* Create(engine::Scene& scene, engine::GameObject& owner, engine::Transform& anchor, const Look& look,
                              bool withPrice);

  // The labels' canvas, made on first use: under the HUD, over the field.
  static engine::GameObject& Canvas(engine::Scene& scene);

  void ShowHint();
  void Punch();  // the purchase's pop

  engine::RectTransform* box() const { return _box; }
  engine::RectTransform* hintBox() const { return _hintBox; }
  bool hintShowing() const { return _hintLeft > 0.f; }
  bool onScreen() const { return _onScreen; }
  float alpha() const;
  const std::string& priceShown() const;
  float fillShown() const;  // 0..1, the share of the price paid; -1 while the bar is hidden

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Follow();
  void KeepHintInside(glm::vec2 window);  // the hint's box clear of the window's sides
  void UpdatePrice();
  void UpdateHint(float dt);
  void Bought();
  void WriteTexts();
  bool TutorialRunning() const;  // the name and hint in the current language, the pill and hint sized to them

  engine::GameObject* _ui = nullptr;  // the pill's root on the labels canvas
  engine::ObjectId _uiId;
  engine::RectTransform* _box = nullptr;
  engine::CanvasGroup* _group = nullptr;
  engine::Text* _price = nullptr;
  engine::GameObject* _bar = nullptr;
  engine::Image* _fill = nullptr;
  engine::GameObject* _hint = nullptr;
  engine::CanvasGroup* _hintGroup = nullptr;
  engine::ParticleBurst* _burst = nullptr;
  std::string _kind;
  std::string _nameKey, _hintKey;
  engine::Text* _name = nullptr;
  engine::Text* _hintText = nullptr;
  engine::RectTransform* _hintBox = nullptr;
  float _priceWidth = 0.f;
  engine::Subscription _language;
  std::string _noPrice;
  bool _hasHint = false;
  bool _onScreen = false;
  bool _hintDone = false;
  float _hintLeft = 0.f;
  int _shownCost = -1;
  engine::Subscription _bought;
  engine::ObjectId _stationId;
};

}  // namespace game
