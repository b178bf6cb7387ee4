#include "platform/engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "platform/app/AtomicFile.h"
#include "platform/app/InputScript.h"
#include "platform/app/Printable.h"
#include "platform/audio/OpenAlAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/InputDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineWindow.h"
#include "platform/render/PngWriter.h"
#include "platform/services/DesktopAdvertising.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/services/Reachability.h"
#include "platform/services/SwitchedHaptics.h"
#include "platform/ui/InterstitialPanel.h"
#include "platform/ui/UiSystem.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebAudioUnlock.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebStorage.h"
#endif

namespace engine {
namespace {

std::atomic<bool> gSignalQuit{false};

void OnSignal(int) { gSignalQuit = true; }

#ifndef __EMSCRIPTEN__
// A crash waits for the save being written, then dies as it would have: the handler that was there
// before (the default, or a sanitizer's) gets the signal again.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPreviousCrashActions[std::size(kCrashSignals)];

void OnCrash(int signal) {
  BackgroundWriter::WaitForWriteInProgress();
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == signal) ::sigaction(signal, &gPreviousCrashActions[i], nullptr);
  ::raise(signal);
}
#endif

// The calling thread's CPU time in milliseconds.
double ThreadCpuMs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Interrupt, terminate and hang-up (a closed terminal) are a quit: the game saves and the queue is
// written. A closed output pipe (`loopline ... | head -1`) must never end the game, so SIGPIPE is
// ignored and a log line that cannot be written is simply lost.
void HandleSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGHUP, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);
#ifndef __EMSCRIPTEN__  // the web build writes at once
  static bool crashHandled = false;  // once: a second run in the same process keeps the first's chain
  if (crashHandled) return;
  crashHandled = true;
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    ::sigaction(kCrashSignals[i], &crash, &gPreviousCrashActions[i]);
#endif
}

}  // namespace

Engine::Engine(Options options) : _options(std::move(options)), _scene(std::make_unique<Scene>()) {
  if (_options.size) {
    _width = _options.size->width;
    _height = _options.size->height;
  }
}

Engine::~Engine() = default;

