#pragma once
// Spatial cross products of the articulated-body method, on (angular,
// linear) spatial vectors.
#include "anim/spatial/SpatialAlgebra.h"

namespace spatial_cross {

// Motion cross motion: v x m.
inline SpatialVector Motion(const SpatialVector& v, const SpatialVector& m)
{
    return SpatialVector(v.a.Cross(m.a), v.a.Cross(m.b) + v.b.Cross(m.a));
}

// Motion cross force: v x* f.
inline SpatialVector Force(const SpatialVector& v, const SpatialVector& f)
{
    return SpatialVector(v.a.Cross(f.a) + v.b.Cross(f.b), v.a.Cross(f.b));
}

}  // namespace spatial_cross
