/*
 * Drives the ferals' part of the story and their attacks. Story names reach OnStory through the
 * handler connected in the constructor; from there they open the first gate, create gate missions
 * or pass the gate theory on to the human side. Tick works apart from the story: it runs the
 * scheduled grabs and, at a longer interval, sends a mission against the human main base. Missions
 * are built by MakeMission, given a story type and map where they need one, and handed to
 * AddMission. The gate progress and the current captive are saved with the fraction.
 */
#include <cstring>
#include <memory>

#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/missions/StoryMissions.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

const char* const kFeralCaptives[] = {"FeralSoldierCaptive", "FeralAlchemistCaptive", "FeralShamanCapture",
                                      "FeralMatriarchCaptive", "FeralCommanderCaptive"};
// Captives are numbered from 1, so the last valid cs is 5 and kNoCaptive, 6, lies just past it. A
// longer table needs this count and kNoCaptive raised together, or the sentinel would name a real
// captive.
constexpr int kFeralCaptiveCount = 5;

constexpr SGrabSchedule kFeralGrabs[] = {
    {8640, 18144, gsVeskaran}, {12960, 18144, gsRetExpedition}, {17280, 18144, gsRetRebel}};
constexpr uint32_t kMainBaseAttackPhase = 4320;
constexpr uint32_t kMainBaseAttackPeriod = 69120;

void ShowMainSlotOf(const char* territoryId)
{
    using namespace fractions;
    CTerritory* territory = TerritoryAt(TerritoryIndex(territoryId));
    CTerritorySlot* main = territory && territory->Size() > tsMain ? territory->At(tsMain) : nullptr;
    if (main) main->SetVisibility(tvVisible);
}

}  // namespace

CFractionFerals::CFractionFerals() : CFraction(gsFerals)
{
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
}

const char* CFractionFerals::GetCaptiveName() const
{
    // cs 5 reads index 4, the last entry; kNoCaptive and other values outside 1 to 5 give an empty
    // name instead of reading past the table.
    return cs >= 1 && cs <= kFeralCaptiveCount ? kFeralCaptives[cs - 1] : "";
}

void CFractionFerals::NextCaptive()
{
    cs = fractions::NextFreeCaptive(cs, kFeralCaptiveCount, kNoCaptive, kFeralCaptives);
}

void CFractionFerals::Tick()
{
    CFraction::Tick();
    // The grabs' answer is a condition: when GrabOnSchedule returns false, StratEvery is not asked
    // and this tick starts no attack on the main base.
    if (GrabOnSchedule(kFeralGrabs) && StratEvery(kMainBaseAttackPhase, kMainBaseAttackPeriod)) AttackHumanMainBase();
}

void CFractionFerals::AttackHumanMainBase()
{
    using namespace fractions;
    const CFraction* human = FractionOf(gsHuman);
    const int base = human ? human->GetMainBaseTerritoryOffs() : -1;
    // An attack that falls due while ExistMission reports a mission at the base is dropped, not
    // postponed.
    if (!TerritoryAt(base) || ExistMission(base, true)) return;
    AddMission(MakeMission(mtDefense, gsFerals, gsHuman, base, 0, "HumanMainBase", "kill_all"), nullptr);
}

bool CFractionFerals::TryBaseMission()
{
    using namespace fractions;
    const CFractions* all = GFractions();
    if (!all || !all->human.IsAbleToAttackDestroyedFeralsBase()) return false;
    const int base = mainBaseTerritoryOffs;
    // True means that the player may attack the base, not that a mission was added: it is also the
    // answer when there is no base territory.
    if (!TerritoryAt(base) || ExistMission(base, true)) return true;
    CMission mission = MakeMission(mtStory, gsHuman, gsFerals, base, 0, "FeralMainDestroyed", "reach");
    mission.storyType = kStoryConquest;
    SetMissionMap(mission, "beasts-final");
    AddMission(mission, nullptr);
    return true;
}

