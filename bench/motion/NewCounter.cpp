/*
 * Routes the plain global new and delete through malloc and free, bumping one shared counter that
 * callers sample before and after a stretch of work.
 */
#include "NewCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::uint64_t g_news = 0;  // the benchmark runs on one thread
}  // namespace

void* operator new(std::size_t size) {
  ++g_news;
  // malloc(0) may return null, which would throw here, so size 0 asks for 1 byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Forwarding counts an array once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { std::free(pointer); }

namespace bench {

std::uint64_t NewCounter::count() { return g_news; }

}  // namespace bench
