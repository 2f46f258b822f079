#pragma once
// The OpenGL headers with the extension types and constants. Entry points of
// extensions are not declared here: they are fetched at run time.
#include <GL/gl.h>
#include <GL/glext.h>
