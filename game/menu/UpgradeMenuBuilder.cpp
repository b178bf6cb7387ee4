/*
 * Builds the upgrade menu's object tree from code: a canvas root, a bottom panel, a row of four
 * buttons and the components behind them. Build makes the buttons through one shared template,
 * which lays out the visuals and fills the fields common to the button types, then attaches the
 * buy action that belongs to each kind. The UpgradeKinds constants serve as config index, row slot
 * and icon choice alike, so these have to stay in step. The root stays inactive until the wiring
 * is complete, and the panel is closed only after the root has been activated.
 */
#include "game/menu/UpgradeMenuBuilder.h"

#include <string>

#include "game/common/LocalizedText.h"
#include "game/common/UpgradeKinds.h"
#include "game/menu/BuyWagon.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/MergeMenuButton.h"
#include "game/menu/MenuDock.h"
#include "game/menu/MergeWagons.h"
#include "game/menu/PricePanel.h"
#include "game/menu/UpgradeMaxCapacity.h"
#include "game/menu/UpgradeMenu.h"
#include "game/menu/UpgradeSpeed.h"
#include "game/menu/UpgradesSpritesController.h"
#include "game/menu/WagonMenuBuyButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {

using engine::UiFactory;

// Reference pixels on the 1080 x 1920 canvas.
constexpr float kPanelHeight = 500.f;    // a third of a thumb's reach above the bottom edge
// Four buttons and three gaps take 4 * 236 + 3 * 20 = 1004, leaving 76 of the 1080 pixels free.
// Widening a button by 20 would already overrun that width.
constexpr float kButtonWidth = 236.f;    // four buttons and their gaps across 1080
// Centred in the 500 pixel panel, this leaves 64 above and below, enough for the shadow's 12 pixel
// drop.
constexpr float kButtonHeight = 372.f;
constexpr float kButtonGap = 20.f;
constexpr float kButtonCorner = 40.f;
constexpr float kShadowDrop = 12.f;      // the dark copy under each button that makes it stand up
constexpr float kIconSize = 130.f;
constexpr float kCaptionSize = 46.f;
constexpr float kLevelSize = 34.f;
constexpr float kPriceSize = 42.f;
// Shared by the price area, the price panels inside it and the level line's offset, so changing it
// moves all three together.
constexpr float kPriceAreaHeight = 78.f;
constexpr float kPriceIconSize = 46.f;
constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.16f, 0.88f};
constexpr glm::vec4 kShadowColor{0.f, 0.f, 0.f, 0.35f};
constexpr glm::vec4 kHighlight{1.f, 1.f, 1.f, 0.16f};  // the lighter top band of a glossy button
constexpr glm::vec4 kLevelColor{1.f, 1.f, 1.f, 0.85f};
constexpr glm::vec4 kCoinColor{1.f, 0.8f, 0.26f, 1.f};  // the counters' gold, so a price reads as money

// One price: the resource icon at the left, the amount beside it.
PricePanel* MakePricePanel(engine::Scene& scene, engine::Transform& parent) {
  // The panel is as wide as the price area that will hold it: 236 - 24 = 212.
  engine::RectTransform* rect = UiFactory::CreateRect(scene, parent, "Price Panel");
  rect->sizeDelta = {kButtonWidth - 24.f, kPriceAreaHeight};
  auto* panel = rect->gameObject().AddComponent<PricePanel>();
  engine::Image* icon = UiFactory::CreateImage(scene, rect->transform(), "Icon", kCoinColor, "coin");
  icon->raycastTarget = false;
  UiFactory::RectOf(*icon).Place({0.f, 0.5f}, {14.f, 0.f}, {kPriceIconSize, kPriceIconSize});
  engine::Text* text = UiFactory::CreateText(scene, rect->transform(), "Amount", "", kPriceSize);
  text->color = glm::vec4(1.f);
  engine::RectTransform& textRect = UiFactory::RectOf(*text);
  textRect.Stretch();
  textRect.anchorMin.x = 0.f;
  // The stretched text gives up 46 + 20 = 66 pixels of width and moves right by half of that, 33.
  // On a 212 wide panel it covers 66 to 212, so the amount stays clear of the icon.
  textRect.sizeDelta = {-(kPriceIconSize + 20.f), 0.f};
  textRect.anchoredPosition = {(kPriceIconSize + 20.f) / 2.f, 0.f};
  panel->Bind(icon, text);
  return panel;
}

