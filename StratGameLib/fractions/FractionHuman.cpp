/*
 * Runs the player's side: a daily terraforming step, trade sources, the two moon flights and the
 * gate missions. Tick only watches the clock and calls Terraform once a day, using the station
 * counts that CountTerraformStations left behind. Story names arrive in OnStory, which opens the
 * first moon, adds the skarnian source or allows the attack on the ferals' base. The moons follow
 * a chain of flags, where passing the first opens the second. Gate missions depend on the ferals'
 * gate theory flag, and the ferals in turn call ConvertGateMissions when that theory is
 * researched.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/MissionDayTime.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/missions/StoryMissions.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/time/TimeAndDate.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The hours up to and including 8 count as night, so the daily step can run from hour 9.
constexpr int kLastNightHour = 8;
// Terraforming power grows slower than the number of stations.
constexpr double kPowerExponent = 0.85;
// A resource type in the 1 to 7 numbering of SSource::type.
constexpr int kMetalNoble = 4;
const char* const kSolmerePeak = "Solmere Peak";

void RefreshResources()
{
    if (CResourceList* resources = GResourceList()) resources->UpdateAll();
}

bool FeralsKnowGateTheory()
{
    // The flag belongs to the ferals' fraction; without the fractions the theory counts as
    // unknown.
    const CFractions* all = GFractions();
    return all && all->ferals.gateTheoryResearched;
}

}  // namespace

CFractionHuman::CFractionHuman() : CFraction(gsHuman)
{
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
}

// The human base is looked up by name at each call, not taken from mainBaseTerritoryOffs as the
// ferals' base is.
int CFractionHuman::GetMainBaseTerritoryOffs() const { return fractions::TerritoryIndex("The Base"); }

void CFractionHuman::TerraformWeights(float a, float& common, float& advanced)
{
    // The pieces meet without a jump. Up to 0.75 both weights are 1; at 1 they are 0.5 and 1.5; at
    // 1.25 the common weight reaches 0 and the advanced one peaks at 2. Beyond that the advanced
    // weight falls again, to 1.25 at 2. A changed bound or factor has to keep both joins equal.
    common = 1.0f;
    advanced = 1.0f;
    if (a <= 0.75f) return;
    common = (1.25f - a) * 2.0f;
    advanced = (a - 0.25f) * 2.0f;
    if (a <= 1.25f) return;
    common = 0.0f;
    advanced = 3.25f - a;
}

void CFractionHuman::Tick()
{
    const CTimeAndDate* clock = GTimeAndDate();
    if (!clock) return;
    // Night rearms the step and the first tick after it uses it up. With ticks at hours 8, 9 and
    // 10, the flag is cleared at 8, Terraform runs at 9 and the tick at 10 returns early.
    // dayProcessed is saved, so loading a game later the same day does not repeat the step.
    if (clock->GetVeskarDayHour() <= kLastNightHour) {
        dayProcessed = false;
        return;
    }
    if (dayProcessed) return;
    dayProcessed = true;
    Terraform();
}

void CFractionHuman::Terraform()
{
    CTerritorySetup* setup = GTerritorySetup();
    if (!setup) return;
    float common = 0.0f;
    float advanced = 0.0f;
    // The weights expect twice the flood level: a level of 0.5 gives progress 1, where common
    // stations count half and advanced ones one and a half times.
    TerraformWeights(2.0f * setup->GetFloodLevel(), common, advanced);
    // Each kind's count is raised to 0.85 before weighting, so ten stations work like about seven
    // and no stations add nothing. The powers are taken separately, so the two kinds do not reduce
    // each other's yield.
    const double growth = std::pow(static_cast<double>(terraformPowerCommon), kPowerExponent) * Terraform1 * common +
                          std::pow(static_cast<double>(terraformPowerAdvanced), kPowerExponent) * Terraform2 * advanced;
    setup->SetFlood(setup->GetFlood() + static_cast<float>(growth));
}

void CFractionHuman::CountTerraformStations()
{
    // Counting starts from zero each time, so repeated calls do not add up; without a territory
    // list both powers stay 0.
    terraformPowerCommon = 0;
    terraformPowerAdvanced = 0;
    const CTerritoryList* list = GTerritoryList();
    if (!list) return;
    for (const CTerritory& territory : list->territories) {
        const CTerritorySlot* slot = territory.Size() > tsTerraform ? territory.At(tsTerraform) : nullptr;
        const CTSTerraform* station = slot ? slot->As<CTSTerraform>() : nullptr;
        if (!station) continue;
        // A station is in one state, so an upgraded one counts only as advanced and no longer as
        // common.
        if (station->state == tsbsBuilt) ++terraformPowerCommon;
        if (station->state == tsbsUpgraded) ++terraformPowerAdvanced;
    }
}

bool CFractionHuman::HasSource(int otherSide, int type) const
{
    return std::any_of(sources.begin(), sources.end(),
                       [&](const SSource& source) { return source.side == otherSide && source.type == type; });
}

// Neither checks for an equal entry nor refreshes the resources: callers use HasSource to avoid
// duplicates and refresh after adding, as OnStory does.
void CFractionHuman::AddSource(int otherSide, int type, int value) { sources.push_back({otherSide, type, value}); }

void CFractionHuman::RemoveSources(int otherSide)
{
    std::erase_if(sources, [otherSide](const SSource& source) { return source.side == otherSide; });
    // The resources are updated after the erase, so that they are worked out from the remaining
    // sources.
    RefreshResources();
}

namespace {
bool SoldiersCraftIsHome()
{
    const CVehicleList* vehicles = GVehicleList();
    return vehicles && vehicles->soldier.IsParkedAtHome();
}
}  // namespace

// Being open is not enough: the soldiers' craft must be parked at home, and without a vehicle list
// the answer is false.
bool CFractionHuman::CanTravelToFirstMoon() const { return firstMoonAvail && SoldiersCraftIsHome(); }

bool CFractionHuman::CanTravelToSecondMoon() const { return secondMoonAvail && SoldiersCraftIsHome(); }

void CFractionHuman::CreateMoonMission()
{
    using namespace fractions;
    CMission mission = MakeMission(mtStory, gsHuman, gsRobots, -1, 0, "CaveChitan", "retreive");
    // Supplies the unset values for fields that MakeMission filled but a moon mission must not
    // keep.
    const CMission defaults;
    // The first moon has priority if both are open. FirstMoonPassed closes it, which lets the next
    // call reach the second branch.
    if (CanTravelToFirstMoon()) {
        mission.storyType = kStoryFirstMoon;
        mission.dayTime = kMissionDay;
        SetMissionMap(mission, "chitan_01");
        mission.SetItemStringId("VeskaranxCrystal1");
    } else if (CanTravelToSecondMoon()) {
        mission.defender = defaults.defender;
        mission.storyType = kStorySecondMoon;
        mission.dayTime = kMissionNight;
        SetMissionMap(mission, "chitan_02");
        mission.SetItemStringId("VeskaranxCrystal2");
    } else {
        // No moon is open or the craft is away: a mission without a moon
        // would have no map to play.
        return;
    }
    // The moons are no territory of the planet.
    mission.territoryOffs = defaults.territoryOffs;
    mission.territoryOffsValid = false;
    // The craft's refusals come before the mission is added: a flight that
    // does not start leaves no mission behind that nothing could fly.
    CMissionList* missions = GMissionList();
    // The conditions are tested from left to right, so AddMission runs only after the craft has
    // accepted the finished mission, with its map and item already set.
    CVehicleList* vehicles = GVehicleList();
    if (!missions || !vehicles || !vehicles->soldier.IsClearedForMoon(&mission) || !AddMission(mission, nullptr))
        return;
    // The craft gets the list's own entry, not the local mission. Taking the last one relies on
    // AddMission appending at the end.
    vehicles->soldier.LaunchToMoon(missions->At(missions->Size() - 1));
}

void CFractionHuman::FirstMoonPassed()
{
    // The first moon closes before its trigger and the second opens after it, so the two are not
    // open together here.
    firstMoonAvail = false;
    firstMoonPassed = true;
    ActivateStoryTrigger("FirstMoon");
    secondMoonAvail = true;
}

void CFractionHuman::BothMoonsPassed()
{
    secondMoonAvail = false;
    secondMoonPassed = true;
    ActivateStoryTrigger("BothMoons");
}

void CFractionHuman::SetFirstMoonSuccessful(bool value)
{
    firstMoonSuccessful = value;
    // Both setters make this test, so the trigger fires whichever moon succeeds last. With only
    // one success nothing happens; setting true again when both are successful activates it again.
    if (firstMoonSuccessful && secondMoonSuccessful) ActivateStoryTrigger("SuccessfulMoonMissions");
}

void CFractionHuman::SetSecondMoonSuccessful(bool value)
{
    secondMoonSuccessful = value;
    if (firstMoonSuccessful && secondMoonSuccessful) ActivateStoryTrigger("SuccessfulMoonMissions");
}

void CFractionHuman::CloseGate(int territoryOffs)
{
    using namespace fractions;
    CTerritory* territory = TerritoryAt(territoryOffs);
    // The flag makes closing one-way and repeatable: a gate already closed does not get its slot
    // models updated again.
    if (!territory || territory->gateClosed) return;
    territory->gateClosed = true;
    UpdateSlotModels(territoryOffs);
}

void CFractionHuman::CloseAllGates()
{
    // The gate missions end first, so none of either type is left running for a gate that the loop
    // then closes. The loop passes every territory to CloseGate, which does not ask whether it has
    // a gate.
    DeactivateMissionsOfType(mtGateDefense);
    DeactivateMissionsOfType(mtGateDestroy);
    if (const CTerritoryList* list = GTerritoryList())
        for (unsigned i = 0; i < list->Size(); ++i) CloseGate(static_cast<int>(i));
    gatesClosed = true;
}

void CFractionHuman::CreateGateDefenseMission(int territoryOffs)
{
    using namespace fractions;
    const bool solmere = TemplateIs(territoryOffs, kSolmerePeak);
    // Only Solmere Peak with the gate theory known makes this a story mission. Before that its
    // defence is an ordinary mtGateDefense, which ConvertGateMissions can find by type.
    const bool story = solmere && FeralsKnowGateTheory();
    CMission mission = MakeMission(story ? mtStory : mtGateDefense, gsFerals, gsHuman, territoryOffs,
                                   ExcavationsSlotOr(territoryOffs, kSlotFallback), "GateExcav", "kill_all");
    if (story) mission.storyType = kStoryMainGate;
    AddMission(mission, &MissionLifetimeGateDefense);
}

void CFractionHuman::CreateGateAttackMission(int territoryOffs)
{
    using namespace fractions;
    const bool solmere = TemplateIs(territoryOffs, kSolmerePeak);
    CMission mission = MakeMission(solmere ? mtStory : mtGateDestroy, gsFerals, gsHuman, territoryOffs,
                                   ExcavationsSlotOr(territoryOffs, kSlotFallback), "Gate", "destroy");
    if (solmere) {
        mission.storyType = kStoryMainGate;
        SetMissionMap(mission, "gate_excav");
    }
    // The story mission gets no lifetime function, while the ordinary gate attacks use the one for
    // their type.
    AddMission(mission, solmere ? nullptr : &MissionLifetimeGateDestroy);
}

void CFractionHuman::ConvertGateMissions()
{
    DeactivateMissionsOfType(mtGateDefense);
    const CTerritoryList* list = GTerritoryList();
    if (!list) return;
    // The loop goes by the territories' flags, not by the missions just deactivated, so it depends
    // on hasGateDefenseMission still being set at this point.
    for (unsigned i = 0; i < list->Size(); ++i)
        if (list->At(i).hasGateDefenseMission) CreateGateAttackMission(static_cast<int>(i));
}

void CFractionHuman::StartRebelAttack()
{
    CFractions* all = GFractions();
    CMissionList* missions = GMissionList();
    if (!all || !missions) return;
    // Only a mission the rebels' answer added is the attack: an answer that
    // adds none (or an empty list) starts nothing.
    const unsigned before = missions->Size();
    // Both tests are needed before the last entry is used. With 3 missions before and 4 after, the
    // attack is At(3); with the count unchanged, the last entry would be some other mission.
    if (!all->retRebel.DefendHuman() || missions->Size() <= before) return;
    CMissionListItem& mission = missions->At(missions->Size() - 1);
    if (const CUnitSquadMng* squads = GSquads()) mission.SetSquadId(squads->GetActiveSquadIndex());
    mission.PrepareDataForTacticalGame();
    if (const CMapList* maps = GetMapList()) {
        const auto first =
            std::find_if(maps->list.begin(), maps->list.end(), [](const SubMap& map) { return map.hasprevious; });
        // Without a matching map the mission keeps the map and objective it already has.
        if (first != maps->list.end()) {
            mission.SetMapIndex(static_cast<int>(first - maps->list.begin()));
            mission.SetMapObjectiveIndex(0);
        }
    }
    // The start command carries only zeros as arguments, so the mission is made the active one
    // beforehand.
    missions->SetActiveIndex(mission);
    GStratShell().RunCommand(kCommandStartMission, 0, 0);
}

void CFractionHuman::ReactToSecondShip()
{
    using namespace fractions;
    // Two story names lead here, but the entity has to be active for either: TerraformFinalMission
    // alone changes nothing until the second ship has arrived. The flag then lets the reaction
    // happen only once.
    if (ableToAttackDestroyedFeralsBase || !IsEntityActive("SecondShipArrival")) return;
    // Has to be set before TryBaseMission, which returns false without adding a mission while this
    // is unset.
    ableToAttackDestroyedFeralsBase = true;
    CFractions* all = GFractions();
    CMissionList* missions = GMissionList();
    if (!all) return;
    const int base = all->ferals.GetMainBaseTerritoryOffs();
    CMissionListItem* running =
        missions && TerritoryAt(base) ? missions->Get(static_cast<unsigned>(base), true) : nullptr;
    // A mission already at the base is disabled first, because TryBaseMission adds nothing while
    // ExistMission reports one there.
    if (running) running->SetState(msDisabled);
    all->ferals.TryBaseMission();
}

void CFractionHuman::OnStory(const tvk::CString& name)
{
    using namespace fractions;
    if (name == "MoonTravelRequest") {
        firstMoonAvail = true;
    } else if (name == "SecondShipArrival" || name == "TerraformFinalMission") {
        ReactToSecondShip();
    } else if (name == "FirstShipArrival") {
        AddSource(gsSkarnians, kMetalNoble, 1);
        // The two events may come in either order. Each name checks that the other's entity is
        // active, so the one that comes second activates the trigger.
        RefreshResources();
    } else if ((name == "OrinVictory" && IsEntityActive("T_MoonDataAnalysis")) ||
               (name == "T_MoonDataAnalysis" && IsEntityActive("OrinVictory"))) {
        ActivateStoryTrigger("SkarnianPeopleAvailable");
    }
}

int SSource::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SSource", fieldName, objFlags, jrx::MDSField("(int&)side", side),
                            jrx::MDSField("(int&)type", type), jrx::MDSField("value", value));
}

int CFractionHuman::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    // The nested base record comes first, then the fields in the order of the saved record, which
    // differs from their declaration. A member left out of this list is not saved.
    CFraction& base = *this;
    return jrx::MDSRecordOf(
        this, flags, archive, "CFractionHuman", fieldName, objFlags, jrx::MDSRecordField("(CFraction&)(*this)", base),
        MDSField("terraformPowerCommon", terraformPowerCommon),
        MDSField("terraformPowerAdvanced", terraformPowerAdvanced), MDSField("dayProcessed", dayProcessed),
        MDSField("outOfWater", outOfWater), MDSField("sources", sources, true),
        MDSField("firstMoonAvail", firstMoonAvail), MDSField("secondMoonAvail", secondMoonAvail),
        MDSField("firstMoonPassed", firstMoonPassed), MDSField("secondMoonPassed", secondMoonPassed),
        MDSField("firstMoonSuccessful", firstMoonSuccessful), MDSField("secondMoonSuccessful", secondMoonSuccessful),
        MDSField("ableToAttackDestroyedFeralsBase", ableToAttackDestroyedFeralsBase),
        MDSField("gatesClosed", gatesClosed));
}
