#pragma once
// Timed routines: C++20 coroutines that the scene resumes once per frame, once per physics step,
// after some seconds of game time, when a condition holds, or when another routine ends.
//
//   Routine Blink(float seconds) {
//     auto wait = WaitSeconds{seconds};   // name awaitables in a local first (g++ 12 coroutine bugs)
//     co_await wait;
//   }
//   _blinking = StartRoutine(Blink(0.2f));   // from a component; runs at once up to its first wait
//
// A routine belongs to the component that started it and is stopped when that component's object
// is deactivated or destroyed. The scheduler keeps routines in a slot table and its wait queues in
// reused vectors, and coroutine frames come from free lists of a few sizes that keep what finished
// routines gave back, so in a steady game starting, waiting, stopping and finishing a routine
// allocate nothing. Handles carry a generation, so a stale handle is recognised and ignored.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/RoutineHandle.h"

namespace engine {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // The coroutine frame, from the free lists of this thread (frames of up to kPooledFrameBytes).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes) noexcept;
  };
  static constexpr std::size_t kPooledFrameBytes = 4096;  // larger frames go to the heap each time
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();  // never started
  }

  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts the routine: it runs at once until its first wait. The handle is empty when the routine
  // finished without waiting.
  RoutineHandle Start(Routine routine, RoutineOwner* owner = nullptr);
  void Stop(RoutineHandle handle);
  void StopAll(RoutineOwner& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const { return _running; }

  // Called by the frame loop: when a frame begins (with its game time), after each physics step,
  // and once per frame after the updates.
  void BeginFrame(double time);
  void ResumePhysicsStep();
  void ResumeFrame(double time);
  double time() const { return _time; }

  // Used by the awaitables; the two most frequent waits are inline, as every loop routine makes one.
  void WaitFrame(std::uint32_t slot) {
    _slots[slot].wait = Wait::Frame;
    _slots[slot].wakeFrame = _frame + 1;
    Enqueue(_frameQueue, slot);
  }
  void WaitPhysicsStep(std::uint32_t slot) {
    _slots[slot].wait = Wait::PhysicsStep;
    Enqueue(_physicsQueue, slot);
  }
  void WaitSeconds(std::uint32_t slot, float seconds);
  void WaitCondition(std::uint32_t slot, bool (*condition)(void*), void* context);
  bool WaitRoutine(std::uint32_t slot, RoutineHandle other);  // false: the other already ended

 private:
  enum class Wait : std::uint8_t { None, Frame, PhysicsStep, Seconds, Condition, Routine };
  struct Slot {
    Routine::Handle handle;
    std::uint32_t generation = 0;  // even: free; odd: a live routine
    Wait wait = Wait::None;
    bool running = false;
    bool stopRequested = false;
    double wakeTime = 0.0;
    std::uint64_t wakeFrame = 0;  // a next-frame wait resumes in this frame or later
    bool (*condition)(void*) = nullptr;
    void* conditionContext = nullptr;
    std::uint32_t waitingFor = RoutineOwner::kNone;   // the routine this one waits for
    std::uint32_t firstWaiter = RoutineOwner::kNone;  // routines waiting for this one to end
    std::uint32_t nextWaiter = RoutineOwner::kNone;
    RoutineOwner* owner = nullptr;
    std::uint32_t ownerPrev = RoutineOwner::kNone;
    std::uint32_t ownerNext = RoutineOwner::kNone;
    std::uint32_t nextFree = RoutineOwner::kNone;
  };
  struct Queued {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  std::uint32_t Allocate(RoutineOwner* owner);
  void Release(std::uint32_t slot);
  void Resume(std::uint32_t slot);
  // Destroys the frame, frees the slot and wakes the routines waiting for it: at once when it ran
  // to its end, in the next frame when it was stopped (so stopping never re-enters game code).
  void Finish(std::uint32_t slot, bool stopped);
  void Enqueue(std::vector<Queued>& queue, std::uint32_t slot) {
    queue.push_back(Queued{slot, _slots[slot].generation});
  }
  bool Alive(std::uint32_t slot, std::uint32_t generation) const;

  std::vector<Slot> _slots;
  std::vector<Queued> _frameQueue, _physicsQueue, _processing, _wakeStack;
  std::uint32_t _freeHead = RoutineOwner::kNone;
  std::size_t _running = 0;
  double _time = 0.0;
  std::uint64_t _frame = 0;  // frames begun so far
};

// ---- Awaitables ------------------------------------------------------------------------------

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitFrame(h.promise().slot); }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitPhysicsStep(h.promise().slot); }
  void await_resume() const noexcept {}
};

// Resumes in the first frame whose game time has advanced by at least `seconds`.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitSeconds(h.promise().slot, seconds); }
  void await_resume() const noexcept {}
};

// Checked once per frame after the frame updates; does not suspend when already true.
template <class Condition>
struct WaitUntil {
  Condition condition;
  bool await_ready() { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().scheduler->WaitCondition(h.promise().slot, &WaitUntil::Check, this);
  }
  void await_resume() const noexcept {}
  static bool Check(void* self) { return static_cast<WaitUntil*>(self)->condition(); }
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

// Resumes when the other routine finishes or is stopped; does not suspend when it already has.
struct WaitRoutine {
  RoutineHandle other;
  bool await_ready() const noexcept { return !other; }
  bool await_suspend(Routine::Handle h) const { return h.promise().scheduler->WaitRoutine(h.promise().slot, other); }
  void await_resume() const noexcept {}
};

}  // namespace engine
