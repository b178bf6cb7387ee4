#include "game/train/WagonModels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "game/train/Hammer.h"
#include "game/train/Pickaxe.h"
#include "game/train/Saw.h"
#include "game/train/UniversalWeapon.h"
#include "game/train/WagonInfo.h"
#include "game/train/WagonShake.h"
#include "game/train/WagonVisual.h"
#include "game/train/WagonsConfig.h"
#include "game/train/WeaponDurabilityBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

using engine::MeshBuilder;

// How finely a wagon is built: full detail, and low detail for a wagon small on screen, where
// round parts have fewer sides, rounded boxes are boxes, the smallest details go and so does every
// face turned well down (the camera looks down on the train from 33° or more).
struct Facets {
  int wheelSides;  // round enough from the camera's height
  int discSides;   // the saw blade's outline
  int teeth;       // on the saw blade
  int hubSides;    // the tools' hubs and the saw's hub cover
  int thinSides;   // shafts, posts, drill bits
  bool details;    // the tub's ribs, the wheels' hubs, the hammer's faces; boxes that merge when they go
  bool rounded;    // the armoured hull
  float undersideCos;
};
constexpr Facets kFull{8, 12, 12, 8, 6, true, true, 0.99f};
constexpr Facets kLow{4, 8, 6, 4, 4, false, false, 0.9f};
const Facets& FacetsOf(WagonModels::Detail detail) { return detail == WagonModels::Detail::Full ? kFull : kLow; }

constexpr glm::vec3 kIron{0.22f, 0.22f, 0.25f};   // frame and couplers
constexpr glm::vec3 kRubber{0.12f, 0.12f, 0.13f};  // wheels
constexpr glm::vec3 kSteel{0.66f, 0.68f, 0.72f};   // tool heads
constexpr glm::vec3 kBright{0.86f, 0.88f, 0.92f};  // the saw blade, polished

// Scales a colour to make a lighter or darker tone and clamps each channel, so a shade above 1
// cannot overflow: gold's red stays at 1 under a shade of 1.06, while its green goes from 0.78 to
// about 0.83. Alpha is always 1.
glm::vec4 Color(glm::vec3 rgb, float shade = 1.f) {
  return {std::clamp(rgb.r * shade, 0.f, 1.f), std::clamp(rgb.g * shade, 0.f, 1.f),
          std::clamp(rgb.b * shade, 0.f, 1.f), 1.f};
}
// A grey that darkens whatever material colour is laid over it, so a part can look shaded and
// still follow the level colour.
glm::vec4 White(float shade) { return Color(glm::vec3(1.f), shade); }

// Faces nobody sees from above go (which marks the mesh changed).
engine::Mesh Finish(engine::Mesh mesh, const Facets& f) {
  MeshBuilder::RemoveUndersides(mesh, f.undersideCos);
  return mesh;
}

// The open tub of an ore car: floor, slightly flared sides, ends and a rim; `color` with darker ribs.
void Tub(engine::Mesh& mesh, glm::vec3 color, glm::vec3 rim, const Facets& f) {
  const float halfWidth = WagonModels::kWidth * 0.5f;
  const float length = WagonModels::kLength * 0.88f;
  const glm::vec3 floor{WagonModels::kWidth - 0.12f, 0.08f, length};
  if (f.details)
    MeshBuilder::Append(mesh, MeshBuilder::Box(floor), MeshBuilder::Trs({0.f, 0.42f, 0.f}), Color(color, 0.8f));
  else  // only its top shows, between the walls
    MeshBuilder::Append(mesh, MeshBuilder::Plane(floor.x, floor.z), MeshBuilder::Trs({0.f, 0.42f + floor.y * 0.5f, 0.f}),
                        Color(color, 0.8f));
  for (float side : {-1.f, 1.f}) {
    MeshBuilder::Append(mesh, MeshBuilder::Box({0.07f, 0.36f, length}),
                        MeshBuilder::Trs({side * (halfWidth - 0.04f), 0.6f, 0.f}, {0.f, 0.f, side * -8.f}),
                        Color(color, 0.95f));
    MeshBuilder::Append(mesh, MeshBuilder::Box({WagonModels::kWidth - 0.04f, 0.36f, 0.07f}),
                        MeshBuilder::Trs({0.f, 0.6f, side * (length * 0.5f - 0.03f)}), Color(color, 0.9f));
    MeshBuilder::Append(mesh, MeshBuilder::Box({0.11f, 0.05f, length + 0.06f}),
                        MeshBuilder::Trs({side * (halfWidth + 0.01f), 0.8f, 0.f}), Color(rim));
    MeshBuilder::Append(mesh, MeshBuilder::Box({WagonModels::kWidth + 0.06f, 0.05f, 0.11f}),
                        MeshBuilder::Trs({0.f, 0.8f, side * (length * 0.5f)}), Color(rim));
    if (!f.details) continue;
    for (float rib : {-0.33f, 0.33f})
      MeshBuilder::Append(mesh, MeshBuilder::Box({0.05f, 0.3f, 0.07f}),
                          MeshBuilder::Trs({side * (halfWidth + 0.01f), 0.6f, rib * length}, {0.f, 0.f, side * -8.f}),
                          Color(color, 0.62f));
  }
}

