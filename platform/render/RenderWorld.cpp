/*
 * Keeps mesh renderers in a list where each one stores its own slot, so removal needs no search.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/MeshRenderer.h"

namespace engine {

void RenderWorld::Add(MeshRenderer* renderer) {
  renderer->_worldIndex = _renderers.size();
  _renderers.push_back(renderer);
}

void RenderWorld::Remove(MeshRenderer* renderer) {
  const std::size_t index = renderer->_worldIndex;
  // Ignores a renderer that is not listed, such as one removed twice.
  if (index >= _renderers.size() || _renderers[index] != renderer) return;
  _renderers[index] = _renderers.back();
  // Must come before pop_back(); removing the last entry just rewrites its own slot.
  _renderers[index]->_worldIndex = index;
  _renderers.pop_back();
}

}  // namespace engine
