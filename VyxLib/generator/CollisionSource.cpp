/*
 * Copies a collected leaf record so that each record owns its matrix, while the mesh and the leaf
 * are shared pointers that no record frees.
 */
#include "VyxLib/generator/CollisionSource.h"

#include <new>

SCollisionSource& SCollisionSource::operator=(const SCollisionSource& other)
{
    if (this == &other) return *this;
    mesh = other.mesh;
    materialId = other.materialId;
    leaf = other.leaf;
    matType = other.matType;
    geomType = other.geomType;
    if (!other.matrix)
        matrix.reset();
    else if (matrix)
        *matrix = *other.matrix;
    else
        matrix.reset(new (std::nothrow) jrx::SMat4_4(*other.matrix));
    return *this;
}
