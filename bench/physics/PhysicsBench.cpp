// Physics queries on a full field: 3 600 vein boxes (a 60 x 60 grid of 1-unit cells) and 1 000
// small part colliders (spheres and boxes) lying on the road around it. Each query runs at a
// different place from a fixed list, as the train and its wagons would ask during a frame.
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/release bench_physics
//   build/release/bench/bench_physics

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kFieldCells = 60;  // 60 x 60 = 3 600 veins
constexpr int kParts = 1000;
constexpr int kVeinLayer = 6, kPartLayer = 7, kTrainLayer = 8;
constexpr int kPlaces = 1024;  // query places cycled through

struct Field {
  Scene scene;
  std::vector<Transform*> parts;
  std::vector<glm::vec3> places;  // on and around the field
  std::vector<float> yaws;
  std::mt19937 random{12345};

  Field() {
    auto uniform = [this](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const float half = kFieldCells * 0.5f;
    for (int z = 0; z < kFieldCells; ++z)
      for (int x = 0; x < kFieldCells; ++x) {
        GameObject* vein = scene.CreateObject("vein");
        vein->transform().SetPosition({x + 0.5f - half, 0.5f, z + 0.5f - half});
        vein->AddComponent<BoxCollider>(glm::vec3(0.9f, 1.f, 0.9f), glm::vec3(0.f), kVeinLayer);
      }
    for (int i = 0; i < kParts; ++i) {
      GameObject* part = scene.CreateObject("part");
      // On a road ring just outside the field.
      const float side = uniform(-half - 3, half + 3);
      const float across = (i % 2 ? 1 : -1) * (half + uniform(0.5f, 3.f));
      part->transform().SetPosition(i % 4 < 2 ? glm::vec3(side, 0.2f, across) : glm::vec3(across, 0.2f, side));
      part->transform().SetEulerAngles({0, uniform(0, 360), 0});
      if (i % 3 == 0) part->AddComponent<BoxCollider>(glm::vec3(0.25f), glm::vec3(0.f), kPartLayer);
      else part->AddComponent<SphereCollider>(0.15f, glm::vec3(0.f), kPartLayer);
      parts.push_back(&part->transform());
    }
    GameObject* engine = scene.CreateObject("engine");
    engine->transform().SetPosition({0, 0.5f, -half - 1.5f});
    engine->AddComponent<BoxCollider>(glm::vec3(0.8f, 0.8f, 1.6f), glm::vec3(0.f), kTrainLayer);
    for (int i = 0; i < kPlaces; ++i) {
      places.push_back({uniform(-half - 4, half + 4), 0.5f, uniform(-half - 4, half + 4)});
      yaws.push_back(uniform(0, 360));
    }
  }
  PhysicsWorld& world() { return scene.System<PhysicsWorld>(); }
};

Field& TheField() {
  static auto* field = new Field();  // built once for all benchmarks; never torn down
  return *field;
}

// A wagon's search: a sphere of radius 0.8 beside the car, veins only.
void BM_OverlapSphere(benchmark::State& state) {
  Field& f = TheField();
  PhysicsWorld& world = f.world();
  std::vector<Collider*> results;
  results.reserve(64);
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += world.OverlapSphere(f.places[i++ % kPlaces], 0.8f, LayerMask(kVeinLayer), results);
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["found/query"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapSphere);

// The train's pick-up box: half-extents (1, 1, 1), turned with the train, parts only.
void BM_OverlapBox(benchmark::State& state) {
  Field& f = TheField();
  PhysicsWorld& world = f.world();
  std::vector<Collider*> results;
  results.reserve(64);
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % kPlaces;
    const glm::quat turn = Transform::QuatFromEuler({0, f.yaws[k], 0});
    found += world.OverlapBox(f.places[k], glm::vec3(1.f), turn, LayerMask(kPartLayer), results);
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["found/query"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapBox);

// An overlap box over veins and parts together, turned (the separating-axis path).
void BM_OverlapBoxAllLayers(benchmark::State& state) {
  Field& f = TheField();
  PhysicsWorld& world = f.world();
  std::vector<Collider*> results;
  results.reserve(64);
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % kPlaces;
    const glm::quat turn = Transform::QuatFromEuler({0, f.yaws[k], 0});
    found += world.OverlapBox(f.places[k], glm::vec3(1.f), turn, kAllLayers, results);
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["found/query"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapBoxAllLayers);

// A 5-unit ray over every layer, in a random direction in the plane.
void BM_Raycast(benchmark::State& state) {
  Field& f = TheField();
  PhysicsWorld& world = f.world();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % kPlaces;
    const float yaw = glm::radians(f.yaws[k]);
    auto hit = world.Raycast(f.places[k], {std::sin(yaw), 0, std::cos(yaw)}, 5.f, kAllLayers);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_Raycast);

// A station's ray as the game casts it: 5 units along the track, the train's layer only.
void BM_RaycastTrainLayer(benchmark::State& state) {
  Field& f = TheField();
  PhysicsWorld& world = f.world();
  std::size_t i = 0;
  for (auto _ : state) {
    const float x = f.places[i++ % kPlaces].x;
    auto hit = world.Raycast({x, 0.5f, -kFieldCells * 0.5f - 1.5f}, {-1, 0, 0}, 5.f, LayerMask(kTrainLayer));
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastTrainLayer);

// A ray from outside the field across it at the train's height that meets nothing but the
// train's layer: it walks all the way through the grid.
void BM_RaycastAcrossTheField(benchmark::State& state) {
  Field& f = TheField();
  PhysicsWorld& world = f.world();
  std::size_t i = 0;
  for (auto _ : state) {
    const float x = f.places[i++ % kPlaces].x;
    auto hit = world.Raycast({x, 0.5f, kFieldCells}, {0, 0, -1}, 200.f, LayerMask(kTrainLayer));
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastAcrossTheField);

// One frame's worth of motion before a query: 50 parts move (flying into the hold), then the
// pick-up box asks for parts. Measures the lazy re-placing of moved colliders.
void BM_OverlapBoxAfterMoves(benchmark::State& state) {
  Field& f = TheField();
  PhysicsWorld& world = f.world();
  std::vector<Collider*> results;
  results.reserve(64);
  std::size_t i = 0;
  for (auto _ : state) {
    for (int m = 0; m < 50; ++m) {
      Transform* part = f.parts[(i * 50 + m) % kParts];
      part->SetPosition(part->position() + glm::vec3(0.05f, 0, (i % 2) ? 0.05f : -0.05f));
    }
    world.OverlapBox(f.places[i++ % kPlaces], glm::vec3(1.f), glm::quat(1, 0, 0, 0), LayerMask(kPartLayer), results);
    benchmark::DoNotOptimize(results.data());
  }
}
BENCHMARK(BM_OverlapBoxAfterMoves);

}  // namespace

BENCHMARK_MAIN();
