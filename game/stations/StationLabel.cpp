#include "game/stations/StationLabel.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "game/common/NumberFormat.h"
#include "game/common/Strings.h"
#include "game/ui/HudStyle.h"
#include "game/stations/SellingStation.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/Train.h"
#include "platform/app/Preferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/services/IHaptics.h"
#include "platform/text/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace game {

using engine::UiFactory;

namespace {

constexpr const char* kBurstName = "Station Bursts";
constexpr float kInset = 8.f;          // reference pixels between the pill's edge and its icon
constexpr float kGap = 12.f;           // between the icon and the name
constexpr float kPad = 26.f;           // after the name
constexpr float kPriceSize = 34.f;
constexpr float kBarHeight = 12.f;
constexpr float kHintHeight = 60.f;
constexpr float kHintGap = 14.f;       // between the hint and the pill
constexpr float kHintMargin = 16.f;    // the least room between the hint and the window's side
constexpr float kLift = 10.f;          // window pixels the pill stands over its anchor's point
constexpr float kPillMargin = 4.f;     // window pixels a pill keeps from the window's side
constexpr float kFadeRate = 6.f;       // alpha per second toward the target
constexpr glm::vec4 kCoin{1.f, 0.8f, 0.26f, 1.f};
constexpr glm::vec4 kBarFill{0.35f, 0.9f, 0.3f, 1.f};
constexpr glm::vec4 kHintColor{0.98f, 0.76f, 0.2f, 0.95f};
constexpr glm::vec4 kHintText{0.2f, 0.1f, 0.02f, 1.f};
constexpr glm::vec4 kBurstColor{1.f, 0.84f, 0.3f, 1.f};

float TextWidth(const std::string& text, float size) {
  const engine::Font* font = engine::Font::Default();
  return font ? font->Measure(text, size) : size * 0.6f * static_cast<float>(text.size());
}

engine::Image* Quiet(engine::Image* image) {
  image->raycastTarget = false;  // the finger on a label still drives the train
  return image;
}

engine::Text* Line(engine::Scene& scene, engine::Transform& parent, const char* name, const std::string& text,
                   float size, glm::vec4 color) {
  engine::Text* line = UiFactory::CreateText(scene, parent, name, text, size);
  line->color = color;
  line->align = engine::TextAlign::Center;
  return line;
}

// The labels of every scene, in the order they were made: each frame a label checks the ones
// before it, and a search of the whole scene each frame would cost more than the labels.
std::vector<StationLabel*>& Labels() {
  static std::vector<StationLabel*> labels;
  return labels;
}

}  // namespace

engine::GameObject& StationLabel::Canvas(engine::Scene& scene) {
  for (engine::Canvas* canvas : scene.FindAll<engine::Canvas>(true))
    if (canvas->gameObject().name() == kCanvasName) return canvas->gameObject();
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, kCanvasName);
  canvas->GetComponent<engine::Canvas>()->sortOrder = -10;  // the HUD, menu and panels draw over it
  return *canvas;
}

