#pragma once
// The glow a vein gives off when it is hit: a blink that rises to an overexposed peak and falls back
// to black over `_timeToBlink` seconds, restarted from where it stands by every hit. The glow is the
// shown stage's "_GlowColor"; it is written per renderer (MeshRenderer::glow, which the lit shader
// adds to the material's "_GlowColor"), so one vein blinks while the others sharing its material
// stay dark. The vein drives it: Blink on every non-lethal hit, ChangeVisual on every stage change.

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ResourceVein;

class ResourcesBlink : public engine::Component {
 public:
  static constexpr glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};  // where every blink ends

  explicit ResourcesBlink(ResourceVein* vein = nullptr) : _vein(vein) {}

  ResourceVein* _vein = nullptr;
  float _timeToBlink = 0.4f;                        // seconds of one blink
  glm::vec4 _blinkColor{140.f, 140.f, 140.f, 1.f};  // far above 1: the peak is overexposed

  // Takes up the renderer of the vein's current stage (the index passed in is not used).
  void ChangeVisual(int visualIndex);
  // Starts a blink, restarting a running one from the glow it has reached.
  void Blink();

  glm::vec4 GetCurrentColor() const;
  float progress() const { return _progress; }
  bool blinking() const { return static_cast<bool>(_blinking); }
  engine::MeshRenderer* meshRenderer() const { return _meshRenderer; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine BlinkCorutine();
  void UpdateMaterialsColor();

  engine::MeshRenderer* _meshRenderer = nullptr;
  engine::RoutineHandle _blinking;
  engine::Subscription _stageChange;
  glm::vec4 _startColor{0.f};
  float _progress = 0.f;
};

}  // namespace game
