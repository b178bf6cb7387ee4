#pragma once
// The frame loop: owns the scene, the window (unless headless), the renderer, the interface and the
// desktop services, and drives one frame after another in the order of docs/engine.md until the
// run ends. main() makes one Engine from the parsed command line and calls Run with the
// composition root that builds each scene.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/BackgroundWriter.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/InputScriptPlayer.h"
#include "platform/app/Preferences.h"
#include "platform/app/TextResources.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/FrameStats.h"
#include "platform/render/Window.h"
#include "platform/services/Reachability.h"

namespace engine {

class DesktopAnalytics;
class DesktopAdvertising;
class IHaptics;
class OpenAlAudio;
class SwitchedHaptics;
class EngineWindow;

class Engine {
 public:
  // Set to "off", a windowed run opens no sound device either (the test programs set it: tests
  // never open one).
  static constexpr const char* kAudioVariable = "LOOPLINE_AUDIO";

  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Builds scene 0 and runs until the end; returns the exit status (0 normal, 1 runtime error,
  // 2 bad input).
  int Run(Scene::Builder builder);
  // The same run a frame at a time, for a host that owns the loop (the browser's animation frames):
  // Begin builds scene 0 (false: the run could not start, End is not needed and the status is
  // set), Step runs one frame and says whether the run goes on, End shuts down and returns the
  // exit status. Run is Begin, Step until false with the frame limiter between, and End.
  bool Begin(Scene::Builder builder);
  bool Step(float realDeltaTime);
  int End();
  int exitStatus() const { return _exitStatus; }
  void Quit() { _application.Quit(); }  // the run ends after the frame under way (the page is closing)

  Scene& scene() { return *_scene; }

 private:
  bool Start();  // data folder, services, window; false after logging the reason
  void CreateInterstitialPanel();
  void Frame(float realDeltaTime);
  void PollWindow();
  void HandleScriptStep(const ScriptStep& step);
  void SetPaused(bool paused);
  void ApplyPause();  // paused while in the background or while the player paused the game
  void SetFocused(bool focused);
  bool SaveScreenshot(const std::string& path);
  void WriteFrameStats();
  void Shutdown();
  bool RunFinished() const;

  Options _options;
  BackgroundWriter _writer;  // the saves' disk work; outlives the scene, whose quit hands it the last save
  std::unique_ptr<Scene> _scene;
  std::optional<DataFolder> _dataFolder;
  std::unique_ptr<Preferences> _preferences;
  std::unique_ptr<TextResources> _resources;
  Application _application;
  Reachability _reachability;
  std::unique_ptr<DesktopAnalytics> _analytics;
  std::unique_ptr<DesktopAdvertising> _advertising;
  std::unique_ptr<IHaptics> _haptics;  // desktop: a log line; web: the Vibration API
  std::unique_ptr<SwitchedHaptics> _vibration;  // the player's switch in front of _haptics
  std::unique_ptr<OpenAlAudio> _audio;  // none in a headless run, which opens no sound device
  std::unique_ptr<InputScriptPlayer> _script;
  std::unique_ptr<EngineWindow> _window;
  FrameStats _frameStats;  // every frame's time, CPU and draws; --frame-stats writes its summary
  int _width = Window::kDefaultWidth;  // window pixels; the interface lays out against them
  int _height = Window::kDefaultHeight;
  std::int64_t _frame = 0;
  double _runTime = 0.0;  // unscaled seconds since the first frame
  bool _paused = false;
  bool _backgrounded = false;  // the window or the script sent the application away
  bool _screenshotTaken = false;               // the --screenshot one
  std::vector<std::string> _pendingScreenshots;  // asked for this frame, taken after drawing
  int _exitStatus = 0;
};

}  // namespace engine
