/*
 * Creates people from character records, moves them between the active and the dead list, and lets
 * the story bring them in or take them away. The campaign unit lives in the shared barracks and a
 * person refers to it by vyxUnitId, so the shared unit is made before the person is appended.
 * DoOneTick drives the regular work: healing, and DailyRoster, which adds people through
 * AddNewCharacter and ReturnFromDead and removes them through Retire. An id is a position in
 * units, so a person who leaves turns into a null entry, and loops over the list have to test for
 * it.
 */
#include "StratGameLib/people/StratBarracks.h"

#include <algorithm>
#include <string_view>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

// Serves both as the interval between healing calls and as the number of ticks passed to Heal, so
// the two stay in step when it changes.
constexpr unsigned kHealPeriod = 10;
constexpr unsigned kHealPhase = 4;
constexpr unsigned kRosterPhase = 3;
// The comparison in DailyRoster is strict, so day 60 does nothing yet and day 61 is the first that
// counts.
constexpr int kAlternateVeskarDay = 60;

int CharacterIndex(const char* name)
{
    // A missing table and a null name give -1, the same negative answer that callers treat as an
    // unknown character.
    const CCharacterList* characters = GetCharacterList();
    return characters && name ? characters->FindIndex(name) : -1;
}

bool IsPersonNamed(const CStratUnit* person, const char* name)
{
    // Takes null people, so callers can pass the empty entries of units straight in. A person
    // without a shared unit or character record matches no name.
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    return character && name && character->name == name;
}

int RaceKindOf(const CVYXUnit& unit) { return unit.GetRace() ? unit.GetRace()->raceKind : kRaceOther; }

// The story roster's clearing of the per-role counters of a person who leaves.
void ClearRoleCounters(CVYXUnit& unit)
{
    // Only the points still to be distributed go; the experience levels are not touched here.
    for (int career = 0; career < CUnitExperience::kTypes; ++career) {
        CUnitExperience* record = unit.GetExperienceMng().GetExperience(career);
        record->SetPointsToDistribute(0);
        record->SetPointsToDistributeTotal(0);
    }
}

// The type of the side's relationship status towards the player, rtOther
// without fractions.
int RelationshipType(int side)
{
    // With rtOther none of the peace, alliance or war branches of DailyRoster is meant to fire, so
    // a game without fractions keeps its people unchanged.
    const CFraction* fraction = FractionOf(side);
    return fraction ? fraction->GetRelationshipType() : rtOther;
}

bool AllVehiclesParked()
{
    // Without a vehicle list the answer is false, which holds back the retirements in DailyRoster
    // instead of letting them through.
    const CVehicleList* vehicles = GVehicleList();
    return vehicles && vehicles->scientist.IsParkedAtHome() && vehicles->technician.IsParkedAtHome() &&
           vehicles->soldier.IsParkedAtHome();
}

}  // namespace

CStratUnit* CStratBarracks::Get(int id) const
{
    return id >= 0 && id < Size() ? units[static_cast<size_t>(id)].get() : nullptr;
}

CStratUnit* CStratBarracks::Get(const char* name) const
{
    for (const std::unique_ptr<CStratUnit>& person : units)
        if (IsPersonNamed(person.get(), name)) return person.get();
    return nullptr;
}

CStratUnit* CStratBarracks::GetDead(int index) const
{
    return index >= 0 && index < GetDeadCount() ? deadUnits[static_cast<size_t>(index)].get() : nullptr;
}

int CStratBarracks::FindDead(int id) const
{
    // Searches by id because an id here can differ from the position: when the first of the dead
    // 0, 1 and 2 returns, the person with id 2 sits at index 1.
    for (int i = 0; i < GetDeadCount(); ++i)
        if (deadUnits[static_cast<size_t>(i)] && deadUnits[static_cast<size_t>(i)]->GetId() == id) return i;
    return -1;
}

int CStratBarracks::FindByVyxUnitId(int vyxUnitId) const
{
    for (int i = 0; i < Size(); ++i)
        if (units[static_cast<size_t>(i)] && units[static_cast<size_t>(i)]->vyxUnitId == vyxUnitId) return i;
    return -1;
}

