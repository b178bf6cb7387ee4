/*
 * Replaces the program's global operator new and delete with forwards to malloc and free, and
 * counts the news made while a count is open. Each form of new ends in one of two helpers, which
 * raise a per-thread total when that thread has an AllocationCount alive. An AllocationCount
 * remembers the total at its construction and reports the difference, so the total is never reset.
 */
#include "AllocationHook.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t t_news = 0;
thread_local int t_open = 0;  // open counts on this thread

void* Allocate(std::size_t size) {
  if (t_open > 0) ++t_news;
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (t_open > 0) ++t_news;
  const std::size_t align = static_cast<std::size_t>(alignment);
  const std::size_t bytes = size == 0 ? 1 : size;
  // For 33 bytes aligned to 32: (33 + 31) / 32 * 32 = 64.
  const std::size_t rounded = (bytes + align - 1) / align * align;  // aligned_alloc takes whole multiples
  if (void* p = std::aligned_alloc(align, rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form is replaced, so no allocation made by the runtime's own operator new is freed here.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function ends the program, so the failure becomes null here.
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc also goes back through free, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace alloc_test {

// Counts may nest: if the outer starts at 5 and the inner at 7, a total of 8 reads as 3 and 1.
// Destroy a count on the thread that made it, as t_open is per thread.
AllocationCount::AllocationCount() : _start(t_news) { ++t_open; }
AllocationCount::~AllocationCount() { --t_open; }
std::uint64_t AllocationCount::count() const { return t_news - _start; }

}  // namespace alloc_test