bool Engine::Start() {
  OpenedDataFolder opened = DataFolder::Open(_options.dataDir);
  if (!opened.folder) {
    Log::Error(opened.error);
    return false;
  }
  _dataFolder = *opened.folder;
  if (opened.removedTemporaries > 0)
    Log::Infof("data folder: removed {} temporary file{} left by an interrupted save",
               opened.removedTemporaries, opened.removedTemporaries == 1 ? "" : "s");
  _preferences = std::make_unique<Preferences>(_dataFolder->Path(Preferences::kFileName));
  _resources = std::make_unique<TextResources>();

  Scene& scene = *_scene;
  const std::uint64_t seed = _options.seed ? *_options.seed : std::random_device{}();  // one seed for the run
  scene.random().Seed(seed);
  _reachability = Reachability::FromCommandLine(_options.offline);
  _analytics =
      std::make_unique<DesktopAnalytics>(_dataFolder->root(), [&scene] { return scene.time().time(); });
  DesktopAdvertising::Settings adSettings;
  adSettings.seed = seed;
  adSettings.simulate = _options.simulateAds;
  _advertising = std::make_unique<DesktopAdvertising>(adSettings);
#ifdef __EMSCRIPTEN__
  _haptics = std::make_unique<WebHaptics>();
  WebStorage::Install();  // every save and preference write goes on to IndexedDB
  WebAudioUnlock::Install();  // sound starts with the player's first tap
#else
  _haptics = std::make_unique<DesktopHaptics>();
#endif
  const char* audio = std::getenv(kAudioVariable);
  if (!_options.headless && !(audio && std::string_view(audio) == "off"))
    _audio = std::make_unique<OpenAlAudio>(_resources->assetsRoot());

  scene.Provide<Application>(&_application);
  scene.Provide<Reachability>(&_reachability);
  scene.Provide<DataFolder>(&*_dataFolder);
  scene.Provide<Preferences>(_preferences.get());
  scene.Provide<TextResources>(_resources.get());
  scene.Provide<IAnalytics>(_analytics.get());
  scene.Provide<IAdvertising>(_advertising.get());
  _vibration = std::make_unique<SwitchedHaptics>(_haptics.get());
  scene.Provide<IHaptics>(_vibration.get());
  scene.Provide<SwitchedHaptics>(_vibration.get());
  if (_audio) scene.Provide<IAudio>(_audio.get());
  scene.Provide<FrameStats>(&_frameStats);
  scene.Provide<BackgroundWriter>(&_writer);

  if (!_options.inputFile.empty()) {
    ParsedInputScript parsed = InputScript::Load(_options.inputFile);
    if (!parsed.script) {
      Log::Error(parsed.error);
      _exitStatus = 2;
      return false;
    }
    for (const ScriptStep& step : parsed.script->steps()) {
      if (step.action != ScriptAction::Screenshot) continue;
      const std::string script = Printable::Of(_options.inputFile, Printable::kPathBytes);
      if (_options.headless) {
        Log::Errorf("{}:{}: 'screenshot' needs a window, and this run is headless", script, step.line);
        _exitStatus = 2;
        return false;
      }
      if (auto problem = PngWriter::TargetProblem(step.argument); !problem.empty()) {
        Log::Errorf("{}:{}: 'screenshot' {}: {}", script, step.line, Printable::Of(step.argument, Printable::kPathBytes),
                    Printable::Of(problem, Printable::kPathBytes));
        _exitStatus = 2;
        return false;
      }
    }
    _script = std::make_unique<InputScriptPlayer>(std::move(*parsed.script), scene.input(),
                                                  [this](const ScriptStep& step) { HandleScriptStep(step); });
  }

  if (!_options.screenshotFile.empty()) {
    if (auto problem = PngWriter::TargetProblem(_options.screenshotFile); !problem.empty()) {
      Log::Errorf("loopline: --screenshot {}: {}",
                  Printable::Of(_options.screenshotFile, Printable::kPathBytes),
                  Printable::Of(problem, Printable::kPathBytes));
      _exitStatus = 2;
      return false;
    }
  }

  if (!_options.headless) {
    _window = std::make_unique<EngineWindow>();
    if (!_window->Open(_width, _height, "Loopline")) return false;
  }
  return true;
}

