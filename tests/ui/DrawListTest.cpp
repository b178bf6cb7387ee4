/*
 * Builds small UI trees, runs a frame and reads back the flat list of quads and texts that is left
 * for drawing. The checks cover the order of the items, what is left out, the change from canvas
 * units to window pixels, the fading by groups and the reuse of list slots. A change to the tree
 * shows in the list only after another Frame, so each test edits first, then runs a frame, then
 * reads. One test does without a scene and drives UiDrawList by hand through Add, Clear, AddQuad
 * and AddText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::CanvasGroup;
using engine::Image;
using engine::Text;
using engine::UiDrawItem;
using engine::UiFactory;
using uitest::UiTestScene;

// One line per item: "quad:<sprite>" or "text:<text>".
std::vector<std::string> Describe(const engine::UiDrawList& list) {
  // Keeps only the kind and the sprite or text, so a comparison covers order and presence but not
  // place or colour. An image without a sprite gives "quad:".
  std::vector<std::string> lines;
  for (const UiDrawItem& item : list.items())
    lines.push_back(item.kind == UiDrawItem::Kind::Quad ? "quad:" + item.quad.sprite
                                                        : "text:" + item.text.text);
  return lines;
}

TEST(DrawList, FollowsTheHierarchyDepthFirstAndCanvasSortOrder) {
  UiTestScene ui;
  Image* panel = UiFactory::CreateImage(ui.scene, ui.root(), "Panel", glm::vec4(1.f), "rounded");
  Text* title = UiFactory::CreateText(ui.scene, panel->transform(), "Title", "Shop", 40);
  // A child of the title, so it has to come before Lock, the title's next sibling: a whole subtree
  // is drawn before the walk moves on.
  UiFactory::CreateImage(ui.scene, title->transform(), "Coin", glm::vec4(1.f), "coin");
  UiFactory::CreateImage(ui.scene, panel->transform(), "Lock", glm::vec4(1.f), "lock");
  Image* footer = UiFactory::CreateImage(ui.scene, ui.root(), "Footer", glm::vec4(1.f), "wood");
  footer->gameObject().AddComponent<Text>()->text = "on the footer";  // drawn over its own image

  // Not drawn: an inactive object, a disabled image, a transparent image and an empty label.
  Image* hidden = UiFactory::CreateImage(ui.scene, ui.root(), "Hidden", glm::vec4(1.f), "hidden");
  hidden->gameObject().SetActive(false);
  UiFactory::CreateImage(ui.scene, ui.root(), "Off", glm::vec4(1.f), "off")->SetEnabled(false);
  UiFactory::CreateImage(ui.scene, ui.root(), "Clear", glm::vec4(1, 1, 1, 0), "clear");
  UiFactory::CreateText(ui.scene, ui.root(), "Empty", "", 40);

  // A canvas with a lower sort order draws first, even though it was made later.
  engine::GameObject* back = UiFactory::CreateCanvas(ui.scene, "Back");
  // The order of the lists is decided by this number first; at an equal order, the canvas made
  // first could no longer be told from the one sorted first.
  back->GetComponent<engine::Canvas>()->sortOrder = -1;
  UiFactory::CreateImage(ui.scene, back->transform(), "Field", glm::vec4(1.f), "rock");

  ui.Frame();
  // The whole list is compared, so any of the four hidden elements turning up would fail as surely
  // as a wrong order.
  EXPECT_EQ(Describe(ui.ui.drawList()),
            (std::vector<std::string>{"quad:rock", "quad:rounded", "text:Shop", "quad:coin", "quad:lock",
                                      "quad:wood", "text:on the footer"}));
}

TEST(DrawList, CarriesWindowPixelsScaledSizesAndFills) {
  UiTestScene ui({540, 960});  // factor 0.5
  Image* bar = UiFactory::CreateImage(ui.scene, ui.root(), "Bar", glm::vec4(0.2f, 0.8f, 0.2f, 1.f));
  UiFactory::RectOf(*bar).Place({0.5f, 0.5f}, {0, 0}, {400, 60});
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->fillAmount = 1.4f;  // over full: drawn full
  bar->cornerRadius = 20;
  bar->transform().SetLocalEulerAngles({0, 0, 30});
  Text* label = UiFactory::CreateText(ui.scene, ui.root(), "Label", "等级 3", 48);
  label->align = engine::TextAlign::Left;
  ui.Frame();

  const auto& items = ui.ui.drawList().items();
  ASSERT_EQ(items.size(), 2u);
  const engine::UiQuad& quad = items[0].quad;
  // The bar's centre is the window's, (270, 480), and its 400 x 60 units become 200 x 30 pixels:
  // 270 - 100 = 170 and 480 - 15 = 465, up to 370 and 495. The corners are those of the unturned
  // rectangle; the 30 degrees travel separately in rotation.
  EXPECT_EQ(quad.min, glm::vec2(170, 465));
  EXPECT_EQ(quad.max, glm::vec2(370, 495));
  EXPECT_EQ(quad.fill, engine::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(quad.fillAmount, 1.f);
  // Lengths take the factor, so the radius of 20 becomes 10 and the text size of 48 becomes 24
  // below, while the angle and the fill stay as they are.
  EXPECT_FLOAT_EQ(quad.cornerRadius, 10.f);
  EXPECT_NEAR(quad.rotation, 30.f, 1e-3f);
  EXPECT_FLOAT_EQ(quad.color.g, 0.8f);
  const engine::UiText& text = items[1].text;
  // Text outside ASCII has to arrive unchanged.
  EXPECT_EQ(text.text, "等级 3");
  EXPECT_FLOAT_EQ(text.size, 24.f);
  EXPECT_EQ(text.align, engine::TextAlign::Left);
}

TEST(DrawList, CanvasGroupAlphaMultipliesDownTheTree) {
  UiTestScene ui;
  auto* outer = UiFactory::CreateRect(ui.scene, ui.root(), "Outer");
  outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* outerImage = UiFactory::CreateImage(ui.scene, outer->transform(), "OuterImage", glm::vec4(1.f), "a");
  auto* inner = UiFactory::CreateRect(ui.scene, outer->transform(), "Inner");
  CanvasGroup* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  UiFactory::CreateImage(ui.scene, inner->transform(), "Faint", glm::vec4(1, 1, 1, 0.8f), "b");
  UiFactory::CreateText(ui.scene, inner->transform(), "Label", "x", 40)->color = glm::vec4(1, 0, 0, 1);
  UiFactory::CreateImage(ui.scene, ui.root(), "Outside", glm::vec4(1, 1, 1, 0.9f), "c");
  ui.Frame();

  const auto& items = ui.ui.drawList().items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FLOAT_EQ(items[0].quad.color.a, 0.5f);   // outer group only
  EXPECT_FLOAT_EQ(items[1].quad.color.a, 0.2f);   // 0.5 * 0.5 * 0.8
  EXPECT_FLOAT_EQ(items[2].text.color.a, 0.25f);  // 0.5 * 0.5
  EXPECT_FLOAT_EQ(items[2].text.color.r, 1.f);    // colour channels are not darkened
  EXPECT_FLOAT_EQ(items[3].quad.color.a, 0.9f);   // no group above it

  // An alpha tween on the inner group's object fades its subtree out completely.
  ui.scene.tweens().Alpha(inner->gameObject(), 0.f, 0.1f);
  // The ten frames have to cover the tween's 0.1 s, so this relies on a frame stepping at least
  // 0.01 s.
  for (int i = 0; i < 10; ++i) ui.Frame();
  EXPECT_FLOAT_EQ(innerGroup->alpha, 0.f);
  // With the inner group at 0 the products for "b" and the label are 0, and such items are left
  // out of the list instead of being added invisibly.
  EXPECT_EQ(Describe(ui.ui.drawList()), (std::vector<std::string>{"quad:a", "quad:c"}));
  // The group's 0.5 goes into the drawn item only. Written back to the component, it would be
  // multiplied in again on every frame.
  EXPECT_FLOAT_EQ(outerImage->GetAlpha(), 1.f);
}

// The list fills the slots of earlier frames again; whatever a slot held before (a sprite, a fill,
// a turn, a label), the item handed out now starts from the defaults, of either kind.
TEST(DrawList, AnItemAddedAgainStartsFromTheDefaults) {
  // The expected values come from freshly made items instead of literals, so the test follows a
  // changed default. A field added to either struct needs a line in the used item and one in the
  // checks.
  const engine::UiQuad plainQuad;
  const engine::UiText plainText;
  engine::UiQuad usedQuad;
  usedQuad.min = {1, 2};
  usedQuad.max = {3, 4};
  usedQuad.color = {1, 0, 0, 0.5f};
  // Long enough to outgrow the in-place buffer of common std::string implementations, so a slot
  // that keeps its string's storage is tested with real storage to keep.
  usedQuad.sprite = "a-sprite-with-a-long-name";
  usedQuad.fill = engine::FillMethod::Radial360;
  usedQuad.fillAmount = 0.3f;
  usedQuad.cornerRadius = 8;
  usedQuad.rotation = 30;
  engine::UiText usedText;
  usedText.min = {5, 6};
  usedText.max = {7, 8};
  usedText.text = "a label longer than a short string keeps";
  usedText.size = 10;
  usedText.color = {0, 1, 0, 0.5f};
  usedText.align = engine::TextAlign::BottomRight;

  // The slots are filled as quad, then text. Asking in the same order gives each slot its old kind
  // again; asking for the text first makes slot 0 turn from quad to text and slot 1 from text to
  // quad.
  for (const bool quadFirst : {true, false}) {
    SCOPED_TRACE(quadFirst ? "each slot the same kind again" : "each slot the other kind");
    engine::UiDrawList list;
    list.Add(usedQuad);
    list.Add(usedText);
    list.Clear();
    EXPECT_TRUE(list.items().empty());
    const engine::UiQuad* quad = nullptr;
    const engine::UiText* text = nullptr;
    if (quadFirst) {
      // The address is kept across the second add, so adding an item must not move the one handed
      // out before it. Both slots were already made before Clear.
      quad = &list.AddQuad();
      text = &list.AddText();
    } else {
      text = &list.AddText();
      quad = &list.AddQuad();
    }
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[quadFirst ? 0 : 1].kind, UiDrawItem::Kind::Quad);
    EXPECT_EQ(list.items()[quadFirst ? 1 : 0].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(quad->min, plainQuad.min);
    EXPECT_EQ(quad->max, plainQuad.max);
    EXPECT_EQ(quad->color, plainQuad.color);
    EXPECT_EQ(quad->sprite, "");
    EXPECT_EQ(quad->fill, plainQuad.fill);
    EXPECT_EQ(quad->fillAmount, plainQuad.fillAmount);
    EXPECT_EQ(quad->cornerRadius, plainQuad.cornerRadius);
    EXPECT_EQ(quad->rotation, plainQuad.rotation);
    EXPECT_EQ(text->min, plainText.min);
    EXPECT_EQ(text->max, plainText.max);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(text->size, plainText.size);
    EXPECT_EQ(text->color, plainText.color);
    EXPECT_EQ(text->align, plainText.align);
  }
}

// A pass that draws less than the last one shows only what it drew.
TEST(DrawList, APassDrawingLessLeavesNothingOfTheLastOne) {
  UiTestScene ui;
  Image* badge = UiFactory::CreateImage(ui.scene, ui.root(), "Badge", glm::vec4(1.f), "a-sprite-with-a-long-name");
  Text* label = UiFactory::CreateText(ui.scene, ui.root(), "Label", "a label longer than a short string keeps", 40);
  UiFactory::CreateImage(ui.scene, ui.root(), "Plain", glm::vec4(1.f));
  ui.Frame();
  // An ASSERT, because the second pass proves nothing unless the first really filled three slots.
  ASSERT_EQ(Describe(ui.ui.drawList()),
            (std::vector<std::string>{"quad:a-sprite-with-a-long-name", "text:a label longer than a short string keeps",
                                      "quad:"}));
  // Hiding the badge moves the others up by one: the label lands where a quad with a sprite was,
  // and the plain image where a long text was. A leftover sprite, text or third item would show in
  // the second list.
  badge->gameObject().SetActive(false);
  label->text = "short";
  ui.Frame();
  EXPECT_EQ(Describe(ui.ui.drawList()), (std::vector<std::string>{"text:short", "quad:"}));
}

}  // namespace
