// Units: the functions with which a mission creates the battle's units from
// the database, places and removes them, moves them between squads, dresses
// and arms them, captures and releases them, hurts them and asks about
// their state and what they see.
#include <algorithm>
#include <cmath>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/script/ScriptLookups.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"

namespace tactscript {

namespace {

// Distances are kept in world units, radii come in metres.
constexpr float kUnitsPerMetre = 100.0f;
// Damage a script deals at once is held within these bounds, so that the
// health arithmetic never leaves the integer range.
constexpr float kMaxScriptDamage = 1.0e6f;

// A unit of the record found by `findIndex` in the squad; its number.
template <typename Find>
int CreateUnitFrom(const CArgs& args, Find findIndex, int kind)
{
    // A missing database and an unknown name both become -1, so one test refuses them together.
    const CSharedData* data = GSharedData();
    const int record = data ? findIndex(*data, args.Text(1)) : -1;
    const TactSquad* squad = FindSquad(args.Text(2));
    if (record < 0 || !squad) return args.Fail();
    // CreateUnit takes three record numbers, of which one is set and the others stay -1. `kind`
    // picks the place: 0 subrace, 1 character, 2 enemy unit. Character record 7 thus becomes -1,
    // 7, -1.
    int32_t records[3] = {-1, -1, -1};
    records[kind] = record;
    const TactUnit* unit = Game()->CreateUnit(records[0], records[1], records[2], squad->id, args.Text(3));
    return unit ? args.Answer(unit->id) : args.Fail();
}

int CreateBySubRace(const CArgs& args)
{
    return CreateUnitFrom(
        args, [](const CSharedData& d, const char* n) { return d.subrace.FindIndex(n); }, 0);
}

int CreateByCharacter(const CArgs& args)
{
    return CreateUnitFrom(
        args, [](const CSharedData& d, const char* n) { return d.character.FindIndex(n); }, 1);
}

int CreateByEnemyUnit(const CArgs& args)
{
    return CreateUnitFrom(
        args, [](const CSharedData& d, const char* n) { return d.enemyunit.FindIndex(n); }, 2);
}

// Runs `act` on the unit named by the first argument, or fails.
template <typename Act>
int WithUnit(const CArgs& args, Act act)
{
    // Handlers look up their other objects before coming here, so these may be null inside `act`
    // and must be tested there.
    TactUnit* unit = FindUnit(args.Text(1));
    return unit ? act(*unit) : args.Fail();
}

// An unknown area does not fail the call: the unit is then placed at random, as with place_squad.
int PlaceUnit(const CArgs& args)
{
    return WithUnit(args,
                    [&](TactUnit& u) { return args.Answer(PlaceUnitInAreaOrRandomly(u, FindArea(args.Text(2)))); });
}

int PlaceUnitRandom(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) { return args.Answer(PlaceUnitRandomly(u)); });
}

// True says that the unit exists; it does not tell whether it stood on the field before.
int UnplaceUnit(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) {
        u.Unplace();
        return args.Answer(true);
    });
}

int IsInArea(const CArgs& args)
{
    const CArea* area = FindArea(args.Text(2));
    // An unknown area answers false, which scripts cannot tell from a unit standing outside.
    return WithUnit(args, [&](TactUnit& u) { return args.Answer(area && StandsInArea(u, *area)); });
}

int ConvertUnit(const CArgs& args)
{
    TactSquad* squad = FindSquad(args.Text(2));
    return WithUnit(args, [&](TactUnit& u) {
        // The squad was found through the squad manager, so the manager is there to be used. The
        // answer is the move's own success.
        return squad ? args.Answer(TactGame::GetSquadMng()->MoveUnitToSquad(&u, squad, -1)) : args.Fail();
    });
}

int UnitSquad(const CArgs& args)
{
    const TactUnit* unit = FindUnit(args.Text(1));
    const TactSquad* squad = unit ? unit->GetSquad() : nullptr;
    // Empty for an unknown unit as well as for a unit without a squad.
    return args.Answer(squad ? squad->stringId.c_str() : "");
}

