#include "StratGameLib/geography/SlotKinds.h"

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "VyxLib/scene/SelectionHighlight.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/story/EntityManager.h"

namespace {

const char* const kNoRetrieveTerritory = "Dunmoor";
const char* const kTwoExcavationsTrigger = "TwoExcavations";
// Days an excavation works before it asks for its retrieve mission.
constexpr int kRetrieveDelayDays = 5;
constexpr int kFeralsGateOpen = 1;

const SubTerritory* TemplateOf(const CTerritory* territory)
{
    return territory ? territory->territoryTemplate : nullptr;
}

bool FeralsGateOpen()
{
    const CFractions* fractions = GFractions();
    return fractions && fractions->ferals.GetState() == kFeralsGateOpen;
}

const char* const kGeoSondeDeploy = "Game/Models/Geosphere/Marks/build_geo_deploy.txt";
const char* const kGeoSondeBuilt = "Game/Models/Geosphere/Marks/build_geo_basic.txt";
const char* const kHumanBase = "Game/Models/Geosphere/Marks/base_human.txt";
const char* const kEnemyFlag = "Game/Models/Geosphere/Marks/flag_enemy.txt";

// The named graphics of the sides that have a flag and a base of their own.
const struct {
    int side;
    const char* flag;
    const char* base;
} kSideMarks[] = {
    {gsVeskaran, "Flag_veskarans", "base_veskaran"},
    {gsRetRebel, "Flag_vorek-rebels", "base_rebel"},
    {gsRetExpedition, "Flag_vorek-expedition", "base_expedition"},
    {gsFerals, "Flag_beast", "base_beast"},
};

// The file of a named graphic; empty for a name the table lacks.
std::string Graphic(const char* name)
{
    const CPGraphicList* graphics = GetPGraphicList();
    return graphics ? graphics->GetFile(name) : std::string();
}

// The flag of a side, or its base when `atMainBase`.
std::string SideMark(int side, bool atMainBase)
{
    for (const auto& marks : kSideMarks)
        if (marks.side == side) return Graphic(atMainBase ? marks.base : marks.flag);
    return kEnemyFlag;
}

bool IsMainBaseOf(int side, const CTerritory& territory)
{
    const CFraction* fraction = FractionOf(side);
    return fraction && fraction->IsMainBaseConcept() && fraction->IsMainBaseOwner() &&
           fraction->GetMainBaseTerritoryOffs() == territory.offs;
}

bool GateOpenAt(const CTerritory* territory)
{
    const SubTerritory* record = TemplateOf(territory);
    return record && record->gate && FeralsGateOpen() && !territory->gateClosed;
}

void HighlightMainBase(jrx::SceneNode* node)
{
    const CGeoSelection* selection = GGeoSelection();
    SetNodeSelectionState(node, selection && selection->IsHovered(CGeoSelection::kHomeBase, 0),
                          selection && selection->IsSelected(CGeoSelection::kHomeBase, 0));
}

}  // namespace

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

std::string CTSGeoSonde::GetModelName(bool* isMark) const
{
    if (editor) return CTerritorySlot::GetModelName(isMark);
    if (isMark) *isMark = true;
    if (state == sDeploying) return kGeoSondeDeploy;
    if (state == sBuilt) return kGeoSondeBuilt;
    // A slot without a territory is shown as one of nobody's.
    const int owner = territory ? territory->owner : gsNobody;
    if (state == sNone && owner == gsNobody) return Graphic("flag_neutral");
    return SideMark(owner, state == sNone && IsMainBaseOf(owner, *territory));
}

std::string CTSMainBase::GetModelName(bool* isMark) const
{
    if (isMark) *isMark = true;
    return kHumanBase;
}

void CTSMainBase::UpdateGlobeModel() { RefreshMark(&HighlightMainBase); }

bool CTSExcavations::IsActive() const
{
    const SubTerritory* record = TemplateOf(territory);
    if (!record) return false;
    if (record->gate && FeralsGateOpen()) return true;
    return state != tsbsNone;
}

std::string CTSExcavations::GetModelName(bool* isMark) const
{
    if (editor) return CTerritorySlot::GetModelName(isMark);
    if (isMark) *isMark = true;
    if (GateOpenAt(territory)) return Graphic("base_gate");
    return StationMark(TemplateOf(territory) ? state : tsbsBuilt);
}

void CTSExcavations::SetState(ETerritorySlotBuildableState value)
{
    CTSBuildable::SetState(value);
    if (value != tsbsBuilt) return;
    if (const CTimeAndDate* time = GTimeAndDate()) dayBuilt = time->GetVeskarDay();
    const CTerritoryList* territories = GTerritoryList();
    CEntityManager* entities = GEntityManager();
    if (territories && entities && territories->CountPlayerStations(tsExcavations) >= 2)
        entities->ActivateTrigger(kTwoExcavationsTrigger);
}

void CTSExcavations::CheckRetrieveMission(int veskarDay)
{
    if (!territory || territory->stringId == kNoRetrieveTerritory) return;
    if (!IsStationStanding(state) || wasRetrieveMission || retrieveMissionRequest || dayBuilt == -1) return;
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

template class CTSMine<CTSFuel, tstFuel, &CResourceList::fuel>;
template class CTSMine<CTSMetal, tstMetal, &CResourceList::metal>;
template class CTSMine<CTSRare, tstRare, &CResourceList::rare>;
template class CTSMine<CTSChemical, tstChemical, &CResourceList::chemical>;
template class CTSMine<CTSCrystal, tstCrystal, &CResourceList::crystal>;

void CTSTerraform::OnStateChanged()
{
    if (CFractions* fractions = GFractions()) fractions->human.CountTerraformStations();
}

std::string CTSSpecial::GetModelName(bool* isMark) const
{
    if (isMark) *isMark = true;
    return Graphic("base_gate");
}

bool CTSSpecial::IsActive() const
{
    const SubTerritory* record = TemplateOf(territory);
    return record && !territory->At(tsExcavations) && territory->owner == gsFerals && record->gate;
}
