// Spline costs the game pays every frame or physics step: rebuilding the length table after the
// track rewrites its 9 points (every physics step while it stretches), and one frame of the train:
// the engine's follower moves, then 30 cars are given their offsets and placed, and LateUpdate
// checks that they are still in place. Run a Release build:
//   cmake -S build/spline-driver -B build/spline-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/spline-release --target bench_spline && build/spline-release/bench/bench_spline

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/SplineWagon.h"

namespace {

using namespace engine;

constexpr int kWagons = 30;
constexpr float kFrame = 1.f / 60.f;

// The track's 9 points for half-widths `right` / `left` etc.; last point = first.
std::vector<SplinePoint> Track(float extent) {
  const float c = extent - 0.5f;  // the corner, offsetToResources 0.5
  const glm::vec3 corners[8] = {{c, 0, c}, {c, 0, c}, {c, 0, -c}, {c, 0, -c}, {-c, 0, -c}, {-c, 0, -c}, {-c, 0, c}, {-c, 0, c}};
  std::vector<SplinePoint> points(9);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 p = corners[i];
    const float right = i <= 3 ? 1.f : -1.f, up = (i >= 2 && i <= 5) ? -1.f : 1.f;
    if (i == 0 || i == 3 || i == 4 || i == 7) p.x -= right;
    else p.z -= up;
    points[std::size_t(i)].position = p;
    if (i % 2) points[std::size_t(i)].SetTangent(corners[i]);
    else points[std::size_t(i)].SetTangent2(corners[i]);
  }
  points[8] = points[0];
  return points;
}

class Driver : public Component {
 public:
  std::function<void()> update, fixedUpdate;

 protected:
  void Update() override {
    if (update) update();
  }
  void FixedUpdate() override {
    if (fixedUpdate) fixedUpdate();
  }
};

// One edit, then the query that rebuilds the table.
void BM_RebuildLengthTable(benchmark::State& state) {
  Scene scene;
  auto* spline = scene.CreateObject("track")->AddComponent<Spline>();
  spline->SetPoints(Track(3.f));
  const glm::vec3 a = spline->GetPoint(2).position, b = a + glm::vec3(0.01f, 0.f, 0.f);
  bool flip = false;
  for (auto _ : state) {
    spline->SetPointPosition(2, (flip = !flip) ? b : a);
    benchmark::DoNotOptimize(spline->length());
  }
}
BENCHMARK(BM_RebuildLengthTable);

// One physics step of the track's stretch: every point's position and handles, then the rebuild.
void BM_StretchStep(benchmark::State& state) {
  Scene scene;
  auto* spline = scene.CreateObject("track")->AddComponent<Spline>();
  const auto from = Track(3.f), to = Track(4.f);
  spline->SetPoints(from);
  float s = 0.f;
  for (auto _ : state) {
    s = s > 1.f ? 0.f : s + 0.02f;
    for (int i = 0; i < 9; ++i) {
      const SplinePoint &p = from[std::size_t(i)], &q = to[std::size_t(i)];
      spline->SetPointPosition(i, p.position + (q.position - p.position) * s);
      spline->SetPointTangents(i, p.tangent + (q.tangent - p.tangent) * s, p.tangent2 + (q.tangent2 - p.tangent2) * s);
    }
    benchmark::DoNotOptimize(spline->length());
  }
}
BENCHMARK(BM_StretchStep);

struct Train {
  Scene scene;
  Spline* spline = nullptr;
  SplineFollower* follower = nullptr;
  std::vector<SplineWagon*> wagons;
  Driver* driver = nullptr;

  Train() {
    spline = scene.CreateObject("track")->AddComponent<Spline>();
    spline->SetPoints(Track(12.f));
    GameObject* engine = scene.CreateObject("engine");
    follower = engine->AddComponent<SplineFollower>();
    auto* leader = engine->AddComponent<SplineWagon>();
    follower->SetSpline(spline);
    GameObject* parent = scene.CreateObject("wagons");
    for (int i = 0; i < kWagons; ++i) {  // like the game's wagons: a positioner and a spline wagon
      GameObject* car = scene.CreateObject("wagon", &parent->transform());
      car->AddComponent<SplinePositioner>()->SetSpline(spline);
      auto* wagon = car->AddComponent<SplineWagon>();
      wagon->Bind(*leader);
      wagons.push_back(wagon);
    }
    driver = scene.CreateObject("train")->AddComponent<Driver>();
    driver->update = [this] { PositionWagons(); };
    Frame();  // starts everything
  }

  // The train's per-frame line-up: move the engine, then offset every car.
  void PositionWagons() {
    follower->Move(5.0 * kFrame);
    float offset = 0.f;
    for (SplineWagon* wagon : wagons) {
      offset += 2.5f;
      wagon->SetOffset(offset);
      wagon->ApplyOffset();
    }
  }

  void Frame() {
    scene.Update(kFrame);
    scene.EndFrame();
  }
};

// The spline part of a frame alone: the follower's move and 30 wagons placed.
void BM_TrainLineUp(benchmark::State& state) {
  Train train;
  for (auto _ : state) train.PositionWagons();
}
BENCHMARK(BM_TrainLineUp);

// A whole headless frame of a scene holding only the train: physics steps, the line-up in Update,
// the LateUpdate checks of the 31 riders and 30 positioners.
void BM_TrainFrame(benchmark::State& state) {
  Train train;
  for (auto _ : state) train.Frame();
}
BENCHMARK(BM_TrainFrame);

// The same frame while the track stretches: every physics step rewrites the 9 points.
void BM_TrainFrameWhileStretching(benchmark::State& state) {
  Train train;
  const auto from = Track(12.f), to = Track(13.f);
  float s = 0.f;
  train.driver->fixedUpdate = [&] {
    s = s > 1.f ? 0.f : s + 0.02f;
    for (int i = 0; i < 9; ++i) {
      const SplinePoint &p = from[std::size_t(i)], &q = to[std::size_t(i)];
      train.spline->SetPointPosition(i, p.position + (q.position - p.position) * s);
      train.spline->SetPointTangents(i, p.tangent + (q.tangent - p.tangent) * s, p.tangent2 + (q.tangent2 - p.tangent2) * s);
    }
  };
  for (auto _ : state) train.Frame();
}
BENCHMARK(BM_TrainFrameWhileStretching);

}  // namespace

BENCHMARK_MAIN();
