// Frame cost of the game on the software rasteriser: the game's own scene (app::BuildGameScene on
// the shipped assets, through bench/support/HeaviestMoment) drawn by the game's Renderer in a real
// window at 540 × 960 with shadows on and the HUD's draw list on top, every frame as the windowed
// binary runs it (the interface's input pass, the scene's update, the draw list, drawing, the swap,
// the end of frame), the train of 30 wagons driving all the while. Three scenes:
//   level_1   the first level's heaviest moment: the track at the spawner's limit, every ring
//             outside it standing, 400 parts in the hold and 400 on the road
//   floor     the same moment with the resource field switched off (veins, parts, their effects):
//             the ground and scenery, the track, the stations, the train and the HUD
//   field_60  the heaviest moment of the campaign's first level on a 60 × 60 field
// For each: frame-time median and 95th percentile (glFinish inside the frame, so the rasteriser's
// work counts), the main thread's CPU time (cpu_ms), the CPU time of all threads, rasteriser's
// included (work_ms: less swayed by a busy machine), draw calls, triangles per pass and heap
// allocations per frame on the main thread (allocs: ours, by operator new; all_mallocs: every
// malloc, the GL driver's included); then each full field over the floor.
// Run under xvfb-run; bench/render.sh runs it with 2 and 4 llvmpipe threads.
//
//   bench_render [--no-header] [--frames N] [--render-scale S]
//   LOOPLINE_BENCH_SCREENSHOT=shot.png  saves each scene's last frame: shot-floor.png,
//                                       shot-level_1.png, shot-field_60.png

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

#include <glm/geometric.hpp>

#include "AllocationCounter.h"
#include "HeaviestMoment.h"
#include "game/collection/Ladle.h"
#include "game/collection/RoadSide.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

constexpr int kWidth = 540, kHeight = 960;  // the phone's portrait screen
constexpr int kFieldSide = 60;              // the campaign's largest field
constexpr int kWarmupFrames = 60;  // shaders compiled, meshes uploaded, still casters settled into the kept shadow map
constexpr int kDefaultFrames = 200;

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Result {
  double medianMs = 0, p95Ms = 0, cpuMs = 0, workMs = 0, allocations = 0, mainTriangles = 0, shadowTriangles = 0;
  double drawCalls = 0, engineAllocations = 0;
  double shadowDrawCalls = 0, movingCasters = 0, keptShadowRedraws = 0, instances = 0;  // said beside the table
  double logicCpuMs = 0;  // the main thread's CPU in the scene's update and the interface passes
};

// Draws the warm-up and then `frames` measured frames of the moment with a renderer of its own;
// false (with the line said) when the renderer cannot start.
bool Run(Window& window, bench::HeaviestMoment& moment, int frames, float renderScale, const std::string& screenshot,
         Result& result) {
  Renderer renderer;
  std::string error;
  if (!renderer.Initialize(error)) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return false;
  }
  renderer.SetRenderScale(renderScale);
  Scene& scene = moment.scene();
  const UiDrawList& interface = scene.System<UiSystem>().drawList();
  std::vector<double> wall;
  wall.reserve(static_cast<std::size_t>(frames));
  result = Result{};
  for (int frame = 0; frame < kWarmupFrames + frames; ++frame) {
    const bool measured = frame >= kWarmupFrames;
    const std::uint64_t allocationsBefore = bench::AllocationCounter::thisThread();
    const std::uint64_t newsBefore = bench::AllocationCounter::thisThreadNew();
    const double cpuBefore = CpuMs(CLOCK_THREAD_CPUTIME_ID), workBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto start = std::chrono::steady_clock::now();
    window.PollEvents(nullptr);
    moment.BeginFrame();
    const double logicCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    renderer.Render(scene, window, &interface);
    window.Swap();
    glFinish();  // count the rasteriser's work in this frame, not the next
    moment.EndFrame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!measured) continue;
    wall.push_back(ms);
    result.cpuMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    result.logicCpuMs += logicCpu;
    result.workMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - workBefore;
    result.allocations += static_cast<double>(bench::AllocationCounter::thisThread() - allocationsBefore);
    result.engineAllocations += static_cast<double>(bench::AllocationCounter::thisThreadNew() - newsBefore);
    result.drawCalls += renderer.stats().drawCalls;
    result.mainTriangles += static_cast<double>(renderer.stats().triangles);
    result.shadowTriangles += static_cast<double>(renderer.stats().shadowTriangles);
    result.shadowDrawCalls += renderer.stats().shadowDrawCalls;
    result.movingCasters += renderer.stats().movingCasters;
    result.keptShadowRedraws += renderer.stats().stillShadowsDrawn ? 1 : 0;
    result.instances += renderer.stats().instances;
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
  result.logicCpuMs /= n;
  result.workMs /= n;
  result.allocations /= n;
  result.engineAllocations /= n;
  result.drawCalls /= n;
  result.mainTriangles /= n;
  result.shadowTriangles /= n;
  result.shadowDrawCalls /= n;
  result.movingCasters /= n;
  result.instances /= n;
  return true;
}

// Builds the heaviest moment of campaign level `level` for the window; null (with the lines said)
// when it cannot stand as it should.
std::unique_ptr<bench::HeaviestMoment> BuildMoment(const char* name, int level, const Window& window) {
  bench::HeaviestMoment::Settings settings;
  settings.level = level;
  settings.window = glm::vec2(window.size());
  settings.tutorialCompleted = true;  // as a player sees the field at that moment
  auto moment = std::make_unique<bench::HeaviestMoment>(settings);
  if (moment->problem().empty()) return moment;
  for (const std::string& line : moment->buildErrors()) std::fprintf(stderr, "%s\n", line.c_str());
  std::fprintf(stderr, "bench_render: %s: %s\n", name, moment->problem().c_str());
  return nullptr;
}

