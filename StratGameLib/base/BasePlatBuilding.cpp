/*
 * Holds the state of one building and carries its changes to the rest of the game. SetMode is the
 * hub: it stores the mode, then has research, manufacture and resources look at the base again,
 * and a finished building also sets off its story effects. People move between slots through
 * AddStratUnitToSlot and RemoveUnitFromSlot, which call each other by way of the base, since
 * someone leaving a workplace is sent home. These effects need a platform that belongs to the
 * game's base; elsewhere only the building's own data changes.
 */
#include "StratGameLib/base/BasePlatBuilding.h"

#include <algorithm>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The people slots are stored as a vector of "INT" items: a free slot
// (kFreeSlot) reads and writes as -1.
int SavePeople(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int groupMask, bool clear)
{
    const std::vector<unsigned>& people = *static_cast<const std::vector<unsigned>*>(value);
    std::vector<int> ids;
    ids.reserve(people.size());
    for (const unsigned id : people) ids.push_back(static_cast<int>(id));
    return jrx::MDSSaveValue(flags, archive, name, ids, groupMask, clear);
}

int LoadPeople(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int groupMask, bool clear)
{
    std::vector<unsigned>& people = *static_cast<std::vector<unsigned>*>(value);
    std::vector<int> ids;
    const int result = jrx::MDSLoadValue(flags, archive, name, ids, groupMask, clear);
    // Cleared whatever the load returned, so the slots hold just what was read and nothing from
    // before.
    people.clear();
    for (const int id : ids) people.push_back(static_cast<unsigned>(id));
    return result;
}

const char* const kDirectGainAquaUpgrade = "DirectGainAquaUpgrade";

// The construction site shown for a building of `size` cells a side, null
// for a size that has none.
const char* SiteModel(int size)
{
    // Size 3 has no site model, so GetModel shows the finished building's model during
    // construction.
    switch (size) {
    case 1: return "Game/Models/Strategic/Base/Buildings/Building site-10x10.txt";
    case 2: return "Game/Models/Strategic/Base/Buildings/Building site-20x20.txt";
    case 4: return "Game/Models/Strategic/Base/Buildings/Building site-40x40.txt";
    default: return nullptr;
    }
}

// Whether the built building `id` shows its busy model.
bool IsBusy(const tvk::CString& id)
{
    // Without a vehicle list the three vehicle buildings count as idle.
    const CVehicleList* vehicles = GVehicleList();
    if (id == "Bay-t") return vehicles && !vehicles->technician.IsParkedAtHome();
    if (id == "Bay-s") return vehicles && !vehicles->scientist.IsParkedAtHome();
    if (id == "MonumentCentre") return vehicles && !vehicles->soldier.IsParkedAtHome();
    if (id == "Bay-c") return !GBase()->IsConstructionIdle();
    return false;
}

CVYXUnit* UnitOf(unsigned strategicId)
{
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks ? barracks->Get(static_cast<int>(strategicId)) : nullptr;
    return person ? person->GetUnit() : nullptr;
}

}  // namespace

// A humanallow of 4 gives four free slots; a negative value gives none instead of a huge size.
CBasePlatBuilding::CBasePlatBuilding(const CBuildingTemplate& t)
    : templateStringId(t.name), buildingTemplate(&t), people(static_cast<size_t>(std::max(0, t.humanallow)), kFreeSlot)
{}

// An unknown id is kept as text, leaving the building without template and without slots.
CBasePlatBuilding::CBasePlatBuilding(const char* templateId)
{
    if (const CBuildingTemplate* t = FindBuildingTemplate(templateId))
        *this = CBasePlatBuilding(*t);
    else
        templateStringId = templateId;
}

CBase* CBasePlatBuilding::GetBase() const { return plat ? plat->base : nullptr; }

bool CBasePlatBuilding::IsInGame() const
{
    const CBase* base = GetBase();
    return base && base->IsGameBase();
}

void CBasePlatBuilding::SetMode(EMode value)
{
    mode = value;
    // A record not yet placed on a platform has nobody to inform, so Build and Upgrade set `plat`
    // before they call this.
    if (!plat) return;
    changed = 1;
    plat->changed = 1;
    if (!IsInGame()) return;
    // The new mode is already stored at this point, so whatever reads the base during these calls
    // sees it.
    if (CResearchManager* research = GResearchManager()) research->Regroup();
    if (CManufactureManager* manufacture = GManufactureManager()) manufacture->Regroup();
    if (CResourceList* resources = GResourceList()) resources->UpdateAll();
    if (mode == emBuilt && buildingTemplate) ApplyBuiltStory();
}

