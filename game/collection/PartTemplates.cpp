#include "game/collection/PartTemplates.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/collection/GoldCollectable.h"
#include "game/collection/ResourceCollectable.h"
#include "platform/content/ContentReader.h"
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

// The position in this list is the numeric value of the ResourceType, since Read compares the
// index with the enum and indexes the list by a vein's type, so keep both in the same order. A
// list that is too short would still compile and leave null pointers at the end.
constexpr std::array<const char*, ResourceTypesManager::resourceTypesCount> kTypeNames{"Gold", "Wood", "Rock",
                                                                                       "Ore", "SpecialGold"};
constexpr double kMinSize = 0.05, kMaxSize = 1.0;  // world units: a speck to a whole cell

// The result is a position in kShapeNames, which is also the position in `shapes`: "log" gives 3.
// Anything but a string gives -1 before get_ref, which throws on another JSON type.
int ShapeIndex(const nlohmann::json& name) {
  if (!name.is_string()) return -1;
  for (int i = 0; i < PartTemplates::kShapeCount; ++i)
    if (name.get_ref<const std::string&>() == PartTemplates::kShapeNames[i]) return i;
  return -1;
}
int ShapeIndex(const char* name) { return ShapeIndex(nlohmann::json(name)); }

std::string ShapeList() {
  std::string list;
  for (int i = 0; i < PartTemplates::kShapeCount; ++i)
    list += fmt::format("{}\"{}\"", i == 0 ? "" : ", ", PartTemplates::kShapeNames[i]);
  return list;
}

// A colour [r, g, b] of numbers from 0 to 1 at `at`; false (with the fault named) when it is not
// one, or when a required one is absent.
bool ReadColor(engine::ContentReader& reader, const std::string& at, glm::vec3& rgb, bool required = false) {
  const nlohmann::json* colour = reader.Find(at);
  if (!colour) {
    if (required) reader.Refuse(at, "is missing", "this colour is left out");
    return false;
  }
  if (!colour->is_array() || colour->size() != 3) {
    reader.Refuse(at, "must be a list of 3 numbers from 0 to 1", "this colour is left out");
    return false;
  }
  // Read into a copy, so a colour that fails half-way leaves `rgb` as it was: [0.2, 0.4, 2] stops
  // at the third number and changes nothing.
  glm::vec3 read = rgb;
  bool ok = true;
  for (int i = 0; ok && i < 3; ++i) ok = reader.Read(fmt::format("{}/{}", at, i), read[i], 0.0, 1.0);
  if (ok) rgb = read;
  return ok;
}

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

// `open` is called twice and has to give a fresh reader each time. The first reader only shows
// Required what is there; the second is the one returned and read from.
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
                                  std::vector<engine::ContentFault>* faults, const std::vector<ThrownPart>* thrown) {
  engine::ContentReader reader = OpenWithShape([&](engine::ContentReader::Rules rules) {
    return engine::ContentReader::Open(file, std::move(rules));
  });
  return Read(reader, faults, thrown);
}

PartTemplates PartTemplates::Parse(std::string_view text, const std::string& fileName,
                                   std::vector<engine::ContentFault>* faults, const std::vector<ThrownPart>* thrown) {
  engine::ContentReader reader = OpenWithShape([&](engine::ContentReader::Rules rules) {
    return engine::ContentReader::Parse(text, fileName, std::move(rules));
  });
  return Read(reader, faults, thrown);
}

