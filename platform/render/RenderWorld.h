#pragma once
// The per-scene list of everything the renderer draws: cameras, lights, mesh renderers, particle
// bursts and world labels. Components add themselves when enabled and remove themselves when
// disabled; the Renderer reads the lists each frame. Reach it with scene.System<RenderWorld>().

#include <vector>

namespace engine {

class Scene;
class Camera;
class Light;
class MeshRenderer;
class ParticleBurst;
class WorldText;

class RenderWorld {
 public:
  explicit RenderWorld(Scene&) {}

  void Add(Camera* camera) { _cameras.push_back(camera); }
  void Remove(Camera* camera) { Erase(_cameras, camera); }
  void Add(Light* light) { _lights.push_back(light); }
  void Remove(Light* light) { Erase(_lights, light); }
  void Add(MeshRenderer* renderer);
  void Remove(MeshRenderer* renderer);
  void Add(ParticleBurst* burst) { _bursts.push_back(burst); }
  void Remove(ParticleBurst* burst) { Erase(_bursts, burst); }
  void Add(WorldText* text) { _texts.push_back(text); }
  void Remove(WorldText* text) { Erase(_texts, text); }

  // The camera that draws the scene: the first one enabled.
  Camera* mainCamera() const { return _cameras.empty() ? nullptr : _cameras.front(); }
  Light* mainLight() const { return _lights.empty() ? nullptr : _lights.front(); }
  const std::vector<MeshRenderer*>& renderers() const { return _renderers; }
  const std::vector<ParticleBurst*>& bursts() const { return _bursts; }
  const std::vector<WorldText*>& texts() const { return _texts; }

 private:
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  std::vector<MeshRenderer*> _renderers;  // unordered: removal swaps the last one in
  std::vector<ParticleBurst*> _bursts;
  std::vector<WorldText*> _texts;
};

}  // namespace engine