const SubNormalslot* FindSlot(const char* name)
{
    const CSharedData* data = GSharedData();
    return data ? data->normalslot.Find(name) : nullptr;
}

// The item template and the slot come from the database by name, and either one missing fails the
// call before anything is given. The closing flag is mandatory: a call with three arguments is
// turned away by the dispatcher.
int EquipUnit(const CArgs& args)
{
    const SubItemTemplate* itemTemplate = FindItemTemplate(args.Text(2));
    const SubNormalslot* slot = FindSlot(args.Text(3));
    return WithUnit(args, [&](TactUnit& u) {
        if (!itemTemplate || !slot) return args.Fail();
        return args.Answer(Game()->GiveItem(&u, itemTemplate, slot, args.Flag(4)) != nullptr);
    });
}

// The weapon and its ammunition are separate templates, and both must be known: there is no
// fallback to an unloaded weapon.
int EquipUnitWeapon(const CArgs& args)
{
    const SubItemTemplate* weapon = FindItemTemplate(args.Text(2));
    const SubItemTemplate* ammo = FindItemTemplate(args.Text(3));
    const SubNormalslot* slot = FindSlot(args.Text(4));
    return WithUnit(args, [&](TactUnit& u) {
        if (!weapon || !ammo || !slot) return args.Fail();
        return args.Answer(Game()->GiveLoadedWeapon(&u, weapon, ammo, slot, args.Flag(5)) != nullptr);
    });
}

int EquipUnitArmour(const CArgs& args)
{
    const CSharedData* data = GSharedData();
    // EquipArmour takes the template's index rather than a pointer, so this does not go through
    // FindItemTemplate.
    const int armour = data ? data->itemTemplate.FindIndex(args.Text(2)) : -1;
    return WithUnit(args, [&](TactUnit& u) {
        CVYXUnit* record = u.GetVYXUnit();
        // The order matters: EquipArmour runs only with a valid index and a record, and if it
        // refuses, neither the model nor the planner is touched.
        if (armour < 0 || !record || !record->EquipArmour(armour)) return args.Fail();
        record->modelDirty = true;
        UnitPredictData& current = u.planner->current;
        // The planner's current state refers to the live inventories, so it is given the active
        // one again after the change; store and ground are passed back as they were.
        current.SetLiveObjects(record->GetActiveInventory(), current.GetStore(), current.GetGround());
        TactGame::GetUnitMng()->RefreshAll();
        return args.Answer(true);
    });
}

int HealthState(const TactUnit& unit)
{
    // A unit without a campaign record reads as dead, which keeps it from ever being capturable.
    return unit.GetVYXUnit() ? unit.GetVYXUnit()->GetHealth().GetState() : CUnitHealth::kDead;
}

int IsDead(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) { return args.Answer(!u.IsAlive()); });
}

// A unit whose health has died but whose death the battle has not yet
// handled still counts as unconscious.
int IsUnconscious(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) { return args.Answer(!u.IsConscious() && !u.dead); });
}

int IsCapturable(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) {
        // The health state and the unit's own tests must agree: it has to be stunned or down, and
        // also alive and not conscious.
        const int state = HealthState(u);
        const bool down = state == CUnitHealth::kStunned || state == CUnitHealth::kDown;
        return args.Answer(u.IsAlive() && !u.IsConscious() && down);
    });
}

int IsCloseToSquad(const CArgs& args)
{
    const TactSquad* squad = FindSquad(args.Text(2));
    // A radius of 5 metres becomes 500 world units, and a distance of exactly 500 still counts. A
    // radius that is not a number matches nobody, because the comparison is then false.
    const float reach = args.Number(3) * kUnitsPerMetre;
    return WithUnit(args, [&](TactUnit& u) {
        if (!squad) return args.Fail();
        const UnitMng& units = *TactGame::GetUnitMng();
        const bool close = std::any_of(squad->unitIds.begin(), squad->unitIds.end(), [&](int32_t id) {
            const TactUnit* other = units.GetUnit(id);
            // The unit itself is left out, or a member would be close to its own squad merely by
            // being in it.
            return other && other != &u && other->placed && u.GetDistanceTo(id) <= reach;
        });
        return args.Answer(close);
    });
}