// A shape of a drawn icon, placed in the icon's rectangle (reference pixels from its centre) and
// tinted with it.
void AddPart(engine::Scene& scene, engine::Image& icon, UpgradesSpritesController& overlay, const char* sprite,
             glm::vec2 position, glm::vec2 size, glm::vec4 color, float corner = 0.f) {
  // The part is a child of the icon, so it moves with it, and its colour is multiplied by the
  // icon's current one.
  engine::Image* part = UiFactory::CreateImage(scene, icon.transform(), "Icon Part", icon.color * color, sprite);
  part->raycastTarget = false;
  part->cornerRadius = corner;
  UiFactory::RectOf(*part).Place({0.5f, 0.5f}, position, size);
  // Stores the part's own colour, not the tinted product. A new tint can then start from it;
  // reusing the product would darken twice, for instance white under a 0.78 grey becoming 0.61
  // instead of 0.78.
  overlay.iconParts.push_back({part, color});
}

// The four upgrade icons, drawn from the interface's shapes (upright: the renderer does not turn
// quads): the icon image is the main shape and the parts go on it. A wagon on two wheels with a
// plus; two blocks rising into a star; a dial with its needle; a hold with an arrow up.
void DrawIcon(engine::Scene& scene, int kind, engine::Image& icon, UpgradesSpritesController& overlay) {
  constexpr glm::vec4 kDark{0.16f, 0.17f, 0.22f, 1.f};
  // The cases below replace the square size MakeButton gave the icon and shift its position
  // relative to the one set there, so the icon must be placed first. The wagon, for example, goes
  // from -80 to -98.
  engine::RectTransform& rect = UiFactory::RectOf(icon);
  switch (kind) {
    case UpgradeKinds::kWagon:
      rect.sizeDelta = {118.f, 66.f};
      rect.anchoredPosition.y -= 18.f;
      icon.cornerRadius = 14.f;
      AddPart(scene, icon, overlay, "", {0.f, 8.f}, {96.f, 22.f}, {0.f, 0.f, 0.f, 0.18f}, 8.f);
      // The wheels reach from -21 to -55 while the body ends at -33, so they overlap its lower
      // edge instead of hanging loose.
      AddPart(scene, icon, overlay, "circle", {-34.f, -38.f}, {34.f, 34.f}, kDark);
      AddPart(scene, icon, overlay, "circle", {34.f, -38.f}, {34.f, 34.f}, kDark);
      AddPart(scene, icon, overlay, "circle", {50.f, 36.f}, {44.f, 44.f}, {0.2f, 0.75f, 0.3f, 1.f});
      AddPart(scene, icon, overlay, "plus", {50.f, 36.f}, {26.f, 26.f}, glm::vec4(1.f));
      break;
    case UpgradeKinds::kMerge:
      rect.sizeDelta = {72.f, 72.f};
      // The star moves up to make room for what is drawn below it: arrows from -21 to -55, then
      // blocks from -54 to -78.
      rect.anchoredPosition.y += 16.f;
      AddPart(scene, icon, overlay, "", {-36.f, -66.f}, {36.f, 24.f}, glm::vec4(1.f), 6.f);
      AddPart(scene, icon, overlay, "", {36.f, -66.f}, {36.f, 24.f}, glm::vec4(1.f), 6.f);
      AddPart(scene, icon, overlay, "arrow", {-36.f, -38.f}, {34.f, 34.f}, glm::vec4(1.f));
      AddPart(scene, icon, overlay, "arrow", {36.f, -38.f}, {34.f, 34.f}, glm::vec4(1.f));
      break;
    case UpgradeKinds::kSpeed:
      rect.sizeDelta = {118.f, 118.f};
      // The needle runs from -4 to 44 inside a dial of radius 59; the hub added next covers its
      // lower end.
      AddPart(scene, icon, overlay, "", {0.f, 20.f}, {12.f, 48.f}, glm::vec4(1.f), 6.f);
      AddPart(scene, icon, overlay, "circle", {0.f, 0.f}, {26.f, 26.f}, glm::vec4(1.f));
      break;
    case UpgradeKinds::kCapacity:
      rect.sizeDelta = {112.f, 70.f};
      // The hold is lowered because its arrow rises to 77 above the icon's centre, well past the
      // hold's own top at 35.
      rect.anchoredPosition.y -= 26.f;
      icon.cornerRadius = 12.f;
      AddPart(scene, icon, overlay, "", {0.f, 24.f}, {112.f, 16.f}, {0.f, 0.f, 0.f, 0.22f}, 6.f);
      AddPart(scene, icon, overlay, "arrow", {0.f, 54.f}, {46.f, 46.f}, glm::vec4(1.f));
      break;
    default:
      break;
  }
}