StationLabel* StationLabel::Create(engine::Scene& scene, engine::GameObject& owner, engine::Transform& anchor,
                                   const Look& look, bool withPrice) {
  engine::Transform& canvas = Canvas(scene).transform();
  const float icon = kPillHeight - 2.f * kInset;

  engine::RectTransform* root = UiFactory::CreateRect(scene, canvas, "Label " + look.kind);
  root->Place({0.5f, 0.f}, {0.f, 0.f}, {kPillHeight, kPillHeight});  // WriteTexts sets the width
  auto* group = root->gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;

  engine::Image* pill = HudStyle::Pill(scene, root->transform(), "Pill", {kPillHeight, kPillHeight});
  UiFactory::RectOf(*pill).Stretch();
  UiFactory::RectOf(*pill).sizeDelta = {0.f, 0.f};
  engine::RectTransform* slot = HudStyle::IconSlot(scene, pill->transform(), "Icon", icon, kInset);
  Quiet(HudStyle::Part(scene, slot->transform(), "Back", HudStyle::kTrack, "circle", {0.f, 0.f}, {1.f, 1.f}));
  Quiet(HudStyle::Part(scene, slot->transform(), "Sign", look.sprite == "coin" ? glm::vec4(1.f) : kCoin, look.sprite,
                       {0.15f, 0.15f}, {0.85f, 0.85f}));
  // A purchase station's price follows its name in the same pill: a coin and the amount left.
  const float priceWidth = withPrice ? kGap + icon * 0.8f + 6.f + TextWidth("999.9M", kPriceSize) : 0.f;
  engine::Text* name = HudStyle::Label(scene, pill->transform(), "Name", kNameSize, kInset + icon + kGap, kPad + priceWidth);

  root->gameObject().SetActive(false);
  auto* label = owner.AddComponent<StationLabel>();
  root->gameObject().SetActive(true);
  label->anchor = &anchor;
  label->_ui = &root->gameObject();
  label->_uiId = root->gameObject().id();
  label->_box = root;
  label->_group = group;
  label->_kind = look.kind;
  label->_nameKey = look.name;
  label->_hintKey = look.hint;
  label->_name = name;
  label->_priceWidth = priceWidth;
  label->_hasHint = !look.hint.empty();

  if (withPrice) {
    // Right-aligned in the pill, so the name's width does not move it.
    engine::RectTransform* coin = UiFactory::CreateRect(scene, pill->transform(), "Coin");
    coin->anchorMin = coin->anchorMax = {1.f, 0.5f};
    coin->pivot = {0.f, 0.5f};
    coin->sizeDelta = glm::vec2(icon * 0.8f);
    coin->anchoredPosition = {-(priceWidth - kGap) - kPad, 0.f};
    Quiet(HudStyle::Part(scene, coin->transform(), "Face", glm::vec4(1.f), "coin", {0.f, 0.f}, {1.f, 1.f}));
    label->_price = UiFactory::CreateText(scene, pill->transform(), "Price", "", kPriceSize);
    label->_price->color = kCoin;
    label->_price->align = engine::TextAlign::Left;
    engine::RectTransform& price = UiFactory::RectOf(*label->_price);
    price.anchorMin = {1.f, 0.f};
    price.anchorMax = {1.f, 1.f};
    price.pivot = {0.f, 0.5f};
    price.sizeDelta = {priceWidth - kGap - icon * 0.8f - 6.f, 0.f};
    price.anchoredPosition = {-(priceWidth - kGap - icon * 0.8f - 6.f) - kPad, 0.f};
    // The bar of what is paid, under the pill while the station takes coins.
    engine::RectTransform* bar = UiFactory::CreateRect(scene, root->transform(), "Paid");
    bar->anchorMin = {0.f, 0.f};
    bar->anchorMax = {1.f, 0.f};
    bar->pivot = {0.5f, 1.f};
    bar->sizeDelta = {-kPillHeight, kBarHeight};
    bar->anchoredPosition = {0.f, -4.f};
    Quiet(HudStyle::Part(scene, bar->transform(), "Track", HudStyle::kTrack, "", {0.f, 0.f}, {1.f, 1.f}, kBarHeight * 0.5f));
    label->_fill = Quiet(HudStyle::Part(scene, bar->transform(), "Fill", kBarFill, "", {0.f, 0.f}, {1.f, 1.f}, kBarHeight * 0.5f));
    label->_fill->fillMethod = engine::FillMethod::Horizontal;
    label->_bar = &bar->gameObject();
    label->_bar->SetActive(false);
  }

  // The hint, above the pill.
  engine::RectTransform* hint = UiFactory::CreateRect(scene, root->transform(), "Hint");
  hint->Place({0.5f, 1.f}, {0.f, kHintHeight + kHintGap}, {kHintHeight, kHintHeight});
  label->_hintBox = hint;
  label->_hintGroup = hint->gameObject().AddComponent<engine::CanvasGroup>();
  label->_hintGroup->blocksRaycasts = false;
  engine::Image* hintPill = Quiet(UiFactory::CreateImage(scene, hint->transform(), "Pill", kHintColor));
  hintPill->cornerRadius = kHintHeight * 0.5f;
  UiFactory::RectOf(*hintPill).Stretch();
  label->_hintText = Line(scene, hintPill->transform(), "Text", "", kHintSize, kHintText);
  UiFactory::RectOf(*label->_hintText).Stretch();
  label->_hint = &hint->gameObject();
  label->_hint->SetActive(false);
  label->WriteTexts();
  return label;
}

void StationLabel::WriteTexts() {
  const float icon = kPillHeight - 2.f * kInset;
  const std::string& name = Strings::Text(_nameKey);
  if (_name) _name->text = name;
  if (_box) _box->sizeDelta.x = kInset + icon + kGap + TextWidth(name, kNameSize) + _priceWidth + kPad;
  if (_hintText && !_hintKey.empty()) {
    _hintText->text = Strings::Text(_hintKey);
    _hintBox->sizeDelta.x = TextWidth(_hintText->text, kHintSize) + 2.f * kPad;
  }
}

