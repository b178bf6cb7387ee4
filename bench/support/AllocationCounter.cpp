#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The sanitizers' runtime replaces malloc itself; wrapping it too would hand their pointers to
// glibc. Their builds run the benchmark without the count.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LOOPLINE_COUNT_ALLOCATIONS 0
#else
#define LOOPLINE_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local std::uint64_t t_allocations = 0;  // in the program's own TLS block: reading it never allocates
thread_local std::uint64_t t_news = 0;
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

void* operator new(std::size_t size) {
  ++t_news;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { std::free(pointer); }
#endif

namespace bench {

bool AllocationCounter::enabled() { return LOOPLINE_COUNT_ALLOCATIONS != 0; }
std::uint64_t AllocationCounter::thisThread() { return t_allocations; }
std::uint64_t AllocationCounter::thisThreadNew() { return t_news; }

}  // namespace bench