PartTemplates PartTemplates::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults,
                                  const std::vector<ThrownPart>* thrown) {
  PartTemplates parts;
  reader.Read("/size", parts.size, kMinSize, kMaxSize);
  reader.Read("/goldGlow", parts.goldGlow, 0.0, 1.0);
  ReadColor(reader, "/outline/color", parts.outline.color);
  reader.Read("/outline/opacity", parts.outline.opacity, 0.05, 1.0);
  reader.Read("/outline/growth", parts.outline.growth, 0.0, 2.0);
  parts.BuildShapes();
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
    const bool gold = t == static_cast<std::size_t>(ResourceType::Gold) ||
                      t == static_cast<std::size_t>(ResourceType::SpecialGold);
    for (std::size_t level = 0; level < levels->size(); ++level) {
      auto& entry = parts.typeMaterials[t].typeMaterials.emplace_back();
      const std::string levelAt = fmt::format("{}/{}", at, level);
      const nlohmann::json& variants = (*levels)[level];
      if (!variants.is_array() || variants.empty() || variants.size() > kMaxVariants) {
        reader.Refuse(levelAt, fmt::format("must be a list of 1 to {} colours", kMaxVariants),
                      "nothing can stand in for it");
        continue;
      }
      for (std::size_t v = 0; v < variants.size(); ++v) {
        // A variant is a colour, [r, g, b], with the type's own shape, or {"color": [r, g, b],
        // "shape": name}.
        const std::string variantAt = fmt::format("{}/{}", levelAt, v);
        const bool named = variants[v].is_object();
        const std::string colourAt = named ? variantAt + "/color" : variantAt;
        glm::vec3 rgb{1.f};
        if (!ReadColor(reader, colourAt, rgb, /*required=*/true)) continue;
        std::shared_ptr<engine::Mesh> shape = parts.typeMeshes[t];
        if (named && variants[v].contains("shape")) {
          const int found = ShapeIndex(variants[v]["shape"]);
          if (found < 0)
            reader.Refuse(variantAt + "/shape", fmt::format("must be one of {}", ShapeList()),
                          "the type's own shape stands in");
          else
            shape = parts.shapes[static_cast<std::size_t>(found)];
        }
        if (named)
          for (const auto& [key, unused] : variants[v].items())
            if (key != "color" && key != "shape")
              reader.Refuse(fmt::format("{}/{}", variantAt, key), "is not a known entry", "it is ignored");
        auto material = std::make_shared<engine::Material>("lit", glm::vec4(rgb, 1.f));
        material->SetColor("_GlowColor", gold ? glm::vec4(rgb, parts.goldGlow) : glm::vec4(0.f));
        entry.materials.push_back(std::move(material));
        entry.meshes.push_back(std::move(shape));
      }
      if (entry.materials.empty())
        reader.Refuse(levelAt, "must hold at least one good colour", "nothing can stand in for it");
    }
  }
  if (thrown)
    for (const ThrownPart& part : *thrown) {
      if (parts.Covers(part.type, part.typeLevel)) continue;
      reader.Refuse(fmt::format("/types/{}", kTypeNames[static_cast<std::size_t>(part.type)]),
                    fmt::format("has no colours for visual level {}, which {} throws", part.typeLevel, part.thrownBy));
    }
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return parts;
}

// The negative test stands before the cast, which would turn -1 into a huge index. With three
// levels listed, 0 to 2 pass, except one whose colours were all refused, since its entry is there
// but empty.
bool PartTemplates::Covers(ResourceType type, int visualLevel) const {
  const auto t = static_cast<std::size_t>(type);
  return t < typeMaterials.size() && visualLevel >= 0 &&
         static_cast<std::size_t>(visualLevel) < typeMaterials[t].typeMaterials.size() &&
         !typeMaterials[t].typeMaterials[static_cast<std::size_t>(visualLevel)].materials.empty();
}