int CStratBarracks::CreateSharedUnit(int characterIndex)
{
    CBarracks* shared = GBarracks();
    const CCharacterList* characters = GetCharacterList();
    // All checks come before the robot number is drawn, so a failed call leaves no gap in the
    // numbering.
    if (!shared || !characters || !characters->GetItem(characterIndex)) return -1;
    // The new unit's id is the size of the shared barracks before it is added, so nothing else may
    // be added between this line and AddUnit.
    auto unit = std::make_unique<CVYXUnit>(shared->Size());
    unit->CreateFromCharacterTemplate(characterIndex);
    // Counts up first: with the counter at 0 the first robot gets number 1. The counter is saved,
    // so numbering continues after a load.
    if (unit->IsRobot()) unit->SetRobotNumber(++robotsCounter);
    // Ownership passes to the shared barracks here; the raw pointer is kept only to read the id.
    CVYXUnit* added = unit.release();
    shared->AddUnit(added);
    return added->GetId();
}

CStratUnit& CStratBarracks::AppendPerson(int vyxUnitId)
{
    // Size() is read before the entry is added, so the id equals the index the person gets. The
    // returned reference survives later growth of the list, because the vector holds pointers and
    // not the people themselves.
    units.push_back(std::make_unique<CStratUnit>(Size(), vyxUnitId));
    CStratUnit& person = *units.back();
    if (const CVYXUnit* unit = person.GetUnit()) {
        // The race flags are only raised here and stay set when the last person of that race
        // leaves. GetUnit finds the race because the shared unit was added beforehand.
        const int kind = RaceKindOf(*unit);
        isRobotKnown = isRobotKnown || kind == kRaceRobot;
        isVorekanKnown = isVorekanKnown || kind == kRaceVorekan;
        isVeskaranKnown = isVeskaranKnown || kind == kRaceVeskaran;
    }
    return person;
}

CStratUnit* CStratBarracks::AddNewCharacter(int characterIndex)
{
    const int vyxUnitId = CreateSharedUnit(characterIndex);
    if (vyxUnitId < 0) return nullptr;
    CStratUnit& person = AppendPerson(vyxUnitId);
    // The constructor has already chosen the home, and the building is given the person's id, so
    // this has to follow the append.
    person.GoHome();
    SendMsgPeople(mptJoined, person.GetId());
    return &person;
}

CStratUnit* CStratBarracks::AddNewCharacter(const char* name)
{
    const int index = CharacterIndex(name);
    return index < 0 ? nullptr : AddNewCharacter(index);
}

CStratUnit* CStratBarracks::AddNewCharacterFromItem(const CItem& item)
{
    const SubItemTemplate* itemTemplate = item.GetTemplate();
    const CCharacterList* characters = GetCharacterList();
    // Items without corpse data name no sub-race, so nobody can join from them.
    if (!itemTemplate || !itemTemplate->corpse || !characters) return nullptr;
    const int character = characters->FindIndexBySubRace(itemTemplate->corpse->subraceIndex);
    return character < 0 ? nullptr : AddNewCharacter(character);
}

CStratUnit& CStratBarracks::MoveToDead(int id)
{
    // The caller guarantees that id is in range and its entry filled. Moving the pointer out
    // leaves null behind and keeps the size of units, so the other ids stay valid.
    std::unique_ptr<CStratUnit>& entry = units[static_cast<size_t>(id)];
    // Set before the append, when the count of the dead is still the index this person will get.
    // The shared unit is found by vyxUnitId and is not affected by the change.
    entry->id = GetDeadCount();
    if (CVYXUnit* unit = entry->GetUnit()) ClearRoleCounters(*unit);
    deadUnits.push_back(std::move(entry));
    return *deadUnits.back();
}

bool* CStratBarracks::VeskaranFlag(int member)
{
    // The order matches the records of srVeskaranTrio; member must be 0 to 2.
    bool* flags[] = {&daisyRetired, &orchidRetired, &spruceRetired};
    return flags[member];
}

