#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  ++_owner.scene()._structureVersion;
  if (_parent) _parent->_children.push_back(this);
  if (keepWorld) {
    if (_parent) {
      _localPosition = _parent->InverseTransformPoint(worldPosition);
      _localRotation = glm::inverse(_parent->rotation()) * worldRotation;
      const glm::vec3 parentScale = _parent->lossyScale();
      _localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    } else {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    }
  }
  MarkDirty();
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

void Transform::SetLocalPosition(glm::vec3 position) {
  _localPosition = position;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  _localRotation = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  _localRotation = QuatFromEuler(degrees);  // a unit quaternion as built: no normalising needed
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  _localScale = scale;
  MarkDirty();
}

glm::vec3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPosition(glm::vec3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(glm::quat rotation) {
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  // One change, not two: followers call this for every car every frame.
  if (_parent) {
    _localPosition = _parent->InverseTransformPoint(position);
    _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * rotation);
  } else {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
  }
  MarkDirty();
}

const glm::mat4& Transform::localToWorld() const {
  if (_dirty) {
    glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.f), _localScale);
    _localToWorld = _parent ? _parent->localToWorld() * local : local;
    _dirty = false;
  }
  return _localToWorld;
}

const glm::mat4& Transform::worldToLocal() const {
  if (_inverseDirty) {
    _worldToLocal = glm::inverse(localToWorld());
    _inverseDirty = false;
  }
  return _worldToLocal;
}

void Transform::MarkDirty() {
  ++_changeCount;
  _dirty = true;
  _inverseDirty = true;
  ++_version;
  for (Transform* child : _children) child->MarkDirty();
}

glm::quat Transform::QuatFromEuler(glm::vec3 degrees) {
  // qy * qx * qz (Z applied first, then X, then Y) multiplied out, from the half angles' sines and
  // cosines; rotation tweens call this for every object every frame.
  const glm::vec3 half = glm::radians(degrees) * 0.5f;
  const float sx = std::sin(half.x), cx = std::cos(half.x);
  const float sy = std::sin(half.y), cy = std::cos(half.y);
  const float sz = std::sin(half.z), cz = std::cos(half.z);
  return glm::quat(cx * cy * cz + sx * sy * sz,   // w
                   sx * cy * cz + cx * sy * sz,   // x
                   cx * sy * cz - sx * cy * sz,   // y
                   cx * cy * sz - sx * sy * cz);  // z
}

glm::vec3 Transform::EulerFromQuat(glm::quat rotation) {
  // For R = Ry · Rx · Rz: R[row 1][col 2] = −sin x, R[0][2] = cos x sin y, R[2][2] = cos x cos y,
  // R[1][0] = cos x sin z, R[1][1] = cos x cos z. glm indexes matrices [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
  float x = std::atan2(sinX, cosX);
  float y = 0.f;
  float z = 0.f;
  if (cosX > 1e-6f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold the whole yaw into y
    y = std::atan2(-m[0][2], m[0][0]);
  }
  auto wrap = [](float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 359.9995f) d = 0.f;
    return d;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