// Every shape sits on its centre, about `size` across, in the low-poly style of the veins. In low
// detail, for a part a few pixels across, round parts have fewer sides and stones are octahedra.
std::vector<engine::Mesh> PartTemplates::Shapes(float size, bool low) {
  using engine::MeshBuilder;
  using engine::Mesh;
  const float s = size;
  auto trs = [](glm::vec3 p, glm::vec3 r = glm::vec3(0.f), glm::vec3 k = glm::vec3(1.f)) {
    return MeshBuilder::Trs(p, r, k);
  };
  auto stone = [low](float radius) { return low ? MeshBuilder::Bipyramid(radius, 2.f * radius, 4) : MeshBuilder::Sphere(radius, 0); };
  const int coinSides = low ? 5 : 8, logSides = low ? 4 : 6, branchSides = low ? 4 : 5, stubSides = low ? 3 : 5;
  const int gemSides = low ? 4 : 6;
  std::vector<Mesh> built(kShapeCount);
  auto at = [&](const char* name) -> Mesh& { return built[static_cast<std::size_t>(ShapeIndex(name))]; };
  // coin: a thick coin standing a little tilted; coins: a small stack; nugget: a lump.
  MeshBuilder::Append(at("coin"), MeshBuilder::Cylinder(s * 0.5f, s * 0.22f, coinSides), trs({}, {0.f, 0.f, 20.f}));
  for (int i = 0; i < 3; ++i)
    MeshBuilder::Append(at("coins"), MeshBuilder::Cylinder(s * 0.42f, s * 0.14f, coinSides),
                        trs({s * 0.05f * static_cast<float>(i % 2), s * (0.15f * static_cast<float>(i) - 0.15f), 0.f},
                            {0.f, 30.f * static_cast<float>(i), 0.f}));
  MeshBuilder::Append(at("nugget"), stone(s * 0.45f), trs({}, {20.f, 40.f, 10.f}, {1.1f, 0.7f, 0.85f}));
  // log: a short log on its side; plank: a split board; branch: a thin log with a stub.
  MeshBuilder::Append(at("log"), MeshBuilder::Cylinder(s * 0.28f, s * 1.1f, logSides), trs({}, {0.f, 0.f, 90.f}));
  MeshBuilder::Append(at("plank"), MeshBuilder::Box({s * 1.1f, s * 0.18f, s * 0.42f}), trs({}, {0.f, 15.f, 0.f}));
  MeshBuilder::Append(at("branch"), MeshBuilder::Cylinder(s * 0.2f, s * 1.2f, branchSides), trs({}, {0.f, 0.f, 90.f}));
  MeshBuilder::Append(at("branch"), MeshBuilder::Cylinder(s * 0.12f, s * 0.45f, stubSides),
                      trs({s * 0.15f, s * 0.2f, 0.f}, {0.f, 0.f, -35.f}));
  // stone: a lumpy stone; slab: a flat broken piece; pebbles: two small stones.
  MeshBuilder::Append(at("stone"), stone(s * 0.5f), trs({}, {10.f, 30.f, 0.f}, {1.f, 0.75f, 0.9f}));
  MeshBuilder::Append(at("slab"), MeshBuilder::Box({s * 0.9f, s * 0.3f, s * 0.7f}), trs({}, {8.f, 25.f, -6.f}));
  MeshBuilder::Append(at("pebbles"), stone(s * 0.34f), trs({-s * 0.2f, 0.f, 0.f}, {0.f, 20.f, 0.f}));
  MeshBuilder::Append(at("pebbles"), stone(s * 0.28f), trs({s * 0.25f, -s * 0.04f, s * 0.1f}, {15.f, 70.f, 0.f}));
  // crystal: a double-pointed crystal; shard: one long leaning point; cluster: three points.
  MeshBuilder::Append(at("crystal"), MeshBuilder::Cone(s * 0.3f, s * 0.6f, 4), trs({0.f, s * 0.3f, 0.f}, {0.f, 45.f, 0.f}));
  MeshBuilder::Append(at("crystal"), MeshBuilder::Cone(s * 0.3f, s * 0.6f, 4),
                      trs({0.f, -s * 0.3f, 0.f}, {180.f, 45.f, 0.f}));
  MeshBuilder::Append(at("shard"), MeshBuilder::Cone(s * 0.24f, s * 0.9f, 4), trs({0.f, -s * 0.3f, 0.f}, {0.f, 0.f, 25.f}));
  for (int i = 0; i < 3; ++i)
    MeshBuilder::Append(at("cluster"), MeshBuilder::Cone(s * 0.2f, s * (0.7f - 0.12f * static_cast<float>(i)), 4),
                        trs({0.f, -s * 0.3f, 0.f}, {0.f, 120.f * static_cast<float>(i), 22.f * static_cast<float>(i)}));
  // gem: a squat double pyramid; drop: a tall one.
  MeshBuilder::Append(at("gem"), MeshBuilder::Cone(s * 0.5f, s * 0.35f, gemSides), trs({0.f, s * 0.17f, 0.f}, {180.f, 0.f, 0.f}));
  MeshBuilder::Append(at("gem"), MeshBuilder::Cone(s * 0.5f, s * 0.2f, gemSides), trs({0.f, s * 0.44f, 0.f}));
  MeshBuilder::Append(at("drop"), MeshBuilder::Cone(s * 0.36f, s * 0.6f, gemSides), trs({0.f, 0.f, 0.f}, {180.f, 0.f, 0.f}));
  MeshBuilder::Append(at("drop"), MeshBuilder::Cone(s * 0.36f, s * 0.25f, gemSides), trs({0.f, 0.f, 0.f}));

  for (Mesh& mesh : built) mesh.Touch();
  return built;
}

