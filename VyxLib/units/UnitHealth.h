#pragma once
// The health of a campaign unit: a maximum and three kinds of damage that
// stack (permanent wounds, temporary damage the unit recovers from, stun
// damage that only knocks it out); what remains of the maximum is the
// current health, and the state says whether the unit stands, is stunned,
// down or dead. Damage that spills over the maximum is converted by fixed
// rules (Recompute).
#include <array>
#include <vector>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
class CVYXUnit;

class CUnitHealth {
public:
    // The slots of the health vector.
    enum ESlot : int { kMaximum = 0, kPermanent = 1, kTemporary = 2, kStun = 3, kCurrent = 4, kSlots = 5 };
    enum EState : int { kStanding = 0, kStunned = 1, kDown = 2, kDead = 3 };

    // Maximum 1000, no damage, current 1000, standing.
    CUnitHealth() = default;
    void SetOwner(CVYXUnit* unit) { owner = unit; }

    // Derives current health and state from maximum and damage; overflowing
    // temporary damage turns into permanent damage (the unit goes down) or
    // kills the unit when the permanent damage would reach the maximum.
    void Recompute();
    // Adds each value to its damage, which then stays at least 0; recomputes.
    void AddDamage(int permanent, int temporary, int stun);
    void Heal(int permanent, int temporary, int stun) { AddDamage(-permanent, -temporary, -stun); }
    // As AddDamage for fractions: each value goes to its carry, whose whole
    // part (toward zero) moves into the damage; the carry keeps the rest.
    void AddFractionalDamage(float permanent, float temporary, float stun);
    void HealFractional(float permanent, float temporary, float stun)
    {
        AddFractionalDamage(-permanent, -temporary, -stun);
    }
    // Stores `value` unchecked as damage of `kind` (kPermanent, kTemporary or
    // kStun); other kinds change nothing. Recomputes.
    void SetDamage(int kind, int value);
    // The damage of `kind` (kPermanent..kStun); 0 for other kinds.
    int GetDamage(int kind) const;
    // The part of the damage of `kind` that still counts against the maximum
    // once the lower kinds are taken; 0 for other kinds.
    int GetEffectiveDamage(int kind) const;
    void ClearDamage();
    // A health that no debug battle ends: maximum 1000000, no damage.
    void SetDebugHealth();
    // Dead at once: all the maximum permanently damaged.
    void Kill();
    // With an owner that has a sub-race: the sub-race's base hit points times
    // the owner's HitPoints atomic skill, rounded, at least 1; recomputes.
    void RecomputeMaximum();
    // Current health below HPPercentNoMission percent of the maximum.
    bool IsBadlyWounded() const;

    int GetMaximum() const { return healthVec[kMaximum]; }
    int GetCurrent() const { return healthVec[kCurrent]; }
    int GetState() const { return state; }
    bool IsDead() const { return state == kDead; }
    // Sets the maximum and recomputes.
    void SetMaximum(int value);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
    // After a load: a saved vector of another length is cut to the five
    // slots or filled with the new health's values; a state outside 0 to 3
    // is recomputed. Each correction is logged.
    void AfterLoad();

private:
    void SetDead();

    CVYXUnit* owner = nullptr;
    std::vector<int> healthVec = {1000, 0, 0, 0, 1000};  // by ESlot; always kSlots long outside a load
    int state = kStanding;
    std::array<float, 3> cachedHit = {};  // carries of permanent, temporary and stun damage
};