void StationLabel::Start() {
  _language = Strings::OnLanguageChanged.Subscribe([this](Language) { WriteTexts(); });
  if (!train) train = scene().FindFirst<Train>();
  if (station) _stationId = station->gameObject().id();
  if (purchase) {
    _bought = purchase->onBought.Subscribe([this] { Bought(); });
  }
  const auto* preferences = scene().Get<engine::Preferences>();
  _hintDone = !_hasHint || (preferences && preferences->GetInt(kHintPreference + _kind) != 0);
  // A building put up in play (a plot's delivery) grows in.
  if (scene().time().time() > 0.f && _ui) {
    _ui->transform().SetLocalScale(glm::vec3(0.f));
    scene().tweens().Scale(*_ui, glm::vec3(1.f), 0.45f).SetEase(engine::EaseType::OutBack);
  }
  Follow();
}

void StationLabel::LateUpdate() {
  Follow();
  UpdatePrice();
  UpdateHint(scene().time().deltaTime());
}

void StationLabel::Follow() {
  const engine::Camera* camera = engine::Camera::Main(scene());
  if (!camera || !anchor || !_box) return;
  const glm::vec3 point = camera->WorldToScreen(anchor->position());
  const glm::vec2 window = scene().System<engine::UiSystem>().windowSize();
  _onScreen = point.z > 0.f && point.x >= 0.f && point.x <= window.x && point.y >= 0.f && point.y <= window.y;
  _box->SetPivotPosition({point.x, point.y - kLift});
  // A building at the side of the screen keeps its whole pill in the window, nudged in beside it.
  if (_onScreen) {
    const engine::UiRect r = _box->rect();
    const float shift = r.size().x > window.x - 2.f * kPillMargin ? window.x * 0.5f - r.center().x
                        : r.min.x < kPillMargin                    ? kPillMargin - r.min.x
                        : r.max.x > window.x - kPillMargin         ? window.x - kPillMargin - r.max.x
                                                                   : 0.f;
    if (shift != 0.f) _box->SetPivotPosition({point.x + shift, point.y - kLift});
  }
  // Two stations close together would stack their pills: this one steps up over any placed
  // before it this frame (labels follow in the order they were made).
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (const StationLabel* other : Labels()) {
      if (other == this) break;
      if (&other->scene() != &scene()) continue;
      if (!other->_box || !other->_onScreen) continue;
      const engine::UiRect a = _box->rect(), b = other->_box->rect();
      if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y) {
        _box->SetPivotPosition({_box->pivotPosition().x, _box->pivotPosition().y - (a.max.y - b.min.y) - 4.f});
        moved = true;
      }
    }
    if (!moved) break;
  }
  if (_hint && _hint->activeSelf()) KeepHintInside(window);

  // Over the train, the pill fades so the train stays in sight.
  float target = point.z > 0.f ? 1.f : 0.f;
  if (train && train->GetMainWagon() && target > 0.f) {
    const glm::vec3 t = camera->WorldToScreen(train->GetMainWagon()->position());
    const engine::UiRect r = _box->rect();
    const float margin = 6.f;  // window pixels: the engine's body around its centre
    if (t.z > 0.f && t.x > r.min.x - margin && t.x < r.max.x + margin && t.y > r.min.y - margin && t.y < r.max.y + margin)
      target = kFadedAlpha;
  }
  const float dt = scene().time().deltaTime();
  const float step = kFadeRate * dt;
  _group->alpha = _group->alpha < target ? std::min(target, _group->alpha + step) : std::max(target, _group->alpha - step);
  if (dt <= 0.f && _group->alpha != target) _group->alpha = target;
}

void StationLabel::KeepHintInside(glm::vec2 window) {
  const engine::Transform* canvasObject = _ui->transform().parent();
  const auto* canvas = canvasObject ? canvasObject->gameObject().GetComponent<engine::Canvas>() : nullptr;
  const float scale = (canvas ? canvas->ScaleFactor(window) : 1.f) * _ui->transform().localScale().x;
  if (scale <= 0.f) return;
  // Over the pill where there is room; pushed in from a side that would cut it; in the middle of
  // a window too narrow for it and its margins.
  const float pill = _box->pivotPosition().x;
  const float half = _hintBox->sizeDelta.x * scale * 0.5f;
  const float lowest = kHintMargin * scale + half, highest = window.x - kHintMargin * scale - half;
  const float centre = lowest > highest ? window.x * 0.5f : std::clamp(pill, lowest, highest);
  _hintBox->anchoredPosition.x = (centre - pill) / scale;
}

