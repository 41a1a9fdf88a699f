#pragma once
// The GL functions: through epoxy on the desktop (desktop GL or GLES, whichever context the
// window got), the GLES 3 headers in the browser (WebGL 2).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