// The tool's arm or handle, which takes the level colour on the base model.
engine::Mesh ToolArm(WagonModels::Tool tool, const Facets& f) {
  engine::Mesh mesh;
  switch (tool) {
    case WagonModels::Tool::Hammer:  // a double-headed hammer on a long shaft
      MeshBuilder::Append(mesh, MeshBuilder::Box({0.09f, 0.09f, 0.92f}), glm::mat4(1.f), White(1.f));
      break;
    case WagonModels::Tool::Pickaxe:  // a shaft from the hub to the head
      MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.045f, 0.62f, f.thinSides), MeshBuilder::Trs({0.f, 0.f, 0.27f}, {90.f, 0.f, 0.f}),
                          White(1.f));
      MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.07f, 0.06f, f.thinSides), MeshBuilder::Trs({0.f, 0.f, -0.05f}, {90.f, 0.f, 0.f}),
                          White(0.8f));
      break;
    case WagonModels::Tool::Saw:  // the hub cover on top of the blade
      MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.17f, 0.07f, f.hubSides), MeshBuilder::Trs({0.f, 0.05f, 0.f}), White(1.f));
      MeshBuilder::Append(mesh, MeshBuilder::Box({0.05f, 0.02f, 0.3f}), MeshBuilder::Trs({0.f, 0.095f, 0.f}), White(0.7f));
      break;
    case WagonModels::Tool::Universal:  // a cross of four arms
      MeshBuilder::Append(mesh, MeshBuilder::Box({0.86f, 0.08f, 0.1f}), glm::mat4(1.f), White(1.f));
      MeshBuilder::Append(mesh, MeshBuilder::Box({0.1f, 0.08f, 0.86f}), glm::mat4(1.f), White(1.f));
      break;
  }
  return Finish(std::move(mesh), f);
}

// The working end of the tool in its own colours: steel heads, the blade, the drill bits.
engine::Mesh ToolHead(WagonModels::Tool tool, glm::vec3 metal, const Facets& f) {
  engine::Mesh mesh;
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.09f, 0.14f, f.hubSides), glm::mat4(1.f), Color(kIron, 1.3f));  // the hub
  switch (tool) {
    case WagonModels::Tool::Hammer:
      for (float end : {-1.f, 1.f}) {
        if (!f.details) {  // one block to the end of the face
          MeshBuilder::Append(mesh, MeshBuilder::Box({0.31f, 0.23f, 0.245f}), MeshBuilder::Trs({0.f, 0.f, end * 0.5225f}),
                              Color(metal));
          continue;
        }
        MeshBuilder::Append(mesh, MeshBuilder::Box({0.3f, 0.22f, 0.2f}), MeshBuilder::Trs({0.f, 0.f, end * 0.5f}),
                            Color(metal));
        MeshBuilder::Append(mesh, MeshBuilder::Box({0.33f, 0.25f, 0.05f}), MeshBuilder::Trs({0.f, 0.f, end * 0.62f}),
                            Color(metal, 0.7f));
      }
      break;
    case WagonModels::Tool::Pickaxe:
      MeshBuilder::Append(mesh, MeshBuilder::Box({0.16f, 0.13f, 0.14f}), MeshBuilder::Trs({0.f, 0.f, 0.58f}), Color(metal, 0.8f));
      for (float side : {-1.f, 1.f})
        MeshBuilder::Append(mesh, MeshBuilder::Cone(0.075f, 0.42f, 4),
                            MeshBuilder::Trs({side * 0.27f, -0.03f, 0.55f}, {0.f, 0.f, side * -100.f}), Color(metal));
      break;
    case WagonModels::Tool::Saw: {
      MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.46f, 0.03f, f.discSides), glm::mat4(1.f), Color(metal));
      MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.3f, 0.035f, f.discSides), glm::mat4(1.f), Color(metal, 0.85f));
      for (int i = 0; i < f.teeth; ++i) {
        const float angle = 360.f * static_cast<float>(i) / static_cast<float>(f.teeth);
        const glm::mat4 around = MeshBuilder::Trs(glm::vec3(0.f), {0.f, angle, 0.f});
        MeshBuilder::Append(mesh, MeshBuilder::Box({0.09f, 0.028f, 0.09f}),
                            around * MeshBuilder::Trs({0.f, 0.f, 0.47f}, {0.f, 45.f, 0.f}), Color(metal, 0.6f));
      }
      break;
    }
    case WagonModels::Tool::Universal:
      for (int i = 0; i < 4; ++i) {
        const glm::mat4 around = MeshBuilder::Trs(glm::vec3(0.f), {0.f, 90.f * static_cast<float>(i), 0.f});
        MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.08f, 0.1f, f.thinSides), around * MeshBuilder::Trs({0.f, 0.f, 0.43f}, {90.f, 0.f, 0.f}),
                            Color(metal, 0.7f));
        MeshBuilder::Append(mesh, MeshBuilder::Cone(0.08f, 0.26f, f.thinSides), around * MeshBuilder::Trs({0.f, 0.f, 0.6f}, {90.f, 0.f, 0.f}),
                            Color(metal));
      }
      MeshBuilder::Append(mesh, MeshBuilder::Sphere(0.12f, 0), MeshBuilder::Trs({0.f, 0.06f, 0.f}), Color(metal, 0.9f));
      break;
  }
  return Finish(std::move(mesh), f);
}

