/*
 * Assembles the level editor: a playfield without the game's own run, the vein templates, a camera
 * view, the LevelEditor that ties them together, and a tool panel. The layout to edit is looked up
 * in the data folder and the shipped assets, and a name with no file starts an empty layout.
 * Opening has to come before the panel is built, because the panel shows the level's name. If a
 * layout cannot be read, the editor still appears but has no folder to save to. The play callback
 * is passed on to the editor untouched.
 */
#include "app/EditorScene.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "game/editor/EditorPalette.h"
#include "game/editor/EditorToolbar.h"
#include "game/editor/EditorView.h"
#include "game/editor/LevelEditor.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/EditorSpawner.h"
#include "game/resources/LevelContent.h"
#include "game/resources/LevelData.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/resources/VeinTemplates.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace app {
namespace {

using engine::UiFactory;

// Used for the panel itself and for EditorView, which has to know how much of the window the panel
// covers.
constexpr float kPanelWidth = 420.f;    // reference pixels of the tool panel on the right
constexpr float kPadding = 16.f;
constexpr glm::vec4 kPanel{0.1f, 0.12f, 0.17f, 0.94f};
constexpr glm::vec4 kBackdrop{0.16f, 0.2f, 0.17f, 1.f};  // around the field: a dark lawn

std::filesystem::path AssetsRoot(engine::Scene& scene) {
  // Without registered text resources the path falls back to "assets", relative to the working
  // directory.
  const engine::TextResources* resources = scene.Get<engine::TextResources>();
  return resources ? resources->assetsRoot() : std::filesystem::path("assets");
}

// Each (level, ResourceId) of the templates as a scene template, named as the game names them.
std::vector<game::ResourceLevels> RegisterVeins(engine::Scene& scene, std::shared_ptr<const game::VeinTemplates> veins) {
  std::vector<game::ResourceLevels> groups;
  for (int level = 0; level < veins->levelCount(); ++level) {
    // A level without templates still adds an empty group, so that the index in groups stays the
    // level and the index in resources stays the template id: "Vein L1 #2" is
    // groups[1].resources[2].
    game::ResourceLevels group;
    for (int id = 0; id < veins->templateCount(level); ++id) {
      std::string name = fmt::format("Vein L{} #{}", level, id);
      // The closure shares ownership of the templates, so they live as long as the scene template
      // does. A failed Instantiate() is passed on as null.
      scene.RegisterTemplate(name, [veins, level, id](engine::Scene& s) -> engine::GameObject* {
        game::ResourceVein* vein = veins->Instantiate(s, level, id, nullptr, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        return vein ? &vein->gameObject() : nullptr;
      });
      // The name is moved away here, so this has to follow the registration that uses it.
      group.resources.push_back(std::move(name));
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

void BuildPanel(engine::Scene& scene, game::LevelEditor& editor, const game::VeinTemplates& veins) {
  engine::GameObject* root = UiFactory::CreateCanvas(scene, "Editor Canvas");
  auto* canvas = root->GetComponent<engine::Canvas>();
  // The same reference size is given to EditorView later; the two have to agree, or the view would
  // misjudge the width of the panel.
  canvas->referenceSize = glm::vec2(kEditorWidth, kEditorHeight);
  // A frame round the cell under the pointer, under the panel in drawing order: a faint fill and
  // four edges, so the vein and its id stay visible inside it.
  engine::Image* cursor = UiFactory::CreateImage(scene, root->transform(), "Cell Cursor", glm::vec4(1.f, 1.f, 1.f, 0.15f));
  cursor->raycastTarget = false;  // the field under it takes the pointer
  engine::RectTransform& cursorRect = UiFactory::RectOf(*cursor);
  // Measured from the top left corner of the canvas, with the pivot in the middle, so a position
  // set later is the centre of the frame.
  cursorRect.anchorMin = cursorRect.anchorMax = {0.f, 1.f};
  cursorRect.pivot = {0.5f, 0.5f};
  constexpr float kEdge = 3.f;  // reference pixels
  // Anchors stretch a line along its side, so the size adds nothing in that direction and three
  // pixels across it.
  const glm::vec2 edges[4][3] = {{{0.f, 0.f}, {1.f, 0.f}, {0.f, kEdge}},   // bottom: anchors, then the size added
                                 {{0.f, 1.f}, {1.f, 1.f}, {0.f, kEdge}},   // top
                                 {{0.f, 0.f}, {0.f, 1.f}, {kEdge, 0.f}},   // left
                                 {{1.f, 0.f}, {1.f, 1.f}, {kEdge, 0.f}}};  // right
  for (const auto& edge : edges) {
    engine::Image* line = UiFactory::CreateImage(scene, cursor->transform(), "Edge", glm::vec4(1.f));
    line->raycastTarget = false;
    engine::RectTransform& r = UiFactory::RectOf(*line);
    r.anchorMin = edge[0];
    r.anchorMax = edge[1];
    // Using the first anchor as the pivot makes the lines grow inwards: the right edge has its
    // pivot at x = 1 and extends to the left, the top edge has it at y = 1 and extends downwards.
    r.pivot = edge[0];
    r.sizeDelta = edge[2];
    r.anchoredPosition = {0.f, 0.f};
  }
  // Starts hidden; the editor holds the pointer and decides when to show it.
  cursor->gameObject().SetActive(false);
  editor.cursor = cursor;
  engine::Image* panel = UiFactory::CreateImage(scene, root->transform(), "Tool Panel", kPanel);
  engine::RectTransform& rect = UiFactory::RectOf(*panel);
  rect.anchorMin = {1.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.pivot = {1.f, 0.5f};
  // The anchors already span the full height, so a height of 0 here means nothing is added to it,
  // while the width is exactly kPanelWidth.
  rect.sizeDelta = {kPanelWidth, 0.f};
  rect.anchoredPosition = {0.f, 0.f};

  engine::Text* title = UiFactory::CreateText(scene, panel->transform(), "Title", "Level editor: " + editor.level.levelName, 30.f);
  title->align = engine::TextAlign::Left;
  UiFactory::RectOf(*title).Place({0.f, 1.f}, {kPadding, -kPadding}, {kPanelWidth - 2.f * kPadding, 40.f});
  engine::Text* hint = UiFactory::CreateText(scene, panel->transform(), "Palette Hint",
                                             "Veins by level; the number is the template id", 18.f);
  hint->align = engine::TextAlign::Left;
  hint->color = glm::vec4(0.78f, 0.82f, 0.9f, 1.f);
  UiFactory::RectOf(*hint).Place({0.f, 1.f}, {kPadding, -kPadding - 44.f}, {kPanelWidth - 2.f * kPadding, 26.f});

  auto* palette = panel->gameObject().AddComponent<game::EditorPalette>();
  palette->editor = &editor;
  // Build() returns the height the palette took, and the toolbar is placed below it. With 300
  // used, the toolbar starts at -16 - 78 - 300 - 14 = -408.
  const float used = palette->Build(panel->transform(), veins, {kPadding, -kPadding - 78.f});
  auto* toolbar = panel->gameObject().AddComponent<game::EditorToolbar>();
  toolbar->editor = &editor;
  toolbar->Build(panel->transform(), {kPadding, -kPadding - 78.f - used - 14.f}, kPanelWidth - 2.f * kPadding);
}

}  // namespace

// Returns true with a layout ready to edit, either loaded or new, and false when a file exists but
// cannot be used. In that case layout has already been overwritten by the load, so a caller must
// not go on with it.
bool OpenLayout(const std::string& assetsRoot, const std::string& dataFolder, const std::string& name, int gridWidth,
                int gridHeight, game::LevelData& layout) {
  const engine::TextResources shipped{std::filesystem::path(assetsRoot)};
  std::optional<engine::TextResources> saved;
  // An empty data folder leaves saved unset, and the shipped assets are then the single source.
  // The chosen source refers to one of these two locals, so it must not be kept beyond this
  // function.
  if (!dataFolder.empty()) saved.emplace(std::filesystem::path(dataFolder));
  const engine::TextResources& source = game::LevelData::SourceOf(saved ? &*saved : nullptr, shipped, name);
  std::error_code ec;
  const std::optional<std::filesystem::path> file = source.Resolve(game::LevelData::ResourcePath(name));
  // symlink_status looks at the link itself, so a link whose target is gone counts as an existing
  // file and is not mistaken for a new layout. The error code form keeps a failed query from
  // throwing.
  if (!file || !std::filesystem::exists(std::filesystem::symlink_status(*file, ec))) {
    layout = game::LevelData();
    // A new layout takes its size from the playfield's settings, so it fits the grid the scene has
    // built.
    layout.Resize(gridWidth, gridHeight);
    layout.assetName = layout.levelName = name;
    engine::Log::Infof("editor: {} is a new layout of {} x {} cells", name, gridWidth, gridHeight);
    return true;
  }
  std::vector<engine::ContentFault> faults;
  layout = game::LevelData::Load(source, name, &faults);
  for (const engine::ContentFault& fault : faults)
    if (fault.fatal || !layout.hasLayout()) {
      // Reached on a fatal fault, or on a lesser one that left no layout. Faults that still leave
      // a usable layout let the editor open it.
      engine::Log::Errorf("editor: {} cannot be opened; fix or remove the file first, nothing was changed", file->string());
      return false;
    }
  layout.levelName = name;  // saved under the name it was opened by, so the game finds it again
  engine::Log::Infof("editor: editing {}", file->string());
  return true;
}

void BuildEditorScene(engine::Scene& scene, const engine::Options& options,
                      std::function<void(const std::string& levelName)> play) {
  const std::filesystem::path root = AssetsRoot(scene);
  const game::PlayfieldSettings settings = game::PlayfieldSettings::Load(root / "config" / "playfield.json");
  const game::Playfield playfield = game::BuildPlayfield(scene, settings, false);

  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles(glm::vec3(60.f, -30.f, 0.f));

  auto veins = std::make_shared<game::VeinTemplates>(game::VeinTemplates::Load(root / game::VeinTemplates::kFile));
  // The game's spawner type holds the templates; it never spawns here, so it stays switched off.
  engine::GameObject* holder = scene.CreateObject("ResourcesSpawner");
  auto* templatesHolder = holder->AddComponent<game::ResourcesSpawner>();
  templatesHolder->gridSystem = playfield.gridSystem;
  templatesHolder->track = playfield.track;
  templatesHolder->resourcesTemplates = RegisterVeins(scene, veins);
  templatesHolder->SetEnabled(false);

  // A scene without a data folder gives an empty path, which OpenLayout() takes to mean that there
  // are no saved layouts to look at.
  const engine::DataFolder* data = scene.Get<engine::DataFolder>();
  auto* spawner = scene.CreateObject("EditorSpawner")->AddComponent<game::EditorSpawner>();
  spawner->gridSystem = playfield.gridSystem;
  spawner->track = playfield.track;
  spawner->_spawner = templatesHolder;
  spawner->spawner = templatesHolder;
  spawner->dataFolder = data ? data->root() : std::filesystem::path();

  engine::GameObject* cameraObject = scene.CreateObject("Editor Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = kBackdrop;
  auto* view = cameraObject->AddComponent<game::EditorView>();
  view->camera = camera;
  view->gridSystem = playfield.gridSystem;
  view->panelReferenceWidth = kPanelWidth;
  view->referenceSize = glm::vec2(kEditorWidth, kEditorHeight);

  auto* editor = scene.CreateObject("Level Editor")->AddComponent<game::LevelEditor>();
  editor->spawner = spawner;
  editor->view = view;
  editor->gridSystem = playfield.gridSystem;
  // A raw pointer without ownership; the closures registered by RegisterVeins() are what keep the
  // templates alive after this function ends.
  editor->templates = veins.get();
  editor->onPlay = std::move(play);
  // The templates outlive every vein made from them: the registered templates hold them too.
  game::LevelData layout;
  const std::string name = options.level.empty() ? game::LevelContent::kFirstLevel : options.level;
  if (OpenLayout(root.string(), spawner->dataFolder.string(), name, settings.gridWidth, settings.gridHeight, layout)) {
    editor->Open(std::move(layout));
  } else {
    // main refuses such a layout before the run; should it break under a running editor, nothing
    // may be saved over it.
    spawner->dataFolder.clear();
    editor->status = "the layout cannot be opened; nothing will be saved";
  }
  // Comes after the opening, so the ids are switched on for the layout just loaded.
  if (options.debug) editor->ShowIds(true);
  BuildPanel(scene, *editor, *veins);
  // Uses the window size from the command line when one was given, otherwise the editor's default
  // size.
  view->Fit(glm::vec2(options.size ? options.size->width : kEditorWidth, options.size ? options.size->height : kEditorHeight));
}

}  // namespace app
