#pragma once
// Counts the calls of operator new in this benchmark program (NewCounter.cpp replaces the global
// operator new and delete), so the movers' benchmark can report how many allocations a frame makes.
// Everything the engine and the game allocate goes through operator new.

#include <cstdint>

namespace bench {

class NewCounter {
 public:
  static std::uint64_t count();  // operator new calls since the program started
};

}  // namespace bench
