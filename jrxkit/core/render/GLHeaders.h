#pragma once
// The OpenGL headers as the rendering resources use them: the compatibility
// interface with the ARB and EXT entry points declared.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
