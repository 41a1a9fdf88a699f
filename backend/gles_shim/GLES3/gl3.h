// Dear ImGui's OpenGL backend, built for GLES 3, includes this header. It gets the GL functions
// from libepoxy instead, which serves ES and desktop contexts alike. The backend uses
// glPolygonMode and GL_CLIP_ORIGIN when their names are defined; GLES has neither, so they go.
#pragma once
#include <epoxy/gl.h>
#undef GL_POLYGON_MODE
#undef GL_CLIP_ORIGIN
