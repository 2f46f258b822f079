// The battle log's messages of an attack, chosen by the weapon's shot kind.
#include <cmath>
#include <string_view>

#include "TactGameLib/combat/AttackConsequences.h"
#include "TactGameLib/combat/AttackMathCommon.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitNick.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/texts/CommonTextLines.h"

namespace {

// The events of one shot kind: after a hit (critical or not, each with its
// basic form) and after a miss. A null name posts nothing.
struct SShotEvents {
    // The event names are picked by LogHitMessages and LogAttack; the main form is posted first
    // and the basic form after it, without a number.
    const char* hit;
    const char* hitBasic;
    const char* critical;
    const char* criticalBasic;
    // Posted with the chance to hit in percent, whatever hasAmount says.
    const char* miss;
    const char* missBasic;
    bool hasAmount;  // the hit events carry the amount
    // Healing and repair amounts are stored as negative numbers to be shown as positive ones: -12
    // is logged as 12.
    bool healing;    // the amount is shown negated
};

// By shot kind 0 to 6 (CItem::GetShotKind).
constexpr SShotEvents kShotEvents[] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false},
    {"UNIT_HIT", "UNIT_HIT_BASIC", "UNIT_HIT_CRITICAL", "UNIT_HIT_CRITICAL_BASIC", "UNIT_MISS", "UNIT_MISS_BASIC", true,
     false},
    {"UNIT_HEALED", "UNIT_HEALED_BASIC", "UNIT_HEALED_CRITICAL", "UNIT_HEALED_CRITICAL_BASIC", "UNIT_HEALED_FAIL",
     "UNIT_HEALED_FAIL_BASIC", true, true},
    {"UNIT_REPAIRED", "UNIT_REPAIRED_BASIC", "UNIT_REPAIRED_CRITICAL", "UNIT_REPAIRED_CRITICAL_BASIC",
     "UNIT_REPAIR_FAIL", "UNIT_REPAIR_FAIL_BASIC", true, true},
    {"UNIT_REPAIRED_ARMOUR", nullptr, "UNIT_REPAIRED_ARMOUR", nullptr, "UNIT_REPAIR_ARMOUR_FAIL",
     "UNIT_REPAIR_ARMOUR_FAIL_BASIC", false, false},
    {"UNIT_USED_ITEM", nullptr, "UNIT_USED_ITEM", nullptr, "UNIT_USED_ITEM_FAIL", "UNIT_USED_ITEM_FAIL_BASIC", false,
     false},
    {"UNIT_HIT", "UNIT_HIT_BASIC", "UNIT_HIT_CRITICAL", "UNIT_HIT_CRITICAL_BASIC", "UNIT_MISS", "UNIT_MISS_BASIC", true,
     false},
};

// Null for kind 0 and for a kind outside the table, and the callers then log nothing. Row 0 is
// still needed, because the shot kind is used directly as the index.
const SShotEvents* EventsOf(const CItem* item)
{
    using namespace attackmath;
    const int kind = CItem::GetShotKind(item);
    return kind > 0 && kind < static_cast<int>(std::size(kShotEvents)) ? &kShotEvents[kind] : nullptr;
}

// A null type is a normal case: shot kinds 4 and 5 have no basic hit event. The callers pass the
// attacker's name first and the victim's second, and that order has to match the message texts.
void PostAttackEvent(const char* type, std::u16string_view first, std::u16string_view second)
{
    if (type) TactGame::GetTactGame()->logger.AddEvent(type, 0, {LogValue(first), LogValue(second)});
}

// The same with a number as third value: an amount after a hit, a percentage after a miss.
void PostAttackEvent(const char* type, std::u16string_view first, std::u16string_view second, int32_t number)
{
    if (type) TactGame::GetTactGame()->logger.AddEvent(type, 0, {LogValue(first), LogValue(second), LogValue(number)});
}