glm::vec3 ToolMetal(WagonModels::Tool tool) { return tool == WagonModels::Tool::Saw ? kBright : kSteel; }

// Each special model: its body colour, its trim and the tool's metal.
struct Special {
  glm::vec3 body, trim, metal;
};
// The row order is a contract: SpecialBody's cases and the list Build gives to WagonVisual use the
// same index. A missing row would still compile and come out black, because the array fills it
// with zeros.
constexpr std::array<Special, WagonModels::kSpecialModelCount> kSpecials{{
    {{1.f, 0.78f, 0.22f}, {0.45f, 0.28f, 0.1f}, {1.f, 0.9f, 0.5f}},     // gold, with bars as its load
    {{0.3f, 0.82f, 0.88f}, {0.12f, 0.3f, 0.42f}, {0.7f, 0.95f, 1.f}},   // crystal, shards rising from the tub
    {{0.42f, 0.52f, 0.62f}, {1.f, 0.55f, 0.1f}, {0.8f, 0.82f, 0.86f}},  // armoured steel with hazard bands
    {{0.72f, 0.08f, 0.16f}, {1.f, 0.78f, 0.25f}, {1.f, 0.8f, 0.35f}},   // ruby with a gold rim and a gem
    {{0.1f, 0.62f, 0.36f}, {0.85f, 0.95f, 0.6f}, {0.75f, 1.f, 0.8f}},   // emerald with spikes
    {{0.16f, 0.13f, 0.22f}, {0.95f, 0.3f, 0.95f}, {0.95f, 0.55f, 1.f}},  // obsidian with a magenta rim
}};

// A mesh with its low detail, as the renderers draw it.
struct Pair {
  std::shared_ptr<engine::Mesh> full, low;
};
template <typename Build>
Pair Both(Build build) {
  return {std::make_shared<engine::Mesh>(build(WagonModels::Detail::Full)),
          std::make_shared<engine::Mesh>(build(WagonModels::Detail::Low))};
}

// Every wagon shares these meshes and materials, so a train draws in one call per (mesh, colour).
struct Shared {
  Pair body = Both([](WagonModels::Detail d) { return WagonModels::BodyPaint(d); });
  Pair chassis = Both([](WagonModels::Detail d) { return WagonModels::Chassis(d); });
  std::array<Pair, WagonModels::kToolCount> arms, heads;
  std::array<Pair, WagonModels::kSpecialModelCount> specialBodies;
  std::array<std::array<Pair, WagonModels::kToolCount>, WagonModels::kSpecialModelCount> specialTools;
  std::shared_ptr<engine::Material> plain = std::make_shared<engine::Material>("lit", glm::vec4(1.f));

