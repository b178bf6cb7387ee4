#pragma once
// The coroutine names the routines use, from whichever header the standard library has: g++'s
// libstdc++ and newer libc++ ship <coroutine>, the libc++ of the web toolchain (clang 14) only
// <experimental/coroutine>, with the same names in std::experimental. Routine.h includes this
// instead of <coroutine>, so the same routines build on the desktop and on the web.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
