#pragma once
// A window, a renderer and a lit stage (a camera, the sun, a plain ground) for the tests that draw
// game models into a picture a person can look at. SkipReason() tells the test to skip where there
// is no display; pictures go to LOOPLINE_SCREENSHOT_DIR, else the test's temporary folder. A stage
// holds a DisplayScope for its lifetime.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/DisplayScope.h"
#include "support/OutputFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace test_support {

class LookStage {
 public:
  LookStage() = default;
  LookStage(const LookStage&) = delete;
  LookStage& operator=(const LookStage&) = delete;

  // Why the test cannot draw here ("no DISPLAY"), or empty when it can.
  static std::string SkipReason() { return DisplayScope::SkipReason(); }

  // Opens a window of `width` × `height` and the renderer, and builds the camera, the sun and a
  // square ground `groundSize` wide; false with the reason in error() when the window or GL fails.
  bool Open(int width, int height, const char* title, float groundSize) {
    if (!_window.Open(width, height, title)) {
      _error = _window.error();
      return false;
    }
    if (!_renderer.Initialize(_error)) return false;
    camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* sun = scene.CreateObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform().SetEulerAngles({50.f, -35.f, 0.f});
    ground = std::make_shared<engine::Material>("ground");
    scene.CreateObject("Ground")->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(groundSize, groundSize, 1)), ground, false);
    return true;
  }

  void PlaceCamera(glm::vec3 position, glm::vec3 euler, float fieldOfView) {
    camera->transform().SetPosition(position);
    camera->transform().SetEulerAngles(euler);
    camera->fieldOfView = fieldOfView;
  }

  // Runs three frames (the last one drawn and kept in the back buffer) and saves it as `file`.
  bool DrawAndSave(const char* file) {
    for (int frame = 0; frame < 3; ++frame) {
      _window.PollEvents(nullptr);
      scene.Update(1.f / 60.f);
      _renderer.Render(scene, _window, nullptr);
      if (frame < 2) _window.Swap();
      scene.EndFrame();
    }
    return _renderer.SaveScreenshot((PictureFolder() / file).string());
  }

  const engine::Renderer::Stats& stats() const { return _renderer.stats(); }
  const std::string& error() const { return _error; }

 private:
  // Declaration order is teardown order backwards: the display scope is undone last, and the
  // scene's renderers go while the window's GL context is still there.
  DisplayScope _display;
  engine::Window _window;
  engine::Renderer _renderer;
  std::string _error;

 public:
  engine::Scene scene;
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::Material> ground;
};

}  // namespace test_support
