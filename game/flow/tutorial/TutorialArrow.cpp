/*
 * Moves an arrow with two independent tweens: one scales this object as it pops in or out, the
 * other loops the child graphic's height from its rest position. The bob starts when the pop in
 * completes and ends when the pop out completes. The stored tween ids let a new pop cancel the one
 * before it.
 */
#include "game/flow/tutorial/TutorialArrow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

void TutorialArrow::OnEnable() {
  // The rest position is read once, before a bob has moved the graphic; reading it again in
  // mid-bob would shift the rest.
  if (_restTaken) return;  // only when first enabled
  _restTaken = true;
  if (_arrow) _localArrowPosition = _arrow->localPosition();
  if (_playAnimationOnStart) StartBob();
}

bool TutorialArrow::bobbing() const { return _pingPongAnimation != 0 && scene().tweens().IsActive(_pingPongAnimation); }

void TutorialArrow::StartBob() {
  // A bob that is already running is kept. With a rest height of 2 and a _yMove of 1, the graphic
  // travels between 2 and 3.
  if (!_arrow || bobbing()) return;
  engine::Transform* arrow = _arrow;
  const glm::vec3 rest = _localArrowPosition;
  _pingPongAnimation = scene()
                           .tweens()
                           .Value(&_arrow->gameObject(), rest.y, rest.y + _yMove, kBobSeconds,
                                  [arrow, rest](float y) { arrow->SetLocalPosition({rest.x, y, rest.z}); })
                           .SetEase(engine::EaseType::OutCubic)
                           .SetLoopPingPong(-1)
                           .id();
}

void TutorialArrow::StopBob() {
  if (_pingPongAnimation) scene().tweens().Cancel(_pingPongAnimation);
  _pingPongAnimation = 0;
  if (_arrow) _arrow->SetLocalPosition(_localArrowPosition);
}

void TutorialArrow::Enable() {
  gameObject().SetActive(true);
  transform().SetLocalScale(glm::vec3(0.f));
  if (_scaling) scene().tweens().Cancel(_scaling);
  _scaling = scene()
                 .tweens()
                 .Scale(gameObject(), glm::vec3(1.f), _scaleTime)
                 .SetEase(engine::EaseType::Spring)
                 .SetOnComplete([this] { StartBob(); })
                 .id();
}

void TutorialArrow::Disable() {
  if (_scaling) scene().tweens().Cancel(_scaling);
  _scaling = scene()
                 .tweens()
                 .Scale(gameObject(), glm::vec3(0.f), _scaleTime)
                 .SetEase(engine::EaseType::Spring)
                 .SetOnComplete([this] { StopBob(); })
                 .id();
}

}  // namespace game
