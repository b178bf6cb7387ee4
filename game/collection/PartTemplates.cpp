#include "game/collection/PartTemplates.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/collection/ResourceCollectable.h"
#include "game/resources/VeinTemplates.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

constexpr std::array<const char*, ResourceTypesManager::resourceTypesCount> kTypeNames{"Gold", "Wood", "Rock",
                                                                                       "Ore", "SpecialGold"};
constexpr double kMinSize = 0.05, kMaxSize = 1.0;  // world units: a speck to a whole cell
constexpr float kGoldGlow = 0.15f;                 // coins catch the light a little

std::vector<engine::ContentFault> Check(const std::filesystem::path& file) {
  // Parts must cover what the veins beside them in the same folder throw. The veins' own faults
  // are their loader's to report; read quietly here, they are not named twice.
  std::optional<VeinTemplates> veins;
  {
    engine::LogCapture quiet;
    veins.emplace(
        VeinTemplates::Load(file.parent_path() / std::filesystem::path(VeinTemplates::kFile).filename()));
  }
  std::vector<engine::ContentFault> faults;
  PartTemplates::Load(file, &faults, veins->levelCount() > 0 ? &*veins : nullptr);
  return faults;
}

const bool kRegistered = engine::ContentRegistry::Add({PartTemplates::kFile, &Check, /*required=*/true});

// The five types are required; "/types" itself only when it is missing or not an object, since
// the reader counts a required entry as read and would not look inside it for misspelt types.
std::vector<std::string> Required(engine::ContentReader& shape) {
  if (!shape.usable()) return {"/types"};
  const nlohmann::json* types = shape.Find("/types");
  if (!types || !types->is_object()) return {"/types"};
  std::vector<std::string> required;
  for (const char* name : kTypeNames) required.push_back(fmt::format("/types/{}", name));
  return required;
}

template <class Open>
engine::ContentReader OpenWithShape(const Open& open) {
  std::optional<engine::ContentReader> shape;
  {
    engine::LogCapture quiet;  // the reader proper reports every fault once
    shape.emplace(open(engine::ContentReader::Rules{.version = PartTemplates::kVersion}));
  }
  return open(engine::ContentReader::Rules{.version = PartTemplates::kVersion, .required = Required(*shape)});
}

}  // namespace

PartTemplates PartTemplates::Load(const std::filesystem::path& file,
                                  std::vector<engine::ContentFault>* faults, const VeinTemplates* veins) {
  (void)kRegistered;
  engine::ContentReader reader = OpenWithShape([&](engine::ContentReader::Rules rules) {
    return engine::ContentReader::Open(file, std::move(rules));
  });
  return Read(reader, faults, veins);
}

PartTemplates PartTemplates::Parse(std::string_view text, const std::string& fileName,
                                   std::vector<engine::ContentFault>* faults, const VeinTemplates* veins) {
  engine::ContentReader reader = OpenWithShape([&](engine::ContentReader::Rules rules) {
    return engine::ContentReader::Parse(text, fileName, std::move(rules));
  });
  return Read(reader, faults, veins);
}

PartTemplates PartTemplates::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults,
                                  const VeinTemplates* veins) {
  PartTemplates parts;
  reader.Read("/size", parts.size, kMinSize, kMaxSize);
  parts.typeMaterials.resize(kTypeNames.size());
  for (std::size_t t = 0; t < kTypeNames.size(); ++t) {
    const std::string at = fmt::format("/types/{}", kTypeNames[t]);
    const nlohmann::json* levels = reader.Find(at);
    if (!levels) continue;  // the reader has named it as missing
    if (!levels->is_array() || levels->empty() || levels->size() > kMaxLevels) {
      reader.Refuse(
          at, fmt::format("must be a list of 1 to {} visual levels, each a list of colours", kMaxLevels));
      continue;
    }
    for (std::size_t level = 0; level < levels->size(); ++level) {
      auto& materials = parts.typeMaterials[t].typeMaterials.emplace_back().materials;
      const std::string levelAt = fmt::format("{}/{}", at, level);
      const nlohmann::json& colours = (*levels)[level];
      if (!colours.is_array() || colours.empty() || colours.size() > kMaxVariants) {
        reader.Refuse(levelAt, fmt::format("must be a list of 1 to {} colours", kMaxVariants),
                      "nothing can stand in for it");
        continue;
      }
      for (std::size_t v = 0; v < colours.size(); ++v) {
        const std::string colourAt = fmt::format("{}/{}", levelAt, v);
        glm::vec3 rgb{1.f};
        bool ok = colours[v].is_array() && colours[v].size() == 3;
        for (int i = 0; ok && i < 3; ++i)
          ok = reader.Read(fmt::format("{}/{}", colourAt, i), rgb[i], 0.0, 1.0);
        if (!colours[v].is_array() || colours[v].size() != 3)
          reader.Refuse(colourAt, "must be a list of 3 numbers from 0 to 1", "this colour is left out");
        if (!ok) continue;
        auto material = std::make_shared<engine::Material>("lit", glm::vec4(rgb, 1.f));
        const bool gold = t == static_cast<std::size_t>(ResourceType::Gold) ||
                          t == static_cast<std::size_t>(ResourceType::SpecialGold);
        material->SetColor("_GlowColor", gold ? glm::vec4(rgb, kGoldGlow) : glm::vec4(0.f));
        materials.push_back(std::move(material));
      }
      if (materials.empty() && colours.is_array() && !colours.empty())
        reader.Refuse(levelAt, "must hold at least one good colour", "nothing can stand in for it");
    }
  }
  if (veins)
    for (int level = 0; level < veins->levelCount(); ++level)
      for (int id = 0; id < veins->templateCount(level); ++id) {
        const VeinTemplate* vein = veins->Find(level, id);
        if (parts.Covers(vein->type, vein->typeLevel)) continue;
        reader.Refuse(
            fmt::format("/types/{}", kTypeNames[static_cast<std::size_t>(vein->type)]),
            fmt::format("has no colours for visual level {}, which template {} of level {} in {} throws",
                        vein->typeLevel, id, level, VeinTemplates::kFile));
      }
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  parts.BuildMeshes();
  return parts;
}

