#pragma once
// The battle's slow projectiles in flight (owned by TactGame), in launch
// order. Ids are given from the manager's counter, which starts at 1 with a
// new manager: the first projectile of a manager is 2. The planner
// launches a projectile when a step's shot with a slow-projectile weapon is
// carried out; the battle steps them every tick and interpolates and draws
// them every frame. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "TactGameLib/combat/SlowProjectile.h"

class CAtomicPlan;
class CAttackParam;
class CItem;
class CollisionQuery;

class CSlowProjectileMng {
public:
    CSlowProjectileMng() = default;
    CSlowProjectileMng(const CSlowProjectileMng&) = delete;
    CSlowProjectileMng& operator=(const CSlowProjectileMng&) = delete;

    // A new projectile for `step`'s shot (CSlowProjectile::Launch); on
    // success it is kept and takes over the step's registered attack; null
    // when the launch fails (nothing kept).
    CSlowProjectile* Launch(const CAtomicPlan& step, const CItem& weapon, int32_t hand, int32_t roundIndex);
    // As Launch from an explicit start point (the attack checks and tests).
    CSlowProjectile* LaunchFrom(CAttackParam& attack, const CItem& weapon, const jrx::SVec3& start);
    // Every projectile flies its tick; exploded and expired ones go.
    void Update();
    void Interpolate();
    void Draw();
    CSlowProjectile* Find(int32_t id) const;
    void PostLoad();

    // What flights are tested against: `collisionScene` when set (tests and
    // tools), else the battle's scene.
    const CollisionQuery* GetCollisionScene() const;
    const CollisionQuery* collisionScene = nullptr;

    std::vector<std::unique_ptr<CSlowProjectile>> slowProjectileList;
    int32_t freeSlowProjectileId = 1;

private:
    CSlowProjectile* Keep(std::unique_ptr<CSlowProjectile> projectile, CAttackParam& attack);
};