bool CStratBarracks::Retire(const char* name)
{
    if (CharacterIndex(name) < 0) return false;
    CStratUnit* person = Get(name);
    if (!person) return false;
    const int id = person->GetId();
    if (CBase* base = GBase()) {
        // Read before the first removal, so that the second one depends on where the person lived
        // at the start and not on what the first call changed.
        const bool living = person->IsInLivingQuarters();
        base->RemoveUnitFromBuildings(static_cast<unsigned>(id));
        if (!living) base->RemoveUnitFromBuildings(static_cast<unsigned>(id));
    }
    CVYXUnit* unit = person->GetUnit();
    const bool characterC = IsPersonNamed(person, GetStoryRole(srC).records[0]);
    // Has to run before the damage below, since the dead keep their equipment and the test would
    // then see a dead person. Character C keeps it too.
    if (unit && !characterC && !unit->GetHealth().IsDead()) {
        Inventory* carried = unit->GetActiveInventory();
        Store* store = GStore();
        if (carried && store) store->TakeBackInventory(*carried);
    }
    // For a maximum of 50 this sets 100 points of permanent damage. ReturnFromDead heals off
    // whatever damage it finds.
    if (unit) unit->GetHealth().SetDamage(CUnitHealth::kPermanent, 2 * unit->GetHealth().GetMaximum());
    // Tells those who left from those who fell: CountDeadWithRoles passes over retired people, so
    // a departure does not call in replacements.
    person->retired = true;
    const CStratUnit& moved = MoveToDead(id);
    // MoveToDead has changed the id, so the message carries the position in deadUnits and not the
    // former one in units.
    SendMsgPeople(mptRemoved, moved.GetId());
    const SStoryRole& trio = GetStoryRole(srVeskaranTrio);
    // Compares the text, not the pointers, because the name may come from a character record. All
    // three places of this role must be filled, as a string_view cannot be built from null.
    for (int member = 0; member < 3; ++member)
        if (std::string_view(trio.records[member]) == name) *VeskaranFlag(member) = true;
    // Comes last, because the steps above still read the shared unit through the person.
    if (CBarracks* shared = GBarracks()) shared->RemoveDeadUnits();
    return true;
}

void CStratBarracks::ReturnFromDead(const char* name)
{
    if (CharacterIndex(name) < 0) return;
    const auto found = std::find_if(deadUnits.begin(), deadUnits.end(), [name](const std::unique_ptr<CStratUnit>& p) {
        return IsPersonNamed(p.get(), name);
    });
    if (found == deadUnits.end()) return;
    // The person is taken out before the erase, which would otherwise destroy it. Later entries
    // move down one place and keep their old ids.
    std::unique_ptr<CStratUnit> person = std::move(*found);
    deadUnits.erase(found);
    // Each kind of damage is healed by exactly its present amount, so none remains.
    if (CUnitHealth* health = person->GetHealth())
        health->Heal(health->GetDamage(CUnitHealth::kPermanent), health->GetDamage(CUnitHealth::kTemporary),
                     health->GetDamage(CUnitHealth::kStun));
    person->retired = false;
    // Same rule as in AppendPerson: the size before the append is the new index. The old id in
    // units is not reused, and its entry stays null.
    person->id = Size();
    units.push_back(std::move(person));
    SendMsgPeople(mptJoined, Size() - 1);
}

void CStratBarracks::MoveDeadToDeadUnits()
{
    // MoveToDead empties entries without shortening units, so the loop can go on by index.
    for (int id = 0; id < Size(); ++id)
        if (units[static_cast<size_t>(id)] && units[static_cast<size_t>(id)]->IsDead()) MoveToDead(id);
}

