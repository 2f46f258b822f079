#pragma once

// The engine's mathematics: vectors, matrices and quaternions, geometry
// tests, boxes and frustum tests, model picking, the affine decomposition and
// the processor-selected vector routines.

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Segment.h"
#include "jrxkit/core/math/Transform.h"
#include "jrxkit/core/math/Vector.h"
#include "jrxkit/core/math/VectorRoutines.h"