void PartTemplates::BuildShapes() {
  shapes.clear();
  lowShapes.clear();
  for (engine::Mesh& mesh : Shapes(size, false)) shapes.push_back(std::make_shared<engine::Mesh>(std::move(mesh)));
  for (engine::Mesh& mesh : Shapes(size, true)) lowShapes.push_back(std::make_shared<engine::Mesh>(std::move(mesh)));
  typeMeshes.assign(kTypeNames.size(), nullptr);
  auto own = [&](ResourceType type, const char* name) {
    typeMeshes[static_cast<std::size_t>(type)] = shapes[static_cast<std::size_t>(ShapeIndex(name))];
  };
  own(ResourceType::Gold, "coin");
  own(ResourceType::Wood, "log");
  own(ResourceType::Rock, "stone");
  own(ResourceType::Ore, "crystal");
  own(ResourceType::SpecialGold, "gem");
}

namespace {

// The renderer and collider every part has; the shared "unset" look until the first SetType.
template <class Part>
Part* MakePart(engine::Scene& scene, engine::Transform* parent, const char* name, float radius,
               const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& unset) {
  engine::GameObject* object = scene.CreateObject(name, parent);
  object->SetActive(false);
  auto* part = object->AddComponent<Part>();
  // No shadow: parts are small and always on the move (thrown, picked up, riding in the hold), so
  // each would redraw the shadow map kept for what stands still, and their shadows are a few texels.
  part->_renderer = object->AddComponent<engine::MeshRenderer>(mesh, unset, /*castShadows=*/false);
  part->collider =
      object->AddComponent<engine::SphereCollider>(radius, glm::vec3(0.f), ResourceCollectable::kLayer);
  return part;
}

}  // namespace

ResourceCollectablesPool::Template PartTemplates::PlainPart() const {
  const float radius = size * 0.6f;  // a little larger than the part, so the collect box finds it easily
  // Wood's mesh is only the start, as SetType puts on the one for the real type. typeMeshes is
  // empty when BuildShapes has not run, and the part then starts without a mesh.
  std::shared_ptr<engine::Mesh> mesh =
      typeMeshes.empty() ? nullptr : typeMeshes[static_cast<std::size_t>(ResourceType::Wood)];
  // The look until the first SetType; shared, so fresh parts batch together.
  auto unset = std::make_shared<engine::Material>("lit");
  // Captures copies and shared pointers, not `this`, so the factory may outlive the PartTemplates
  // it came from.
  return [radius, mesh, unset](engine::Scene& scene, engine::Transform* parent) -> ResourceCollectable* {
    return MakePart<ResourceCollectable>(scene, parent, "Part", radius, mesh, unset);
  };
}

ResourceCollectablesPool::Template PartTemplates::GoldPart() const {
  const float radius = size * 0.6f;
  std::shared_ptr<engine::Mesh> mesh =
      typeMeshes.empty() ? nullptr : typeMeshes[static_cast<std::size_t>(ResourceType::Gold)];
  auto unset = std::make_shared<engine::Material>("lit", glm::vec4(outline.color, 1.f));
  // One shell material for every gold part: unlit and see-through, so it glows around the coin.
  auto shell = std::make_shared<engine::Material>("unlit", glm::vec4(outline.color, outline.opacity));
  // The shell's opacity comes from the settings, but its glow strength is fixed here at 0.35.
  shell->SetColor("_GlowColor", glm::vec4(outline.color, 0.35f));
  const float growth = outline.growth;
  return [radius, mesh, unset, shell, growth](engine::Scene& scene, engine::Transform* parent) -> ResourceCollectable* {
    auto* part = MakePart<GoldCollectable>(scene, parent, "Gold Part", radius, mesh, unset);
    engine::GameObject* shellObject = scene.CreateObject("Outline", &part->transform());
    part->_outline.renderer = shellObject->AddComponent<engine::MeshRenderer>(mesh, shell, false);
    part->_outline.growth = growth;
    part->_outline.SetEnabled(false);
    return part;
  };
}

void PartTemplates::Fill(ResourceCollectablesPool& pool, bool gold) const {
  pool.partTemplate = gold ? GoldPart() : PlainPart();
  pool.typeMaterials = typeMaterials;
  pool.typeMeshes = typeMeshes;
  pool.lowDetail.clear();
  for (std::size_t i = 0; i < shapes.size() && i < lowShapes.size(); ++i) pool.lowDetail.emplace_back(shapes[i], lowShapes[i]);
}

}  // namespace game