void CFractionFerals::CreateFirstGateMission(int territoryOffs)
{
    using namespace fractions;
    firstGateMissionCreated = true;
    CMission mission = MakeMission(mtStory, gsHuman, gsRobots, territoryOffs,
                                   ExcavationsSlotOr(territoryOffs, kSlotFallback), "GateExcav", "kill_all");
    mission.storyType = kStoryFirstGate;
    SetMissionMap(mission, "gate_excav");
    AddMission(mission, &MissionLifetimeFirstGate);
}

void CFractionFerals::CreateSolmerePeakMission()
{
    using namespace fractions;
    const int offs = TerritoryIndex("Solmere Peak");
    CTerritory* territory = TerritoryAt(offs);
    if (!territory || territory->owner != gsFerals) return;
    DeactivateMissionsOnTerritory(offs);
    const int slot = ExcavationsSlotOr(offs, kSlotFallback);
    // The slot may be the fallback instead, so the excavations slot is touched only when it is the
    // one the mission uses.
    if (slot == tsExcavations) territory->At(tsExcavations)->SetVisibility(tvVisible);
    CMission mission = MakeMission(mtStory, gsHuman, gsFerals, offs, slot, "GateFinal", "destroy");
    mission.storyType = kStoryMainGate;
    SetMissionMap(mission, "gate_final");
    AddMission(mission, nullptr);
}

void CFractionFerals::OpenFirstGate()
{
    using namespace fractions;
    if (state != 0) return;
    // Set before the triggers below: this method activates FirstGateOpened, a name that OnStory
    // sends back here, and the nonzero state then ends the call at once.
    state = 1;
    CTerritoryList* list = GTerritoryList();
    if (!list) return;
    for (CTerritory& territory : list->territories) {
        const SubTerritory* record = territory.territoryTemplate;
        // Zarrow is matched by name, with or without a gate, because it becomes the main base
        // below. Of the matches, Dunmoor goes to the human side and the rest to the ferals.
        if (!record || !(record->gate || record->name == "Zarrow")) continue;
        const bool dunmoor = record->name == "Dunmoor";
        territory.SetOwner(dunmoor ? gsHuman : gsFerals, true);
        if (dunmoor) UpdateSlotModels(territory.offs);
    }
    const int zarrow = TerritoryIndex("Zarrow");
    if (zarrow >= 0) {
        mainBaseConcept = true;
        mainBaseOwner = true;
        mainBaseTerritoryOffs = zarrow;
        UpdateSlotModels(zarrow);
    } else {
        ChooseMainBase();
    }
    ActivateStoryTrigger("FirstGateOpened");
    ActivateStoryTrigger("WeekAfterFerals");
}

void CFractionFerals::OnStory(const tvk::CString& name)
{
    using namespace fractions;
    if (name == "FeralsArrivesForce" || name == "FirstGateOpened") {
        OpenFirstGate();
    } else if (name == "ExcavationReturn") {
        const int dunmoor = TerritoryIndex("Dunmoor");
        if (dunmoor >= 0) CreateFirstGateMission(dunmoor);
    } else if (name == "T_HyperspaceGatesTheory") {
        gateTheoryResearched = true;
        // The conversion replaces the gate defences already there; the flag set above changes the
        // Solmere Peak defences created later.
        if (CFractions* all = GFractions()) all->human.ConvertGateMissions();
    } else if (name == "T_MoonDataAnalysis") {
        ShowMainSlotOf("Zarrow");
        CreateSolmerePeakMission();
    } else if (name == "SkarnianPeopleArrived") {
        ShowMainSlotOf("Zarrow");
    }
}

int CFractionFerals::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The reference selects the CFraction part, so it is saved as a nested record ahead of the
    // ferals' own fields.
    CFraction& base = *this;
    return jrx::MDSRecordOf(this, flags, archive, "CFractionFerals", fieldName, objFlags,
                            jrx::MDSRecordField("(CFraction&)(*this)", base), jrx::MDSField("(int&)state", state),
                            jrx::MDSField("(int&)cs", cs), jrx::MDSField("gateTheoryResearched", gateTheoryResearched),
                            jrx::MDSField("firstGateMissionCreated", firstGateMissionCreated));
}