void CBasePlatBuilding::ApplyBuiltStory() const
{
    CEntityManager* entities = GEntityManager();
    if (!entities) return;
    entities->Activate(templateStringId.CStr());
    const bool directGain = templateStringId == kDirectGainAquaUpgrade;
    if (directGain) {
        if (CAquaduct* aquaduct = GAquaduct()) aquaduct->Deactivate();
    }
    // The trigger is fired only while "SkarnContact" is not active.
    if (templateStringId == "Communication" && !entities->IsActive("SkarnContact"))
        entities->ActivateTrigger("ZealotContact");
    // An id of -1 means that nothing is recorded yet. Once the upgrade's id and the name are
    // stored, finishing another such building leaves them alone.
    if (!directGain || entities->directGainAquaUpgradeId != -1) return;
    CStratUnit* best = nullptr;
    // Called only for `best`; the rate itself is dropped. With no construction bay `best` stays
    // null and nothing is recorded.
    GBase()->GetConstructionRate(&best);
    const CVYXUnit* unit = best ? best->GetUnit() : nullptr;
    if (!unit) return;
    entities->directGainAquaUpgradeId = buildingTemplate->id;
    entities->directGainAquaUpgradeName.Copy(unit->GetName());
}

// Needs a known template, since each path reads it. The busy model is for built buildings only.
const char* CBasePlatBuilding::GetModel() const
{
    if (mode == emInConstruction) {
        if (const char* site = SiteModel(buildingTemplate->size)) return site;
    }
    if (mode == emBuilt && IsBusy(templateStringId)) return buildingTemplate->g_modelbusyid.CStr();
    return buildingTemplate->g_modelid.CStr();
}

int CBasePlatBuilding::GetUpgradeTemplateOffs() const
{
    const CBuildingList* list = GetBuildingList();
    if (!buildingTemplate || !list) return -1;
    // The link is stored on the upgrade, whose upgradebuilding names the building it replaces, so
    // the search runs backwards from this building's id. The result is an index into the building
    // list, not an offset on the platform.
    return list->FindIndexBy<&CBuildingTemplate::upgradebuilding>(templateStringId.CStr());
}

bool CBasePlatBuilding::IsUpgradeable(bool* prerequisitesMet) const
{
    const int index = GetUpgradeTemplateOffs();
    if (index < 0) return false;
    // Written only when there is an upgrade; otherwise the caller's value stays as it was.
    if (prerequisitesMet) *prerequisitesMet = ArePrerequisitesMet(GetBuildingList()->GetItemUnchecked(index), true);
    return true;
}

int CBasePlatBuilding::GetFreeSlotCount() const
{
    return static_cast<int>(std::count(people.begin(), people.end(), kFreeSlot));
}

bool CBasePlatBuilding::HasUnit(unsigned unitId) const
{
    return std::find(people.begin(), people.end(), unitId) != people.end();
}

// Does nothing if the slot is out of range or taken. In the game's base the person first leaves
// their old place, and the slot is tested again afterwards because that move can fill slots.
void CBasePlatBuilding::AddStratUnitToSlot(unsigned slot, unsigned unitId)
{
    if (slot >= people.size() || people[slot] != kFreeSlot) return;
    // Outside the game's base the id is simply stored: no other building is searched and no home
    // is set.
    if (!IsInGame()) {
        people[slot] = unitId;
        changed = 1;
        return;
    }
    CBase* base = GetBase();
    base->RemoveUnitFromBuildings(unitId);
    // Leaving a workplace puts the person into a slot at home, so the second call takes them out
    // of that one as well.
    base->RemoveUnitFromBuildings(unitId);
    // A removal that was refused puts the person back into its building:
    // then the person stays there, since nobody takes two slots.
    if (people[slot] != kFreeSlot || base->FindUnitBuilding(unitId)) return;
    const CStratBarracks* barracks = GStratBarracks();
    CStratUnit* person = barracks ? barracks->Get(static_cast<int>(unitId)) : nullptr;
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    if (unit && unit->IsRobot()) return;
    // The building becomes the person's home, which is where RemoveUnitFromSlot sends them when
    // there is no single living building.
    if (person) person->home = GetBuildingId();
    people[slot] = unitId;
    changed = 1;
}

