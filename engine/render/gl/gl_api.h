#pragma once

// The one include for OpenGL entry points. The renderer keeps to OpenGL ES 3.0 calls, so the same
// code runs on a desktop core context (through libepoxy) and in the browser (WebGL 2).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
