/*
 * Owns the projectiles from a successful launch until they explode, expire or are replaced by a
 * load. Both launch forms build a projectile with a fresh id and pass it to Keep, which stores it
 * and hands over the registered attack. Update is the step that removes finished entries; the
 * other walks leave the list as it is and skip null entries. The id counter is static, thus shared
 * by all managers, and loading raises and then checks it so that later launches cannot repeat an
 * id.
 */
#include "TactGameLib/combat/SlowProjectileMng.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/AttackParam.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

// The id is taken before the outcome is known, so a failed launch leaves a gap in the numbering;
// ids are unique but not consecutive. On failure the unique_ptr destroys the projectile.
CSlowProjectile* CSlowProjectileMng::Launch(const CAtomicPlan& step, const CItem& weapon, int32_t hand,
                                            int32_t roundIndex)
{
    CAttackParam* attack = step.GetAttackParam();
    if (!attack) return nullptr;
    auto projectile = std::make_unique<CSlowProjectile>(TakeId());
    if (!projectile->Launch(step, weapon, hand, roundIndex)) return nullptr;
    return Keep(std::move(projectile), *attack);
}

CSlowProjectile* CSlowProjectileMng::LaunchFrom(CAttackParam& attack, const CItem& weapon, const jrx::SVec3& start)
{
    auto projectile = std::make_unique<CSlowProjectile>(TakeId());
    if (!projectile->LaunchFrom(attack, weapon, start)) return nullptr;
    return Keep(std::move(projectile), attack);
}

// The returned pointer stays valid while the list grows, because the vector moves the owning
// pointers and not the projectiles. It dangles once Update erases the entry or a load replaces the
// list, so longer-lived references should keep the id and use Find.
CSlowProjectile* CSlowProjectileMng::Keep(std::unique_ptr<CSlowProjectile> projectile, CAttackParam& attack)
{
    CSlowProjectile* kept = projectile.get();
    slowProjectileList.push_back(std::move(projectile));
    if (CRegisteredAttackMng* attacks = TactGame::Exists() ? TactGame::GetRegisteredAttackMng() : nullptr)
        attacks->HandOver(attack, *kept);
    return kept;
}

void CSlowProjectileMng::Update()
{
    // Read once, so all projectiles fly the same tick.
    const int32_t tick = TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0;
    // An explosion may launch or end nothing here, but it reaches units
    // whose deaths touch other managers: walk by index.
    for (size_t i = 0; i < slowProjectileList.size();) {
        if (!slowProjectileList[i]) {
            ++i;
            continue;
        }
        CSlowProjectile& projectile = *slowProjectileList[i];
        projectile.Update(tick);
        // Erasing moves the next entry to index i, which is why i stays put: if the second of
        // three explodes, the third becomes index 1 and is handled next. The erased projectile's
        // destructor drops its registered attack, visuals and weapon copy, so the reference must
        // not be used afterwards.
        if (projectile.exploded || projectile.expired)
            slowProjectileList.erase(slowProjectileList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CSlowProjectileMng::Interpolate()
{
    // One time for the whole list keeps the projectiles in step with each other within a frame.
    const int32_t now = TactGame::GetGameTimeMs();
    for (const std::unique_ptr<CSlowProjectile>& projectile : slowProjectileList)
        if (projectile) projectile->Interpolate(now);
}

void CSlowProjectileMng::Draw()
{
    const int32_t tick = TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0;
    for (const std::unique_ptr<CSlowProjectile>& projectile : slowProjectileList)
        if (projectile) projectile->Draw(tick);
}

// A linear search in launch order; null when the projectile has ended or the id was never kept.
CSlowProjectile* CSlowProjectileMng::Find(int32_t id) const
{
    for (const std::unique_ptr<CSlowProjectile>& projectile : slowProjectileList)
        if (projectile && projectile->id == id) return projectile.get();
    return nullptr;
}

// Projectiles that cannot be restored are flagged as expired and stay in the list until the next
// Update.
void CSlowProjectileMng::PostLoad()
{
    for (const std::unique_ptr<CSlowProjectile>& projectile : slowProjectileList)
        if (projectile) projectile->PostLoad();
}

int CSlowProjectileMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    jrx::SMDSRecordForm form = jrx::MDSSaveForm();
    form.record = this;
    // A "PTR 0" element constructed no projectile; it counts all the same.
    form.onAfterLoad = [](void* self, int, jrx::CMDSArchive&) {
        const auto& list = static_cast<const CSlowProjectileMng*>(self)->slowProjectileList;
        // A saved counter of 7 with three elements, one of them null, ends at 7 + 2 + 1 = 10: two
        // steps from the constructors and one from here.
        freeSlowProjectileId += static_cast<int32_t>(std::count(list.begin(), list.end(), nullptr));
    };
    const int result = jrx::MDSRecordAs(form, flags, archive, "CSlowProjectileMng", name, objFlags,
                                        jrx::MDSField("freeSlowProjectileId", freeSlowProjectileId),
                                        jrx::MDSField("slowProjectileList", slowProjectileList, true));
    // The id check applies to a load that otherwise succeeded; saving and failed reads return
    // their own result. A refused load keeps the list and counter as read, so the caller has to
    // act on the -1.
    if (result != 0 || !(flags & jrx::kMDSLoad) || HoldsUsableIds()) return result;
    tvk::LogPrintf("slow projectiles: the saved counter %d does not fit the %zu projectiles saved\n",
                   freeSlowProjectileId, slowProjectileList.size());
    return -1;
}

int32_t CSlowProjectileMng::TakeId()
{
    // A counter at its end gives its last id again rather than overflow;
    // a load refuses a counter that close to it.
    if (freeSlowProjectileId < std::numeric_limits<int32_t>::max()) ++freeSlowProjectileId;
    return freeSlowProjectileId;
}

bool CSlowProjectileMng::HoldsUsableIds() const
{
    if (freeSlowProjectileId < 1 || freeSlowProjectileId > kMaxLoadedCounter) return false;
    std::unordered_set<int32_t> ids;
    for (const std::unique_ptr<CSlowProjectile>& projectile : slowProjectileList) {
        if (!projectile) continue;
        // The first id given is 2, as the counter starts at 1 and advances before use. With
        // counter 5, ids 2 and 4 pass, while 6, or 2 twice, fail.
        if (projectile->id < 2 || projectile->id > freeSlowProjectileId || !ids.insert(projectile->id).second)
            return false;
    }
    return true;
}

const CollisionQuery* CSlowProjectileMng::GetCollisionScene() const
{
    // An explicit scene takes precedence even during a battle.
    if (collisionScene) return collisionScene;
    return TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
}
