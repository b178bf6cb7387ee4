/*
 * Links a collider to its scene's PhysicsWorld, passing on layer and shape changes only while it
 * is registered.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider(int layer) { SetLayer(layer); }

void Collider::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Errorf("physics: layer {} is outside 0..{}; the collider stays on layer {}", layer, kLayerCount - 1, _layer);
    return;
  }
  _layer = layer;
  // _layer must be set by now: the world reads the new layer from it and still holds the old one
  // in its entry.
  if (_world) _world->LayerChanged(*this);
}

void Collider::ShapeChanged() {
  if (_world) _world->ShapeChanged(*this);
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (_world) _world->Unregister(*this);
}

}  // namespace engine
