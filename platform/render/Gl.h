#pragma once
// The OpenGL entry points the renderer calls. On the desktop libepoxy loads OpenGL 3.3 core; on the
// web emscripten's GLES 3 headers map the same calls onto WebGL 2. Every renderer file includes
// this instead of a GL header of its own, so the choice is made here once.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