  Shared() {
    for (int t = 0; t < WagonModels::kToolCount; ++t) {
      const auto tool = static_cast<WagonModels::Tool>(t);
      arms[t] = Both([tool](WagonModels::Detail d) { return WagonModels::ToolPaint(tool, d); });
      heads[t] = Both([tool](WagonModels::Detail d) { return WagonModels::ToolFixed(tool, d); });
    }
    for (int i = 0; i < WagonModels::kSpecialModelCount; ++i) {
      specialBodies[i] = Both([i](WagonModels::Detail d) { return WagonModels::SpecialBody(i, d); });
      for (int t = 0; t < WagonModels::kToolCount; ++t) {
        const auto tool = static_cast<WagonModels::Tool>(t);
        specialTools[i][t] = Both([i, tool](WagonModels::Detail d) { return WagonModels::SpecialTool(i, tool, d); });
      }
    }
  }
};

const Shared& Meshes() {
  // Built on the first call and kept until the program ends, so no wagon can outlive its meshes by
  // releasing them. The const covers the pointers, not the meshes behind them: editing a mesh
  // through one wagon would change every wagon that shows it.
  static const Shared shared;
  return shared;
}

// The renderers only change material (the level colours), never mesh, so the low detail stays in step.
engine::GameObject* Part(engine::Scene& scene, const char* name, engine::Transform* parent, const Pair& mesh,
                         std::shared_ptr<engine::Material> material) {
  engine::GameObject* object = scene.CreateObject(name, parent);
  auto* renderer = object->AddComponent<engine::MeshRenderer>(mesh.full, std::move(material));
  renderer->AddLowDetail(mesh.low, TrainModels::kLowDetailBelowPixels);
  return object;
}

// One model (body with its chassis, tool with its head) under `parent` as a WagonInfo.
WagonInfo* Model(engine::Scene& scene, const char* name, engine::Transform* parent, const Pair& body,
                 std::shared_ptr<engine::Material> bodyMaterial, const Pair& tool,
                 std::shared_ptr<engine::Material> toolMaterial, const Pair* head) {
  const Shared& shared = Meshes();
  engine::GameObject* root = scene.CreateObject(name, parent);
  engine::GameObject* bodyObject = Part(scene, "Body", &root->transform(), body, std::move(bodyMaterial));
  Part(scene, "Chassis", &bodyObject->transform(), shared.chassis, shared.plain);
  engine::GameObject* toolObject = Part(scene, "Tool", &root->transform(), tool, std::move(toolMaterial));
  toolObject->transform().SetLocalPosition({0.f, WagonModels::kToolHeight, 0.f});
  if (head) Part(scene, "Head", &toolObject->transform(), *head, shared.plain);
  WagonInfo* info = root->AddComponent<WagonInfo>();
  info->Visual = &bodyObject->transform();
  info->WeaponVisual = &toolObject->transform();
  info->Init();
  return info;
}

// The universal tool leaves the switch and is added by the last line, so every path returns a
// weapon.
Weapon* AddWeapon(engine::GameObject& wagon, WagonModels::Tool tool) {
  switch (tool) {
    case WagonModels::Tool::Hammer: return wagon.AddComponent<Hammer>();
    case WagonModels::Tool::Pickaxe: return wagon.AddComponent<Pickaxe>();
    case WagonModels::Tool::Saw: return wagon.AddComponent<Saw>();
    case WagonModels::Tool::Universal: break;
  }
  return wagon.AddComponent<UniversalWeapon>();
}

}  // namespace

// Build passes the result to the weapon; as in AddWeapon, the universal tool is handled after the
// switch.
game::ResourceType WagonModels::ToolResource(Tool tool) {
  switch (tool) {
    case Tool::Hammer: return game::ResourceType::Rock;
    case Tool::Pickaxe: return game::ResourceType::Ore;
    case Tool::Saw: return game::ResourceType::Wood;
    case Tool::Universal: break;
  }
  return game::ResourceType::Gold;
}

engine::Mesh WagonModels::BodyPaint(Detail detail) {
  const Facets& f = FacetsOf(detail);
  engine::Mesh mesh;
  Tub(mesh, glm::vec3(1.f), glm::vec3(1.f), f);
  return Finish(std::move(mesh), f);
}

