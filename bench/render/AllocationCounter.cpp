#include "AllocationCounter.h"

#include <cstddef>

// The sanitizers' runtime replaces malloc itself; wrapping it too would hand their pointers to
// glibc. Their builds run the benchmark without the count.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LOOPLINE_COUNT_ALLOCATIONS 0
#else
#define LOOPLINE_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local std::uint64_t t_allocations = 0;  // in the program's own TLS block: reading it never allocates
}  // namespace

#if LOOPLINE_COUNT_ALLOCATIONS
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);

void* malloc(std::size_t size) {
  ++t_allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  ++t_allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
  ++t_allocations;
  return __libc_realloc(pointer, size);
}
}
#endif

namespace bench {

bool AllocationCounter::enabled() { return LOOPLINE_COUNT_ALLOCATIONS != 0; }
std::uint64_t AllocationCounter::thisThread() { return t_allocations; }

}  // namespace bench
