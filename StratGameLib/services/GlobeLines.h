#pragma once
// Stand-in for the globe's line builder (replaced by BuildRibbon of the
// issue "Globe view: globe scene, geosphere and controller, strategic
// cameras, ribbons"): every call is noted ("globe.BuildRibbon") and gives an
// empty piece, so borders build and cache their meshes without drawing.
#include <list>
#include <memory>

#include "StratGameLib/geography/GeoPoint.h"

struct SBorderSideStyle;

// A line mesh; the stand-in's pieces hold nothing.
class CLineMesh {
public:
    bool HasContent() const { return pieces > 0; }
    // Takes over the other mesh's content.
    void Merge(const CLineMesh& other) { pieces += other.pieces; }

    int pieces = 0;
};

// One piece of line from `start` to `end` at `radius`, joined to the points
// before and after it (lists of at most one point).
std::unique_ptr<CLineMesh> BuildRibbon(const SBorderSideStyle& style, const CGeoPoint& start, const CGeoPoint& end,
                                       float radius, const std::list<CGeoPoint>& before,
                                       const std::list<CGeoPoint>& after, float width1, float width2, float firstPiece);
