#pragma once
// The vertex call of the battle's debug drawings, between glBegin and glEnd.
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/math/Vector.h"

inline void Vertex(const jrx::SVec3& p) { glVertex3f(p.x, p.y, p.z); }
