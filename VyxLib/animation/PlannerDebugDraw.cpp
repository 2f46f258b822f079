/*
 * Draws queued foot steps and body positions as flat coloured arrows. Both public functions only
 * choose position, heading and colour per record; a shared loop sets and restores the GL state
 * around them, and one routine draws the shape.
 */
#include "VyxLib/animation/PlannerDebugDraw.h"

#include <GL/gl.h>

#include <cmath>

#include "VyxLib/animation/GameAnimParams.h"
#include "anim/subjects/HumanoidSubject.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr float kLift = 3.0f;
constexpr float kDirectionDegrees[8] = {180.0f, 135.0f, 90.0f, 45.0f, 0.0f, 315.0f, 270.0f, 225.0f};

struct SColour {
    float rgb[3];
};

// The body yaw of a direction index, wrapped once into [-pi, pi]; 0 for none.
float DirectionYaw(int code)
{
    // An index outside the table gives yaw 0, the same as index 0, whose -180 - 180 degrees wraps
    // to about 0. Index 2 gives -90 - 180 = -270, which wraps to 90.
    if (code < 0 || code >= 8) return 0.0f;
    float yaw = -(kDirectionDegrees[code] * jrx::kSixDigitRadiansPerDegree) - jrx::kRoundPi;
    if (yaw < -jrx::kRoundPi) yaw += 2.0f * jrx::kRoundPi;
    if (yaw > jrx::kRoundPi) yaw -= 2.0f * jrx::kRoundPi;
    return yaw;
}

void DrawArrow(const jrx::SVec3& at, float headingRadians, const SColour& colour)
{
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z + kLift);
    // The shape points along +y at heading 0. The minus sign makes positive headings turn
    // clockwise seen from above, so pi/2 points along +x.
    glRotatef(-headingRadians * jrx::kDegreesPerRadian, 0.0f, 0.0f, 1.0f);
    glColor3fv(colour.rgb);
    glBegin(GL_QUADS);
    glVertex3f(-5.0f, -8.5f, 0.0f);
    glVertex3f(5.0f, -8.5f, 0.0f);
    glVertex3f(5.0f, 8.5f, 0.0f);
    glVertex3f(-5.0f, 8.5f, 0.0f);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex3f(-8.5f, 8.5f, 0.0f);
    glVertex3f(8.5f, 8.5f, 0.0f);
    glVertex3f(0.0f, 17.0f, 0.0f);
    glEnd();
    glPopMatrix();
}

template <typename TRecord, typename Draw>
void DrawAll(const PlannerQueue<TRecord>& queue, Draw draw)
{
    // The enable bit saves lighting and texturing, the current bit the colour that the arrows
    // change.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Records are dereferenced unchecked, so a loaded queue needs RemoveEmpty before it is drawn.
    for (int i = 0; i < queue.Count(); ++i) draw(*queue.At(i));
    glPopAttrib();
}

}  // namespace

void DrawFootStepArrows(const FootStepQueue& steps)
{
    DrawAll(steps, [](const FootStep& step) {
        const bool right = CHumanoidSubject::GetFootstepLeg(step) != 0;
        const bool warn = (step.flags & 1) != 0;
        const SColour colour = warn ? (right ? SColour{{1.0f, 0.0f, 0.0f}} : SColour{{1.0f, 0.5f, 0.5f}})
                                    : (right ? SColour{{0.0f, 0.0f, 1.0f}} : SColour{{0.0f, 1.0f, 0.0f}});
        DrawArrow(step.plantedPosition, step.heading, colour);
    });
}

void DrawAnimPosArrows(const AnimPosQueue& poses)
{
    DrawAll(poses, [](const AnimPos& pos) {
        const bool leg0 = GetParamInt(pos.params, kStepLeg, 0) == 0;
        DrawArrow(pos.unitPosition, DirectionYaw(pos.unitDirection),
                  leg0 ? SColour{{0.0f, 1.0f, 0.0f}} : SColour{{0.0f, 0.0f, 1.0f}});
    });
}
