#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace {

using engine::Component;
using engine::Scene;

// Records every callback it receives, with the frame it arrived in.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log, std::string tag = "") : _log(log), _tag(std::move(tag)) {}

 protected:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* what) { _log.push_back(_tag + what); }
  std::vector<std::string>& _log;
  std::string _tag;
};

TEST(Lifecycle, FirstFrameOrder) {
  std::vector<std::string> log;  // outlives the scene, which reports OnDestroy when it goes
  Scene scene;
  auto* object = scene.CreateObject("a");
  object->AddComponent<Recorder>(log);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  log.clear();
  scene.Update(0.02f);
  scene.EndFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

}  // namespace
