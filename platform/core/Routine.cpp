#include "platform/core/Routine.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Log.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define LOOPLINE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LOOPLINE_ASAN)
#include <sanitizer/asan_interface.h>
#define LOOPLINE_POISON(frame, bytes) ASAN_POISON_MEMORY_REGION(frame, bytes)
#define LOOPLINE_UNPOISON(frame, bytes) ASAN_UNPOISON_MEMORY_REGION(frame, bytes)
#else
#define LOOPLINE_POISON(frame, bytes) ((void)(frame), (void)(bytes))
#define LOOPLINE_UNPOISON(frame, bytes) ((void)(frame), (void)(bytes))
#endif

namespace engine {
namespace {

// Frames are rounded up to a multiple of kFrameStep; each size keeps a list of the frames given
// back (a list that grows only while more routines of that size run at once than ever before). A
// frame on a list is poisoned for the address sanitizer, so a routine used after it finished is
// still caught.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameSizes = Routine::kPooledFrameBytes / kFrameStep;

// The thread's lists; their frames go back to the heap when the thread ends. A routine destroyed
// after that (a frame of a static owner) goes to the heap directly.
struct FramePool {
  std::array<std::vector<void*>, kFrameSizes> lists;
  ~FramePool();
};
thread_local bool tPoolGone = false;
thread_local FramePool tPool;

FramePool::~FramePool() {
  for (std::size_t size = 0; size < kFrameSizes; ++size)
    for (void* frame : lists[size]) {
      LOOPLINE_UNPOISON(frame, (size + 1) * kFrameStep);
      ::operator delete(frame);
    }
  tPoolGone = true;
}

std::size_t SizeClass(std::size_t bytes) { return (bytes + kFrameStep - 1) / kFrameStep - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t bytes) {
  if (bytes == 0 || bytes > kPooledFrameBytes || tPoolGone) return ::operator new(bytes);
  const std::size_t size = SizeClass(bytes);
  std::vector<void*>& list = tPool.lists[size];
  if (list.empty()) return ::operator new((size + 1) * kFrameStep);
  void* frame = list.back();
  list.pop_back();
  LOOPLINE_UNPOISON(frame, (size + 1) * kFrameStep);
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
  if (!frame) return;
  if (bytes == 0 || bytes > kPooledFrameBytes || tPoolGone) {
    ::operator delete(frame);
    return;
  }
  const std::size_t size = SizeClass(bytes);
  LOOPLINE_POISON(frame, (size + 1) * kFrameStep);
  tPool.lists[size].push_back(frame);
}

void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("routine: unhandled exception, aborting");
  std::abort();
}

RoutineScheduler::RoutineScheduler() {
  _slots.reserve(64);
  _frameQueue.reserve(64);
  _physicsQueue.reserve(64);
  _processing.reserve(64);
  _wakeStack.reserve(16);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& slot : _slots)
    if (slot.generation & 1u) slot.handle.destroy();
}

bool RoutineScheduler::Alive(std::uint32_t slot, std::uint32_t generation) const {
  return slot < _slots.size() && _slots[slot].generation == generation && (generation & 1u);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle && Alive(handle.slot, handle.generation);
}

