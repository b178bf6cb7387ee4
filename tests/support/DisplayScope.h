#pragma once
// For the tests that open a real window: SkipReason() says when the machine has no display, and a
// DisplayScope switches SDL to its X11 driver (the test environment picks the dummy one) and pauses
// the leak checker for its lifetime, since the X and GL drivers keep allocations for the life of the
// process. Both are put back however the test ends.

#include <cstdlib>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace test_support {

class DisplayScope {
 public:
  // Why no window can be opened here, or empty when one can.
  static std::string SkipReason() {
    const char* display = std::getenv("DISPLAY");
    return display && *display ? std::string() : "no DISPLAY; run under xvfb-run to open a window";
  }

  DisplayScope() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) _previousDriver = driver;
    setenv("SDL_VIDEODRIVER", "x11", 1);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~DisplayScope() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    if (_previousDriver)
      setenv("SDL_VIDEODRIVER", _previousDriver->c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;

 private:
  std::optional<std::string> _previousDriver;
};

}  // namespace test_support