void StationLabel::UpdatePrice() {
  if (!purchase || !_price || !_bar) return;
  const int left = purchase->costLeft();
  if (left != _shownCost) {
    _shownCost = left;
    _price->text = NumberFormat::Counter(static_cast<float>(left));
  }
  const bool paying = left < purchase->cost && purchase->cost > 0;
  if (_bar->activeSelf() != paying) _bar->SetActive(paying);
  if (paying) _fill->fillAmount = 1.f - static_cast<float>(left) / static_cast<float>(purchase->cost);
}

void StationLabel::UpdateHint(float dt) {
  if (_hintLeft > 0.f) {
    _hintLeft -= dt;
    if (station && station->trainPresent()) _hintLeft = std::min(_hintLeft, 0.4f);  // it is being used
    _hintGroup->alpha = std::clamp(_hintLeft / 0.4f, 0.f, 1.f);
    if (_hintLeft <= 0.f) _hint->SetActive(false);
    return;
  }
  if (_hintDone || !canBeUsed || !_onScreen || !_box) return;
  // Well inside the screen, so the hint is seen where the train is heading.
  const glm::vec2 window = scene().System<engine::UiSystem>().windowSize();
  const glm::vec2 at = _box->pivotPosition();
  if (at.x < window.x * kHintReach * 0.5f || at.x > window.x * (1.f - kHintReach * 0.5f) || at.y < window.y * kHintReach ||
      at.y > window.y * (1.f - kHintReach * 0.5f))
    return;
  if ((hintsWait && hintsWait()) || !canBeUsed()) return;
  ShowHint();
}

void StationLabel::ShowHint() {
  if (!_hint) return;
  _hintDone = true;
  if (auto* preferences = scene().Get<engine::Preferences>()) preferences->SetInt(kHintPreference + _kind, 1);
  _hintLeft = kHintSeconds;
  _hint->SetActive(true);
  _hintGroup->alpha = 1.f;
  _hint->transform().SetLocalScale(glm::vec3(0.f));
  scene().tweens().Scale(*_hint, glm::vec3(1.f), 0.35f).SetEase(engine::EaseType::OutBack);
}

void StationLabel::Punch() {
  if (!_ui) return;
  scene().tweens().CancelAll(*_ui);
  _ui->transform().SetLocalScale(glm::vec3(1.f));
  scene().tweens().Scale(*_ui, glm::vec3(1.3f), 0.15f).SetEase(engine::EaseType::OutCubic).SetLoopPingPong(1);
}

void StationLabel::Bought() {
  Punch();
  if (auto* haptics = scene().Get<engine::IHaptics>()) haptics->Play(engine::HapticPreset::Medium);
  if (!anchor) return;
  if (!_burst) {
    engine::GameObject* bursts = scene().FindByName(kBurstName);
    if (!bursts) bursts = scene().CreateObject(kBurstName);
    _burst = bursts->GetComponent<engine::ParticleBurst>();
    if (!_burst) _burst = bursts->AddComponent<engine::ParticleBurst>();
  }
  _burst->Play(anchor->position(), 24, kBurstColor, 5.f, 0.8f, 9.f);
}

float StationLabel::alpha() const { return _group ? _group->alpha : 0.f; }

const std::string& StationLabel::priceShown() const { return _price ? _price->text : _noPrice; }

float StationLabel::fillShown() const { return _bar && _bar->activeSelf() ? _fill->fillAmount : -1.f; }

void StationLabel::OnEnable() {
  Labels().push_back(this);
  if (engine::GameObject* ui = _ui ? scene().Find(_uiId) : nullptr) ui->SetActive(true);
}

void StationLabel::OnDisable() {
  std::erase(Labels(), this);
  if (engine::GameObject* ui = _ui ? scene().Find(_uiId) : nullptr) ui->SetActive(false);
}

void StationLabel::OnDestroy() {
  if (_language) Strings::OnLanguageChanged.Unsubscribe(_language);
  if (purchase && scene().Find(_stationId)) purchase->onBought.Unsubscribe(_bought);
  if (engine::GameObject* ui = _ui ? scene().Find(_uiId) : nullptr) scene().Destroy(ui);
}

}  // namespace game