// What the scene holds, on the error stream beside the table, so a run shows what it drew.
void Describe(const char* name, int level, bench::HeaviestMoment& moment) {
  std::size_t onRoad = 0;
  for (Transform* side : moment.track->sidePoints)
    if (auto* road = side ? side->gameObject().GetComponent<game::RoadSide>() : nullptr) onRoad += road->GetResources().size();
  const int width = moment.track->width.x;
  const Camera* camera = Camera::Main(moment.scene());
  const double distance = camera ? static_cast<double>(glm::length(camera->transform().position())) : 0.0;
  std::fprintf(stderr,
               "bench_render: %s: level %d, track %d of %d cells, %zu veins standing, %zu wagons at speed %.1f, %d parts "
               "in the hold, %zu on the road; the camera %.1f units from the field's centre\n",
               name, level + 1, width, moment.spawner->Limit(), moment.scene().FindAll<game::ResourceVein>().size(),
               moment.train->wagons.size(), static_cast<double>(moment.train->speed()),
               static_cast<int>(moment.train->ladle->CurrentCount()), onRoad, distance);
}

// What the passes drew, beside the table: the shadows of the moving train are drawn every frame
// over the kept map of the still casters.
void DescribePasses(const char* name, const Result& r, int frames) {
  std::fprintf(stderr,
               "bench_render: %s: %.0f instances drawn a frame; shadow pass %.1f draws, %.1f moving casters a frame; "
               "kept shadow map redrawn in %.0f of %d frames; %.2f of cpu_ms in the update and the interface passes\n",
               name, r.instances, r.shadowDrawCalls, r.movingCasters, r.keptShadowRedraws, frames, r.logicCpuMs);
}

std::string Shot(const std::string& base, const char* scene) {
  if (base.empty()) return {};
  const std::size_t dot = base.rfind('.');
  const std::size_t slash = base.rfind('/');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExtension ? base.substr(0, dot) + "-" + scene + base.substr(dot) : base + "-" + scene;
}

void PrintRow(const char* threads, const char* scene, const Result& r) {
  std::printf("%-8s %-14s %9.2f %8.2f %8.2f %8.2f %7.1f %10.0f %12.0f %7.2f %11.2f\n", threads, scene, r.medianMs,
              r.p95Ms, r.cpuMs, r.workMs, r.drawCalls, r.mainTriangles, r.shadowTriangles, r.engineAllocations,
              r.allocations);
}

void PrintRatio(const char* threads, const char* name, const Result& field, const Result& floor) {
  std::printf("%-8s %-14s %8.2fx %7.2fx%s\n", threads, name, field.medianMs / floor.medianMs, field.p95Ms / floor.p95Ms,
              bench::AllocationCounter::enabled() ? "" : "   (allocations not counted here)");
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
  const int fieldLevel = bench::HeaviestMoment::FirstLevelWithField(kFieldSide);
  if (fieldLevel < 0) {
    std::fprintf(stderr, "bench_render: the campaign has no level with a %d x %d field\n", kFieldSide, kFieldSide);
    return 1;
  }
  Window window;
  if (!window.Open(kWidth, kHeight, "render bench")) {
    std::fprintf(stderr, "bench_render: %s\n", window.error().c_str());
    return 1;
  }
  const char* shot = std::getenv("LOOPLINE_BENCH_SCREENSHOT");
  const std::string screenshot = shot ? shot : "";

  Result floor, level1, field60;
  const auto measure = [&](const char* name, bench::HeaviestMoment& moment, Result& result) {
    if (!Run(window, moment, frames, renderScale, Shot(screenshot, name), result)) return false;
    DescribePasses(name, result, frames);
    return true;
  };
  {
    std::unique_ptr<bench::HeaviestMoment> moment = BuildMoment("level_1", 0, window);
    if (!moment) return 1;
    Describe("level_1", 0, *moment);
    if (!measure("level_1", *moment, level1)) return 1;
    moment->HideField();
    if (!measure("floor", *moment, floor)) return 1;
  }
  {
    std::unique_ptr<bench::HeaviestMoment> moment = BuildMoment("field_60", fieldLevel, window);
    if (!moment) return 1;
    Describe("field_60", fieldLevel, *moment);
    if (!measure("field_60", *moment, field60)) return 1;
  }

  const char* threadsEnv = std::getenv("LP_NUM_THREADS");
  const char* threads = threadsEnv && *threadsEnv ? threadsEnv : "default";
  if (header) {
    std::printf("%-8s %-14s %9s %8s %8s %8s %7s %10s %12s %7s %11s\n", "threads", "scene", "median_ms", "p95_ms",
                "cpu_ms", "work_ms", "draws", "main_tris", "shadow_tris", "allocs", "all_mallocs");
  }
  if (renderScale < 1.f) std::printf("(scene drawn at %.2f of 540 x 960)\n", static_cast<double>(renderScale));
  PrintRow(threads, "floor", floor);
  PrintRow(threads, "level_1", level1);
  PrintRow(threads, "field_60", field60);
  PrintRatio(threads, "level_1/floor", level1, floor);
  PrintRatio(threads, "field_60/floor", field60, floor);
  return 0;
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) { return engine::Main(argc, argv); }