std::uint32_t RoutineScheduler::Allocate(RoutineOwner* owner) {
  std::uint32_t index;
  if (_freeHead != RoutineOwner::kNone) {
    index = _freeHead;
    _freeHead = _slots[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[index];
  // The count carries on through the reset below: a slot freed at 2 is reused at 3, so a handle
  // made at 1 stays stale.
  const std::uint32_t generation = s.generation + 1;  // odd: live
  s = Slot{};
  s.generation = generation;
  s.owner = owner;
  if (owner) {
    s.ownerNext = owner->head;
    if (owner->head != RoutineOwner::kNone) _slots[owner->head].ownerPrev = index;
    owner->head = index;
  }
  ++_running;
  return index;
}

void RoutineScheduler::Release(std::uint32_t index) {
  Slot& s = _slots[index];
  if (s.owner) {
    if (s.ownerPrev != RoutineOwner::kNone)
      _slots[s.ownerPrev].ownerNext = s.ownerNext;
    else
      s.owner->head = s.ownerNext;
    if (s.ownerNext != RoutineOwner::kNone) _slots[s.ownerNext].ownerPrev = s.ownerPrev;
  }
  s.handle = {};
  s.owner = nullptr;
  s.generation += 1;  // even: free; stale handles and queue entries no longer match
  s.nextFree = _freeHead;
  _freeHead = index;
  --_running;
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
  // From here the slot owns the coroutine frame, and the Routine's destructor finds an empty
  // handle.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const std::uint32_t index = Allocate(owner);
  _slots[index].handle = h;
  h.promise().scheduler = this;
  h.promise().slot = index;
  // Taken before Resume, because the routine may end at once and its slot may go to another.
  const RoutineHandle handle{index, _slots[index].generation};
  Resume(index);
  return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(std::uint32_t index) {
  const std::uint32_t generation = _slots[index].generation;
  _slots[index].wait = Wait::None;
  _slots[index].running = true;
  Routine::Handle h = _slots[index].handle;
  h.resume();  // may start or stop other routines: the slot table can grow, so index again below
  if (!Alive(index, generation)) return;
  _slots[index].running = false;
  if (h.done() || _slots[index].stopRequested) Finish(index, !h.done());
}

void RoutineScheduler::Finish(std::uint32_t index, bool stopped) {
  Slot& s = _slots[index];
  if (s.wait == Wait::Routine) {  // leave the waiter list of the routine it waited for
    std::uint32_t* link = &_slots[s.waitingFor].firstWaiter;
    while (*link != RoutineOwner::kNone && *link != index) link = &_slots[*link].nextWaiter;
    if (*link == index) *link = s.nextWaiter;
  }
  // Take the waiters off the chain before anything runs: resuming one may stop another.
  const std::size_t first = _wakeStack.size();
  for (std::uint32_t w = s.firstWaiter; w != RoutineOwner::kNone;) {
    const std::uint32_t next = _slots[w].nextWaiter;
    _slots[w].nextWaiter = RoutineOwner::kNone;
    _slots[w].wait = Wait::None;
    _wakeStack.push_back(Queued{w, _slots[w].generation});
    w = next;
  }
  s.handle.destroy();
  Release(index);
  // Routines that waited for this one go on, in the order they started waiting.
  for (std::size_t i = first; i < _wakeStack.size(); ++i) {
    const Queued q = _wakeStack[i];
    if (!Alive(q.slot, q.generation)) continue;
    if (stopped)
      WaitFrame(q.slot);
    else
      Resume(q.slot);
  }
  _wakeStack.resize(first);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& s = _slots[handle.slot];
  // Also true when a routine that this one started stops it. A coroutine's frame must not be
  // destroyed while it is executing.
  if (s.running) {
    s.stopRequested = true;  // stopping itself: finished when it next suspends
    return;
  }
  Finish(handle.slot, true);
}

void RoutineScheduler::StopAll(RoutineOwner& owner) {
  while (owner.head != RoutineOwner::kNone) {
    // Read afresh on each pass, as both branches unlink the head, Finish doing so through Release.
    const std::uint32_t index = owner.head;
    Slot& s = _slots[index];
    if (s.running) {
      // A routine deactivating its own object: detach it from the owner and end it when it suspends.
      s.stopRequested = true;
      owner.head = s.ownerNext;
      if (s.ownerNext != RoutineOwner::kNone) _slots[s.ownerNext].ownerPrev = RoutineOwner::kNone;
      // Without an owner, the later Release does not touch the RoutineOwner, which may be gone by
      // then.
      s.owner = nullptr;
      s.ownerNext = s.ownerPrev = RoutineOwner::kNone;
      continue;
    }
    Finish(index, true);
  }
}

void RoutineScheduler::WaitSeconds(std::uint32_t slot, float seconds) {
  _slots[slot].wait = Wait::Seconds;
  _slots[slot].wakeTime = _time + seconds;
  Enqueue(_frameQueue, slot);
}

void RoutineScheduler::WaitCondition(std::uint32_t slot, bool (*condition)(void*), void* context) {
  _slots[slot].wait = Wait::Condition;
  _slots[slot].condition = condition;
  _slots[slot].conditionContext = context;
  Enqueue(_frameQueue, slot);
}

bool RoutineScheduler::WaitRoutine(std::uint32_t slot, RoutineHandle other) {
  // Returning false from await_suspend lets the caller continue at once, so nothing may be
  // recorded before this check.
  if (!IsRunning(other)) return false;
  _slots[slot].wait = Wait::Routine;
  _slots[slot].waitingFor = other.slot;
  // Append, so waiters resume in the order they began waiting.
  std::uint32_t* link = &_slots[other.slot].firstWaiter;
  while (*link != RoutineOwner::kNone) link = &_slots[*link].nextWaiter;
  *link = slot;
  _slots[slot].nextWaiter = RoutineOwner::kNone;
  return true;
}

void RoutineScheduler::BeginFrame(double time) {
  _time = time;
  ++_frame;
}

void RoutineScheduler::ResumePhysicsStep() {
  // After the swap, a routine that waits again joins the emptied queue and runs in the next step,
  // not this one. Both resume methods share _processing, so neither may be called from inside a
  // routine.
  _processing.swap(_physicsQueue);
  for (const Queued& q : _processing)
    if (Alive(q.slot, q.generation) && _slots[q.slot].wait == Wait::PhysicsStep) Resume(q.slot);
  _processing.clear();
}

void RoutineScheduler::ResumeFrame(double time) {
  _time = time;
  _processing.swap(_frameQueue);
  for (const Queued& q : _processing) {
    if (!Alive(q.slot, q.generation)) continue;
    Slot& s = _slots[q.slot];
    bool due = false;
    switch (s.wait) {
      case Wait::Frame: due = _frame >= s.wakeFrame; break;
      case Wait::Seconds: due = _time >= s.wakeTime - 1e-9; break;
      case Wait::Condition: due = s.condition(s.conditionContext); break;
      default: continue;
    }
    if (due)
      Resume(q.slot);
    else
      _frameQueue.push_back(q);
  }
  _processing.clear();
}

}  // namespace engine