int Engine::Run(Scene::Builder builder) {
  if (!Begin(std::move(builder))) return _exitStatus;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool running = true;
  while (running) {
    float realDeltaTime = static_cast<float>(_options.fixedDt);
    if (!_options.headless && !_options.fixedDtGiven) {  // a window runs on the clock unless told a frame time
      const auto now = Clock::now();
      realDeltaTime = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    running = Step(realDeltaTime);
    if (running && !_options.headless) {
      // The frame limiter: sleep off what is left of this frame's share of a second.
      const auto budget = std::chrono::duration<double>(1.0 / _application.targetFrameRate());
      const auto spent = Clock::now() - last;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  return End();
}

bool Engine::Begin(Scene::Builder builder) {
  HandleSignals();
  if (!Start()) {
    if (_exitStatus == 0) _exitStatus = 1;
    return false;
  }
  if (!_options.headless) CreateInterstitialPanel();  // headless interstitials close themselves
  _scene->SetBuilder(std::move(builder));
  _scene->Build(0);
  return true;
}

bool Engine::Step(float realDeltaTime) {
  if (RunFinished()) return false;
  Frame(realDeltaTime);
  return !RunFinished();
}

int Engine::End() {
  if (!_options.screenshotFile.empty() && !_screenshotTaken && _exitStatus == 0) {
    const std::string file = Printable::Of(_options.screenshotFile, Printable::kPathBytes);
    if (_options.screenshotFrame)
      Log::Errorf("screenshot: the run ended after frame {}, before --screenshot-frame {}; {} not written",
                  _frame, *_options.screenshotFrame, file);
    else  // a signal between two frames: the last frame drawn is already gone
      Log::Errorf("screenshot: the run was stopped between frames; {} not written", file);
    _exitStatus = 1;
  }
  Shutdown();
  if (!_options.frameStatsFile.empty()) WriteFrameStats();
  return _exitStatus;
}

void Engine::WriteFrameStats() {
  // After the shutdown, so the peak memory and the last frame are in it.
  const std::string json = FrameStats::ToJson(_frameStats.Summary());
  const std::string line = fmt::format("{}\n", json);
#ifdef __EMSCRIPTEN__
  Log::Infof("frame stats: {}", json);  // the page's console
#endif
  std::string error;
  if (!AtomicFile::WriteAtomically(_options.frameStatsFile, line, &error)) {
    Log::Errorf("frame stats: not written: {}", Printable::Of(error, Printable::kPathBytes));
    if (_exitStatus == 0) _exitStatus = 1;
  }
}

void Engine::CreateInterstitialPanel() {
  // The desktop stand-in for an ad network's full-screen view; it lives for the whole run.
  GameObject* object = _scene->CreateObject("Interstitial");
  object->SurviveSceneLoad();
  InterstitialPanel* panel = object->AddComponent<InterstitialPanel>();
  _advertising->onShowRequested.Subscribe([panel] { panel->Show(); });
  _advertising->onCountdown.Subscribe([panel](int seconds) { panel->SetCountdown(seconds); });
  DesktopAdvertising* advertising = _advertising.get();
  panel->onClosed.Subscribe([advertising] { advertising->CloseInterstitial(); });
}

bool Engine::RunFinished() const {
  if (gSignalQuit || _application.quitRequested() || _exitStatus != 0) return true;
  if (_options.frames && _frame >= *_options.frames) return true;
  if (_options.seconds && _runTime >= *_options.seconds - 1e-9) return true;
  return false;
}

void Engine::Frame(float realDeltaTime) {
  // A frame's time runs from its input to the end of its buffer swap and of the scene's end of
  // frame; the frame limiter's sleep is not in it.
  const auto frameStart = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuMs();
  Scene& scene = *_scene;
  UiSystem& ui = scene.System<UiSystem>();
  // 1. Input, and the interface's share of it (buttons and sliders, the over-interface test).
  if (_window) {
    PollWindow();
    const glm::ivec2 size = _window->size();
    _width = size.x;
    _height = size.y;
  }
  if (_script) _script->Advance(_runTime);
  if (InputDriver* driver = scene.Get<InputDriver>()) driver->DriveInput(scene.input());
  ui.SetWindowSize(glm::vec2(_width, _height));
  ui.HandleInput();
  ApplyPause();  // a Pause or Resume tapped just now holds from this frame on

  // 2. The scene's own frame; a paused application keeps still.
  // An interstitial on screen pauses the game behind it; its skip timer runs on real time.
  if (!_paused) {
    if (_advertising->isShowing()) {
      _advertising->Tick(std::min(realDeltaTime, Time::kMaxFrameTime));
    } else {
      scene.Update(realDeltaTime);
      _advertising->Tick(scene.time().deltaTime());
    }
  }
  if (_audio) _audio->Update(realDeltaTime);  // keeps still while paused

  // 3. The interface's draw list, then drawing (not while minimised).
  ui.BuildDrawList();
  if (_window && !_window->minimized()) _window->Draw(scene, ui.drawList());

  ++_frame;
  _runTime += realDeltaTime;
  // --screenshot: at --screenshot-frame, or on the run's last frame.
  if (!_options.screenshotFile.empty() && !_screenshotTaken &&
      (_options.screenshotFrame ? *_options.screenshotFrame == _frame : RunFinished())) {
    _screenshotTaken = true;
    _pendingScreenshots.push_back(_options.screenshotFile);
  }
  // Screenshots read what this frame drew, so they are taken after drawing and before presenting.
  for (const std::string& path : _pendingScreenshots) SaveScreenshot(path);
  _pendingScreenshots.clear();
  if (_window) _window->Present();

  // 4. The end of the frame.
  scene.EndFrame();
  const bool drawn = _window && !_window->minimized();
  _frameStats.Record(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count(),
                     ThreadCpuMs() - cpuStart, drawn ? _window->drawCalls() : 0, drawn ? _window->triangles() : 0);
}

void Engine::PollWindow() {
  _window->PollEvents([this](const WindowEvent& event) {
    Input& input = _scene->input();
    switch (event.type) {
      case WindowEvent::Type::PointerDown:
        input.SetPointerPosition(event.position);
        input.SetPointer(true);
        break;
      case WindowEvent::Type::PointerUp:
        input.SetPointerPosition(event.position);
        input.SetPointer(false);
        break;
      case WindowEvent::Type::PointerMove: input.SetPointerPosition(event.position); break;
      case WindowEvent::Type::SecondaryDown:
      case WindowEvent::Type::SecondaryUp:
        input.SetPointerPosition(event.position);
        input.SetSecondary(event.type == WindowEvent::Type::SecondaryDown);
        break;
      case WindowEvent::Type::KeyDown: input.PressKey(event.key); break;
      case WindowEvent::Type::KeyUp: input.ReleaseKey(event.key); break;
      case WindowEvent::Type::Resized: break;  // the size is read after polling
      case WindowEvent::Type::FocusLost: SetFocused(false); break;
      case WindowEvent::Type::FocusGained: SetFocused(true); break;
      case WindowEvent::Type::Background: _backgrounded = true; ApplyPause(); break;
      case WindowEvent::Type::Foreground: _backgrounded = false; ApplyPause(); break;
      case WindowEvent::Type::Quit: _application.Quit(); break;
    }
  });
}

void Engine::HandleScriptStep(const ScriptStep& step) {
  switch (step.action) {
    case ScriptAction::Pause: _backgrounded = true; ApplyPause(); break;
    case ScriptAction::Resume: _backgrounded = false; ApplyPause(); break;
    case ScriptAction::FocusLost: SetFocused(false); break;
    case ScriptAction::FocusGained: SetFocused(true); break;
    case ScriptAction::Quit: _application.Quit(); break;
    case ScriptAction::Screenshot: _pendingScreenshots.push_back(step.argument); break;
    default: break;  // pointer and keys are applied by the player itself
  }
}

void Engine::ApplyPause() { SetPaused(_backgrounded || _application.playerPaused()); }

void Engine::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (_audio) _audio->SetPaused(paused);
  _application.onPause.Raise(paused);
  if (paused) _preferences->Save();
}

void Engine::SetFocused(bool focused) {
  _application.onFocus.Raise(focused);
  if (!focused) _preferences->Save();
}

bool Engine::SaveScreenshot(const std::string& path) {
  // A screenshot that was asked for and not written is a failed run: it ends, saving as a quit
  // does, with status 1. The renderer has already said why, in one line.
  bool saved = false;
  if (_window) {
    saved = _window->SaveScreenshot(path);
  } else {
    Log::Errorf("screenshot: {}: not written, a headless run draws nothing",
                Printable::Of(path, Printable::kPathBytes));
  }
  if (!saved) {
    _exitStatus = 1;
    return false;
  }
  Log::Infof("screenshot: {}", Printable::Of(path, Printable::kPathBytes));
  return true;
}

void Engine::Shutdown() {
  // The end of a run is a quit: the game saves, the analytics queue is written, preferences too.
  _application.onQuit.Raise();
  _scene->EndFrame();
  _analytics->Shutdown();
  // A save that failed now is lost progress, not a normal end: status 1 (its line is logged).
  const bool preferencesSaved = _preferences->Save();
  if ((_application.failed() || !preferencesSaved) && _exitStatus == 0) _exitStatus = 1;
  _scene.reset();  // every component's OnDestroy runs while the services still exist
  _writer.WaitIdle();  // the quit's save is on disk before the run ends
  _audio.reset();
  _window.reset();
#ifdef __EMSCRIPTEN__
  WebStorage::RequestWriteBack();  // the analytics log and anything else the quit wrote
#endif
}

}  // namespace engine