// Makes one complete button at the given slot and leaves actionOnBuy for the caller to set.
// TButton needs the fields assigned near the end, which the wagon, merge and plain types all
// offer. The slot also selects the icon drawing, so it must be the button's kind.
template <class TButton>
TButton* MakeButton(engine::Scene& scene, engine::Transform& row, const UpgradeButtonConfig& config, int slot) {
  const BuyButtonInfo& info = config.info;
  const float middle = static_cast<float>(UpgradeKinds::kCount - 1) / 2.f;  // the row is centred
  // With four kinds the middle is 1.5 and the step 256, so slots 0 to 3 land at -384, -128, 128
  // and 384.
  const float x = (static_cast<float>(slot) - middle) * (kButtonWidth + kButtonGap);
  // The shadow is a sibling made before the button, not a child of it, so it lies behind the
  // background.
  engine::Image* shadow = UiFactory::CreateImage(scene, row, std::string(info.title) + " Shadow", kShadowColor);
  shadow->cornerRadius = kButtonCorner;
  shadow->raycastTarget = false;
  UiFactory::RectOf(*shadow).Place({0.5f, 0.5f}, {x, -kShadowDrop}, {kButtonWidth, kButtonHeight});

  engine::Button* uiButton = UiFactory::CreateButton(scene, row, std::string(info.title) + " Button",
                                                     info.sprites.backGround.activeSprite.color,
                                                     info.sprites.backGround.activeSprite.sprite);
  engine::GameObject& object = uiButton->gameObject();
  UiFactory::RectOf(*uiButton).Place({0.5f, 0.5f}, {x, 0.f}, {kButtonWidth, kButtonHeight});
  // The result is used unchecked: CreateButton has to put the Image on the button's own object.
  engine::Image* background = object.GetComponent<engine::Image>();
  background->cornerRadius = kButtonCorner;

  engine::Image* gloss = UiFactory::CreateImage(scene, object.transform(), "Gloss", kHighlight);
  // The radius shrinks by the same 8 pixels as the inset, which keeps the gloss parallel to the
  // button's rounded corners.
  gloss->cornerRadius = kButtonCorner - 8.f;
  gloss->raycastTarget = false;
  UiFactory::RectOf(*gloss).Place({0.5f, 1.f}, {0.f, -8.f}, {kButtonWidth - 16.f, kButtonHeight * 0.42f});

  engine::Text* caption = UiFactory::CreateText(scene, object.transform(), "Caption", "", kCaptionSize);
  // The title is a strings key such as menu.wagon, not display text, so the caption is created
  // empty and LocalizedText is given the key.
  LocalizedText::Attach(*caption, info.title);
  UiFactory::RectOf(*caption).Place({0.5f, 1.f}, {0.f, -18.f}, {kButtonWidth, kCaptionSize + 8.f});

  engine::Image* icon = UiFactory::CreateImage(scene, object.transform(), "Icon", info.activeIcon.color, info.activeIcon.sprite);
  // Decorations do not take raycasts, so a press on the icon is left to the button beneath it.
  icon->raycastTarget = false;
  UiFactory::RectOf(*icon).Place({0.5f, 1.f}, {0.f, -80.f}, {kIconSize, kIconSize});

  engine::Text* level = UiFactory::CreateText(scene, object.transform(), "Level", "", kLevelSize);
  level->color = kLevelColor;
  // The offset is 78 + 30 = 108, above the price area, whose offset and height add up to 14 + 78 =
  // 92.
  UiFactory::RectOf(*level).Place({0.5f, 0.f}, {0.f, kPriceAreaHeight + 30.f}, {kButtonWidth, kLevelSize + 6.f});

  engine::Image* priceArea = UiFactory::CreateImage(scene, object.transform(), "Price Area",
                                                    info.sprites.pricePanel.activeSprite.color,
                                                    info.sprites.pricePanel.activeSprite.sprite);
  priceArea->cornerRadius = kButtonCorner - 14.f;
  priceArea->raycastTarget = false;
  UiFactory::RectOf(*priceArea).Place({0.5f, 0.f}, {0.f, 14.f}, {kButtonWidth - 24.f, kPriceAreaHeight});
  // Prices get their own stretched rectangle with a horizontal layout, so that several price
  // panels can sit side by side and stay centred.
  engine::RectTransform* prices = UiFactory::CreateRect(scene, priceArea->transform(), "Prices");
  prices->Stretch();
  auto* layout = prices->gameObject().AddComponent<engine::LayoutGroup>();
  layout->axis = engine::LayoutAxis::Horizontal;
  layout->childAlignment = engine::ChildAlignment::MiddleCenter;

  auto* button = object.AddComponent<TButton>();
  button->buttonInfo = info;
  button->_keyToActivate = config.key;
  button->_applyLevelOnLoad = config.applyLevelOnLoad;
  button->_firstValueIsStarting = config.firstValueIsStarting;
  button->_priceParent = &prices->transform();
  // This passes the function itself; no price panel is made here, and the amounts have no text
  // objects yet.
  button->_priceTemplate = &MakePricePanel;
  button->currentLevelText = level;
  button->BG = background;
  button->Price = priceArea;
  button->icon = icon;
  // Button and overlay point at each other. The overlay must exist before DrawIcon, which adds the
  // icon's parts to its list.
  auto* overlay = object.AddComponent<UpgradesSpritesController>();
  overlay->_button = button;
  button->_overlay = overlay;
  DrawIcon(scene, slot, *icon, *overlay);
  return button;
}

}  // namespace

