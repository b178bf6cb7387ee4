#pragma once
// The two looks of one image of a buy button: the one shown while the player can afford the next
// level and the greyed one shown while not.

#include "game/menu/SpriteLook.h"

namespace game {

struct ButtonSprites {
  SpriteLook activeSprite;
  SpriteLook inactiveSprite;
};

}  // namespace game
