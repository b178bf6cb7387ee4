/*
 * Converts between world points, window pixels and OpenGL clip space. The matrix path chains world
 * to camera, a z flip and the projection; the pixel path does the perspective arithmetic by hand
 * from the same field of view and aspect, so the two have to change together. While enabled, the
 * camera is registered with the scene's RenderWorld, which Main asks for the camera to use.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace engine {

Camera* Camera::Main(Scene& scene) { return scene.System<RenderWorld>().mainCamera(); }

void Camera::OnEnable() { scene().System<RenderWorld>().Add(this); }
void Camera::OnDisable() { scene().System<RenderWorld>().Remove(this); }

glm::mat4 Camera::ToOpenGlEye() { return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)); }

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  // Leaves out the object's scale, so a scaled object doesn't stretch the view.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::mat4 Camera::ViewProjectionMatrix() const { return ProjectionMatrix() * ToOpenGlEye() * WorldToCameraMatrix(); }

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
  const glm::vec3 eye = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.f));
  const float tanHalf = glm::tan(glm::radians(fieldOfView) * 0.5f);
  // Divide by |depth| so points behind the camera still land on a (mirrored) side, never at infinity.
  const float depth = glm::abs(eye.z) < 1e-6f ? 1e-6f : glm::abs(eye.z);
  const glm::vec2 ndc(eye.x / (depth * tanHalf * aspect()), eye.y / (depth * tanHalf));
  // Pixel y grows downwards, hence the minus; z keeps its sign so callers can tell points behind
  // the camera.
  return glm::vec3((ndc.x * 0.5f + 0.5f) * _screenSize.x, (0.5f - ndc.y * 0.5f) * _screenSize.y, eye.z);
}

glm::vec3 Camera::CameraSpaceDirection(glm::vec2 screen) const {
  const float tanHalf = glm::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec2 ndc(screen.x / _screenSize.x * 2.f - 1.f, 1.f - screen.y / _screenSize.y * 2.f);
  // With z at 1, multiplying by a depth lands on that depth plane, not at that distance.
  return glm::vec3(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.f);
}

glm::vec3 Camera::ScreenToWorld(glm::vec3 screen) const {
  const glm::vec3 local = CameraSpaceDirection(glm::vec2(screen)) * screen.z;
  return transform().position() + transform().rotation() * local;
}

Camera::Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return Ray{transform().position(), glm::normalize(transform().rotation() * CameraSpaceDirection(screen))};
}

}  // namespace engine
