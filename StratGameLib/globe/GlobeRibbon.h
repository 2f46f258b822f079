#pragma once
// Ribbons on the globe: strips that follow a great-circle arc just above the
// surface with a fixed cross-section. Borders build one arc per segment of a
// side and join the meshes; the aqueduct does the same along its course.
//
// Meshes are made through the scene services' mesh manager with one
// reference, which the caller owns (release it through that manager). The
// vertex format is three position floats, four texture floats (u, v, w, q)
// and three normal floats; one primitive group of 16-bit triangle indices.
// Main thread only: the running texture length is shared by all building.
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"

namespace jrx {
class CBasicModel;
class MeshBase;
}  // namespace jrx

// How a ribbon is drawn. `kind`: kBorderRibbon or kAqueductRibbon, any
// other kind builds nothing; `side`: for borders 1 takes the border profile,
// any other value the mirrored one.
struct SRibbonStyle {
    static constexpr int kBorderRibbon = 1;
    static constexpr int kAqueductRibbon = 2;

    int kind = 0;
    int side = 0;
};

// One point of a cross-section, in order across the ribbon.
struct SRibbonProfilePoint {
    float across;        // offset along the side direction
    float height;        // offset outwards above the ribbon's radius
    float normalAcross;  // normal = normalAcross * side + normalUp * up, normalised
    float normalUp;
    float uOffset;  // u = running length * uPerLength + uOffset
    float v;
    float w;  // multiplied by the ring's cap scale
    float q;
    float uPerLength;
};

using RibbonProfile = std::vector<SRibbonProfilePoint>;

// The cross-section that `style` draws with; empty for an unknown kind.
const RibbonProfile& GetRibbonProfile(const SRibbonStyle& style);

// The arc from `start` to `end` at `radius` with the profile of `style`,
// mitred towards the first point of `previous` and of `next` (none when a
// list is empty), into `out` (left untouched for an unknown kind or when no
// mesh manager exists). `startLength` not 0 restarts the running texture
// length there; 0 continues it from the last arc built.
void BuildRibbon(const SRibbonStyle& style, jrx::MeshBase*& out, const CGeoPoint& start, const CGeoPoint& end,
                 float radius, const std::list<CGeoPoint>& previous, const std::list<CGeoPoint>& next,
                 float startCapScale, float endCapScale, float startLength);

// One arc: (M + 1) rings of the profile's points, M = one segment per 2
// degrees of arc (nearest whole number, halves up, at least 1). Returns the
// running texture length after it. The arc between equal or opposite points
// has no side direction; callers never build one.
float BuildRibbonArc(const RibbonProfile& profile, jrx::MeshBase*& out, const CGeoPoint& start, const CGeoPoint& end,
                     const CGeoPoint* previous, const CGeoPoint* next, float radius, float startCapScale,
                     float endCapScale, float startLength);

// The running texture length after the last arc.
float GetRibbonLength();

// Joins arc meshes into one: the first piece becomes `result` (as does any
// piece while `result` has no vertices, the empty one released); later
// pieces are appended to it and released. Null pieces are ignored.
void AppendRibbonPiece(jrx::MeshBase*& result, jrx::MeshBase* piece);
// Drops one reference of a ribbon mesh through the mesh manager (deleted at
// the last); `mesh` becomes null.
void ReleaseRibbonMesh(jrx::MeshBase*& mesh);
// A new model of the scene services' model manager showing each mesh with
// its material (each mesh gains a reference); the caller releases it
// through the manager. Null without a model manager.
jrx::CBasicModel* MakeRibbonModel(const std::vector<std::pair<jrx::MeshBase*, int>>& parts);
// Drops the caller's reference of a ribbon model (null allowed); `model` becomes null.
void ReleaseRibbonModel(jrx::CBasicModel*& model);

// Owning handles of ribbon meshes and models: the last copy drops the
// reference through the manager that made it.
using RibbonMeshRef = std::shared_ptr<jrx::MeshBase>;
using RibbonModelRef = std::shared_ptr<jrx::CBasicModel>;
RibbonMeshRef HoldRibbonMesh(jrx::MeshBase* mesh);
RibbonModelRef HoldRibbonModel(jrx::CBasicModel* model);