// The attacker's name in the messages: its nick, or the weapon's name for
// an autonomous weapon or an attacker that is not placed; false without
// either.
bool AttackerName(const attackmath::SAttack& parts, std::u16string_view& name)
{
    using namespace attackmath;
    // The nick needs a known fire mode as well as a placed attacker; without a mode the weapon's
    // name is used.
    if (parts.mode && !parts.mode->autonom && parts.attacker && parts.attacker->placed) {
        name = UnitNick(parts.attacker);
        return true;
    }
    const SubItemTemplate* itemTemplate = parts.item ? parts.item->GetTemplate() : nullptr;
    if (!itemTemplate) return false;
    const char16_t* text = itemTemplate->GetName().GetWide().GetText();
    // A template without text gives an empty name but still counts as success, so the message is
    // posted.
    name = text ? std::u16string_view(text) : std::u16string_view();
    return true;
}

// Called for each applied effect of a hit unit, but only a health summary entry gets through, so
// the other effects add no messages of their own. Homing missiles are not reported as victims.
void LogHitMessages(const SUnitOutcome& outcome, const SAttackEffect& entry, const attackmath::SAttack& parts,
                    const TactUnit& unit)
{
    using namespace attackmath;
    const SShotEvents* events = EventsOf(parts.item);
    std::u16string_view attacker;
    if (entry.type != SAttackEffect::kHealthSummary || !entry.applied || !events || unit.IsHomingMissile() ||
        !AttackerName(parts, attacker))
        return;
    const std::u16string_view victim = UnitNick(&unit);
    // A critical hit replaces the normal event instead of adding to it. Kinds 4 and 5 use the same
    // name in both places, so their message does not change.
    const char* main = outcome.isCritical ? events->critical : events->hit;
    const char* basic = outcome.isCritical ? events->criticalBasic : events->hitBasic;
    if (events->hasAmount)
        PostAttackEvent(main, attacker, victim, texts::TruncatedInt(events->healing ? -entry.amount : entry.amount));
    else
        PostAttackEvent(main, attacker, victim);
    PostAttackEvent(basic, attacker, victim);
}

}  // namespace

// A hit attack is reported per hit unit, a missed one at most once, for the unit that was aimed
// at.
void LogAttack(const CAttackResolution& attack, bool hit)
{
    using namespace attackmath;
    if (!TactGame::Exists()) return;
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    const bool playerAttacks = parts.attacker && parts.attacker->IsInPlayerSquad();
    if (hit) {
        for (const SUnitOutcome& outcome : attack.outcomes) {
            const TactUnit* unit = UnitById(outcome.unitId);
            // The player reads about a hit when their squad is on either side of it, and only if
            // the victim is currently seen.
            if (!unit || !outcome.isHit || !(playerAttacks || unit->IsInPlayerSquad()) ||
                !unit->GetVisMng()->IsSeenByPlayer())
                continue;
            for (const SAttackEffect& entry : outcome.AppliedList()) LogHitMessages(outcome, entry, parts, *unit);
        }
        // Units that were missed while another one was hit get no miss message.
        return;
    }
    const TactUnit* target =
        attack.aimedTarget.kind == SAttackTarget::kUnit ? UnitById(attack.aimedTarget.unitId) : nullptr;
    const SShotEvents* events = EventsOf(parts.item);
    std::u16string_view attacker;
    // AttackerName comes last because it also fills in `attacker`; the cheaper reasons to stay
    // silent are tested before it. A shot at a point has no target and ends here.
    if (!target || !events || !(playerAttacks || target->IsInPlayerSquad()) || !IsExclusiveAttack(attack) ||
        !target->IsAlive() || !AttackerName(parts, attacker))
        return;
    // Stays 0 when the target has no outcome in the list. Otherwise it is the computed chance of
    // the target, not the result of the roll.
    float chance = 0.0f;
    for (const SUnitOutcome& outcome : attack.outcomes)
        if (outcome.unitId == target->id) chance = outcome.chance;
    // Rounded down to whole percent: a chance of 0.457 is shown as 45.
    PostAttackEvent(events->miss, attacker, UnitNick(target), texts::TruncatedInt(std::floor(chance * 100.0f)));
    PostAttackEvent(events->missBasic, attacker, UnitNick(target));
}
