#pragma once
// The battle's items on the ground (save record "GroundMng"): the drawable
// Ground the battle owns, the blasts that destroy items lying within them,
// and the ground a unit can reach where it stands, the fields its
// transactions take items from and put them to. Main thread only.
#include <memory>
#include <vector>

#include "TactGameLib/units/Ground.h"
#include "jrxkit/core/math/Vector.h"

class CollisionQuery;
class FieldMng;
class ShapeMng;
class TactUnit;

class GroundMng {
public:
    GroundMng() : ground(std::make_unique<Ground>(true)) {}
    GroundMng(const GroundMng&) = delete;
    GroundMng& operator=(const GroundMng&) = delete;
    virtual ~GroundMng() = default;

    // The battle's ground; after a save that held none, an empty stand-by
    // ground that is neither drawn nor saved (the manager's own operations
    // then do nothing).
    Ground& GetGround() { return ground ? *ground : standBy; }
    const Ground& GetGround() const { return ground ? *ground : standBy; }
    bool HasGround() const { return ground != nullptr; }

    // Destroys the items of every slot whose field lies within `radius` of
    // `centre` where the damage, falling off with the squared distance,
    // still reaches 100, unless the scene blocks the way (30 units above
    // both); the player's plans are predicted again when any went.
    void ExplosionAt(const jrx::SVec3& centre, float radius, float damage);
    // As ExplosionAt from `origin`, within half of `coneAngle` degrees of the
    // direction to `target`.
    void ConeBlastAt(const jrx::SVec3& origin, const jrx::SVec3& target, float range, float coneAngle, float damage);

    // Record "GroundMng" of the save (objFlags 2): "ground", a pointer
    // entry ("PTR 0" leaves the manager without a ground).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    // What the blasts test the way against; the battle's scene when null
    // (tests give a world of their own).
    const CollisionQuery* blastScene = nullptr;

private:
    void DestroyItemsInBlast(const jrx::SVec3& origin, float range, float damage, const jrx::SVec3* axis,
                             float halfAngle);

    std::unique_ptr<Ground> ground;
    Ground standBy;
};

// The cells a unit of `shape` standing on `field` reaches: those its footprint
// covers, then their straight neighbours (directions 0, 2, 4, 6) it can step
// to, each once.
std::vector<SFieldId> GetReachFields(const FieldMng& grid, const ShapeMng& shapes, const SFieldId& field, int shape);
// The reach fields of the unit in its planned state (`planned`, for a unit
// of the player's squad that can plan) or its current one; empty when the
// unit has no field.
std::vector<SFieldId> GetUnitReachFields(const TactUnit& unit, bool planned);
// A new, not drawable copy of the slots of that state's ground lying on the
// reach fields; null without unit or ground. The caller owns it.
std::unique_ptr<Ground> GetUnitReachGround(int unitId, bool planned);
