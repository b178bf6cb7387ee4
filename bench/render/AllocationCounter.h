#pragma once
// Counts the heap allocations made on the calling thread, so the render benchmark can report how
// many a frame costs (the engine's and the GL driver's alike). It wraps malloc, calloc and realloc
// for the whole benchmark program; in sanitizer builds, whose runtime owns malloc, it counts nothing
// and says so.

#include <cstdint>

namespace bench {

class AllocationCounter {
 public:
  // False where the hook is left out (sanitizer builds): counts then stay 0.
  static bool enabled();
  // Allocations made on this thread since the program started.
  static std::uint64_t thisThread();
};

}  // namespace bench
