#pragma once
// Stand-in of the tactical scene's ray test (tactical game core, subsystem
// 21: TactScene::RayTest), which replaces this header. Until a battle's
// scene exists nothing is hit, so probed feet keep their planned height.
#include "jrxkit/core/math/Vector.h"

class VyxUScene;

// The first hit of the segment from `from` to `to` in `scene`, written to
// `hit`; false when nothing is hit.
inline bool TactSceneRayTest(VyxUScene& /*scene*/, const jrx::SVec3& /*from*/, const jrx::SVec3& /*to*/,
                             jrx::SVec3& /*hit*/)
{
    return false;
}
