#pragma once
// Browsers keep a page's audio suspended until the player touches it. Emscripten's OpenAL resumes
// its contexts on a mouse press, a key or touchstart, but phones count only the end of a tap
// (touchend, pointerup) as a gesture that may start sound; this listens for those too and resumes
// every OpenAL context on each, so the game's sounds and music start with the first tap and come
// back after the browser suspended them (the page went to the background).

namespace engine {

class WebAudioUnlock {
 public:
  static void Install();
};

}  // namespace engine
