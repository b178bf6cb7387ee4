#pragma once
// Counts the C++ heap allocations (every form of operator new) made on the calling thread, for the
// tests that hold a steady frame to none. The program that links it replaces the global operator
// new and delete with ones that forward to malloc and free (which the sanitizers still watch) and
// count while a count is open.

#include <cstdint>

namespace alloc_test {

// Counts from construction until count() is read; counts on this thread only.
class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  std::uint64_t count() const;

 private:
  std::uint64_t _start;
};

}  // namespace alloc_test