void CStratBarracks::RetireRaceOfSide(int side)
{
    for (int id = 0; id < Size(); ++id) {
        const CStratUnit* person = Get(id);
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        // People away from the base are passed over, and so are those without a character record,
        // since Retire works by name.
        if (!unit || !person->IsAtBase() || !unit->GetCharacterTemplate()) continue;
        const int subRaceKind = unit->GetSubRace() ? unit->GetSubRace()->kind : -1;
        const bool fits = (side == gsVeskaran && RaceKindOf(*unit) == kRaceVeskaran) ||
                          (side == gsRetRebel && subRaceKind == 2) || (side == gsRetExpedition && subRaceKind == 3);
        if (fits) Retire(unit->GetCharacterTemplate()->name.CStr());
    }
}

bool CStratBarracks::AnyPerson(const std::vector<std::unique_ptr<CStratUnit>>& list, const char* name) const
{
    // An unknown name is refused before the list is searched, and empty entries match nothing.
    return CharacterIndex(name) >= 0 && std::any_of(list.begin(), list.end(), [name](const auto& person) {
               return IsPersonNamed(person.get(), name);
           });
}

bool CStratBarracks::IsCharacterActive(const char* name) const { return AnyPerson(units, name); }
bool CStratBarracks::IsCharacterDead(const char* name) const { return AnyPerson(deadUnits, name); }
bool CStratBarracks::IsCharacterCActive() const { return IsCharacterActive(GetStoryRole(srC).records[0]); }

bool CStratBarracks::IsRolePresent(EStoryRole role) const
{
    // Dead and retired people count as present, so a role that has been played is not filled
    // again: once the main record of A has died, the alternate does not join either.
    for (const char* name : GetStoryRole(role).records)
        if (name && (IsCharacterActive(name) || IsCharacterDead(name))) return true;
    return false;
}

int CStratBarracks::CountAtLocation(int location) const
{
    return static_cast<int>(
        std::count_if(units.begin(), units.end(), [location](const auto& p) { return p && p->location == location; }));
}

void CStratBarracks::AddExperienceAtLocation(int location, unsigned amount)
{
    // Subtracting 1 turns a location into a career, so location 2 feeds career 1, the scientist.
    // Being at the base has no career and is refused.
    if (location < slSoldierCraft || location > slTechnicianVehicle) return;
    for (const std::unique_ptr<CStratUnit>& person : units)
        if (person && person->location == location)
            person->GetWatcher(location - 1).AddExperience(static_cast<float>(amount));
}

bool CStratBarracks::CanAnyoneWearArmour(const char* armourName) const
{
    const CItemTemplateList* templates = GetItemTemplateList();
    // Armour can be listed for a sub-race by its own name or by its item. An index of -1 only
    // switches off the second test; the name is still compared.
    const int armourIndex = templates && armourName ? templates->FindIndex(armourName) : -1;
    for (const std::unique_ptr<CStratUnit>& person : units) {
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        const SubSubrace* subRace = unit ? unit->GetSubRace() : nullptr;
        if (subRace && armourName &&
            (subRace->FindArmourIndex(armourName) >= 0 ||
             (armourIndex >= 0 && subRace->FindArmourIndexByItem(armourIndex) >= 0)))
            return true;
    }
    return false;
}

void CStratBarracks::BuildStartRoster()
{
    const CCharacterList* characters = GetCharacterList();
    const int count = characters ? static_cast<int>(characters->list.size()) : 0;
    // Record 0 is left out. The constructor takes the home from the base, so the base needs its
    // living quarters before this runs.
    for (int index = 1; index < count; ++index) {
        const SubCharacter& record = characters->GetItemUnchecked(index);
        const bool start = record.showtriggerid == "StartEvent";
        // Records with "UnreachableTrigger" also get a shared unit, but in general no person in
        // the roster.
        if (!start && record.showtriggerid != "UnreachableTrigger") continue;
        const int vyxUnitId = CreateSharedUnit(index);
        if (vyxUnitId < 0) continue;
        // This person goes straight into deadUnits, past AppendPerson, so the race flags stay as
        // they are. It is not marked retired and therefore counts among the fallen.
        if (record.name == GetStoryRole(srE).records[0]) {
            deadUnits.push_back(std::make_unique<CStratUnit>(GetDeadCount(), vyxUnitId));
            deadUnits.back()->GetHealth()->Kill();
        } else if (start) {
            // Unlike AddNewCharacter this sends no joined message for the starting people.
            AppendPerson(vyxUnitId).GoHome();
        }
    }
}

