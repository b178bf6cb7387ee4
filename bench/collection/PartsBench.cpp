// Parts by the thousand: a steady stream of parts thrown onto the road so that about 2 000 are in
// their drop arc, in the hold's pick-up box or flying into the hold at any time, one in ten of them
// a gold part flying to the money; the pick-up box takes them every physics step, and what has
// landed in the hold is sold back into the pools every frame, as the selling station would. Each
// iteration is one frame of that scene (headless, no drawing); the counters report the heap
// allocations a frame makes once the pools and lists have grown, which should be none.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "AllocationCounter.h"
#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/collection/PartTemplates.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/PlayfieldSettings.h"
#include "game/playfield/TeckTrack.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 600;   // ten seconds of a heavier stream: every pool and list has grown
constexpr int kSettleFrames = 120;  // two seconds back at the measured rate
constexpr float kDropSeconds = 0.82f;  // a drop's 41 physics steps
constexpr int kGoldEvery = 10;          // one part in ten comes from the gold pool

struct Stream {
  engine::LogCapture quiet;
  engine::Scene scene;
  game::Playfield playfield;
  game::ResourceCollectablesPool* pool = nullptr;
  game::ResourceCollectablesPool* goldPool = nullptr;
  game::Inventory* inventory = nullptr;
  game::Ladle* ladle = nullptr;
  game::Train* train = nullptr;
  int perFrame = 0;
  std::uint64_t thrown = 0;

  explicit Stream(int inMotion) : perFrame(static_cast<int>(inMotion * kFrame / kDropSeconds + 0.5f)) {
    scene.random().Seed(5);
    playfield = game::BuildPlayfield(scene, game::PlayfieldSettings{}, false);
    const game::PartTemplates looks =
        game::PartTemplates::Load(std::filesystem::path(LOOPLINE_ASSET_DIR) / game::PartTemplates::kFile);
    inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    auto make = [&](const char* name, bool gold) {
      auto* made = scene.CreateObject(name)->AddComponent<game::ResourceCollectablesPool>();
      looks.Fill(*made, gold);
      made->track = playfield.track;
      made->inventory = inventory;
      return made;
    };
    pool = make("Parts Pool", false);
    goldPool = make("Gold Parts Pool", true);
    ladle = scene.CreateObject("Ladle")->AddComponent<game::Ladle>();
    ladle->maxCount = 1 << 20;  // never full: every part is taken
    engine::GameObject* root = scene.CreateObject("Train");
    root->SetActive(false);  // only the pick-up box runs, called as the train's physics step would
    train = root->AddComponent<game::Train>();
    train->ladle = ladle;
    train->collectPoint = &scene.CreateObject("Collect Point")->transform();
    train->collectPoint->SetPosition(Side().position());
    train->collectSize = glm::vec3(4.f, 4.f, 4.f);  // the whole landing area
    train->collectMask = engine::LayerMask(game::ResourceCollectable::kLayer);
  }

  engine::Transform& Side() { return *playfield.track->sidePoints[0]; }

  void Throw(int count) {
    engine::Random& random = scene.random();
    for (int i = 0; i < count; ++i, ++thrown) {
      const bool gold = thrown % kGoldEvery == 0;
      game::ResourceCollectable* part = (gold ? goldPool : pool)->GetItem();
      const auto type = gold ? game::ResourceType::Gold : static_cast<game::ResourceType>(1 + thrown % 3);
      part->SetType(type, 0, 1.f);
      const glm::vec3 at = Side().position();
      part->transform().SetPosition(at + glm::vec3(random.Range(-2.f, 2.f), 1.5f, random.Range(-2.f, 2.f)));
      part->Drop(at + glm::vec3(random.Range(-2.f, 2.f), 0.f, random.Range(-2.f, 2.f)), &Side());
    }
  }

  void Frame(int throwing) {
    Throw(throwing);
    scene.Update(kFrame);  // the physics steps: the parts' drops; the frame: flights, the hold
    train->CollectResources();
    while (ladle->HasResources())  // the selling station's sweep, straight back to the pool
      if (game::ResourceCollectable* sold = ladle->GetResource()) sold->ReturnToPool();
    scene.EndFrame();
  }
};

void BM_PartsStreamFrame(benchmark::State& state) {
  Stream stream(static_cast<int>(state.range(0)));
  // The warm-up throws a quarter more than the measured frames, so the pools and lists grow past
  // the peaks the steady stream reaches by chance (a new peak would make a part or grow a list).
  const int heavier = stream.perFrame + (stream.perFrame + 3) / 4;
  for (int i = 0; i < kWarmUpFrames; ++i) stream.Frame(heavier);
  for (int i = 0; i < kSettleFrames; ++i) stream.Frame(stream.perFrame);
  const std::uint64_t news = bench::AllocationCounter::thisThreadNew();
  const std::uint64_t mallocs = bench::AllocationCounter::thisThread();
  std::int64_t frames = 0;
  for (auto _ : state) {
    stream.Frame(stream.perFrame);
    ++frames;
  }
  // Both read before the first counter is set: the counters' own map allocates.
  const std::uint64_t newsMade = bench::AllocationCounter::thisThreadNew() - news;
  const std::uint64_t mallocsMade = bench::AllocationCounter::thisThread() - mallocs;
  state.counters["news"] = static_cast<double>(newsMade);
  state.counters["mallocs"] = static_cast<double>(mallocsMade);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["counting"] = bench::AllocationCounter::enabled() ? 1 : 0;
  state.counters["thrown/frame"] = stream.perFrame;
  state.counters["parts made"] = stream.pool->createdCount + stream.goldPool->createdCount;
  state.counters["in hold"] = static_cast<double>(stream.ladle->resourcesInLadle().size());
}
BENCHMARK(BM_PartsStreamFrame)->Arg(2000)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
