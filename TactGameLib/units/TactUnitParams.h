#pragma once
// The values a battle derives from a unit's campaign record and the
// database, kept ready for planning, movement, attacks and visibility:
// speeds, heights, action times in ticks, the size as a target, how much of
// the unit an observer sees, and the per-tick regeneration. Owned by its
// unit; the derived values are not saved (rebuilt on creation, after
// loading and after the constants change), the view caches are saved with
// the unit (ObserverViewsRecord.h). Every query tolerates a missing owner record, sub-race,
// movement type, weapon mode or database row and answers 0, 1.0, `size` or
// 180 as documented. Main thread only.
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class CUnitCombatValues;
struct SubWAM;
class CItem;
class TactUnit;

// A float count of ticks as an int: truncated; `never` (0x0FFFFFFF) and
// above saturate at `never`, a value below 0 at 0, and a non-finite value
// gives 0 (tables come from mods).
int32_t TicksFromFloat(float ticks);

// What an observer saw of the owner from an arbitrary point (a fire point).
struct SPointView {
    int32_t visibleParts = 0;  // bits 0..5: body, head, hands, legs
    int32_t key = 0;           // chosen by the caller
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
    SFieldId unitField;
    int32_t unitStance = -1;
    int32_t unitFallState = 0;  // the owner's CUnitFallMng::EState at the test

    bool operator==(const SPointView&) const = default;
};

// What an observer saw of the owner from its eyes.
struct SObserverView {
    static constexpr int32_t kNeverTested = 0x0FFFFFFF;
    static constexpr size_t kMaxPointViews = 20;

    int32_t visibleParts = 0;
    int32_t tick = kNeverTested;
    jrx::SVec3 eyesPos{0.0f, 0.0f, 0.0f};
    SFieldId unitField;
    int32_t unitStance = -1;
    int32_t unitFallState = 0;           // CUnitFallMng::EState
    std::vector<SPointView> pointViews;  // sorted by key, at most kMaxPointViews

    bool operator==(const SObserverView&) const = default;
};

class TactUnitParams {
public:
    static constexpr int32_t kAllParts = 0x3F;

    explicit TactUnitParams(TactUnit& unit) : owner(unit) {}

    void Recompute(bool refreshAttributes);
    // Recompute (attributes refreshed) once the items the unit carries weigh
    // other than `carriedWeight`: a drop, a pick-up, a throw or a script's
    // gift changes the weight between the moments of Recompute, and a
    // battle loaded there, recomputed by its rebuild, would walk at another
    // speed than the one saved. True when it recomputed.
    bool FollowCarriedWeight();
    // currentSpeed from the step the unit executes now: 0 when it stands.
    // Recompute runs only at the battle's start, after loads and when the
    // effects change, so the unit's tick keeps the speed current as well;
    // a speed left from an old walk made a standing unit a moving target.
    void UpdateCurrentSpeed();
    // Per move stance: 2 running (code 3), 4 crawling (code 6), else walking (code 2).
    float GetMoveSpeed(int32_t moveStance) const;
    // In the owner's current movement type; 0 without one.
    float GetMovingSpeed() const;
    // 180, 126 or 72 for stand stances 0 (and any other), 1 and 2.
    static float GetHeight(int32_t standStance);
    bool GetStandPosition(const SFieldId& field, int32_t standStance, jrx::SVec3& out) const;
    int32_t GetAttackTime(const CItem* weapon) const;
    int32_t GetReloadTime(const CItem* weapon, const CItem* ammunition) const;
    // The time to fire, the animation time and the time to ready of the
    // weapon's current mode for the owner, in ticks (0 as GetAttackTime).
    int32_t GetModeTime1(const CItem* weapon) const;
    int32_t GetModeTime2(const CItem* weapon) const;
    int32_t GetModeTime3(const CItem* weapon) const;
    float GetTargetSize(int32_t sniperTarget, int32_t item) const;
    // The share of damage of that type the owner's armour absorbs; 1.0
    // without a campaign record or for an index outside the table.
    float GetDamageFactor(int32_t damageType) const;

    // Exposure: the owner's target size x visible fraction ^ exponent x the
    // stance's size factor, from the view of observer unit `observer`.
    // The views are cached per observer; while the unit manager holds the
    // caches (ViewCachesKept) they are read, and a view they lack is tested
    // without being kept.
    float GetExposure(int32_t observer, int32_t sniperTarget, int32_t item);
    float GetExposureFromPoint(int32_t observer, int32_t key, const jrx::SVec3& point, int32_t sniperTarget,
                               int32_t item);
    // The same, lowered by the other placed living units standing between
    // `point` and the owner (the observer itself only with `includeObserver`).
    float GetExposureWithCover(int32_t observer, int32_t key, const jrx::SVec3& point, bool includeObserver,
                               int32_t sniperTarget, int32_t item);
    // The owner's body parts (bits 0..5) that `observer` sees from `point`,
    // cached under `key` as the exposure from a point is; 0 when the owner is
    // not placed or the observer unknown.
    int32_t GetVisiblePartsFromPoint(int32_t observer, int32_t key, const jrx::SVec3& point);
    // The exposure of a visible-parts mask.
    float ExposureOfMask(int32_t visibleParts, int32_t sniperTarget, int32_t item) const;
    // Every observer's view tested afresh now (nothing while the caches are held).
    void RefreshViews();
    void Regenerate();

    float loadFactor = 1.0f;
    float speed = 0.0f;
    float carriedWeight = 0.0f;
    float stunRecovery = 0.0f;
    float tempRecovery = 0.0f;
    float fallResistance = 0.0f;
    float size = 0.0f;
    float currentSpeed = 0.0f;
    std::vector<SObserverView> observerViews;  // by observer unit id

private:
    int32_t GetModeTime(const CItem* weapon, float (CUnitCombatValues::*time)(const SubWAM*) const) const;
    // Whether `observer` names a unit of the battle.
    bool KnowsObserver(int32_t observer) const;
    // False without a battle's unit manager and while it holds the caches.
    bool CachesWritable() const;
    // The observer's view, the views grown to the unit count while the
    // caches may be written; null for an unknown observer, and while the
    // caches are held for one they hold no view of yet.
    SObserverView* ViewOf(int32_t observer);
    // The visible parts of the owner from `eyes` (the line-of-sight test).
    int32_t TestParts(const jrx::SVec3& eyes) const;
    // The parts seen from `point` under `key`: the view's cached entry while
    // it holds, else tested afresh and, while the caches may be written,
    // kept in `view` (null: tested only).
    int32_t PointViewParts(SObserverView* view, int32_t key, const jrx::SVec3& point);

    TactUnit& owner;
};
