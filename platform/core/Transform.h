#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the world values
// derived through the hierarchy. Rotations are Euler angles in degrees, composed Z first, then X,
// then Y; a positive yaw turns clockwise seen from above: forward (0, 0, 1) becomes
// (sin θ, 0, cos θ). Every GameObject owns exactly one Transform.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return _owner; }
  Transform* parent() const { return _parent; }
  const std::vector<Transform*>& children() const { return _children; }
  // Re-parents this transform; with keepWorld the world position, rotation and scale stay put.
  void SetParent(Transform* parent, bool keepWorld = true);
  bool IsChildOf(const Transform& other) const;

  glm::vec3 localPosition() const { return _localPosition; }
  glm::quat localRotation() const { return _localRotation; }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(_localRotation); }
  glm::vec3 localScale() const { return _localScale; }
  void SetLocalPosition(glm::vec3 position);
  void SetLocalRotation(glm::quat rotation);
  void SetLocalEulerAngles(glm::vec3 degrees);
  void SetLocalScale(glm::vec3 scale);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 position);
  void SetRotation(glm::quat rotation);
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  const glm::mat4& localToWorld() const;
  const glm::mat4& worldToLocal() const;  // cached like localToWorld
  glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1)); }
  glm::vec3 InverseTransformPoint(glm::vec3 world) const { return glm::vec3(worldToLocal() * glm::vec4(world, 1)); }
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }

  // Euler angles in degrees (Z, then X, then Y) to a rotation and back; angles come back in [0, 360).
  static glm::quat QuatFromEuler(glm::vec3 degrees);
  static glm::vec3 EulerFromQuat(glm::quat rotation);

  // Bumped whenever this transform or one above it moves; renderers and colliders compare it.
  unsigned version() const { return _version; }
  // Bumped whenever any transform moves: a cheap "has anything moved since" for whole systems.
  static std::uint64_t changeCount() { return _changeCount; }

 private:
  void MarkDirty();

  GameObject& _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.f};
  glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 _localScale{1.f};
  mutable glm::mat4 _localToWorld{1.f};
  mutable glm::mat4 _worldToLocal{1.f};
  mutable bool _dirty = true;
  mutable bool _inverseDirty = true;
  unsigned _version = 0;
  static inline std::uint64_t _changeCount = 0;  // the game runs on one thread
};

}  // namespace engine