engine::Mesh WagonModels::Chassis(Detail detail) {
  const Facets& f = FacetsOf(detail);
  engine::Mesh mesh;
  MeshBuilder::Append(mesh, MeshBuilder::Box({kWidth - 0.2f, 0.1f, kLength * 0.92f}), MeshBuilder::Trs({0.f, 0.3f, 0.f}),
                      Color(kIron));
  if (!f.details)  // the couplers as one bar through the frame
    MeshBuilder::Append(mesh, MeshBuilder::Box({0.12f, 0.08f, kLength + 0.16f}), MeshBuilder::Trs({0.f, 0.3f, 0.f}),
                        Color(kIron, 0.8f));
  for (float end : {-1.f, 1.f}) {
    if (f.details)
      MeshBuilder::Append(mesh, MeshBuilder::Box({0.12f, 0.08f, 0.16f}), MeshBuilder::Trs({0.f, 0.3f, end * kLength * 0.5f}),
                          Color(kIron, 0.8f));
    for (float side : {-1.f, 1.f}) {
      const glm::vec3 axle{side * (kWidth * 0.5f - 0.05f), 0.18f, end * 0.46f};
      MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.17f, 0.1f, f.wheelSides), MeshBuilder::Trs(axle, {0.f, 0.f, 90.f}),
                          Color(kRubber));
      if (f.details)
        MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.07f, 0.12f, 6),
                          MeshBuilder::Trs(axle + glm::vec3(side * 0.01f, 0.f, 0.f), {0.f, 0.f, 90.f}), Color(kSteel, 0.9f));
    }
  }
  // The post the tool spins on, rising from the tub's floor.
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.05f, 0.56f, f.thinSides), MeshBuilder::Trs({0.f, 0.7f, 0.f}),
                      Color(kIron, 1.2f));
  return Finish(std::move(mesh), f);
}

engine::Mesh WagonModels::ToolPaint(Tool tool, Detail detail) { return ToolArm(tool, FacetsOf(detail)); }

engine::Mesh WagonModels::ToolFixed(Tool tool, Detail detail) { return ToolHead(tool, ToolMetal(tool), FacetsOf(detail)); }

engine::Mesh WagonModels::SpecialBody(int index, Detail detail) {
  const Facets& f = FacetsOf(detail);
  const Special& s = kSpecials[static_cast<std::size_t>(std::clamp(index, 0, kSpecialModelCount - 1))];
  engine::Mesh mesh;
  switch (std::clamp(index, 0, kSpecialModelCount - 1)) {
    case 0:  // gold: a dark tub heaped with gold bars above its rim
      Tub(mesh, s.trim, s.body, f);
      for (int i = 0; i < 6; ++i) {
        const float x = (i % 2 ? 0.15f : -0.15f), z = (static_cast<float>(i / 2) - 1.f) * 0.42f;
        MeshBuilder::Append(mesh, MeshBuilder::Box({0.2f, 0.12f, 0.34f}),
                            MeshBuilder::Trs({x, 0.78f + 0.04f * static_cast<float>(i % 3), z}, {0.f, 12.f * static_cast<float>(i % 3), 0.f}),
                            Color(s.body, 1.f + 0.06f * static_cast<float>(i % 2)));
      }
      break;
    case 1:  // crystal: shards rising out of a dark tub
      Tub(mesh, s.trim, s.body, f);
      for (int i = 0; i < 5; ++i) {
        const float z = (static_cast<float>(i) - 2.f) * 0.25f;
        MeshBuilder::Append(mesh, MeshBuilder::Cone(0.1f, 0.45f + 0.08f * static_cast<float>(i % 2), 4),
                            MeshBuilder::Trs({(i % 2 ? 0.18f : -0.18f), 0.66f, z}, {0.f, 45.f, (i % 2 ? -14.f : 14.f)}),
                            Color(s.body, 1.f + 0.08f * static_cast<float>(i % 3)));
      }
      break;
    case 2:  // armoured: a closed rounded hull with hazard bands
    {
      const glm::vec3 hull{kWidth, 0.42f, kLength * 0.9f};
      MeshBuilder::Append(mesh, f.rounded ? MeshBuilder::RoundedBox(hull, 0.1f, 2) : MeshBuilder::Box(hull),
                          MeshBuilder::Trs({0.f, 0.6f, 0.f}), Color(s.body));
    }
      for (float z : {-0.45f, 0.f, 0.45f})
        MeshBuilder::Append(mesh, MeshBuilder::Box({kWidth + 0.02f, 0.1f, 0.12f}), MeshBuilder::Trs({0.f, 0.62f, z}),
                            Color(s.trim));
      break;
    case 3:  // ruby: red tub, gold rim, a gem on each end
      Tub(mesh, s.body, s.trim, f);
      for (float end : {-1.f, 1.f}) {
        MeshBuilder::Append(mesh, MeshBuilder::Box({kWidth + 0.08f, 0.06f, 0.14f}),
                            MeshBuilder::Trs({0.f, 0.83f, end * kLength * 0.44f}), Color(s.trim));
        MeshBuilder::Append(mesh, MeshBuilder::Sphere(0.11f, 0), MeshBuilder::Trs({0.f, 0.92f, end * kLength * 0.44f}),
                            Color(s.body, 1.35f));
      }
      break;
    case 4:  // emerald: green tub with spikes along both sides
      Tub(mesh, s.body, s.trim, f);
      for (float side : {-1.f, 1.f})
        for (float z : {-0.45f, 0.f, 0.45f})
          MeshBuilder::Append(mesh, MeshBuilder::Cone(0.07f, 0.26f, 4),
                              MeshBuilder::Trs({side * (kWidth * 0.5f + 0.1f), 0.62f, z}, {0.f, 0.f, side * -90.f}),
                              Color(s.trim));
      break;
    default:  // obsidian: a black tub with a bright rim and a glowing band around its waist
      Tub(mesh, s.body, s.trim, f);
      for (float side : {-1.f, 1.f})
        MeshBuilder::Append(mesh, MeshBuilder::Box({0.04f, 0.06f, kLength * 0.8f}),
                            MeshBuilder::Trs({side * (kWidth * 0.5f + 0.01f), 0.55f, 0.f}, {0.f, 0.f, side * -8.f}), Color(s.trim));
      break;
  }
  return Finish(std::move(mesh), f);
}

