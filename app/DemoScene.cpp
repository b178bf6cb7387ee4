/*
 * Puts an interface panel over the engine's render demo and gives two of that demo's blocks to a
 * DemoDirector. The render demo has to be built first, because its blocks are then looked up by
 * name. Interface elements are nested under the panel, so they move with it, and their listeners
 * do nothing but log.
 */
#include "app/DemoScene.h"

#include "app/DemoDirector.h"
#include "platform/core/Log.h"
#include "platform/render/RenderDemo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace app {
namespace {

using engine::UiFactory;

constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.16f, 0.82f};
constexpr glm::vec4 kAccent{0.98f, 0.74f, 0.2f, 1.f};
constexpr glm::vec4 kTrack{0.25f, 0.28f, 0.36f, 1.f};

// The interface of the demonstration: a panel at the bottom with a label, a filled bar, a slider
// and a button that logs its clicks.
void BuildDemoInterface(engine::Scene& scene) {
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Demo Canvas");

  engine::Image* panel = UiFactory::CreateImage(scene, canvas->transform(), "Panel", kPanelColor);
  panel->cornerRadius = 36.f;
  UiFactory::RectOf(*panel).Place({0.5f, 0.f}, {0.f, 60.f}, {980.f, 520.f});
  engine::Transform& root = panel->transform();

  engine::Text* label = UiFactory::CreateText(scene, root, "Level", "等级 3 · 1.5千", 64.f);
  UiFactory::RectOf(*label).Place({0.5f, 1.f}, {0.f, -40.f}, {900.f, 80.f});

  engine::Image* barBack = UiFactory::CreateImage(scene, root, "Bar", kTrack);
  barBack->cornerRadius = 20.f;
  UiFactory::RectOf(*barBack).Place({0.5f, 1.f}, {0.f, -160.f}, {860.f, 44.f});
  engine::Image* barFill = UiFactory::CreateImage(scene, barBack->transform(), "Fill", kAccent);
  barFill->cornerRadius = 20.f;
  barFill->fillMethod = engine::FillMethod::Horizontal;
  barFill->fillAmount = 0.65f;
  // The fill covers the whole bar and fillAmount decides how much of it shows: 0.65 of 860 is 559
  // units.
  UiFactory::RectOf(*barFill).Stretch();

  engine::RectTransform* sliderRect = UiFactory::CreateRect(scene, root, "Slider");
  sliderRect->Place({0.5f, 1.f}, {0.f, -250.f}, {860.f, 40.f});
  // The slider component sits on a plain rectangle, with the two images as its children. The back
  // is created before the fill, which keeps the fill in front.
  auto* slider = sliderRect->gameObject().AddComponent<engine::Slider>();
  engine::Image* sliderBack = UiFactory::CreateImage(scene, sliderRect->transform(), "Back", kTrack);
  sliderBack->cornerRadius = 20.f;
  UiFactory::RectOf(*sliderBack).Stretch();
  engine::Image* sliderFill = UiFactory::CreateImage(scene, sliderRect->transform(), "Fill", {0.35f, 0.8f, 0.45f, 1.f});
  sliderFill->cornerRadius = 20.f;
  UiFactory::RectOf(*sliderFill).Stretch();
  sliderFill->fillMethod = engine::FillMethod::Horizontal;
  slider->SetFillImage(sliderFill);
  slider->SetValue(0.4f);
  // Subscribed after SetValue(), so setting the starting value 0.4 writes no line to the log.
  slider->onValueChanged.Subscribe([](float value) { engine::Log::Infof("demo: slider {:.2f}", value); });

  engine::Button* button = UiFactory::CreateButton(scene, root, "Button", kAccent);
  UiFactory::RectOf(*button).Place({0.5f, 0.f}, {0.f, 50.f}, {520.f, 130.f});
  // The result is used without a test, so this relies on CreateButton() placing an Image on the
  // button's own object.
  button->gameObject().GetComponent<engine::Image>()->cornerRadius = 40.f;
  engine::Text* caption = UiFactory::CreateText(scene, button->transform(), "Caption", "MAX", 60.f);
  caption->color = {0.15f, 0.1f, 0.05f, 1.f};
  UiFactory::RectOf(*caption).Stretch();
  button->onClick.Subscribe([] { engine::Log::Info("demo: button clicked"); });
}

}  // namespace

void BuildDemoScene(engine::Scene& scene, const engine::Options& /*options*/) {
  engine::BuildRenderDemo(scene);
  BuildDemoInterface(scene);

  engine::GameObject* director = scene.CreateObject("Demo Director");
  auto* demo = director->AddComponent<DemoDirector>();
  // Both searches use the same name. Renaming the first block to "Bouncer" is what makes the
  // second search reach another block; without it one block would be both bouncer and spinner.
  // With a single block the spinner stays null, and with none both do; the director tests for
  // either case.
  demo->bouncer = scene.FindByName("Block");
  if (demo->bouncer) demo->bouncer->SetName("Bouncer");
  demo->spinner = scene.FindByName("Block");
  if (demo->spinner) demo->spinner->SetName("Spinner");
}

}  // namespace app
