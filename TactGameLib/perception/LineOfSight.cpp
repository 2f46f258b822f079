/*
 * Answers whether one point can be seen from another and how far a direction turns away from a
 * facing. Both sight tests go through one ray helper, which also hands back the hit point, so the
 * tolerant test can accept a ray that stops just short of its goal. The angle functions keep no
 * state and need no battle.
 */
#include "TactGameLib/perception/LineOfSight.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/scene/TactScene.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr float kDiagonal = 0.7071068f;
constexpr int32_t kDebugLineMs = 200;

// Casts the ray; true with the hit point when something blocks it.
bool Blocked(const jrx::SVec3& from, const jrx::SVec3& to, jrx::SVec3& hit)
{
    const jrx::SVec3 d = to - from;
    const float length = std::sqrt(SquaredLength(d));
    // Equal points have no direction, so the ray then starts at `from` itself and nothing is
    // divided by zero.
    const jrx::SVec3 start = length > 0.0f ? from + d * (1.0f / length) : from;
    TactGame* game = TactGame::Exists() ? TactGame::GetTactGame() : nullptr;
    const TactScene* scene = game ? TactGame::GetTactScene() : nullptr;
    int node = -1;
    const bool blocked = scene && scene->RayCast(start, to, hit, node, kWireClasses, 0) != nullptr;
    if (game && game->debugInfo.debugLines)
        game->debugInfo.AddTimedLine(start, to, blocked ? jrx::SVec3{1.0f, 0.0f, 0.0f} : jrx::SVec3{1.0f, 1.0f, 1.0f},
                                     kDebugLineMs);
    return blocked;
}

}  // namespace

float SquaredLength(const jrx::SVec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

bool LineOfSight(const jrx::SVec3& from, const jrx::SVec3& to)
{
    jrx::SVec3 hit;
    return !Blocked(from, to, hit);
}

bool LineOfSightWithin(const jrx::SVec3& from, const jrx::SVec3& to, float tolerance)
{
    jrx::SVec3 hit;
    // The hit point is read only after a blocked ray. With a tolerance of 50 a ray stopped 30
    // before `to` counts as clear, one stopped exactly 50 before it does not.
    return !Blocked(from, to, hit) || std::sqrt(SquaredLength(hit - to)) < tolerance;
}

jrx::SVec3 DirectionVector(int32_t facing)
{
    static constexpr std::array<jrx::SVec3, 8> kFacings{{{0.0f, 1.0f, 0.0f},
                                                         {kDiagonal, kDiagonal, 0.0f},
                                                         {1.0f, 0.0f, 0.0f},
                                                         {kDiagonal, -kDiagonal, 0.0f},
                                                         {0.0f, -1.0f, 0.0f},
                                                         {-kDiagonal, -kDiagonal, 0.0f},
                                                         {-1.0f, 0.0f, 0.0f},
                                                         {-kDiagonal, kDiagonal, 0.0f}}};
    return facing >= 0 && facing < 8 ? kFacings[static_cast<size_t>(facing)] : jrx::SVec3{0.0f, 0.0f, 0.0f};
}

float AngleBetweenDegrees(const jrx::SVec3& a, const jrx::SVec3& b)
{
    const float lengths = std::sqrt(SquaredLength(a) * SquaredLength(b));
    // A target on the observer's own spot thus counts as straight ahead.
    if (lengths == 0.0f) return 0.0f;
    const float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / lengths;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, hence
    // the clamp. (0,1,0) against (1,1,0) gives 0.7071 and so 45 degrees.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * jrx::kRoundPiDegreesPerRadian;
}
