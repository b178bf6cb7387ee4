#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterstitialPanel.h"
#include "platform/ui/Text.h"

namespace {

using engine::InterstitialPanel;
using engine::UiDrawItem;
using engine::UiFactory;
using uitest::UiTestScene;

// The close button is 120 x 120 reference pixels, 48 in from the top-right corner: at 540 x 960
// it covers (456, 24) to (516, 84).
constexpr glm::vec2 kOnClose{486, 54};
constexpr glm::vec2 kMiddle{270, 480};

struct AdScene {
  AdScene() {
    gameButton = UiFactory::CreateButton(ui.scene, ui.root(), "Upgrade", glm::vec4(1.f));
    UiFactory::RectOf(*gameButton).Stretch();  // a game button under the whole screen
    gameButton->onClick.Subscribe([this] { ++gameClicks; });
    panel = ui.scene.CreateObject("Ads")->AddComponent<InterstitialPanel>();
    panel->onClosed.Subscribe([this] { ++closed; });
  }
  bool DrawsText(const std::string& text) const {
    for (const UiDrawItem& item : ui.ui.drawList().items())
      if (item.kind == UiDrawItem::Kind::Text && item.text.text == text) return true;
    return false;
  }

  UiTestScene ui;
  engine::Button* gameButton = nullptr;
  InterstitialPanel* panel = nullptr;
  int gameClicks = 0;
  int closed = 0;
};

TEST(InterstitialPanel, StartsHiddenAndShowsOverTheGame) {
  AdScene s;
  s.ui.Frame();
  EXPECT_FALSE(s.panel->isShowing());
  ASSERT_NE(s.panel->title(), nullptr);
  EXPECT_EQ(s.panel->title()->text, "") << "the title's words are the game's";
  s.panel->title()->text = "Ad";
  EXPECT_FALSE(s.DrawsText("Ad"));

  s.panel->Show();
  s.ui.Frame();
  EXPECT_TRUE(s.panel->isShowing());
  EXPECT_TRUE(s.DrawsText("Ad"));
  const auto& items = s.ui.ui.drawList().items();
  ASSERT_FALSE(items.empty());
  const engine::UiQuad& close = items.back().quad;  // the close button is drawn last, over everything
  EXPECT_EQ(close.sprite, "close");
  EXPECT_EQ(close.min, glm::vec2(456, 24));
  EXPECT_EQ(close.max, glm::vec2(516, 84));

  s.ui.Tap(kMiddle);  // the game below does not get the tap, and the panel stays
  EXPECT_EQ(s.gameClicks, 0);
  EXPECT_TRUE(s.panel->isShowing());
  EXPECT_EQ(s.closed, 0);
}

TEST(InterstitialPanel, CloseButtonHidesThePanelAndRaisesOnClosedOnce) {
  AdScene s;
  s.panel->Show();
  s.ui.Tap(kOnClose);
  EXPECT_FALSE(s.panel->isShowing());
  EXPECT_EQ(s.closed, 1);
  EXPECT_EQ(s.gameClicks, 0);
  s.panel->Close();  // already hidden: nothing more
  EXPECT_EQ(s.closed, 1);

  s.ui.Tap(kMiddle);  // hidden, the game gets taps again
  EXPECT_EQ(s.gameClicks, 1);

  s.panel->Show();
  s.ui.Tap(kOnClose);
  EXPECT_EQ(s.closed, 2);
}

}  // namespace
