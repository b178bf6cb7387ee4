/*
 * Checks which graphic catches the pointer and when a press and release add up to a button click.
 * Window points go in through the scene's input, and answers come back from pointerOverInterface,
 * HitTest or the click list that PlayButton's handler fills. Some tests ask about a point without
 * running a frame, which shows when the layout is refreshed; others drive whole frames through
 * Press, MoveTo, Release and Tap. Tables whose rows alter the scene build a new one per row, since
 * a change such as destroying the button can't be undone. In the default window one canvas unit is
 * half a pixel, and canvas y points up while window y points down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::UiFactory;
using uitest::UiTestScene;

// The window's centre, and a point on the same row 20 pixels left of the button's left edge at x
// 170.
constexpr glm::vec2 kOnButton{270, 480};
constexpr glm::vec2 kBesideButton{150, 480};

// A 400 x 200 button at the centre of a 540 x 960 window: (170, 430) to (370, 530). Its click
// handler records "play".
struct PlayButton {
  // The handler captures this, so the object must stay at one address for as long as the button
  // can be clicked. The 400 x 200 canvas units come to 200 x 100 pixels.
  PlayButton() {
    button = UiFactory::CreateButton(ui.scene, ui.root(), "Play", glm::vec4(1.f), "rounded");
    UiFactory::RectOf(*button).Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    button->onClick.Subscribe([this] { clicks.push_back("play"); });
  }
  // Moves the pointer without stepping a frame, so the answer rests on the last layout or on one
  // the query itself triggers. After changing a plain field of something already laid out, call
  // Frame first.
  bool OverInterface(glm::vec2 point) {
    ui.scene.input().SetPointerPosition(point);
    return ui.scene.input().pointerOverInterface();
  }

  UiTestScene ui;
  // Points into the scene. A case that destroys the button leaves this dangling, so nothing may
  // read it afterwards.
  Button* button = nullptr;
  std::vector<std::string> clicks;
};

// GoogleTest constructs a new fixture for each test, so clicks starts empty and the button starts
// unchanged.
class PointerTest : public ::testing::Test, public PlayButton {};

TEST_F(PointerTest, OverInterfaceIsTrueOnTheButtonAndFalseBesideIt) {
  struct Case {
    glm::vec2 point;
    bool over;
  };
  // The hits lie one pixel inside two opposite corners. The misses lie 10 pixels beyond the top,
  // bottom and right edges and 20 beyond the left, so an error in size, scale or y direction flips
  // at least one row.
  const std::vector<Case> cases = {
      {kOnButton, true},
      {{171, 431}, true},  // just inside the top-left corner
      {{369, 529}, true},  // just inside the bottom-right corner
      {kBesideButton, false},
      {{270, 420}, false},  // above
      {{270, 540}, false},  // below
      {{380, 480}, false},  // right
  };
  for (const Case& c : cases) EXPECT_EQ(OverInterface(c.point), c.over) << c.point.x << ", " << c.point.y;
}

TEST_F(PointerTest, OnlyActiveBlockingGraphicsCatchThePointer) {
  struct Case {
    std::string name;
    // Applied after the scene is built but before its first query, so even plain field changes
    // count without a Frame.
    std::function<void(Button&, CanvasGroup&)> change;
    bool over;
  };
  // Two pairs are easy to mix up. An image with zero alpha still catches the pointer, while a
  // group with zero alpha doesn't. Being not interactable stops clicks but still blocks, so the
  // pointer doesn't fall through to what lies behind.
  const std::vector<Case> cases = {
      {"as built", [](Button&, CanvasGroup&) {}, true},
      {"object inactive", [](Button& b, CanvasGroup&) { b.gameObject().SetActive(false); }, false},
      {"image disabled",
       [](Button& b, CanvasGroup&) { b.gameObject().GetComponent<engine::Image>()->SetEnabled(false); }, false},
      {"image not a raycast target",
       [](Button& b, CanvasGroup&) { b.gameObject().GetComponent<engine::Image>()->raycastTarget = false; },
       false},
      {"image fully transparent (an invisible hit area)",
       [](Button& b, CanvasGroup&) { b.gameObject().GetComponent<engine::Image>()->color.a = 0.f; }, true},
      {"group does not block", [](Button&, CanvasGroup& g) { g.blocksRaycasts = false; }, false},
      {"group faded out", [](Button&, CanvasGroup& g) { g.alpha = 0.f; }, false},
      {"group half faded", [](Button&, CanvasGroup& g) { g.alpha = 0.5f; }, true},
      {"group not interactable still blocks", [](Button&, CanvasGroup& g) { g.interactable = false; }, true},
      {"button not interactable still blocks", [](Button& b, CanvasGroup&) { b.interactable = false; }, true},
  };
  for (const Case& c : cases) {
    UiTestScene fresh;
    // The group sits on a parent of the button, so its rows also prove that group settings reach
    // graphics further down.
    auto* panel = UiFactory::CreateRect(fresh.scene, fresh.root(), "Panel");
    panel->Stretch();
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    Button* b = UiFactory::CreateButton(fresh.scene, panel->transform(), "Play", glm::vec4(1.f));
    UiFactory::RectOf(*b).Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    c.change(*b, *group);
    fresh.scene.input().SetPointerPosition(kOnButton);
    EXPECT_EQ(fresh.scene.input().pointerOverInterface(), c.over) << c.name;
  }
}

TEST_F(PointerTest, LabelsLetThePointerThroughUnlessAskedToCatchIt) {
  engine::Text* label = UiFactory::CreateText(ui.scene, ui.root(), "Caption", "Hello", 40);
  // 400 units up is 200 pixels, so the centre lands at y 480 - 200 = 280, clear of the button
  // whose top is at 430. Only the label can answer here.
  UiFactory::RectOf(*label).Place({0.5f, 0.5f}, {0, 400}, {400, 100});  // (170, 255) to (370, 305)
  EXPECT_FALSE(OverInterface({270, 280}));
  label->raycastTarget = true;
  ui.Frame();  // a changed field shows from the next pass
  EXPECT_TRUE(OverInterface({270, 280}));
}

// Queries answer from the frame's layout; what the scene changes in its structure mid-frame
// (panels shown or hidden, buttons made, destroyed, disabled) is laid out again before the next
// query, so a component asking after another opened a panel in the same Update gets the truth.
TEST_F(PointerTest, QueriesFollowStructureChangesMadeInTheSameFrame) {
  struct Case {
    std::string name;
    std::function<void(UiTestScene&, Button&)> change;
    glm::vec2 point;
    bool over;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](UiTestScene&, Button&) {}, kOnButton, true},
      {"button deactivated", [](UiTestScene&, Button& b) { b.gameObject().SetActive(false); }, kOnButton, false},
      {"button's image disabled",
       [](UiTestScene&, Button& b) { b.gameObject().GetComponent<engine::Image>()->SetEnabled(false); }, kOnButton,
       false},
      {"button destroyed now", [](UiTestScene& u, Button& b) { u.scene.DestroyImmediate(&b.gameObject()); },
       kOnButton, false},
      {"panel made beside the button",
       [](UiTestScene& u, Button&) {
         // 200 units make 100 pixels from the window's left side, so this panel ends short of the
         // probe at x 150. The next case is twice as wide, reaches x 200 and covers it.
         auto* panel = UiFactory::CreateImage(u.scene, u.root(), "Panel", glm::vec4(1.f));
         UiFactory::RectOf(*panel).Place({0.f, 0.5f}, {0, 0}, {200, 200});  // (0, 380) to (100, 580)
       },
       kBesideButton, false},
      {"panel made over the left of the window",
       [](UiTestScene& u, Button&) {
         auto* panel = UiFactory::CreateImage(u.scene, u.root(), "Panel", glm::vec4(1.f));
         UiFactory::RectOf(*panel).Place({0.f, 0.5f}, {0, 0}, {400, 200});  // (0, 380) to (200, 580)
       },
       kBesideButton, true},
      {"hidden panel shown",
       [](UiTestScene& u, Button&) {
         // The lookup has to find the object while it is still inactive.
         engine::GameObject* hidden = u.scene.FindByName("Hidden");
         hidden->SetActive(true);
       },
       kBesideButton, true},
      {"button moved under another parent",
       [](UiTestScene& u, Button& b) { b.transform().SetParent(&u.scene.FindByName("Corner")->transform(), false); },
       kOnButton, false},
      {"window resized", [](UiTestScene& u, Button&) { u.ui.SetWindowSize({1080, 1920}); }, kOnButton, false},
  };
  for (const Case& c : cases) {
    PlayButton scene;
    auto* hidden = UiFactory::CreateImage(scene.ui.scene, scene.ui.root(), "Hidden", glm::vec4(1.f));
    UiFactory::RectOf(*hidden).Place({0.f, 0.5f}, {0, 0}, {400, 200});
    hidden->gameObject().SetActive(false);
    UiFactory::CreateRect(scene.ui.scene, scene.ui.root(), "Corner")->Place({0.f, 1.f}, {0, 0}, {0, 0});
    // Gives the queries a finished layout that the change then makes out of date. Without this
    // frame the first query would lay out anyway and the test would prove little.
    scene.ui.Frame();
    // Guards the rows that expect false: they mean something only if the button was hit before the
    // change.
    ASSERT_EQ(scene.OverInterface(kOnButton), true) << c.name;
    c.change(scene.ui, *scene.button);
    EXPECT_EQ(scene.OverInterface(c.point), c.over) << c.name;
    // HitTest must agree with the input's answer, as both have to see the refreshed layout.
    EXPECT_EQ(scene.ui.ui.HitTest(c.point) != nullptr, c.over) << c.name;
  }
}

// Between passes a query lays nothing out: the rectangles stay those of the last pass until the
// next one, however often the pointer is tested.
TEST_F(PointerTest, QueriesDoNotLayOutAgainWhenOnlyFieldsChanged) {
  ui.Frame();
  engine::RectTransform& rect = UiFactory::RectOf(*button);
  const engine::UiRect before = rect.rect();
  // 500 units is 250 pixels, which would put the button at x -80 to 120, away from the probe at
  // 270. It is a plain field write, so no query picks it up.
  rect.anchoredPosition = {-500, 0};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(OverInterface(kOnButton));
  EXPECT_EQ(rect.rect().min, before.min);
  ui.Frame();
  EXPECT_FALSE(OverInterface(kOnButton)) << "the next pass moves it";
  EXPECT_NE(rect.rect().min, before.min);
}

TEST_F(PointerTest, ClickRunsHandlersInSubscriptionOrder) {
  button->onClick.Subscribe([this] { clicks.push_back("second"); });
  button->onClick.Subscribe([this] { clicks.push_back("third"); });
  ui.Tap(kOnButton);
  EXPECT_EQ(clicks, (std::vector<std::string>{"play", "second", "third"}));
  // Handlers stay subscribed after a click: two taps with three handlers make six entries.
  ui.Tap(kOnButton);
  EXPECT_EQ(clicks.size(), 6u);
}

// Both changes reach the input before the frame handles it, and the pointer is already up by then.
// Looking just at the final state would lose the click. Press and Release can't be used, since
// each runs its own frame.
TEST_F(PointerTest, PressAndReleaseInOneFrameIsAClick) {
  ui.scene.input().SetPointerPosition(kOnButton);
  ui.scene.input().SetPointer(true);
  ui.scene.input().SetPointer(false);
  ui.Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(PointerTest, NoHandlerRunsWithoutACompleteTapOnAnInteractableButton) {
  struct Case {
    std::string name;
    std::function<void(PlayButton&)> act;
  };
  const std::vector<Case> cases = {
      {"button not interactable", [](PlayButton& t) { t.button->interactable = false; t.ui.Tap(kOnButton); }},
      {"group above not interactable",
       [](PlayButton& t) {
         // The group goes on the canvas object, an ancestor of the button, so the setting has to
         // be looked up along the parents.
         t.ui.canvasObject->AddComponent<CanvasGroup>()->interactable = false;
         t.ui.Tap(kOnButton);
       }},
      {"released beside the button", [](PlayButton& t) { t.ui.Press(kOnButton); t.ui.Release(kBesideButton); }},
      {"pressed beside, released on it",
       [](PlayButton& t) { t.ui.Press(kBesideButton); t.ui.Release(kOnButton); }},
      {"made not interactable while held",
       [](PlayButton& t) {
         t.ui.Press(kOnButton);
         t.button->interactable = false;
         t.ui.Release(kOnButton);
       }},
      {"released on another button",
       [](PlayButton& t) {
         Button* other = UiFactory::CreateButton(t.ui.scene, t.ui.root(), "Other", glm::vec4(1.f));
         UiFactory::RectOf(*other).Place({0.5f, 0.5f}, {0, 600}, {200, 100});  // around (270, 180)
         // Recording a name here makes the row fail if the button under the release were clicked
         // in place of the pressed one.
         other->onClick.Subscribe([&t] { t.clicks.push_back("other"); });
         t.ui.Press(kOnButton);
         t.ui.Release({270, 180});
       }},
      {"group above made not interactable while held",
       [](PlayButton& t) {
         t.ui.Press(kOnButton);
         t.ui.canvasObject->AddComponent<CanvasGroup>()->interactable = false;
         t.ui.Release(kOnButton);
       }},
      {"hidden while held",
       [](PlayButton& t) {
         t.ui.Press(kOnButton);
         t.button->gameObject().SetActive(false);
         t.ui.Release(kOnButton);
       }},
      {"destroyed while held",
       [](PlayButton& t) {
         t.ui.Press(kOnButton);
         // The frame in between lets the destruction take effect, so the release arrives when the
         // pressed button is gone and must not reach it.
         t.ui.scene.Destroy(&t.button->gameObject());
         t.ui.Frame();
         t.ui.Release(kOnButton);
       }},
      {"only held", [](PlayButton& t) { t.ui.Press(kOnButton); t.ui.MoveTo(kOnButton); }},
  };
  for (const Case& c : cases) {
    // Rebuilt per row, because the acts leave buttons disabled, hidden, destroyed or still held.
    PlayButton fresh;
    c.act(fresh);
    EXPECT_TRUE(fresh.clicks.empty()) << c.name;
  }
}

// Leaving the button doesn't cancel the press; what counts is where the pointer is at the release.
TEST_F(PointerTest, SlidingOffAndBackOnBeforeReleasingStillClicks) {
  ui.Press(kOnButton);
  ui.MoveTo(kBesideButton);
  ui.MoveTo(kOnButton);
  ui.Release(kOnButton);
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(PointerTest, TheTopmostElementInDrawingOrderTakesTheTap) {
  // A later sibling overlapping the right half of the play button is drawn over it.
  Button* cover = UiFactory::CreateButton(ui.scene, ui.root(), "Cover", glm::vec4(1.f));
  // The overlap runs from x 270 to 370. The taps use x 300, inside both buttons, and x 200, inside
  // the play button alone. The usual centre point is avoided because it lies right on the cover's
  // edge.
  UiFactory::RectOf(*cover).Place({0.5f, 0.5f}, {200, 0}, {400, 200});  // (270, 430) to (470, 530)
  cover->onClick.Subscribe([this] { clicks.push_back("cover"); });
  ui.Tap({300, 480});
  ui.Tap({200, 480});
  EXPECT_EQ(clicks, (std::vector<std::string>{"cover", "play"}));
  EXPECT_EQ(ui.ui.HitTest({300, 480}), &cover->gameObject());
}

TEST_F(PointerTest, ATapOnAChildGraphicReachesTheButtonAboveIt) {
  engine::Image* icon = UiFactory::CreateImage(ui.scene, button->transform(), "Icon", glm::vec4(1.f), "coin");
  UiFactory::RectOf(*icon).Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  engine::Text* caption = UiFactory::CreateText(ui.scene, button->transform(), "Caption", "Go", 40);
  UiFactory::RectOf(*caption).Stretch();
  // The caption is made later and fills the button, yet text lets the pointer through by default,
  // so the icon is hit. The tap then has to climb from the icon to its parent button.
  ASSERT_EQ(ui.ui.HitTest(kOnButton), &icon->gameObject());
  ui.Tap(kOnButton);
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(PointerTest, ACanvasWithAHigherSortOrderCoversTheOtherOne) {
  engine::GameObject* overlay = UiFactory::CreateCanvas(ui.scene, "Overlay");
  overlay->GetComponent<engine::Canvas>()->sortOrder = 10;
  // The shade has no button of its own, yet it swallows the tap: a click is not passed down to the
  // canvas beneath.
  engine::Image* shade =
      UiFactory::CreateImage(ui.scene, overlay->transform(), "Shade", glm::vec4(0, 0, 0, 0.5f));
  UiFactory::RectOf(*shade).Stretch();
  ui.Tap(kOnButton);
  EXPECT_TRUE(clicks.empty());
  // The first canvas keeps its default order, which lies between 10 and -10, so this puts the
  // shade behind the button.
  overlay->GetComponent<engine::Canvas>()->sortOrder = -10;
  ui.Tap(kOnButton);
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(PointerTest, PressedScaleShowsWhileHeldAndIsUndoneOnRelease) {
  button->pressedScale = 0.9f;
  // Starting from 1.2 shows that the pressed scale multiplies the button's own: 1.2 x 0.9 = 1.08.
  // The release has to restore 1.2, not 1, even when it happens off the button and makes no click.
  button->transform().SetLocalScale(glm::vec3(1.2f));
  ui.Press(kOnButton);
  EXPECT_TRUE(button->pressed());
  EXPECT_NEAR(button->transform().localScale().x, 1.08f, 1e-5f);
  ui.Release(kBesideButton);
  EXPECT_FALSE(button->pressed());
  EXPECT_NEAR(button->transform().localScale().x, 1.2f, 1e-5f);
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