bool PartTemplates::Covers(ResourceType type, int visualLevel) const {
  const auto t = static_cast<std::size_t>(type);
  return t < typeMaterials.size() && visualLevel >= 0 &&
         static_cast<std::size_t>(visualLevel) < typeMaterials[t].typeMaterials.size() &&
         !typeMaterials[t].typeMaterials[static_cast<std::size_t>(visualLevel)].materials.empty();
}

void PartTemplates::BuildMeshes() {
  using engine::MeshBuilder;
  const float s = size;
  typeMeshes.assign(kTypeNames.size(), nullptr);
  auto make = [](engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); };
  // Gold: a thick coin standing a little tilted.
  engine::Mesh coin;
  MeshBuilder::Append(coin, MeshBuilder::Cylinder(s * 0.5f, s * 0.22f, 8),
                      MeshBuilder::Trs({0.f, 0.f, 0.f}, {0.f, 0.f, 20.f}));
  typeMeshes[static_cast<std::size_t>(ResourceType::Gold)] = make(std::move(coin));
  // Wood: a short log on its side.
  engine::Mesh log;
  MeshBuilder::Append(log, MeshBuilder::Cylinder(s * 0.28f, s * 1.1f, 6),
                      MeshBuilder::Trs({0.f, 0.f, 0.f}, {0.f, 0.f, 90.f}));
  typeMeshes[static_cast<std::size_t>(ResourceType::Wood)] = make(std::move(log));
  // Rock: a lumpy stone.
  typeMeshes[static_cast<std::size_t>(ResourceType::Rock)] = make([&] {
    engine::Mesh stone;
    MeshBuilder::Append(stone, MeshBuilder::Sphere(s * 0.5f, 0),
                        MeshBuilder::Trs({0.f, 0.f, 0.f}, {10.f, 30.f, 0.f}, {1.f, 0.75f, 0.9f}));
    return stone;
  }());
  // Ore: a double-pointed crystal.
  engine::Mesh crystal;
  MeshBuilder::Append(crystal, MeshBuilder::Cone(s * 0.3f, s * 0.6f, 4),
                      MeshBuilder::Trs({0.f, s * 0.3f, 0.f}, {0.f, 45.f, 0.f}));
  MeshBuilder::Append(crystal, MeshBuilder::Cone(s * 0.3f, s * 0.6f, 4),
                      MeshBuilder::Trs({0.f, -s * 0.3f, 0.f}, {180.f, 45.f, 0.f}));
  typeMeshes[static_cast<std::size_t>(ResourceType::Ore)] = make(std::move(crystal));
  // SpecialGold: a gem, a squat double pyramid with more sides.
  engine::Mesh gem;
  MeshBuilder::Append(gem, MeshBuilder::Cone(s * 0.5f, s * 0.35f, 6),
                      MeshBuilder::Trs({0.f, s * 0.17f, 0.f}, {180.f, 0.f, 0.f}));
  MeshBuilder::Append(gem, MeshBuilder::Cone(s * 0.5f, s * 0.2f, 6), MeshBuilder::Trs({0.f, s * 0.44f, 0.f}));
  typeMeshes[static_cast<std::size_t>(ResourceType::SpecialGold)] = make(std::move(gem));
}

ResourceCollectablesPool::Template PartTemplates::PlainPart() const {
  const float radius = size * 0.6f;  // a little larger than the part, so the collect box finds it easily
  std::shared_ptr<engine::Mesh> mesh =
      typeMeshes.empty() ? nullptr : typeMeshes[static_cast<std::size_t>(ResourceType::Wood)];
  // The look until the first SetType; shared, so fresh parts batch together.
  auto unset = std::make_shared<engine::Material>("lit");
  return [radius, mesh, unset](engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* object = scene.CreateObject("Part", parent);
    object->SetActive(false);
    auto* part = object->AddComponent<ResourceCollectable>();
    part->_renderer = object->AddComponent<engine::MeshRenderer>(mesh, unset, true);
    part->collider =
        object->AddComponent<engine::SphereCollider>(radius, glm::vec3(0.f), ResourceCollectable::kLayer);
    return part;
  };
}

void PartTemplates::Fill(ResourceCollectablesPool& pool) const {
  pool.partTemplate = PlainPart();
  pool.typeMaterials = typeMaterials;
  pool.typeMeshes = typeMeshes;
}

}  // namespace game
