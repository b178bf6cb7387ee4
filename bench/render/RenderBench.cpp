// Frame times of a full field on the software rasteriser: 3 600 blocks, 1 000 parts and 30 cars
// at 540 × 960 with shadows. Run under xvfb-run; reports the median and 95th percentile frame.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

constexpr int kFieldSide = 60;   // 60 × 60 = 3 600 blocks
constexpr int kParts = 1000;
constexpr int kCars = 30;

void BuildField(Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform().SetPosition(glm::vec3(0.f, 30.f, -24.f));
  cameraObject->transform().SetEulerAngles(glm::vec3(55.f, 0.f, 0.f));
  GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<Light>();
  sun->transform().SetEulerAngles(glm::vec3(50.f, -35.f, 0.f));

  auto groundMaterial = std::make_shared<Material>("ground");
  groundMaterial->SetVector("_Lawn", glm::vec4(-20.f, 20.f, -20.f, 20.f));
  scene.CreateObject("Ground")->AddComponent<MeshRenderer>(
      std::make_shared<Mesh>(MeshBuilder::Plane(200.f, 200.f, 1)), groundMaterial, false);

  std::shared_ptr<Mesh> blocks[3] = {std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(0.8f))),
                                     std::make_shared<Mesh>(MeshBuilder::Cylinder(0.4f, 0.8f, 7)),
                                     std::make_shared<Mesh>(MeshBuilder::Cone(0.45f, 1.f, 6))};
  std::shared_ptr<Material> colors[4] = {std::make_shared<Material>("lit", glm::vec4(0.93f, 0.76f, 0.25f, 1.f)),
                                         std::make_shared<Material>("lit", glm::vec4(0.55f, 0.57f, 0.6f, 1.f)),
                                         std::make_shared<Material>("lit", glm::vec4(0.36f, 0.62f, 0.3f, 1.f)),
                                         std::make_shared<Material>("lit", glm::vec4(0.72f, 0.42f, 0.3f, 1.f))};
  for (int z = 0; z < kFieldSide; ++z)
    for (int x = 0; x < kFieldSide; ++x) {
      auto* r = scene.CreateObject("Block")->AddComponent<MeshRenderer>(blocks[(x + z) % 3], colors[(x * 7 + z) % 4]);
      r->transform().SetPosition(glm::vec3(x - kFieldSide / 2, 0.45f, z - kFieldSide / 2));
    }
  auto part = std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(0.25f)));
  for (int i = 0; i < kParts; ++i) {
    auto* r = scene.CreateObject("Part")->AddComponent<MeshRenderer>(part, colors[i % 4], false);
    r->transform().SetPosition(glm::vec3((i % 50) * 0.5f - 12.f, 0.15f, (i / 50) * 0.5f - 16.f));
  }
  Mesh car = MeshBuilder::RoundedBox(glm::vec3(1.f, 0.6f, 1.6f), 0.12f, 1, glm::vec4(0.85f, 0.2f, 0.2f, 1.f));
  const Mesh wheel = MeshBuilder::Cylinder(0.22f, 0.15f, 8, glm::vec4(0.15f, 0.15f, 0.15f, 1.f));
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f})
      MeshBuilder::Append(car, wheel, MeshBuilder::Trs(glm::vec3(x, -0.3f, z), glm::vec3(0.f, 0.f, 90.f)));
  auto carMesh = std::make_shared<Mesh>(std::move(car));
  auto carMaterial = std::make_shared<Material>("lit");
  for (int i = 0; i < kCars; ++i) {
    auto* r = scene.CreateObject("Car")->AddComponent<MeshRenderer>(carMesh, carMaterial);
    r->transform().SetPosition(glm::vec3(-14.f + i, 0.6f, -18.f));
  }
}

void BM_FullField(benchmark::State& state) {
  Window window;
  if (!window.Open(540, 960, "render bench")) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  Renderer renderer;
  std::string error;
  if (!renderer.Initialize(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Scene scene;
  BuildField(scene);
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window.PollEvents(nullptr);
    scene.Update(1.f / 60.f);
    renderer.Render(scene, window, nullptr);
    window.Swap();
    glFinish();  // count the rasteriser's work in this frame, not the next
    scene.EndFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds * 1000.0);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["shadow_tris"] = static_cast<double>(renderer.stats().shadowTriangles);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().instances;
  state.counters["culled"] = renderer.stats().culled;
  if (const char* shot = std::getenv("LOOPLINE_BENCH_SCREENSHOT")) renderer.SaveScreenshot(shot);
}
BENCHMARK(BM_FullField)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
