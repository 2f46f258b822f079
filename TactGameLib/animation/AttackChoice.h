#pragma once
// Which animation a unit's attack plays, from the current fire mode of the
// weapon in its main hand. Pure: the tactical planners ask it with the
// facts of the weapon and the target.
#include "VyxLib/items/Item.h"

enum class EAttackAnimation { kNone, kShot, kThrow, kMelee, kMeleeSaw, kUseOnTarget, kPlace };

// What the choice depends on.
struct SAttackFacts {
    int modeKind = 4;        // EAttackKind of the current mode
    int shotKind = 0;        // CItem::GetModeShotKind of the current mode
    int modeRecordKind = 0;  // kind of the mode's weapon-mode record
    bool selfAmmo = false;   // the weapon is its own ammunition
    bool saw = false;        // the weapon's class is the saw
    bool aimedAtSelf = false;
};

// Shot kinds 2 to 4: tools (healing, repair) used on a unit.
inline bool IsToolShotKind(int shotKind) { return shotKind >= 2 && shotKind <= 4; }

// The facts of `weapon`'s current mode; false when it is no weapon or has
// no current mode (nothing is planned then).
bool GetAttackFacts(const CItem* weapon, bool aimedAtSelf, SAttackFacts& out);
EAttackAnimation ChooseAttackAnimation(const SAttackFacts& facts);