void CBasePlatBuilding::AddStratUnitToEmptySlot(unsigned unitId)
{
    const auto free = std::find(people.begin(), people.end(), kFreeSlot);
    if (free != people.end()) AddStratUnitToSlot(static_cast<unsigned>(free - people.begin()), unitId);
}

// Returns the id that was in the slot, or -1 for a slot out of range or a removal that was
// refused.
int CBasePlatBuilding::RemoveUnitFromSlot(unsigned slot)
{
    if (slot >= people.size()) return -1;
    const unsigned id = people[slot];
    // Freed before the person is rehoused, so that a refused removal finds room to put them back
    // here.
    people[slot] = kFreeSlot;
    const CStratBarracks* barracks = IsInGame() ? GStratBarracks() : nullptr;
    CStratUnit* person = barracks ? barracks->Get(static_cast<int>(id)) : nullptr;
    // People leaving a living building are not rehoused, which ends the chain of moves between
    // workplace and home.
    if (!person || templateStringId == kLivingTemplate) {
        changed = 1;
        return static_cast<int>(id);
    }
    CBase* base = GetBase();
    std::vector<SBasePlatBuildingId> livings;
    base->FindBuiltBuildings(kLivingTemplate, livings);
    // Only a single living building is an unambiguous home. With none or several, `home` keeps its
    // value, normally this very building, so the person returns to its first free slot and the
    // result is -1.
    if (livings.size() == 1) person->home = livings.front();
    if (CBasePlatBuilding* home = base->GetBuildingById(person->home)) home->AddStratUnitToEmptySlot(id);
    if (livings.size() != 1) return -1;
    changed = 1;
    return static_cast<int>(id);
}

// The result is -1 both when the person is not here and when RemoveUnitFromSlot refuses.
int CBasePlatBuilding::RemoveUnitById(unsigned unitId)
{
    const auto found = std::find(people.begin(), people.end(), unitId);
    return found == people.end() ? -1 : RemoveUnitFromSlot(static_cast<unsigned>(found - people.begin()));
}

void CBasePlatBuilding::ReleasePeople()
{
    CBase* base = IsInGame() ? GetBase() : nullptr;
    if (!base) {
        std::fill(people.begin(), people.end(), kFreeSlot);
        return;
    }
    // A copy, because removing people changes `people` during the loop.
    const std::vector<unsigned> held = people;
    for (unsigned id : held)
        if (id != kFreeSlot) base->RemoveUnitFromBuildings(id);
}

bool CBasePlatBuilding::CanTakeUnit(int unitId) const
{
    const CVYXUnit* unit = UnitOf(static_cast<unsigned>(unitId));
    if (!buildingTemplate || !unit) return false;
    // A robot that is a soldier passes this test only for a living building; other soldiers pass
    // wherever soldiers are allowed.
    if (buildingTemplate->isallowedforsoldier && unit->IsSoldier() &&
        (templateStringId == kLivingTemplate || !unit->IsRobot()))
        return true;
    if (buildingTemplate->isallowedforscientist && unit->IsScientist()) return true;
    return buildingTemplate->isallowedfortechnician && unit->IsTechnician();
}

SBasePlatBuildingId CBasePlatBuilding::GetBuildingId() const
{
    // Without a platform there are no coordinates to give, so the result is a default id.
    if (!plat) return {};
    return {plat->platX, plat->platY, offset};
}

int CBasePlatBuilding::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // People need their own save and load functions because the slots are unsigned in memory but
    // signed in the record. The platform and template links are not saved; CBasePlat::AfterLoad
    // sets them again.
    const jrx::SMDSEntry savedPeople{"people", &people, &SavePeople, &LoadPeople, true, true};
    return jrx::MDSRecordOf(this, flags, archive, "CBasePlatBuilding", fieldName, objFlags,
                            jrx::MDSField("templateStringId", templateStringId), savedPeople,
                            jrx::MDSAsIntField("(int&)mode", mode), jrx::MDSField("offset", offset),
                            jrx::MDSField("buildingProgress", buildingProgress));
}
