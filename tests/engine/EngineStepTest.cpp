// The frame loop a frame at a time (Begin, Step, End), as the web build's page drives it from the
// browser's animation frames: it must run the same frames as Run, end where Run ends, take a quit
// from the host between frames, and shut down with one quit while the scene still exists.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace {

struct Record {
  int updates = 0;
  int quits = 0;
};

class Counter : public engine::Component {
 public:
  explicit Counter(Record* record) : _record(record) {}

 protected:
  void Awake() override {  // Awake, not Start: a run quit before its first frame still sees the quit
    if (auto* application = scene().Get<engine::Application>())
      application->onQuit.Subscribe([this] { ++_record->quits; });
  }
  void Update() override { ++_record->updates; }

 private:
  Record* _record;
};

TEST(EngineSteps, AFrameAtATimeRunsTheFramesRunWouldAndEndsWithOneQuit) {
  struct Case {
    const char* name;
    std::int64_t frames;  // --frames
    int quitAfter;        // steps before the host asks for a quit; -1: never
    int updates;          // frames the scene sees
  };
  const Case cases[] = {
      {"to the last frame", 3, -1, 3},
      {"one frame", 1, -1, 1},
      {"a quit from the host", 600, 2, 2},
      {"a quit before the first frame", 600, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    engine::LogCapture quiet;
    engine::Options options;
    options.headless = true;
    options.frames = c.frames;
    options.dataDir = folder.path().string();
    options.seed = 1;
    Record record;
    engine::Engine engine(options);
    ASSERT_TRUE(engine.Begin([&record](engine::Scene& scene, int) {
      scene.CreateObject("Counter")->AddComponent<Counter>(&record);
    }));
    int steps = 0;
    bool running = true;
    while (running && steps < 1000) {
      if (steps == c.quitAfter) engine.Quit();
      running = engine.Step(1.f / 60.f);
      ++steps;
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(record.updates, c.updates);
    EXPECT_FALSE(engine.Step(1.f / 60.f));  // an ended run draws no more frames
    EXPECT_EQ(record.updates, c.updates);
    EXPECT_EQ(engine.End(), 0);
    EXPECT_EQ(record.quits, 1);
  }
}

TEST(EngineSteps, ARunThatCannotStartSaysWhyAndNeedsNoEnd) {
  TempFolder folder;
  engine::LogCapture log;
  engine::Options options;
  options.headless = true;
  options.frames = 3;
  options.dataDir = (folder.path() / "file").string();
  { std::ofstream((folder.path() / "file")) << "not a folder"; }
  engine::Engine engine(options);
  EXPECT_FALSE(engine.Begin([](engine::Scene&, int) {}));
  EXPECT_EQ(engine.exitStatus(), 1);
  ASSERT_FALSE(log.errors().empty());
  EXPECT_NE(log.errors()[0].find("data folder"), std::string::npos) << log.errors()[0];
}

}  // namespace
