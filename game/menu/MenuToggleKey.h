#pragma once
// A debug aid: a key that opens and closes the upgrade menu's panel anywhere on the track, so the
// menu can be looked at and played before the upgrade station exists (and in screenshots). The
// composition root adds it only in --debug runs.

#include <string>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuToggleKey : public engine::Component {
 public:
  engine::GameObject* panel = nullptr;
  std::string key = "m";

 protected:
  void Update() override;
};

}  // namespace game
