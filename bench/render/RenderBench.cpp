// Frame cost on the software rasteriser, two scenes in one run at 540 × 960 with shadows on:
// the floor (ground, road and the interface only) and the full field (the floor plus 3 600
// blocks, 1 000 parts and 30 cars). For each: frame-time median and 95th percentile (glFinish
// inside the frame, so the rasteriser's work counts), the main thread's CPU time (cpu_ms), the
// CPU time of all threads, rasteriser's included (work_ms: less swayed by a busy machine), draw calls,
// triangles per pass and heap allocations per frame on the main thread (allocs: the engine's, by
// operator new; all_mallocs: every malloc, the GL driver's included); then the full field over the
// floor.
// Run under xvfb-run; bench/render.sh runs it with 2 and 4 llvmpipe threads.
//
//   bench_render [--no-header] [--frames N] [--render-scale S]
//   LOOPLINE_BENCH_SCREENSHOT=shot.png  saves the full field's last frame (and shot-floor.png)

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawList.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

constexpr int kWidth = 540, kHeight = 960;  // the phone's portrait screen
constexpr int kFieldSide = 60;              // 60 × 60 = 3 600 blocks
constexpr int kParts = 1000;
constexpr int kCars = 30;
constexpr int kWarmupFrames = 60;  // shaders compiled, meshes uploaded, still casters settled into the kept shadow map
constexpr int kDefaultFrames = 200;
constexpr float kLawnHalf = 20.f;           // the lawn inside the road ring
constexpr float kRoadHalf = 21.f;           // the ring's centre line
constexpr float kRoadWidth = 1.2f;

void BuildFloor(Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform().SetPosition(glm::vec3(0.f, 30.f, -24.f));
  cameraObject->transform().SetEulerAngles(glm::vec3(55.f, 0.f, 0.f));
  GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<Light>();
  sun->transform().SetEulerAngles(glm::vec3(50.f, -35.f, 0.f));

  auto groundMaterial = std::make_shared<Material>("ground");
  groundMaterial->SetVector("_Lawn", glm::vec4(-kLawnHalf, kLawnHalf, -kLawnHalf, kLawnHalf));
  scene.CreateObject("Ground")->AddComponent<MeshRenderer>(
      std::make_shared<Mesh>(MeshBuilder::Plane(200.f, 200.f, 1)), groundMaterial, false);

  // A square road ring around the lawn, a little above the ground, as the track's road lies.
  auto road = std::make_shared<Mesh>();
  const glm::vec3 up(0.f, 1.f, 0.f);
  const glm::vec4 asphalt(0.45f, 0.46f, 0.5f, 1.f);
  const float in = kRoadHalf - kRoadWidth / 2.f, out = kRoadHalf + kRoadWidth / 2.f, y = 0.03f;
  for (int side = 0; side < 4; ++side) {
    const glm::mat4 turn = MeshBuilder::Trs(glm::vec3(0.f), glm::vec3(0.f, 90.f * static_cast<float>(side), 0.f));
    const auto at = [&](float x, float z) { return glm::vec3(turn * glm::vec4(x, y, z, 1.f)); };
    MeshBuilder::AddQuad(*road, at(-out, in), at(out, in), at(out, out), at(-out, out), up, asphalt);
  }
  scene.CreateObject("Road")->AddComponent<MeshRenderer>(road, std::make_shared<Material>("lit"), false);
}

