#pragma once
// The upper parts of the buildings' walls that face the battle's camera,
// cut away from the view: a room behind a wall as high as a storey shows
// its floor from the camera's angles only so, and the cursor's ray goes on
// through what is cut away to the floor the player sees. Sight, shots and
// steps still meet the whole walls: only the drawing and the cursor's pick
// leave them out.
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class SceneModelLeaf;
class SceneNode;
}  // namespace jrx

// The name of a wall's upper part in a building's walls model: the mesh
// that may be cut away, one for each side of the building.
inline constexpr char kCutAwayWallMesh[] = "cut_away_wall";

class CutAwayWalls {
public:
    // Takes the model leaves of `root`'s tree that draw a kCutAwayWallMesh,
    // each with the building (its model node) it belongs to.
    void Collect(jrx::SceneNode* root);
    // Cuts away the parts whose side faces `eye` (seen from the middle of
    // their building) and shows the others again.
    void Update(const jrx::SVec3& eye);
    // Whether a ray along `way` that met the collision of `hit` (null: of
    // whatever node) at `point` passes there, the point lying in a part cut
    // away now and the collision the walls' own (a node above the part's),
    // not a door's or a man's standing in them; where the ray leaves the
    // part in `beyond`.
    bool Passes(const jrx::SVec3& point, const jrx::SVec3& way, const jrx::SceneNode* hit, jrx::SVec3& beyond) const;
    int GetCutCount() const;

private:
    struct SPart {
        jrx::SceneModelLeaf* leaf;
        jrx::SAABox3 box;  // in the world
        jrx::SVec3 side;   // from the building's middle to the part's
        jrx::SVec3 middle;
        bool cut;
    };
    std::vector<SPart> parts;
};