void CStratBarracks::DoOneTick(unsigned tick)
{
    // Phase 4 and period 10 make this run at ticks 6, 16, 26 and so on. Heal also advances the
    // training, so people away from the base do not train either.
    if ((kHealPhase + tick) % kHealPeriod == 0)
        for (const std::unique_ptr<CStratUnit>& person : units)
            if (person && person->IsAtBase()) person->Heal(kHealPeriod);
    // With phase 3 the roster runs three ticks before each full day's count.
    if ((kRosterPhase + tick) % CStratGame::kTicksPerDay == 0) DailyRoster();
}

void CStratBarracks::JoinRole(EStoryRole role, int record)
{
    // A null place in the table is an unknown name to AddNewCharacter and adds nobody.
    AddNewCharacter(GetStoryRole(role).records[static_cast<size_t>(record)]);
}

void CStratBarracks::RetireRole(EStoryRole role)
{
    for (const char* name : GetStoryRole(role).records)
        if (name) Retire(name);
}

void CStratBarracks::RetireVeskarans()
{
    const SStoryRole& trio = GetStoryRole(srVeskaranTrio);
    // The flag takes the result of Retire, so a member who was not active keeps it clear.
    for (int member = 0; member < 3; ++member)
        if (!*VeskaranFlag(member)) *VeskaranFlag(member) = Retire(trio.records[member]);
}

int CStratBarracks::CountDeadWithRoles(bool soldier, bool scientist, bool technician, bool skipC) const
{
    const char* characterC = GetStoryRole(srC).records[0];
    return static_cast<int>(std::count_if(deadUnits.begin(), deadUnits.end(), [&](const auto& person) {
        // The roles must match exactly: a dead soldier who is also a scientist does not count when
        // only soldier is asked for.
        return person && !person->retired && !(skipC && IsPersonNamed(person.get(), characterC)) &&
               person->IsSoldier() == soldier && person->IsScientist() == scientist &&
               person->IsTechnician() == technician;
    }));
}

void CStratBarracks::DailyRoster()
{
    // The flag limits this to the first alliance and is saved with the game. It is cleared before
    // the three join.
    if (!IsRolePresent(srExpeditionTrio) && RelationshipType(gsRetExpedition) == rtAlliance &&
        firstTimeExpeditionAlliance) {
        firstTimeExpeditionAlliance = false;
        for (int member = 0; member < 3; ++member) JoinRole(srExpeditionTrio, member);
    }
    const int veskarans = RelationshipType(gsVeskaran);
    // Members who fell without ever being retired have no flag and stay dead.
    if (veskarans == rtPeace || veskarans == rtAlliance) {
        const SStoryRole& trio = GetStoryRole(srVeskaranTrio);
        for (int member = 0; member < 3; ++member)
            if (*VeskaranFlag(member)) ReturnFromDead(trio.records[member]);
    }
    const CTimeAndDate* time = GTimeAndDate();
    // The three tests for A run in order and each checks the role again, so the first that brings
    // somebody in wins. Late in the game the alternate joins; before that, a fallen
    // soldier-scientist calls the main record and a fallen soldier-technician the alternate.
    if (time && time->GetVeskarDay() > kAlternateVeskarDay && !IsRolePresent(srA)) JoinRole(srA, 1);
    if (!IsRolePresent(srA) && CountDeadWithRoles(true, true, false) > 0) JoinRole(srA, 0);
    if (!IsRolePresent(srA) && CountDeadWithRoles(true, false, true) > 0) JoinRole(srA, 1);
    // One fallen pure soldier other than C is enough. Soldiers with a further role must number at
    // least two: one soldier-scientist and one soldier-technician give 2 > 1, either alone does
    // not.
    if (!IsRolePresent(srB) && (CountDeadWithRoles(true, false, false, true) > 0 ||
                                CountDeadWithRoles(true, true, false) + CountDeadWithRoles(true, false, true) +
                                        CountDeadWithRoles(true, true, true) >
                                    1)) {
        JoinRole(srB, 0);
        JoinRole(srB, 1);
    }
    // D follows when C is in deadUnits, whether fallen or retired, and it is the alternate record
    // that joins.
    if (IsCharacterDead(GetStoryRole(srC).records[0]) && !IsRolePresent(srD)) JoinRole(srD, 1);
    if (!IsRolePresent(srRebelPair) && RelationshipType(gsRetRebel) == rtAlliance && firstTimeRebelAlliance) {
        firstTimeRebelAlliance = false;
        JoinRole(srRebelPair, 0);
        JoinRole(srRebelPair, 1);
    }
    // People are retired only while all vehicles are at home; otherwise the tests wait for the
    // next day's run. Joining above does not depend on it.
    if (!AllVehiclesParked()) return;
    if (IsRolePresent(srRebelPair) && RelationshipType(gsRetRebel) == rtWar) RetireRole(srRebelPair);
    if (IsRolePresent(srExpeditionTrio) && RelationshipType(gsRetExpedition) == rtWar) RetireRole(srExpeditionTrio);
    if (IsRolePresent(srVeskaranTrio) && veskarans == rtWar) RetireVeskarans();
}

