#pragma once
// A perspective camera placed on a scene object: it looks along its transform's forward with its
// up as the screen's up. It turns world points into window pixels (origin top left) and back, for
// the renderer and for game code that pins interface to the world. The renderer keeps its screen
// size in step with the window; headless runs keep the size they set (540 × 960 by default).

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
  };

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 500.f;
  glm::vec4 backgroundColor{0.55f, 0.75f, 0.9f, 1.f};  // sky blue behind the field

  // The first enabled camera of the scene, or null.
  static Camera* Main(Scene& scene);

  glm::vec2 screenSize() const { return _screenSize; }
  void SetScreenSize(glm::vec2 windowPixels) { _screenSize = windowPixels; }
  float aspect() const { return _screenSize.y > 0.f ? _screenSize.x / _screenSize.y : 1.f; }

  // World to camera space, both in the world's axes: x right, y up, z forward (depth).
  glm::mat4 WorldToCameraMatrix() const;
  // World to OpenGL clip space, the one matrix the shaders need.
  glm::mat4 ViewProjectionMatrix() const;
  // OpenGL's eye space to clip space.
  glm::mat4 ProjectionMatrix() const;

  // x, y in window pixels from the top left; z the depth in front of the camera (negative behind).
  glm::vec3 WorldToScreen(glm::vec3 world) const;
  // The inverse: the world point at depth z in front of the pixel (x, y).
  glm::vec3 ScreenToWorld(glm::vec3 screen) const;
  // The ray from the camera through a pixel.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // The view-projection conversion every camera-like view uses: flips the world's forward axis
  // onto OpenGL's −z so the left-handed world is drawn unmirrored.
  static glm::mat4 ToOpenGlEye();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec3 CameraSpaceDirection(glm::vec2 screen) const;  // z = 1

  glm::vec2 _screenSize{540.f, 960.f};
};

}  // namespace engine
