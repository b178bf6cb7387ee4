#pragma once
// Every vein template of the game, by vein level and ResourceId, read from
// assets/config/veins.json: the kinds (tree, rock, ore, gold deposit) with their shape and play
// settings, and per level the list of templates (a kind and its colours) the layouts address by
// ResourceId. It builds one shared mesh per (level, id, stage) and makes vein objects from them
// (Instantiate), which the resource spawner and the debug scene call. A missing or broken template
// is fatal: nothing can stand in for it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/collection/ThrownPart.h"
#include "game/resources/VeinDestroyEffectsPool.h"
#include "game/resources/VeinParticleEffect.h"
#include "game/resources/VeinTemplate.h"
#include "platform/content/ContentFault.h"
#include "platform/content/ContentReader.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class ResourceVein;

class VeinTemplates {
 public:
  static constexpr int kVersion = 1;                         // the "version" the loader accepts
  static constexpr const char* kFile = "config/veins.json";  // relative to the assets folder

  // ---- Loading ----------------------------------------------------------------------------------
  static VeinTemplates Load(const std::filesystem::path& file,
                            std::vector<engine::ContentFault>* faults = nullptr);
  static VeinTemplates Parse(std::string_view text, const std::string& fileName,
                             std::vector<engine::ContentFault>* faults = nullptr);

  // ---- Lookup ------------------------------------------------------------------------------------
  int levelCount() const { return static_cast<int>(levels.size()); }
  int templateCount(int level) const;
  // The template of (level, resourceId), or null when the content has none.
  const VeinTemplate* Find(int level, int resourceId) const;
  // The (type, visual level) of the parts every template throws, level by level and id by id,
  // which the part looks must cover.
  std::vector<ThrownPart> PartsThrown() const;

  // Builds the meshes, parts positions and materials of every template (no GL needed). Load and
  // Parse call it; call it again after changing a template in code.
  void Build();

  // ---- Making veins -----------------------------------------------------------------------------
  // A vein of template (level, resourceId) as a child of `parent` at a world position and rotation:
  // intact stage shown, collider off, no shadows. Null (with an error line) for an unknown template.
  ResourceVein* Instantiate(engine::Scene& scene, int level, int resourceId, engine::Transform* parent,
                            glm::vec3 position, glm::quat rotation) const;
  static ResourceVein* Instantiate(engine::Scene& scene, const VeinTemplate& settings,
                                   engine::Transform* parent, glm::vec3 position, glm::quat rotation);

  std::vector<std::vector<VeinTemplate>> levels;  // [level][ResourceId]

  // ---- Effects ----------------------------------------------------------------------------------
  // The chips a hit sprays and the burst of a vein used up, for ordinary and for gold veins
  // ("/effects" in veins.json; every entry optional).
  VeinParticleEffect::Settings spray{.count = 6,
                                     .speed = 2.5f,
                                     .lifetime = 0.5f,
                                     .startSize = 0.12f,
                                     .upwardBias = 0.4f,
                                     .forwardOffset = 0.2f,
                                     .color = {0.85f, 0.8f, 0.7f}};
  VeinParticleEffect::Settings goldSpray{.count = 8,
                                         .speed = 2.5f,
                                         .lifetime = 0.6f,
                                         .startSize = 0.1f,
                                         .upwardBias = 0.5f,
                                         .forwardOffset = 0.2f,
                                         .color = {1.f, 0.85f, 0.3f}};
  VeinParticleEffect::Settings burst{
      .count = 18, .speed = 3.5f, .lifetime = 0.8f, .startSize = 0.2f, .upwardBias = 0.7f};
  VeinParticleEffect::Settings goldBurst{
      .count = 24, .speed = 4.f, .lifetime = 0.9f, .startSize = 0.18f, .upwardBias = 0.8f};
  // A pool template making effect objects (a ParticleBurst and a VeinParticleEffect) of `settings`.
  static VeinDestroyEffectsPool::Template EffectTemplate(VeinParticleEffect::Settings settings,
                                                         std::string name);

 private:
  static VeinTemplates Read(const std::function<engine::ContentReader(engine::ContentReader::Rules)>& open,
                            std::vector<engine::ContentFault>* faults);
  static VeinTemplates Read(engine::ContentReader& reader, engine::ContentReader& shape,
                            std::vector<engine::ContentFault>* faults);
  static std::vector<std::string> RequiredEntries(engine::ContentReader& shape);
};

}  // namespace game