int CaptureUnit(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) {
        // Without a player squad the capture is not attempted.
        if (!TactGame::GetSquadMng()->GetPlayerSquad()) return args.Fail();
        return args.Answer(u.Capture());
    });
}

int ReleaseUnit(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) { return u.Release() ? args.Answer(true) : args.Fail(); });
}

// The record of who sees a unit is kept with the unit seen, so the observer's id is looked up
// there.
bool Sees(const TactUnit& observer, const TactUnit& seen) { return seen.GetVisMng()->IsSeenByUnit(observer.id); }

int SeeEnemy(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) {
        // A unit off the field sees nobody; the failure value here is false as well.
        if (!u.placed) return args.Fail();
        for (const auto& other : TactGame::GetUnitMng()->GetUnits()) {
            if (!other || other.get() == &u || !other->placed) continue;
            // The relation is read from the other unit's side towards this unit's side. Sight is
            // queried only for enemies, and the first one seen ends the search.
            if (CTactGameSideMng::GetRelation(other->GetSide(), u.GetSide()) == kRelationEnemy && Sees(u, *other))
                return args.Answer(true);
        }
        return args.Answer(false);
    });
}

int SeeOne(const CArgs& args)
{
    const TactUnit* seen = FindUnit(args.Text(2));
    // An unknown second unit, or either unit being off the field, answers false.
    return WithUnit(args, [&](TactUnit& u) { return args.Answer(seen && u.placed && seen->placed && Sees(u, *seen)); });
}

int SeeSquad(const CArgs& args)
{
    const TactSquad* squad = FindSquad(args.Text(2));
    return WithUnit(args, [&](TactUnit& u) {
        if (!squad) return args.Fail();
        const UnitMng& units = *TactGame::GetUnitMng();
        return args.Answer(std::any_of(squad->unitIds.begin(), squad->unitIds.end(), [&](int32_t id) {
            const TactUnit* other = units.GetUnit(id);
            // The unit is not counted as seeing itself. Whether the others are alive is not asked,
            // so a placed dead member counts if it is seen.
            return other && other != &u && other->placed && Sees(u, *other);
        }));
    });
}

// Without a campaign unit there are no hit points to tell: -1.
template <int (CUnitHealth::*Read)() const>
int HitPoints(const CArgs& args)
{
    // The template parameter selects the getter, so get_hp and get_full_hp share this body and its
    // failure rule.
    return WithUnit(args, [&](TactUnit& u) {
        const CVYXUnit* record = u.GetVYXUnit();
        return record ? args.Answer(int32_t{(record->GetHealth().*Read)()}) : args.Fail();
    });
}

// Not a number deals nothing.
float ScriptDamage(float value)
{
    // The test has to come first, because std::clamp hands a value that is not a number straight
    // back. Infinities and large values are cut to the bound, so 5000000 becomes 1000000; negative
    // values pass, down to the same bound.
    return std::isnan(value) ? 0.0f : std::clamp(value, -kMaxScriptDamage, kMaxScriptDamage);
}

int HitUnit(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) {
        CVYXUnit* record = u.GetVYXUnit();
        if (!record) return args.Fail();
        // Each of the three amounts is limited on its own. The answer is true even when all are 0,
        // since it tells only that there was a health record to apply them to.
        record->GetHealth().AddFractionalDamage(ScriptDamage(args.Number(2)), ScriptDamage(args.Number(3)),
                                                ScriptDamage(args.Number(4)));
        return args.Answer(true);
    });
}

