#pragma once
// Counts the heap allocations made on the calling thread, so a benchmark can report how many a
// frame costs: every malloc, calloc and realloc (the GL driver's included), and apart from them the
// C++ operator new calls, which on the frame's path are the engine's (the driver is C).
// In sanitizer builds, whose runtime owns malloc, it counts nothing and says so.

#include <cstdint>

namespace bench {

class AllocationCounter {
 public:
  // False where the hook is left out (sanitizer builds): counts then stay 0.
  static bool enabled();
  // Allocations made on this thread since the program started: all of them, and by operator new.
  static std::uint64_t thisThread();
  static std::uint64_t thisThreadNew();
};

}  // namespace bench
