#pragma once
// Small helpers shared by the engine core tests: a component that records the callbacks it
// receives, and a headless frame stepper with a fixed frame time.

#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace coretest {

constexpr float kFrame = 1.f / 60.f;  // the headless default frame time

// One headless frame, as the app loop runs it.
inline void Step(engine::Scene& scene, float dt = kFrame) {
  scene.Update(dt);
  scene.EndFrame();
}

inline void Step(engine::Scene& scene, int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(scene, dt);
}

// Records every lifecycle callback as "<tag><callback>" into a log that outlives the scene.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>& log, std::string tag = "") : _log(log), _tag(std::move(tag)) {}

  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    Add("FixedUpdate");
  }
  void Update() override {
    ++updates;
    Add("Update");
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

  void Add(const char* what) { _log.push_back(_tag + what); }

 private:
  std::vector<std::string>& _log;
  std::string _tag;
};

using Log = std::vector<std::string>;

}  // namespace coretest