void CStratBarracks::TrainAll()
{
    for (const std::unique_ptr<CStratUnit>& person : units)
        if (person) person->GetTrainingList().CompleteAll();
}

void CStratBarracks::TrainHalf()
{
    for (const std::unique_ptr<CStratUnit>& person : units)
        if (person) person->GetTrainingList().CompleteEverySecond();
}

void CStratBarracks::AddExperienceToAll(int amount)
{
    for (const std::unique_ptr<CStratUnit>& person : units)
        for (int kind = 0; person && kind < 3; ++kind)
            if (person->HasRole(kind)) person->GetWatcher(kind).AddExperience(amount);
}

int CStratBarracks::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "CStratBarracks", fieldName, objFlags, jrx::MDSField("units", units, true),
        jrx::MDSField("deadUnits", deadUnits, true), jrx::MDSField("robotsCounter", robotsCounter),
        jrx::MDSField("isRobotKnown", isRobotKnown), jrx::MDSField("isVorekanKnown", isVorekanKnown),
        jrx::MDSField("isVeskaranKnown", isVeskaranKnown),
        jrx::MDSField("firstTimeRebelAlliance", firstTimeRebelAlliance),
        jrx::MDSField("firstTimeExpeditionAlliance", firstTimeExpeditionAlliance),
        jrx::MDSField("daisyRetired", daisyRetired), jrx::MDSField("orchidRetired", orchidRetired),
        jrx::MDSField("spruceRetired", spruceRetired));
    // Ids and values are put in order only after a load; saving leaves the people untouched.
    if (flags & jrx::kMDSLoad) AdoptLoadedPeople();
    return result;
}

void CStratBarracks::AdoptLoadedPeople()
{
    int dropped = 0;
    int unbound = 0;
    for (std::vector<std::unique_ptr<CStratUnit>>* list : {&units, &deadUnits}) {
        for (size_t position = 0; position < list->size(); ++position) {
            CStratUnit* person = (*list)[position].get();
            if (!person) continue;
            // Empty entries keep their places, so a list of person, null, person gives the ids 0
            // and 2.
            person->id = static_cast<int>(position);
            // Counted apart from the reset values, so one person can appear in both reports.
            if (!person->GetUnit()) ++unbound;
            if (person->DropUnknownValues()) ++dropped;
        }
    }
    if (dropped > 0)
        tvk::LogPrintf("barracks: %d saved people name no base platform, place or training; those values are "
                       "reset\n",
                       dropped);
    if (unbound > 0)
        tvk::LogPrintf("barracks: %d saved people name no campaign unit of the shared barracks and stay without one\n",
                       unbound);
}