// The weapon has a mode for the unit with its magazine, or the inventory
// holds ammunition it takes, so the unit could load it.
bool CanReload(const CItem& weapon, const Inventory* inventory)
{
    // A null inventory ends the loop before its first step, and a null slot skips the inner one,
    // so neither needs a branch of its own.
    for (int s = 0; inventory && s < inventory->GetSlotCount(); ++s) {
        const InventorySlot* slot = inventory->GetSlot(s);
        for (int i = 0; slot && i < slot->GetItemCount(); ++i)
            if (const InventoryItem* entry = slot->GetEntry(i); entry && weapon.weapon.AcceptsAmmo(entry->itemId))
                return true;
    }
    return false;
}

int HasUsableWeapon(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) {
        // Only the weapon hand is examined; a weapon carried elsewhere does not count.
        const CItem* item = u.GetHandItem(TactUnit::kWeaponHand);
        const CVYXUnit* record = u.GetVYXUnit();
        // Empty hands, a missing record or an item that is no weapon give a plain false.
        if (!item || !record || !item->IsWeapon()) return args.Answer(false);
        // Loaded takes both a magazine and at least one mode open to this unit. If either is
        // lacking, matching ammunition in the inventory can still make the answer true.
        const bool loaded = item->weapon.GetAmmoItem() && item->weapon.CountModesForUnit(record) > 0;
        return args.Answer(loaded || CanReload(*item, u.GetInventory(0)));
    });
}

template <bool Flag>
int MarkUnit(const CArgs& args)
{
    return WithUnit(args, [&](TactUnit& u) {
        u.SetMarked(Flag);
        return args.Answer(true);
    });
}

// The three creating functions share one argument order: record name, squad, then the new unit's
// name. The two hit point rows fail with -1, which keeps a missing unit apart from one at 0.
constexpr SFunction kUnitFunctions[] = {
    {"create_unit", "sss", kN, CreateBySubRace},
    {"create_unit_by_character", "sss", kN, CreateByCharacter},
    {"create_unit_by_enemy_unit", "sss", kN, CreateByEnemyUnit},
    {"place_unit", "ss", kF, PlaceUnit},
    {"place_unit_random", "s", kF, PlaceUnitRandom},
    {"unplace_unit", "s", kF, UnplaceUnit},
    {"is_in_area", "ss", kF, IsInArea},
    {"convert_unit", "ss", kF, ConvertUnit},
    {"get_unit_squad", "s", kT, UnitSquad},
    {"equip_unit", "sssb", kF, EquipUnit},
    {"equip_unit_weapon", "ssssb", kF, EquipUnitWeapon},
    {"equip_unit_armour", "ss", kF, EquipUnitArmour},
    {"is_dead", "s", kF, IsDead},
    {"is_unconscious", "s", kF, IsUnconscious},
    {"is_capturable", "s", kF, IsCapturable},
    {"is_unit_close_to_squad", "ssn", kF, IsCloseToSquad},
    {"capture_unit", "s", kF, CaptureUnit},
    {"release_unit", "s", kF, ReleaseUnit},
    {"see_enemy", "s", kF, SeeEnemy},
    {"see_one", "ss", kF, SeeOne},
    {"see_squad", "ss", kF, SeeSquad},
    {"get_hp", "s", kN, HitPoints<&CUnitHealth::GetCurrent>},
    {"get_full_hp", "s", kN, HitPoints<&CUnitHealth::GetMaximum>},
    {"hit_unit", "snnn", kF, HitUnit},
    {"has_usable_weapon", "s", kF, HasUsableWeapon},
    {"mark_unit", "s", kF, MarkUnit<true>},
    {"unmark_unit", "s", kF, MarkUnit<false>},
};

}  // namespace

// The table has static storage, so the span stays valid for as long as a Lua state may use its
// rows.
std::span<const SFunction> UnitFunctions() { return kUnitFunctions; }

}  // namespace tactscript