// The train, factory and ladle are only stored in the components here, never dereferenced, so a
// null passes through to the actions unchanged.
UpgradeMenuParts UpgradeMenuBuilder::Build(engine::Scene& scene, const UpgradesConfig& config, Train* train,
                                           WagonsFactory* factory, Ladle* ladle) {
  // Everything is made under an inactive root, so the menu and the actions wake up wired.
  engine::GameObject* root = UiFactory::CreateCanvas(scene, "Upgrade Menu");
  root->SetActive(false);
  root->GetComponent<engine::Canvas>()->sortOrder = kSortOrder;

  engine::Image* panelImage = UiFactory::CreateImage(scene, root->transform(), "Upgrade Panel", kPanelColor);
  panelImage->cornerRadius = 56.f;
  engine::RectTransform& panelRect = UiFactory::RectOf(*panelImage);
  panelRect.anchorMin = {0.f, 0.f};
  panelRect.anchorMax = {1.f, 0.f};
  panelRect.pivot = {0.5f, 0.f};
  // The anchors span the canvas width, so -24 means 24 less than it: 1056 on a 1080 canvas, a
  // margin of 12 on each side to match the 12 below.
  panelRect.sizeDelta = {-24.f, kPanelHeight};
  panelRect.anchoredPosition = {0.f, 12.f};
  engine::GameObject* panel = &panelImage->gameObject();
  engine::RectTransform* row = UiFactory::CreateRect(scene, panel->transform(), "Buttons");
  row->Place({0.5f, 0.5f}, {0.f, 0.f}, {1080.f, kButtonHeight});

  const auto& buttons = config.buttons;
  // The four buttons are made before any wiring because the wagon button needs a pointer to the
  // merge button.
  auto* wagon = MakeButton<WagonMenuBuyButton>(scene, row->transform(), buttons[UpgradeKinds::kWagon], UpgradeKinds::kWagon);
  auto* merge = MakeButton<MergeMenuButton>(scene, row->transform(), buttons[UpgradeKinds::kMerge], UpgradeKinds::kMerge);
  auto* speed = MakeButton<MenuBuyButton>(scene, row->transform(), buttons[UpgradeKinds::kSpeed], UpgradeKinds::kSpeed);
  auto* capacity =
      MakeButton<MenuBuyButton>(scene, row->transform(), buttons[UpgradeKinds::kCapacity], UpgradeKinds::kCapacity);

  auto* buyWagon = wagon->gameObject().AddComponent<BuyWagon>();
  buyWagon->train = train;
  buyWagon->_wagonsFactory = factory;
  buyWagon->_wagonsBuyToIncreaseLevel = config.wagonsBuyToIncreaseLevel;
  wagon->actionOnBuy = buyWagon;
  // The same action is stored twice: actionOnBuy is the slot all four buttons have, _buyWagon the
  // wagon button's own link to it.
  wagon->_buyWagon = buyWagon;
  wagon->_mergeButton = merge;
  if (wagon->currentLevelText) wagon->currentLevelText->gameObject().SetActive(false);  // it shows no level

  auto* mergeWagons = merge->gameObject().AddComponent<MergeWagons>();
  mergeWagons->train = train;
  merge->actionOnBuy = mergeWagons;
  // Set here and not in MakeButton because the multiplier comes from the menu-wide config, not
  // from the button's own entry.
  merge->_costPerLevelMultiplier = config.mergeCostMultiplier;

  auto* upgradeSpeed = speed->gameObject().AddComponent<UpgradeSpeed>();
  upgradeSpeed->train = train;
  // Speed and capacity share the plain button type; only the action attached decides what a
  // purchase changes.
  speed->actionOnBuy = upgradeSpeed;

  auto* upgradeCapacity = capacity->gameObject().AddComponent<UpgradeMaxCapacity>();
  upgradeCapacity->train = train;
  upgradeCapacity->ladle = ladle;
  capacity->actionOnBuy = upgradeCapacity;

  auto* menu = root->AddComponent<UpgradeMenu>();
  menu->_train = train;
  // The order must follow UpgradeKinds, since the menu addresses buttons by index and keeps one
  // saved level per kind. Swapping two entries would hand each the other's level.
  menu->_buyButtons = {wagon, merge, speed, capacity};
  menu->panel = panel;

  // Docked at the bottom on a portrait window, at the right edge on a landscape one.
  auto* dock = root->AddComponent<MenuDock>();
  dock->panel = &panelRect;
  dock->row = row;
  dock->button = {kButtonWidth, kButtonHeight};
  dock->gap = kButtonGap;
  dock->bandHeight = kPanelHeight;
  // Capture takes no arguments, so it comes after the dock's fields are filled and the panel and
  // row have their bottom layout.
  dock->Capture();

  // The panel is still active at this point, so the buttons and actions under it are activated
  // along with the menu on the root. Closing the panel first would leave them out of this
  // activation.
  root->SetActive(true);
  panel->SetActive(false);  // the upgrade station opens it
  return UpgradeMenuParts{menu, panel, {wagon, merge, speed, capacity}};
}

}  // namespace game
