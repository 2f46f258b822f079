/*
 * Links the physics step to one unit's fall state and bone impact list, both reached through the
 * unit on each call. The current unit must therefore be switched before another body is stepped,
 * or its root and contacts are charged to the previous one. Debug drawing uses only its own
 * segment list.
 */
#include "TactGameLib/animation/TactPhysicsController.h"

#include <GL/gl.h>

#include <cmath>

#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/BoneImpactList.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"

bool TactPhysicsController::ConstrainRoot(const jrx::SVec3& p, int index, void* /*terrainRecord*/,
                                          jrx::SVec3& corrected)
{
    if (!currentUnit) return false;
    CUnitFallMng* fall = currentUnit->GetFallMng();
    if (!fall) return true;
    fall->bodyIndex = index;
    const jrx::SVec3 last = fall->lastValidPos;
    jrx::SVec3 travel{p.x - last.x, p.y - last.y, 0.0f};
    jrx::SVec3 probe = p;
    const float length = travel.Length();
    // Zero travel would divide by zero. With last valid (0, 0), p (3, 4) and counter 0, the
    // direction is (0.6, 0.8) and the probe (57, 76), at p's height.
    if (length > 0.0f && std::isfinite(length)) {
        travel *= 1.0f / length;
        probe = p + travel * (fall->invalidPosNum == 0 ? kFirstLookAhead : kLookAhead);
    }
    if (fall->TrackPosition(probe, p)) return false;
    // Read after TrackPosition, not from the copy above, so any update it made counts.
    corrected = fall->lastValidPos;
    return true;
}

void TactPhysicsController::ReportBone(int /*index*/, int animJoint, const jrx::SVec3& position,
                                       const jrx::SVec3& velocity, const jrx::SVec3& force, float t0)
{
    const UnitAnimSubject* subject = currentUnit ? currentUnit->GetSubject() : nullptr;
    BoneImpactList* impacts = subject ? subject->GetBoneImpactList() : nullptr;
    // Times beyond the 32-bit range cannot be converted.
    if (!impacts || !(t0 > -2.0e9f && t0 < 2.0e9f)) return;
    // NaN fails the range test too, so the cast is always defined; 1250.9 becomes 1250.
    impacts->Report(animJoint, position, velocity, force, static_cast<int32_t>(t0));
}

void TactPhysicsController::DrawDebugSegments()
{
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.3f, 1.0f, 0.4f);
    glBegin(GL_LINES);
    for (const SDebugSegment& segment : debugSegments) {
        const jrx::SVec3 end = segment.origin + segment.vector;
        glVertex3f(segment.origin.x, segment.origin.y, segment.origin.z);
        glVertex3f(end.x, end.y, end.z);
    }
    glEnd();
    if (lighting) glEnable(GL_LIGHTING);
    if (texturing) glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    // Exactly 120 segments stay; 121 are cleared.
    if (debugSegments.size() > kKeptDebugSegments) debugSegments.clear();
}
