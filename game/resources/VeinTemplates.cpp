#include "game/resources/VeinTemplates.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/collection/PartTemplates.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesBlink.h"
#include "game/resources/ResourcesRandomizeHeight.h"
#include "game/resources/ResourcesRandomizePosition.h"
#include "game/resources/ResourcesRandomizeRotation.h"
#include "game/resources/VeinModels.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"

namespace game {

namespace {

// Bounds a real template fits; past them a vein leaves its cell, divides by zero or stalls play.
constexpr int kMaxStages = 6;       // more stages than a few hits can show
constexpr int kMaxParts = 200;      // a vein's whole yield; the pools grow by this much per vein
constexpr int kMaxTypeLevel = 15;   // visual levels of parts; parts.json lists each one
constexpr double kMinShake = 0.01;  // seconds; the squash divides by it
constexpr double kMaxShake = 5.0;
constexpr double kMaxScaleFactor = 1.0;           // a squash beyond the model's own size turns it inside out
constexpr double kMinSize = 0.1, kMaxSize = 1.0;  // cells: a vein stays in its cell
constexpr double kMinHeight = 0.1, kMaxHeight = 4.0;  // world units; taller hides the track from the camera
constexpr double kMinMultiplier = 0.01, kMaxMultiplier = 100.0;
constexpr double kMaxGlow = 4.0;
constexpr double kMaxRandomHeight = 1.0;    // scale units
constexpr double kMaxRandomPosition = 0.5;  // local units: the model stays over its cell
constexpr double kMaxRotation = 360.0;

// The initialiser runs for its side effect, adding Load to the registry as the loader of kFile;
// the bool only gives that call a place to run.
const bool kRegistered = engine::ContentRegistry::Add<&VeinTemplates::Load>(VeinTemplates::kFile, /*required=*/true);

// parts.json is checked here, beside the vein templates it must cover: the part looks must list
// every (type, visual level) a template in the same folder throws. The veins' own faults are their
// loader's to report; read quietly here, they are not named twice.
std::vector<engine::ContentFault> CheckPartLooks(const std::filesystem::path& file) {
  std::optional<VeinTemplates> veins;
  {
    engine::LogCapture quiet;
    veins.emplace(
        VeinTemplates::Load(file.parent_path() / std::filesystem::path(VeinTemplates::kFile).filename()));
  }
  const std::vector<ThrownPart> thrown = veins->PartsThrown();
  std::vector<engine::ContentFault> faults;
  PartTemplates::Load(file, &faults, veins->levelCount() > 0 ? &thrown : nullptr);
  return faults;
}

const bool kPartLooksRegistered =
    engine::ContentRegistry::Add({PartTemplates::kFile, &CheckPartLooks, /*required=*/true});

// Accepted names are put into JSON pointers such as /kinds/tree, so characters with a meaning
// there ('/' and '~') must stay out. A name of 40 characters passes, one of 41 or an empty one
// does not.
bool IsName(std::string_view text) {
  return !text.empty() && text.size() <= 40 && std::all_of(text.begin(), text.end(), [](char c) {
    // isalnum is undefined for negative values and plain char may be signed, so bytes above 127
    // are cast first.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Keep in step with TypeOf: a name accepted here but not handled there would silently become Wood.
bool IsType(std::string_view text) {
  return text == "Gold" || text == "Wood" || text == "Rock" || text == "Ore" || text == "SpecialGold";
}
bool IsModel(std::string_view text) {
  return text == "tree" || text == "rock" || text == "ore" || text == "gold";
}

const engine::ContentReader::StringRule kTypeRule{"one of Gold, Wood, Rock, Ore, SpecialGold", &IsType};
const engine::ContentReader::StringRule kModelRule{"one of tree, rock, ore, gold", &IsModel};
const engine::ContentReader::StringRule kKindRule{"the name of a kind under /kinds", &IsName};

// Wood is the fall-through, not a tested case, so call this only with text that kTypeRule has
// accepted.
ResourceType TypeOf(std::string_view name) {
  if (name == "Gold") return ResourceType::Gold;
  if (name == "Rock") return ResourceType::Rock;
  if (name == "Ore") return ResourceType::Ore;
  if (name == "SpecialGold") return ResourceType::SpecialGold;
  return ResourceType::Wood;
}

// Tree is the fall-through here, under the same condition: kModelRule must have accepted the text.
VeinTemplate::Model ModelOf(std::string_view name) {
  if (name == "rock") return VeinTemplate::Model::Rock;
  if (name == "ore") return VeinTemplate::Model::Ore;
  if (name == "gold") return VeinTemplate::Model::Gold;
  return VeinTemplate::Model::Tree;
}

// A list of `N` numbers within [min, max]; the whole list keeps its value on any fault.
template <int N>
void ReadList(engine::ContentReader& reader, const std::string& pointer, glm::vec<N, float>& value,
              double min, double max) {
  const nlohmann::json* node = reader.Find(pointer);
  // An absent list is no fault here; the value keeps what the caller put in it.
  if (!node) return;
  if (!node->is_array() || node->size() != N) {
    reader.Refuse(pointer, fmt::format("must be a list of {} numbers from {} to {}", N, min, max),
                  "using the default");
    return;
  }
  // Elements go into a copy first, so a list like [0.2, "x", 0.4] cannot leave the value half
  // changed.
  glm::vec<N, float> read = value;
  bool ok = true;
  // Read stands to the left of &&, so the elements after a bad one are still read and checked;
  // with `ok` first, the loop would skip them.
  for (int i = 0; i < N; ++i) ok = reader.Read(fmt::format("{}/{}", pointer, i), read[i], min, max) && ok;
  if (ok) value = read;
}

constexpr int kMaxParticles = 100;    // per burst; a field of hits multiplies it
constexpr double kMaxSpeed = 20.0;    // units per second: faster leaves the screen in a frame
constexpr double kMaxLifetime = 2.0;  // seconds: an effect goes back to its pool after 2
constexpr double kMaxGravity = 50.0;
constexpr double kMaxParticleSize = 1.0;
constexpr double kMaxForwardOffset = 1.0;

// Reads over the defaults `effect` already holds, so an effect may list just the members it
// changes.
void ReadEffect(engine::ContentReader& reader, const std::string& at, VeinParticleEffect::Settings& effect) {
  reader.Read(at + "/count", effect.count, 1, kMaxParticles);
  reader.Read(at + "/speed", effect.speed, 0.0, kMaxSpeed);
  reader.Read(at + "/lifetime", effect.lifetime, 0.05, kMaxLifetime);
  reader.Read(at + "/gravity", effect.gravity, 0.0, kMaxGravity);
  reader.Read(at + "/size", effect.startSize, 0.01, kMaxParticleSize);
  reader.Read(at + "/upwardBias", effect.upwardBias, 0.0, 1.0);
  reader.Read(at + "/forwardOffset", effect.forwardOffset, 0.0, kMaxForwardOffset);
  ReadList<3>(reader, at + "/color", effect.color, 0.0, 1.0);
}

// Fills `kind` over the struct's defaults. The visual level and the colours are not read here,
// because they belong to the level entries that use the kind.
void ReadKind(engine::ContentReader& reader, const std::string& at, VeinTemplate& kind) {
  std::string text;
  // `text` is shared by both reads but used only after a successful one, so a leftover type name
  // never reaches ModelOf.
  if (reader.Read(at + "/type", text, kTypeRule)) kind.type = TypeOf(text);
  if (reader.Read(at + "/model", text, kModelRule)) kind.model = ModelOf(text);
  // At least one stage is needed: Instantiate shows the last stage, and with none the vein would
  // have nothing to show.
  reader.Read(at + "/stages", kind.stageCount, 1, kMaxStages);
  reader.Read(at + "/totalPartsToDrop", kind.totalPartsToDrop, 1, kMaxParts);
  reader.Read(at + "/timeToShake", kind.timeToShake, kMinShake, kMaxShake);
  ReadList<3>(reader, at + "/scaleFactor", kind.scaleFactor, -kMaxScaleFactor, kMaxScaleFactor);
  reader.Read(at + "/size", kind.size, kMinSize, kMaxSize);
  reader.Read(at + "/height", kind.height, kMinHeight, kMaxHeight);
  // The lower bound alone does not keep durability at 1: MaxDurabilityFor truncates, so 0.01 times
  // a table value of 50 gives 0.
  reader.Read(at + "/durabilityMultiplier", kind.durabilityMultiplier, kMinMultiplier, kMaxMultiplier);
  reader.Read(at + "/valueMultiplier", kind.valueMultiplier, 0.0, kMaxMultiplier);
  reader.Read(at + "/glow", kind.glow, 0.0, kMaxGlow);
  reader.Read(at + "/randomHeight", kind.randomHeight, 0.0, kMaxRandomHeight);
  reader.Read(at + "/randomPosition", kind.randomPosition, 0.0, kMaxRandomPosition);
  reader.Read(at + "/randomRotation", kind.randomRotation, 0.0, kMaxRotation);
}

}  // namespace

// Lists, as JSON pointers, the entries the load cannot do without. A file with one kind "tree" and
// one level of two object entries gives /kinds/tree/type, /kinds/tree/model, /levels/0/0/kind and
// /levels/0/1/kind.
std::vector<std::string> VeinTemplates::RequiredEntries(engine::ContentReader& shape) {
  // Containers are required only where they are missing or of the wrong form: the reader counts
  // a required entry as read, and would not look inside a good one for misspelt members.
  std::vector<std::string> required;
  const nlohmann::json* kinds = shape.Find("/kinds");
  if (!kinds || !kinds->is_object()) {
    required.push_back("/kinds");
  } else {
    for (const auto& [name, kind] : kinds->items()) {
      // A badly named kind is not made required; Read leaves it out with a message of its own.
      if (!IsName(name)) continue;
      const std::string at = fmt::format("/kinds/{}", name);
      if (!kind.is_object()) {
        required.push_back(at);
        continue;
      }
      required.push_back(at + "/type");
      required.push_back(at + "/model");
    }
  }
  const nlohmann::json* levels = shape.Find("/levels");
  if (!levels || !levels->is_array() || levels->empty()) {
    required.push_back("/levels");
    return required;
  }
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const nlohmann::json& level = (*levels)[i];
    if (!level.is_array() || level.empty()) {
      required.push_back(fmt::format("/levels/{}", i));
      continue;
    }
    // An object entry must name its kind, while its visual level and colours can fall back to
    // defaults. An entry of another form is required as a whole.
    for (std::size_t j = 0; j < level.size(); ++j)
      required.push_back(level[j].is_object() ? fmt::format("/levels/{}/{}/kind", i, j)
                                              : fmt::format("/levels/{}/{}", i, j));
  }
  return required;
}

VeinTemplates VeinTemplates::Load(const std::filesystem::path& file,
                                  std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  (void)kPartLooksRegistered;
  return Read(
      [&](engine::ContentReader::Rules rules) { return engine::ContentReader::Open(file, std::move(rules)); },
      faults);
}

// The same path as Load for text already in memory. The text is parsed twice, so the view must
// stay valid until this returns.
VeinTemplates VeinTemplates::Parse(std::string_view text, const std::string& fileName,
                                   std::vector<engine::ContentFault>* faults) {
  return Read(
      [&](engine::ContentReader::Rules rules) {
        return engine::ContentReader::Parse(text, fileName, std::move(rules));
      },
      faults);
}

// `open` is called twice and must give the same content both times, since the required list made
// from the first result is applied to the second.
VeinTemplates VeinTemplates::Read(
    const std::function<engine::ContentReader(engine::ContentReader::Rules)>& open,
    std::vector<engine::ContentFault>* faults) {
  // A first, silent look at the file's shape names every template's kind as an entry nothing can
  // stand in for; the reader proper then reports each fault once.
  std::optional<engine::ContentReader> shape;
  {
    // The capture lasts for this block only, so the second opening below is not silenced. The
    // optional lets the first reader be made inside the block and still outlive it.
    engine::LogCapture quiet;
    shape.emplace(open({.version = kVersion}));
  }
  engine::ContentReader reader = open({.version = kVersion, .required = RequiredEntries(*shape)});
  return Read(reader, *shape, faults);
}

VeinTemplates VeinTemplates::Read(engine::ContentReader& reader, engine::ContentReader& shape,
                                  std::vector<engine::ContentFault>* faults) {
  // The containers are walked through the first look's copy of the file: the reader itself only
  // reads leaves, so every member it was not asked for is still named as unknown. A container that
  // is refused whole is marked as read (Find), so it is not named a second time.
  VeinTemplates templates;
  // Needed only during this call: each level template takes a full copy of its kind, so changing
  // one template later does not touch others of that kind.
  std::map<std::string, VeinTemplate> kinds;
  if (const nlohmann::json* node = shape.Find("/kinds")) {
    if (!node->is_object()) {
      reader.Find("/kinds");
      reader.Refuse("/kinds", "must be an object of kinds by name");
    } else {
      if (node->empty()) reader.Find("/kinds");  // nothing inside to name as unknown
      for (const auto& [name, kind] : node->items()) {
        if (!IsName(name)) {
          reader.Refuse("/kinds", "must name its kinds with letters, digits and '_' only (at most 40)",
                        "that kind is left out");
          continue;
        }
        const std::string at = fmt::format("/kinds/{}", name);
        if (!kind.is_object()) {
          reader.Find(at);
          reader.Refuse(at, "must be an object of settings");
          continue;
        }
        // A fresh record for each kind, so a setting one kind leaves out gets the struct's default
        // and not the previous kind's value.
        VeinTemplate settings;
        settings.kind = name;
        ReadKind(reader, at, settings);
        // Stored even if some of its entries were refused, so levels that name this kind still
        // find it and do not raise a further fault.
        kinds.emplace(name, settings);
      }
    }
  }
  if (const nlohmann::json* node = shape.Find("/levels")) {
    if (!node->is_array() || node->empty()) {
      reader.Find("/levels");
      reader.Refuse("/levels", "must be a list of levels, each a list of templates");
    } else {
      for (std::size_t i = 0; i < node->size(); ++i) {
        // The row is added before the level is checked, so a refused level stays as an empty row
        // and later levels keep their index.
        std::vector<VeinTemplate>& level = templates.levels.emplace_back();
        const std::string levelAt = fmt::format("/levels/{}", i);
        if (!(*node)[i].is_array() || (*node)[i].empty()) {
          reader.Find(levelAt);
          reader.Refuse(levelAt, "must be a list of templates (a kind and its colours)");
          continue;
        }
        for (std::size_t j = 0; j < (*node)[i].size(); ++j) {
          const std::string at = fmt::format("{}/{}", levelAt, j);
          if (!(*node)[i][j].is_object()) {
            reader.Find(at);
            reader.Refuse(at, "must be an object with a kind and its colours");
            // A placeholder keeps the position in the list equal to the ResourceId: if entry 1 is
            // refused, entry 2 still lands at index 2.
            level.emplace_back();
            continue;
          }
          std::string kind;
          VeinTemplate settings;
          if (reader.Read(at + "/kind", kind, kKindRule)) {
            // Only a well-formed name that matches no kind is refused here; a failed Read skips
            // this lookup, and the settings stay at their defaults.
            if (auto it = kinds.find(kind); it != kinds.end())
              settings = it->second;
            else
              reader.Refuse(at + "/kind", "must name a kind under /kinds");
          }
          // These reads must follow the copy of the kind, which replaces the whole record and
          // would wipe out a visual level or colour read earlier.
          reader.Read(at + "/typeLevel", settings.typeLevel, 0, kMaxTypeLevel);
          ReadList<3>(reader, at + "/primary", settings.primary, 0.0, 1.0);
          ReadList<3>(reader, at + "/secondary", settings.secondary, 0.0, 1.0);
          // Taken after /primary has been read: a primary of (0.2, 0.5, 0.3) with no /burst gives
          // a burst colour of (0.2, 0.5, 0.3, 1).
          glm::vec3 burst = settings.primary;  // the burst takes the main colour unless told
          ReadList<3>(reader, at + "/burst", burst, 0.0, 1.0);
          settings.destroyParticlesColor = glm::vec4(burst, 1.f);
          level.push_back(settings);
        }
      }
    }
  }
  // These need no look at the shape, as nothing under /effects is required and each effect starts
  // from its defaults in the header.
  ReadEffect(reader, "/effects/spray", templates.spray);
  ReadEffect(reader, "/effects/goldSpray", templates.goldSpray);
  ReadEffect(reader, "/effects/burst", templates.burst);
  ReadEffect(reader, "/effects/goldBurst", templates.goldBurst);
  // Finish must come after the last read, because a member not yet asked for would be named as
  // unknown.
  std::vector<engine::ContentFault> found = reader.Finish();
  const bool fatal =
      std::any_of(found.begin(), found.end(), [](const engine::ContentFault& f) { return f.fatal; });
  // `fatal` is worked out above because this move empties `found`. The caller's list is replaced,
  // not added to, so after a clean load it is empty.
  if (faults) *faults = std::move(found);
  if (fatal) return {};  // the game does not start; nothing half-read is handed out
  // Meshes are built only once the content is accepted, so a refused file costs no model building.
  templates.Build();
  return templates;
}

// Returns a factory that can be called any number of times. It owns copies of the settings and the
// name, so it may outlive the templates it was made from.
VeinDestroyEffectsPool::Template VeinTemplates::EffectTemplate(VeinParticleEffect::Settings settings,
                                                               std::string name) {
  return [settings, name = std::move(name)](engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* object = scene.CreateObject(name, parent);
    // Added before VeinParticleEffect, whose Awake looks for a burst on the same object and could
    // find none the other way round.
    object->AddComponent<engine::ParticleBurst>();
    return object->AddComponent<VeinParticleEffect>(settings);
  };
}

// Gives 0 for a negative or too large level, which lets Find reject a bad level with its
// ResourceId check alone.
int VeinTemplates::templateCount(int level) const {
  return level >= 0 && level < levelCount() ? static_cast<int>(levels[static_cast<std::size_t>(level)].size())
                                            : 0;
}

// The pointer reaches into `levels`, so it must not be kept across a change to the size of those
// lists or beyond the life of this object.
const VeinTemplate* VeinTemplates::Find(int level, int resourceId) const {
  if (resourceId < 0 || resourceId >= templateCount(level)) return nullptr;
  return &levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(resourceId)];
}

std::vector<ThrownPart> VeinTemplates::PartsThrown() const {
  std::vector<ThrownPart> thrown;
  for (int level = 0; level < levelCount(); ++level)
    for (int id = 0; id < templateCount(level); ++id) {
      const VeinTemplate* vein = Find(level, id);
      thrown.push_back(ThrownPart{vein->type, vein->typeLevel, fmt::format("template {} of level {} in {}", id, level, kFile)});
    }
  return thrown;
}

void VeinTemplates::Build() {
  // Veins that do not shimmer share one material, so the field batches by mesh alone.
  auto plain = std::make_shared<engine::Material>("lit");
  plain->SetColor("_GlowColor", glm::vec4(0.f));
  for (auto& level : levels)
    for (VeinTemplate& settings : level) {
      settings.stageMeshes.clear();
      settings.stageLowDetail.clear();
      settings.stageTinyDetail.clear();
      settings.partsPositions.clear();
      for (int stage = 0; stage < settings.stageCount; ++stage) {
        settings.stageMeshes.push_back(std::make_shared<engine::Mesh>(VeinModels::Build(settings, stage)));
        settings.stageLowDetail.push_back(
            std::make_shared<engine::Mesh>(VeinModels::Build(settings, stage, VeinModels::Detail::Low)));
        // A tiny detail that saves nothing over the low one is left out: the low one serves.
        auto tiny = std::make_shared<engine::Mesh>(VeinModels::Build(settings, stage, VeinModels::Detail::Tiny));
        if (tiny->indices.size() >= settings.stageLowDetail.back()->indices.size()) tiny = nullptr;
        settings.stageTinyDetail.push_back(std::move(tiny));
        settings.partsPositions.push_back(VeinModels::PartsPosition(settings, stage));
      }
      if (settings.glow > 0.f) {
        settings.material = std::make_shared<engine::Material>("lit");
        settings.material->SetColor("_GlowColor", glm::vec4(settings.primary, settings.glow));
      } else {
        settings.material = plain;
      }
    }
}

ResourceVein* VeinTemplates::Instantiate(engine::Scene& scene, int level, int resourceId,
                                         engine::Transform* parent, glm::vec3 position,
                                         glm::quat rotation) const {
  const VeinTemplate* settings = Find(level, resourceId);
  if (!settings) {
    engine::Log::Error(
        fmt::format("veins: no template for level {} and ResourceId {}; no vein is made", level, resourceId));
    return nullptr;
  }
  return Instantiate(scene, *settings, parent, position, rotation);
}

ResourceVein* VeinTemplates::Instantiate(engine::Scene& scene, const VeinTemplate& s,
                                         engine::Transform* parent, glm::vec3 position, glm::quat rotation) {
  engine::GameObject* root = scene.CreateObject(fmt::format("Vein {} L{}", s.kind, s.typeLevel), parent);
  // Built inactive and switched on at the end, so every component wakes with its vein complete.
  root->SetActive(false);
  root->transform().SetPositionAndRotation(position, rotation);

  auto* vein = root->AddComponent<ResourceVein>();
  vein->SetTemplateType(s.type);
  vein->typeLevel = s.typeLevel;
  vein->_durabilityMultiplier = s.durabilityMultiplier;
  vein->_valueMultiplier = s.valueMultiplier;
  vein->_totalPartsToDrop = s.totalPartsToDrop;
  vein->destroyParticlesColor = s.destroyParticlesColor;
  vein->_scaleFactor = s.scaleFactor;
  vein->timeToShake = s.timeToShake;

  engine::GameObject* visual = scene.CreateObject("Visual", &root->transform());
  vein->SetVisual(&visual->transform());
  const int stages = static_cast<int>(s.stageMeshes.size());
  for (int i = 0; i < stages; ++i) {
    engine::GameObject* stage = scene.CreateObject(fmt::format("Stage{}", i), &visual->transform());
    auto* renderer = stage->AddComponent<engine::MeshRenderer>(s.stageMeshes[static_cast<std::size_t>(i)], s.material,
                                                               /*castShadows=*/false);
    const auto at = static_cast<std::size_t>(i);
    if (at < s.stageLowDetail.size()) renderer->AddLowDetail(s.stageLowDetail[at], VeinModels::kLowDetailBelowPixels);
    if (at < s.stageTinyDetail.size() && s.stageTinyDetail[at])
      renderer->AddLowDetail(s.stageTinyDetail[at], VeinModels::kTinyDetailBelowPixels);
    stage->SetActive(i == stages - 1);
    vein->stages.push_back(&stage->transform());
    engine::GameObject* parts = scene.CreateObject(fmt::format("Parts{}", i), &visual->transform());
    parts->transform().SetLocalPosition(s.partsPositions[static_cast<std::size_t>(i)]);
    vein->partsPositions.push_back(&parts->transform());
  }

  auto* collider = root->AddComponent<engine::BoxCollider>(
      glm::vec3(s.size, s.height, s.size), glm::vec3(0.f, s.height * 0.5f, 0.f), ResourceVein::kLayer);
  collider->SetEnabled(false);
  vein->collider = collider;
  vein->_blinker = root->AddComponent<ResourcesBlink>(vein);
  if (s.randomHeight > 0.f) root->AddComponent<ResourcesRandomizeHeight>(vein, s.randomHeight);
  if (s.randomPosition > 0.f) root->AddComponent<ResourcesRandomizePosition>(vein, s.randomPosition);
  if (s.randomRotation > 0.f) root->AddComponent<ResourcesRandomizeRotation>(vein, s.randomRotation);
  root->SetActive(true);
  return vein;
}

}  // namespace game
