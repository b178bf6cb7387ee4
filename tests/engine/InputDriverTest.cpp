// An input driver the scene provides plays through the same input a person does: the engine hands
// it the input before the interface reads it, so a press and a release it makes over a button in
// two frames are one click, and a press made later in a frame's update would not be.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "app/TempFolder.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/InputDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace {

// Presses over `target` on its first driven frame and lets go on the next.
class Clicker : public engine::Component, public engine::InputDriver {
 public:
  explicit Clicker(engine::Button* target) : _target(target) {}
  int driven = 0;

  void DriveInput(engine::Input& input) override {
    ++driven;
    if (driven == 3) {
      input.SetPointerPosition(_target->gameObject().GetComponent<engine::RectTransform>()->rect().center());
      input.SetPointer(true);
    } else if (driven == 4) {
      input.SetPointer(false);
    }
  }

 protected:
  void Awake() override { scene().Provide<engine::InputDriver>(this); }
  void OnDestroy() override { scene().Provide<engine::InputDriver>(nullptr); }

 private:
  engine::Button* _target;
};

TEST(InputDriver, APressAndAReleaseOverAButtonAreOneClick) {
  TempFolder folder;
  engine::LogCapture quiet;
  engine::Options options;
  options.headless = true;
  options.frames = 10;
  options.dataDir = folder.path().string();
  options.seed = 1;
  int clicks = 0;
  int driven = 0;
  engine::Engine engine(options);
  const int status = engine.Run([&](engine::Scene& scene, int) {
    engine::GameObject* canvas = engine::UiFactory::CreateCanvas(scene);
    engine::Button* button = engine::UiFactory::CreateButton(scene, canvas->transform(), "Button", glm::vec4(1.f));
    engine::UiFactory::RectOf(*button).Place({0.5f, 0.5f}, {0.f, 0.f}, {300.f, 200.f});
    button->onClick.Subscribe([&clicks] { ++clicks; });
    auto* clicker = scene.CreateObject("Clicker")->AddComponent<Clicker>(button);
    button->onClick.Subscribe([&driven, clicker] { driven = clicker->driven; });
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(driven, 4);  // the release's frame
}

}  // namespace