engine::Mesh WagonModels::SpecialTool(int index, Tool tool, Detail detail) {
  const Facets& f = FacetsOf(detail);
  const Special& s = kSpecials[static_cast<std::size_t>(std::clamp(index, 0, kSpecialModelCount - 1))];
  engine::Mesh mesh = ToolArm(tool, f);
  MeshBuilder::Paint(mesh, Color(s.trim));
  MeshBuilder::Append(mesh, ToolHead(tool, s.metal, f));
  mesh.Touch();
  return mesh;
}

WagonModels::Looks WagonModels::Build(engine::GameObject& wagon, Tool tool, const WagonsConfig& config) {
  engine::Scene& scene = wagon.scene();
  const Shared& shared = Meshes();
  const int t = static_cast<int>(tool);
  const WagonLevelsColors& colors = config.levelColors;
  std::shared_ptr<engine::Material> first = colors.MaterialAt(0);
  if (!first) first = shared.plain;

  Looks looks;
  // Built inactive and shown once wired, so every component wakes with its references set.
  engine::GameObject* visual = scene.CreateObject("Visual", &wagon.transform());
  visual->SetActive(false);
  looks.visual = &visual->transform();
  WagonInfo* base = Model(scene, "Base", looks.visual, shared.body, first, shared.arms[t], first, &shared.heads[t]);
  std::vector<WagonInfo*> specials;
  for (int i = 0; i < kSpecialModelCount; ++i) {
    WagonInfo* special = Model(scene, "Special", looks.visual, shared.specialBodies[i], shared.plain,
                               shared.specialTools[i][t], shared.plain, nullptr);
    special->gameObject().SetActive(false);
    specials.push_back(special);
  }
  looks.durabilityBar = WeaponDurabilityBar::Create(*looks.visual, kBarHeight);

  looks.wagonVisual = visual->AddComponent<WagonVisual>();
  looks.wagonVisual->_levelMaterials = &colors;
  looks.wagonVisual->_gradientWagons = std::move(specials);
  looks.wagonVisual->wagonInfo = base;

  looks.shake = wagon.AddComponent<WagonShake>();
  looks.shake->_visual = looks.visual;
  // The roll runs min + (max − min) × sin: 0 and `swayRoll` give an even sway to both sides.
  looks.shake->_minRotation = 0.f;
  looks.shake->_maxRotation = config.swayRoll;
  looks.shake->_startYPos = 0.f;
  looks.shake->_maxYPos = config.swayBump;
  looks.shake->_xRecoil = config.recoil;
  looks.shake->_recoilTime = config.recoilTime;

  looks.weapon = AddWeapon(wagon, tool);
  looks.weapon->visual = base->WeaponVisual;
  looks.weapon->durabilityBar = looks.durabilityBar;
  looks.weapon->attackCoolDown = config.attackCoolDown;
  looks.weapon->SetResourceType(ToolResource(tool));

  visual->SetActive(true);
  return looks;
}

}  // namespace game
