#pragma once
// One slow projectile of the battle (owned by CSlowProjectileMng): a
// grenade, rocket or other shot of a weapon whose ranged mode has a
// slow-projectile record. Launched from a plan step, it flies tick by tick
// on a ballistic arc or a straight line from `fromPos` towards `targetPos`,
// tested against the battle scene segment by segment (unless the mode goes
// through walls), and explodes where it touches the scene, at its target
// (through walls) or, having met nothing, 5 s past its expected flight
// time: the explosion is an area attack at the impact point in the name of
// the launching unit with the projectile's own weapon copy.
//
// The projectile holds one use of its weapon copy and, while a registered
// attack follows it, removes that record when it goes. Positions are world
// units, times seconds. Main thread only.
#include <cstdint>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

class CAtomicPlan;
class CAttackParam;
class CItem;
class TactUnit;
namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx
namespace tvk {
class CString;
}

class CSlowProjectile {
public:
    enum EFlight : int32_t { kNotLaunched = 0, kStraight = 1, kBallistic = 2 };

    explicit CSlowProjectile(int32_t projectileId) : id(projectileId) {}
    // The next id of the class-wide counter (CSlowProjectileMng).
    CSlowProjectile();
    // Removes the registered attack that follows it and releases the copy.
    ~CSlowProjectile();
    CSlowProjectile(const CSlowProjectile&) = delete;
    CSlowProjectile& operator=(const CSlowProjectile&) = delete;

    // The launch of `step`'s shot with `weapon` in `hand` (round
    // `roundIndex`): the step must carry an attack parameter whose attacker
    // exists and has a model; the start is the hand of a thrown item, else
    // the weapon's fire point. False when anything is missing, the weapon
    // fires no slow projectile or no way to the target is found.
    bool Launch(const CAtomicPlan& step, const CItem& weapon, int32_t hand, int32_t roundIndex);
    // The launch from `start` (the steps after choosing the start point).
    bool LaunchFrom(const CAttackParam& attack, const CItem& weapon, const jrx::SVec3& start);
    // The tick's flight at game tick `tick` (before the clock advances).
    void Update(int32_t tick);
    // The area attack at the impact point; the projectile is then
    // `exploded`. Without the launching unit or the weapon copy nothing
    // explodes and the projectile expires.
    void Explode(const jrx::SVec3& point, const jrx::SVec3& normal, int32_t material);
    // The drawn position at battle time `timeMs`.
    void Interpolate(int32_t timeMs);
    // The model's transform, or a debug cylinder without a model.
    void Draw(int32_t tick);
    // After a save was read: the units again from their ids and the model;
    // a projectile whose launcher or weapon copy names nothing, or whose
    // flight is not made of finite numbers, expires (logged).
    void PostLoad();

    // The record "CSlowProjectile": the flight's saved members, from "id"
    // to "lifeTime"; the unit pointers and the visuals are rebuilt by
    // PostLoad.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    // The point of the flight `time` seconds after the launch.
    jrx::SVec3 PositionAt(float time) const;

    int32_t id;
    int32_t flightType = kNotLaunched;
    bool exploded = false;
    bool expired = false;
    int32_t launchTick = 0;
    float launchElevation = 0.0f;
    float launchVelocity = 0.0f;
    TactUnit* fromUnit = nullptr;  // not owned
    int32_t fromUnitId = -1;
    TactUnit* toUnit = nullptr;  // not owned
    int32_t toUnitId = -1;
    int32_t itemId = -1;
    bool registeredAttack = false;
    bool testSceneCollision = true;
    jrx::SVec3 fromPos{0.0f, 0.0f, 0.0f};
    jrx::SVec3 targetPos{0.0f, 0.0f, 0.0f};
    jrx::SVec3 actPos{0.0f, 0.0f, 0.0f};
    jrx::SVec3 lastActPos{0.0f, 0.0f, 0.0f};
    float lifeTime = 0.0f;
    jrx::SVec3 presumedImpactPoint{0.0f, 0.0f, 0.0f};

    // Not saved.
    jrx::SVec3 displayPos{0.0f, 0.0f, 0.0f};
    jrx::SceneNode* modelNode = nullptr;
    // The particle effect trailing the model, -1 for none.
    int flyingEffect = -1;
    jrx::SMat4_4 modelTransform{1.0f};
    bool tumbling = false;

private:
    bool FindWay(const CItem& weapon);
    void Disperse(const CItem& weapon);
    void CreateModel();
    void StartFlyingEffect(int kind);
    void ReleaseVisuals();
};
