#pragma once
// OpenAL's headers, the same on the desktop (OpenAL Soft, libopenal-dev) and in the browser
// (emscripten's own OpenAL over WebAudio).

#include <AL/al.h>
#include <AL/alc.h>
