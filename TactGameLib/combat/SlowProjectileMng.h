#pragma once
// The battle's slow projectiles in flight (owned by TactGame), in launch
// order, with empty (null) entries where a save held them. Ids are given
// from the class-wide counter, which every new manager sets to 1: the first
// projectile of a battle is 2. The planner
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
    CSlowProjectileMng() { freeSlowProjectileId = 1; }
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

    // The record "CSlowProjectileMng": the counter, then the list, which
    // loading replaces (the projectiles held go, with the registered attacks
    // that follow them). Every element read counts as a constructed
    // projectile, so the counter ends at the saved value plus the count.
    // A load is refused (-1, logged) when the counter would run out or give
    // an id again: a counter below 1 or above kMaxLoadedCounter, a loaded id
    // below 2 or above the counter, or one id twice.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    // The highest counter a load takes: far more shots than any battle
    // fires are left before the counter's end.
    static constexpr int32_t kMaxLoadedCounter = 1 << 30;
    // The next projectile's id: the counter advanced, held at its end.
    static int32_t TakeId();

    // What flights are tested against: `collisionScene` when set (tests and
    // tools), else the battle's scene.
    const CollisionQuery* GetCollisionScene() const;
    const CollisionQuery* collisionScene = nullptr;

    std::vector<std::unique_ptr<CSlowProjectile>> slowProjectileList;
    // The last id given.
    static inline int32_t freeSlowProjectileId = 1;

private:
    bool HoldsUsableIds() const;
    CSlowProjectile* Keep(std::unique_ptr<CSlowProjectile> projectile, CAttackParam& attack);
};
