#pragma once
// The OpenGL headers as the rendering resources use them: the compatibility
// interface up to 1.3, and the extension entry points that the context's
// extension record fetches (called by their plain names inside namespace jrx).
#include "jrxkit/core/gl/GLEntryPoints.h"