void BuildField(Scene& scene) {
  BuildFloor(scene);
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

// The game's interface over the field: a button, a coin counter and a progress bar.
UiDrawList BuildInterface() {
  UiDrawList list;
  UiQuad button;
  button.min = {20.f, 20.f};
  button.max = {170.f, 74.f};
  button.color = {0.2f, 0.2f, 0.24f, 0.92f};
  button.cornerRadius = 12.f;
  list.Add(button);
  UiText label;
  label.min = button.min;
  label.max = button.max;
  label.text = "Expand";
  list.Add(label);
  UiQuad coin;
  coin.min = {380.f, 28.f};
  coin.max = {416.f, 64.f};
  coin.color = {1.f, 0.8f, 0.2f, 1.f};
  coin.sprite = "coin";
  list.Add(coin);
  UiText coins;
  coins.min = {420.f, 20.f};
  coins.max = {530.f, 74.f};
  coins.text = "12.5K";
  coins.align = TextAlign::Left;
  list.Add(coins);
  UiQuad bar;
  bar.min = {70.f, 880.f};
  bar.max = {470.f, 910.f};
  bar.color = {0.3f, 0.8f, 0.4f, 1.f};
  bar.cornerRadius = 15.f;
  bar.fill = FillMethod::Horizontal;
  bar.fillAmount = 0.6f;
  list.Add(bar);
  return list;
}

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Result {
  double medianMs = 0, p95Ms = 0, cpuMs = 0, workMs = 0, allocations = 0, mainTriangles = 0, shadowTriangles = 0;
  double drawCalls = 0, engineAllocations = 0;
};

Result Run(Window& window, Renderer& renderer, void (*build)(Scene&), int frames, const std::string& screenshot) {
  Scene scene;
  build(scene);
  const UiDrawList interface = BuildInterface();
  std::vector<double> wall;
  wall.reserve(static_cast<std::size_t>(frames));
  Result result;
  for (int frame = 0; frame < kWarmupFrames + frames; ++frame) {
    const bool measured = frame >= kWarmupFrames;
    const std::uint64_t allocationsBefore = bench::AllocationCounter::thisThread();
    const std::uint64_t newsBefore = bench::AllocationCounter::thisThreadNew();
    const double cpuBefore = CpuMs(CLOCK_THREAD_CPUTIME_ID), workBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto start = std::chrono::steady_clock::now();
    window.PollEvents(nullptr);
    scene.Update(1.f / 60.f);
    renderer.Render(scene, window, &interface);
    window.Swap();
    glFinish();  // count the rasteriser's work in this frame, not the next
    scene.EndFrame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!measured) continue;
    wall.push_back(ms);
    result.cpuMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    result.workMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - workBefore;
    result.allocations += static_cast<double>(bench::AllocationCounter::thisThread() - allocationsBefore);
    result.engineAllocations += static_cast<double>(bench::AllocationCounter::thisThreadNew() - newsBefore);
    result.drawCalls += renderer.stats().drawCalls;
    result.mainTriangles += static_cast<double>(renderer.stats().triangles);
    result.shadowTriangles += static_cast<double>(renderer.stats().shadowTriangles);
  }
  if (!screenshot.empty()) {
    // Draw once more without swapping, so the back buffer holds the frame that is read.
    renderer.Render(scene, window, &interface);
    renderer.SaveScreenshot(screenshot);
  }
  std::sort(wall.begin(), wall.end());
  result.medianMs = wall[wall.size() / 2];
  result.p95Ms = wall[std::min(wall.size() - 1, wall.size() * 95 / 100)];
  const double n = frames;
  result.cpuMs /= n;
  result.workMs /= n;
  result.allocations /= n;
  result.engineAllocations /= n;
  result.drawCalls /= n;
  result.mainTriangles /= n;
  result.shadowTriangles /= n;
  return result;
}

void PrintRow(const char* threads, const char* scene, const Result& r) {
  std::printf("%-8s %-11s %9.2f %8.2f %8.2f %8.2f %7.1f %10.0f %12.0f %7.2f %9.2f\n", threads, scene, r.medianMs,
              r.p95Ms, r.cpuMs, r.workMs, r.drawCalls, r.mainTriangles, r.shadowTriangles, r.engineAllocations,
              r.allocations);
}

int Main(int argc, char** argv) {
  bool header = true;
  int frames = kDefaultFrames;
  float renderScale = 1.f;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-header") == 0) {
      header = false;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
      if (frames < 1) {
        std::fprintf(stderr, "bench_render: --frames wants a whole number above 0, got '%s'\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--render-scale") == 0 && i + 1 < argc) {
      char* end = nullptr;
      renderScale = std::strtof(argv[++i], &end);
      if (end == argv[i] || *end != '\0' || !(renderScale > 0.f && renderScale <= 1.f)) {
        std::fprintf(stderr, "bench_render: --render-scale wants a number in (0, 1], got '%s'\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "bench_render: unknown argument '%s' (try --no-header, --frames N, --render-scale S)\n",
                   argv[i]);
      return 2;
    }
  }
  // The table is the standard output; the engine's log lines (the window's driver, errors) go beside it.
  Log::SetSink([](LogLevel, std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the X and GL drivers keep allocations for the life of the process
#endif
  Window window;
  if (!window.Open(kWidth, kHeight, "render bench")) {
    std::fprintf(stderr, "bench_render: %s\n", window.error().c_str());
    return 1;
  }
  Renderer renderer;
  std::string error;
  if (!renderer.Initialize(error)) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return 1;
  }
  renderer.SetRenderScale(renderScale);
  std::string fieldShot, floorShot;
  if (const char* shot = std::getenv("LOOPLINE_BENCH_SCREENSHOT")) {
    fieldShot = shot;
    const std::size_t dot = fieldShot.rfind('.');
    floorShot = dot == std::string::npos ? fieldShot + "-floor" : fieldShot.substr(0, dot) + "-floor" + fieldShot.substr(dot);
  }
  const Result floor = Run(window, renderer, BuildFloor, frames, floorShot);
  const Result field = Run(window, renderer, BuildField, frames, fieldShot);

  const char* threadsEnv = std::getenv("LP_NUM_THREADS");
  const char* threads = threadsEnv && *threadsEnv ? threadsEnv : "default";
  if (header) {
    std::printf("%-8s %-11s %9s %8s %8s %8s %7s %10s %12s %7s %9s\n", "threads", "scene", "median_ms", "p95_ms",
                "cpu_ms", "work_ms", "draws", "main_tris", "shadow_tris", "allocs", "all_mallocs");
  }
  if (renderer.renderScale() < 1.f) std::printf("(scene drawn at %.2f of 540 x 960)\n", renderer.renderScale());
  PrintRow(threads, "floor", floor);
  PrintRow(threads, "full_field", field);
  std::printf("%-8s %-11s %8.2fx %7.2fx%s\n", threads, "full/floor", field.medianMs / floor.medianMs,
              field.p95Ms / floor.p95Ms, bench::AllocationCounter::enabled() ? "" : "   (allocations not counted here)");
  return 0;
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) { return engine::Main(argc, argv); }
