/*
 * Supplies the state changes and activity rules of the slot kinds that differ from the common
 * slot. For the excavation and the mines a new state goes through CTSBuildable first and then
 * reaches outward, to the story entities or the resource list; the terraform station has the human
 * fraction recount instead. The global objects are fetched on each call, and the follow-up is
 * skipped when one is absent.
 */
#include "StratGameLib/geography/SlotKinds.h"

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritoryTemplate.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "VyxLib/scene/SelectionHighlight.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/story/EntityManager.h"

namespace {

const char* const kNoRetrieveTerritory = "Dunmoor";
const char* const kTwoExcavationsTrigger = "TwoExcavations";
// Days an excavation works before it asks for its retrieve mission.
constexpr int kRetrieveDelayDays = 5;

void HighlightMainBase(jrx::SceneNode* node)
{
    const CGeoSelection* selection = GGeoSelection();
    SetNodeSelectionState(node, selection && selection->IsHovered(CGeoSelection::kHomeBase, 0),
                          selection && selection->IsSelected(CGeoSelection::kHomeBase, 0));
}

}  // namespace

// As compares the slot's type with Kind::kType, so a cast to another kind gives null. The kinds
// must be complete for that, which SlotKinds.h provides.
#define VYX_SLOT_CAST(Name, Kind)                       \
    Kind* CTerritorySlot::Name() { return As<Kind>(); } \
    const Kind* CTerritorySlot::Name() const { return As<Kind>(); }
VYX_SLOT_CAST(AsAttack, CTSAttack)
VYX_SLOT_CAST(AsChemical, CTSChemical)
VYX_SLOT_CAST(AsCrystal, CTSCrystal)
VYX_SLOT_CAST(AsExcavations, CTSExcavations)
VYX_SLOT_CAST(AsFuel, CTSFuel)
VYX_SLOT_CAST(AsGeoSonde, CTSGeoSonde)
VYX_SLOT_CAST(AsMainBase, CTSMainBase)
VYX_SLOT_CAST(AsMetal, CTSMetal)
VYX_SLOT_CAST(AsMilitary, CTSMilitary)
VYX_SLOT_CAST(AsRare, CTSRare)
VYX_SLOT_CAST(AsSpecial, CTSSpecial)
VYX_SLOT_CAST(AsTerraform, CTSTerraform)
#undef VYX_SLOT_CAST

void CTSGeoSonde::SetState(EState value)
{
    state = value;
    if (territory) territory->changed = true;
    if (value == sBuilt) {
        const SubStation* station = GetStationTemplate();
        if (!station) return;
        if (CEntityManager* entities = GEntityManager()) entities->Activate(station->name.CStr());
    }
    UpdateGlobeModel();
}

void CTSMainBase::UpdateGlobeModel() { RefreshMark(&HighlightMainBase); }

bool CTSExcavations::IsActive() const
{
    const SubTerritory* record = TemplateOf(territory);
    if (!record) return false;
    if (record->gate && FeralsGateOpen()) return true;
    // Every state but tsbsNone counts as active here, not only tsbsBuilt.
    return state != tsbsNone;
}

void CTSExcavations::SetState(ETerritorySlotBuildableState value)
{
    CTSBuildable::SetState(value);
    if (value != tsbsBuilt) return;
    // Setting tsbsBuilt again overwrites the day and so restarts the wait that
    // CheckRetrieveMission measures.
    if (const CTimeAndDate* time = GTimeAndDate()) dayBuilt = time->GetVeskarDay();
    const CTerritoryList* territories = GTerritoryList();
    CEntityManager* entities = GEntityManager();
    // The test is for at least two, so a third station activates the trigger again.
    if (territories && entities && territories->CountPlayerStations(tsExcavations) >= 2)
        entities->ActivateTrigger(kTwoExcavationsTrigger);
}

void CTSExcavations::CheckRetrieveMission(int veskarDay)
{
    if (!territory || territory->stringId == kNoRetrieveTerritory) return;
    if (!IsStationStanding(state) || wasRetrieveMission || retrieveMissionRequest || dayBuilt == -1) return;
    // Built on day 10, the station asks on day 16 (6 > 5), not on day 15. Once set, the request
    // makes the check above return early, so it stands until something else clears it.
    retrieveMissionRequest = veskarDay - dayBuilt > kRetrieveDelayDays;
}

void CTSExcavations::ResetRetrieveMission(int day)
{
    wasRetrieveMission = false;
    retrieveMissionRequest = false;
    dayBuilt = day;
}

template <typename Derived, ETerritorySlotType Type, auto Resource>
void CTSMine<Derived, Type, Resource>::SetState(ETerritorySlotBuildableState value)
{
    CTSBuildable::SetState(value);
    if (CResourceList* resources = GResourceList()) (resources->*Resource).Update();
}

// The body of SetState is visible only in this file, so each mine kind needs its instantiation
// here; a new kind without one would not link.
template class CTSMine<CTSFuel, tstFuel, &CResourceList::fuel>;
template class CTSMine<CTSMetal, tstMetal, &CResourceList::metal>;
template class CTSMine<CTSRare, tstRare, &CResourceList::rare>;
template class CTSMine<CTSChemical, tstChemical, &CResourceList::chemical>;
template class CTSMine<CTSCrystal, tstCrystal, &CResourceList::crystal>;

void CTSTerraform::OnStateChanged()
{
    if (CFractions* fractions = GFractions()) fractions->human.CountTerraformStations();
}

bool CTSSpecial::IsActive() const
{
    const SubTerritory* record = TemplateOf(territory);
    // Unlike CTSExcavations::IsActive, this does not ask FeralsGateOpen: a gate in the template
    // and ownership by the ferals are enough while there is no excavation slot.
    return record && !territory->At(tsExcavations) && territory->owner == gsFerals && record->gate;
}
