/*
 * Derives a unit's current health and state from its maximum and three kinds of damage. Methods
 * that change damage or the maximum write their slots first and then reach Recompute, which takes
 * permanent, temporary and stun damage off the maximum in that order; Kill goes straight to
 * SetDead. Fractions wait in one carry per kind until they make a whole point. After a load,
 * AfterLoad has to run before other methods index the vector, since its saved length may differ.
 */
#include "VyxLib/units/UnitHealth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/state/SharedRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

int ClampToInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsDamageKind(int kind) { return kind >= CUnitHealth::kPermanent && kind <= CUnitHealth::kStun; }

}  // namespace

void CUnitHealth::Recompute()
{
    int& maximum = healthVec[kMaximum];
    int& permanent = healthVec[kPermanent];
    int& temporary = healthVec[kTemporary];
    state = kStanding;
    // Summed in 64 bits: a save may hold any int in each entry.
    int64_t rest = int64_t(maximum) - permanent;
    // Permanent damage is judged alone first; a maximum of 0 also ends here, even without a wound.
    if (rest <= 0) return SetDead();
    rest -= temporary;
    if (rest <= 0) {
        // With maximum 1000, permanent 200 and temporary 900 the overflow is 100: permanent
        // becomes 300 and temporary 700, together 1000. Another run then finds an overflow of 0
        // and changes nothing.
        const int64_t overflow = -rest;
        if (overflow + permanent >= maximum) return SetDead();
        // The overflow becomes a wound, and it leaves the temporary damage
        // twice so that exactly nothing of the maximum remains.
        permanent = ClampToInt(permanent + overflow);
        temporary = ClampToInt(temporary - 2 * overflow);
        healthVec[kCurrent] = 0;
        state = kDown;
        return;
    }
    // Stun counts last and is never converted, so by itself it cannot put the unit down or kill
    // it.
    rest -= healthVec[kStun];
    if (rest <= 0) {
        healthVec[kCurrent] = 0;
        state = kStunned;
        return;
    }
    healthVec[kCurrent] = ClampToInt(rest);
}

void CUnitHealth::SetDead()
{
    state = kDead;
    // Permanent damage equal to the maximum makes a later Recompute reach death again while both
    // stay unchanged.
    healthVec[kPermanent] = healthVec[kMaximum];
    healthVec[kTemporary] = 0;
    healthVec[kStun] = 0;
    healthVec[kCurrent] = 0;
}

void CUnitHealth::AddDamage(int permanent, int temporary, int stun)
{
    const int added[] = {permanent, temporary, stun};
    // The damage slots must keep the order of `added`. All three change before Recompute, so no
    // half-applied mix is judged.
    for (int i = 0; i < 3; ++i) healthVec[kPermanent + i] = std::max(0, healthVec[kPermanent + i] + added[i]);
    Recompute();
}

void CUnitHealth::AddFractionalDamage(float permanent, float temporary, float stun)
{
    const float added[] = {permanent, temporary, stun};
    for (int i = 0; i < 3; ++i) {
        cachedHit[i] += added[i];
        // A carry of 0.6 plus 0.7 gives 1.3: one point moves to the damage and about 0.3 stays. A
        // negative rest from healing offsets later damage.
        const float whole = std::trunc(cachedHit[i]);
        cachedHit[i] -= whole;
        healthVec[kPermanent + i] = std::max(0, healthVec[kPermanent + i] + static_cast<int>(whole));
    }
    Recompute();
}

void CUnitHealth::SetDamage(int kind, int value)
{
    // Keeps callers from overwriting the maximum or the derived current health.
    if (!IsDamageKind(kind)) return;
    healthVec[kind] = value;
    Recompute();
}

int CUnitHealth::GetDamage(int kind) const { return IsDamageKind(kind) ? healthVec[kind] : 0; }

int CUnitHealth::GetEffectiveDamage(int kind) const
{
    if (!IsDamageKind(kind)) return 0;
    int left = healthVec[kMaximum];
    // With maximum 1000, permanent 300, temporary 500 and stun 400, only 200 of the stun still
    // counts.
    for (int lower = kPermanent; lower < kind; ++lower) left -= healthVec[lower];
    return left < 0 ? 0 : std::min(healthVec[kind], left);
}

void CUnitHealth::ClearDamage()
{
    for (int kind = kPermanent; kind <= kStun; ++kind) SetDamage(kind, 0);
}

void CUnitHealth::SetDebugHealth()
{
    healthVec[kMaximum] = 1000000;
    ClearDamage();
}

void CUnitHealth::Kill() { SetDead(); }

void CUnitHealth::SetMaximum(int value)
{
    healthVec[kMaximum] = value;
    Recompute();
}

void CUnitHealth::RecomputeMaximum()
{
    if (!owner || !owner->GetSubRace()) return;
    const float hitPoints =
        owner->GetAttrSkillList().GetAtomicSkillValue(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kHitPoints));
    const int maximum = static_cast<int>(static_cast<float>(owner->GetSubRace()->basehp) * hitPoints + 0.5f);
    // 75 base points times 1.5 give 112.5, stored as 113. The floor of 1 keeps an undamaged unit
    // from counting as dead.
    SetMaximum(std::max(1, maximum));
}

bool CUnitHealth::IsBadlyWounded() const
{
    return static_cast<float>(healthVec[kCurrent]) / static_cast<float>(healthVec[kMaximum]) <
           HPPercentNoMission * 0.01f;
}

void CUnitHealth::AfterLoad()
{
    if (healthVec.size() != kSlots) {
        tvk::LogPrintf("Unit health: %d saved values, %d kept\n", static_cast<int>(healthVec.size()), kSlots);
        const std::vector<int> defaults = CUnitHealth().healthVec;
        // For a vector that is too long this equals kSlots, so the copy below adds nothing.
        const size_t saved = std::min(healthVec.size(), defaults.size());
        healthVec.resize(kSlots);
        std::copy(defaults.begin() + static_cast<std::ptrdiff_t>(saved), defaults.end(),
                  healthVec.begin() + static_cast<std::ptrdiff_t>(saved));
    }
    // Comes after the length repair because Recompute indexes the slots.
    if (state < kStanding || state > kDead) {
        tvk::LogPrintf("Unit health: state %d recomputed\n", state);
        Recompute();
    }
}

int CUnitHealth::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "CUnitHealth", name, groupMask,
                             jrx::MDSField("healthVec", healthVec, true),
                             jrx::MDSField("state", state), jrx::MDSField("cachedHitPerm", cachedHit[0]),
                             jrx::MDSField("cachedHitTemp", cachedHit[1]), jrx::MDSField("cachedHitStun", cachedHit[2]));
}
