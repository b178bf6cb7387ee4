#pragma once
// What a component holds of its routines without the coroutine machinery: the handle of one
// routine (slot and generation, so a stale handle is recognised) and the head of the list of the
// routines it owns. The scheduler and the awaitables are in Routine.h.

#include <cstdint>

namespace engine {

struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no routine
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// The per-owner list head; components hold one and hand it to the scheduler.
struct RoutineOwner {
  static constexpr std::uint32_t kNone = 0xffffffffu;
  std::uint32_t head = kNone;
};

}  // namespace engine
