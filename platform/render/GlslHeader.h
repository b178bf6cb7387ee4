#pragma once
// The first lines of every shader. Desktop GL 3.3 wants "#version 330 core"; WebGL 2 (OpenGL ES
// 3.0) wants "#version 300 es", whose shadow samplers have no default precision. The precision
// lines are harmless on the desktop.

#ifdef __EMSCRIPTEN__
#define LOOPLINE_GLSL_HEADER \
  "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
#else
#define LOOPLINE_GLSL_HEADER "#version 330 core\nprecision highp float;\nprecision highp int;\n"
#endif
