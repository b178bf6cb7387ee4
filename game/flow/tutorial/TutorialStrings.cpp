/*
 * Looks up hint texts with the enum value as array index, so kStepCount and kNudgeCount are not
 * valid arguments.
 */
#include "game/flow/tutorial/TutorialStrings.h"

#include "game/common/Strings.h"

namespace game {

const std::string& TutorialStrings::Hint(Step step) { return Strings::Text(kStepKeys[static_cast<std::size_t>(step)]); }

const std::string& TutorialStrings::NudgeText(Nudge nudge) {
  return Strings::Text(kNudgeKeys[static_cast<std::size_t>(nudge)]);
}

}  // namespace game
