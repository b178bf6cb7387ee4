#pragma once
// Puts the tutorial into a scene: a canvas over the upgrade menu holding the five hint panels
// (driving, collecting, selling, buying a wagon, merging), each a rounded translucent card with
// its step's number and hint, the steps' hands, the TutorialManager wired to the train, the
// selling station and the upgrade menu, and the hints that lead a stuck player after it. The
// composition root and the tests build it through here.

#include <array>

#include "game/flow/tutorial/TutorialSettings.h"
#include "game/flow/tutorial/TutorialStrings.h"

namespace engine {
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {

class TrackBuilding;
class Train;
class TutorialAction;
class TutorialArm;
class TutorialCardPlacement;
class TutorialHints;
class TutorialManager;
class TutorialPanel;
class UpgradeMenu;

struct TutorialParts {
  TutorialManager* manager = nullptr;
  std::array<TutorialPanel*, TutorialStrings::kStepCount> panels{};
  std::array<TutorialAction*, TutorialStrings::kStepCount> actions{};
  std::array<TutorialArm*, TutorialStrings::kStepCount> arms{};  // null for the collecting step
  std::array<TutorialArm*, TutorialStrings::kStepCount> earnArms{};  // the buying steps' hands on the mill
  std::array<engine::Text*, TutorialStrings::kStepCount> hints{};
  engine::Image* holdFill = nullptr;  // the driving step's bar of time still to hold
  TutorialHints* nudges = nullptr;    // the hints after the tutorial
  TutorialCardPlacement* placement = nullptr;  // keeps the cards clear of the countdown
};

class TutorialBuilder {
 public:
  static constexpr int kSortOrder = 30;  // over the upgrade menu (20), so the hand taps on its buttons

  struct Context {
    Train* train = nullptr;
    TrackBuilding* sellingStation = nullptr;
    UpgradeMenu* upgradeMenu = nullptr;
    TrackBuilding* upgradeStation = nullptr;  // where the hints after the tutorial send the player to buy
  };

  static TutorialParts Build(engine::Scene& scene, const TutorialSettings& settings, const Context& context);
};

}  // namespace game
