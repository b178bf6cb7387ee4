/*
 * Fills a scene with a camera, a sun, a ground plane, a patterned field of blocks, a particle
 * effect and a label. The blocks share three meshes and four materials, so the renderer can group
 * them into few instanced draws. After the build, the one moving part defined here is a small
 * component that triggers a burst at a fixed interval.
 */
#include "platform/render/RenderDemo.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/WorldText.h"

namespace engine {

namespace {

constexpr float kBurstInterval = 1.f;  // seconds between the demo's bursts

// Plays a burst of chips over one of the blocks every second.
class DemoBurstPlayer : public Component {
 public:
  explicit DemoBurstPlayer(ParticleBurst* burst) : _burst(burst) {}

 protected:
  void Update() override {
    _wait -= scene().time().deltaTime();
    if (_wait > 0.f) return;
    // Adding the interval instead of resetting keeps the overshoot: a wait of -0.02 becomes 0.98,
    // so the rhythm does not drift. The wait starts at zero, so the first update with any elapsed
    // time plays a burst at once.
    _wait += kBurstInterval;
    const glm::vec3 at(scene().random().Range(-3.f, 3.f), 1.2f, scene().random().Range(-3.f, 3.f));
    _burst->Play(at, 24, glm::vec4(0.85f, 0.6f, 0.3f, 1.f), 5.f, 1.2f, 12.f);
  }

 private:
  // Not owned; the burst sits on the same object as this component and has to outlive its updates.
  ParticleBurst* _burst;
  float _wait = 0.f;
};

}  // namespace

void BuildRenderDemo(Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform().SetPosition(glm::vec3(0.f, 14.f, -10.f));
  cameraObject->transform().SetEulerAngles(glm::vec3(55.f, 0.f, 0.f));

  GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<Light>();
  sun->transform().SetEulerAngles(glm::vec3(50.f, -35.f, 0.f));

  auto groundMaterial = std::make_shared<Material>("ground");
  // Two min, max pairs. The outermost blocks stand at 3 × 1.4 = 4.2, so the lawn reaches 1.3 units
  // past their centres.
  groundMaterial->SetVector("_Lawn", glm::vec4(-5.5f, 5.5f, -5.5f, 5.5f));
  auto groundMesh = std::make_shared<Mesh>(MeshBuilder::Plane(60.f, 60.f, 1));
  GameObject* ground = scene.CreateObject("Ground");
  ground->AddComponent<MeshRenderer>(groundMesh, groundMaterial, false);

  const glm::vec4 colors[] = {{0.93f, 0.76f, 0.25f, 1.f}, {0.55f, 0.57f, 0.6f, 1.f}, {0.36f, 0.62f, 0.3f, 1.f},
                              {0.72f, 0.42f, 0.3f, 1.f}};
  std::shared_ptr<Material> materials[4];
  for (int i = 0; i < 4; ++i) materials[i] = std::make_shared<Material>("lit", colors[i]);
  materials[0]->SetColor("_GlowColor", glm::vec4(1.f, 0.85f, 0.3f, 0.15f));  // gold shines a little
  auto box = std::make_shared<Mesh>(MeshBuilder::RoundedBox(glm::vec3(0.8f), 0.12f, 1));
  auto cylinder = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.4f, 0.9f, 8));
  auto cone = std::make_shared<Mesh>(MeshBuilder::Cone(0.45f, 1.2f, 7));
  std::shared_ptr<Mesh> shapes[3] = {box, cylinder, cone};
  int n = 0;
  for (int z = -3; z <= 3; ++z)
    for (int x = -3; x <= 3; ++x) {
      // Drops a cell when x + z is odd and x * z is not a multiple of 3: (1, 2) is skipped, while
      // (1, 0) stays because its product is 0.
      if ((x + z) % 2 != 0 && (x * z) % 3 != 0) continue;  // a loose pattern, not a full grid
      GameObject* block = scene.CreateObject("Block");
      // The 7 here and the 9 below keep the sums positive for negative coordinates, since % would
      // otherwise give a negative index. The first block, at (-3, -3) with n = 0, gets shape 4 % 3
      // = 1 and material 6 % 4 = 2.
      const int shape = (n + z + 7) % 3;
      block->AddComponent<MeshRenderer>(shapes[shape], materials[(n * 7 + x + 9) % 4]);
      // Half of the 1.2, 0.9 and 0.8 passed to the builders above; change them together.
      const float lift = shape == 2 ? 0.6f : (shape == 1 ? 0.45f : 0.4f);
      block->transform().SetPosition(glm::vec3(x * 1.4f, lift, z * 1.4f));
      block->transform().SetEulerAngles(glm::vec3(0.f, static_cast<float>(n * 23 % 90), 0.f));
      ++n;
    }

  GameObject* effects = scene.CreateObject("Chips");
  auto* burst = effects->AddComponent<ParticleBurst>();
  effects->AddComponent<DemoBurstPlayer>(burst);

  GameObject* label = scene.CreateObject("Label");
  label->AddComponent<WorldText>("等级 3 · MAX", 0.9f, glm::vec4(1.f, 1.f, 1.f, 1.f));
  label->transform().SetPosition(glm::vec3(0.f, 2.8f, 0.f));
}

}  // namespace engine
