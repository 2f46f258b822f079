// The shipped campaign's course in the strategic model: a new campaign on
// the packed content, played by a player who answers what the campaign
// brings (every battle won as it is offered, every technology researched,
// offers accepted, the communication centre built, the Skarnians answered,
// the moons flown to), reaches the won end; players who leave one thing
// alone lose the campaign by it. Battles are decided as the return from a
// battle decides them; the windows' part is the running program's tests'.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/missions/StoryMissions.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "lua_utils/timer.h"
#include "platform/Clock.h"

namespace strat_test {
namespace {

// The ends as the end-of-game check shows them: the box's caption.
constexpr const char* kWon = "ID_GAME_WIN_FERALS_MAIN_BASE_DESTROYED_CAPTION";
constexpr const char* kBaseLost = "ID_GAME_LOST_HUMAN_MAIN_BASE_DESTROYED_CAPTION";
constexpr const char* kOutOfWater = "ID_GAME_LOST_HUMAN_OUT_OF_WATER_CAPTION";
constexpr const char* kOutOfTime = "ID_GAME_LOST_HUMAN_OUT_OF_TIME_CAPTION";
constexpr int kCommandWin = 73, kCommandLose = 74;
// The days at least between the terraforming station's first stand and the
// final terraformation: the water rises over days, not in one.
constexpr int kDaysTheFloodTakesAtLeast = 5;

// The globe shown, as the meetings want it; the end's box and command kept.
class CourseShell : public IStratShell {
public:
    int MessageBox(unsigned, int, const char* captionId, const char*) override
    {
        if (std::string(captionId).rfind("ID_GAME_", 0) == 0) boxes.emplace_back(captionId);
        lastBox = captionId;
        return 1;
    }
    int MessageBoxText(unsigned, int, const tvk::CMLString&, const tvk::CMLString&) override { return 1; }
    void PostCommand(int command, int) override { commands.push_back(command); }
    void RunCommand(int, int, int) override {}
    void ReportProgress(bool, int, const char*) override {}
    void RefreshLayout() override {}
    void RefreshBaseWindow() override {}
    bool CanShowTutorial() override { return false; }
    bool IsTutorialDue(int, int) override { return false; }
    void ShowTutorial(int, int) override {}
    bool IsTutorialShown() override { return false; }
    int GetManagementWndState() override { return kMwsGlobe; }
    bool IsGeosphereWndShown() override { return true; }
    void DuckMusic() override {}
    void RestoreMusic() override {}

    // The end-of-game boxes (the others a player answers and goes on).
    std::vector<std::string> boxes;
    std::vector<int> commands;
    // The caption of the last box shown, for a refusal's report.
    std::string lastBox;
};

// The kind of battle a mission offers as the player tells it apart: its
// type, an attack by its objective and a story battle by its story.
std::string MissionKind(const CMissionListItem& mission)
{
    const SubObjectivetype* objective = mission.GetObjectiveType();
    const std::string goal = objective ? objective->name.CStr() : "";
    switch (mission.type) {
    case mtAttack:
        if (goal == "capture") return "capture";
        if (goal == "save_captured" || goal == "save_captured_alien") return "rescue";
        return "attack";
    case mtDefense: return "defence";
    case mtCleanup: return "clean-up";
    case mtStory:
    case mtStoryUrgent:
        switch (mission.storyType) {
        case kStoryFirstGate: return "first gate";
        case kStoryFirstMoon: return "first moon";
        case kStorySecondMoon: return "second moon";
        case kStoryMainGate: return "main gate";
        case kStoryConquest: return "ferals' base";
        default: return "story " + std::to_string(mission.storyType);
        }
    case mtRebel: return "rebels";
    case mtFeralsArrive: return "ferals' landing";
    case mtRetExpeditionArrive: return "expedition's landing";
    case mtVeskaranArrive: return "Veskarans' landing";
    case mtAquaductAttack: return "aqueduct attack";
    case mtExcavationsRetrieve: return "excavation";
    case mtGateDefense: return "gate defence";
    case mtGateDestroy: return "gate destruction";
    default: return "type " + std::to_string(mission.type);
    }
}

std::string Goal(const CMissionListItem& mission)
{
    const SubObjectivetype* objective = mission.GetObjectiveType();
    return objective ? std::string(" (") + objective->name.CStr() + ")" : std::string();
}

std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

std::string Joined(const std::set<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// What a player leaves alone.
struct SNeglect {
    bool defenceOfTheBase = false;
    bool aqueduct = false;
    bool feralsMainBase = false;
    // Only the battles the win cannot do without.
    bool allTheWinCanLeave = false;
    // No battle at all.
    bool everything = false;
};

// What the campaign brought the player.
struct SCourse {
    std::set<int> missionTypes;
    // The kinds offered before the first gate's battle was.
    std::set<std::string> kindsBeforeTheFirstGate;
    int firstGateDay = -1;
    std::set<std::string> objectives;
    int battles = 0;
    int contracts = 0;
    int day = 0;
    // The most territories each side held at once.
    std::array<unsigned, gsLast> mostLand{};
    // Every battle offered and every battle fought: day, kind and place.
    std::vector<std::string> offered;
    std::vector<std::string> foughtBattles;
    // The battles fought told apart by kind and place.
    std::set<std::string> distinctBattles;
    // The day the rebels first offered one of theirs to take; -1 never.
    int firstRebelCaptureDay = -1;
    // The days the terraforming station on the base's land was ordered,
    // stood built and stood upgraded, and the final terraformation's; -1 never.
    int terraformingOrderedDay = -1;
    int terraformingBuiltDay = -1;
    int terraformingUpgradedDay = -1;
    int finalTerraformationDay = -1;
    // Whether the rebels' fuel came to the base by their trade.
    bool tradedForTheRebelsFuel = false;
    // Presses of Send on the attack on the ferals' main base that took no squad.
    int finalAttackRefusals = 0;
    // The day and the box of the last such press.
    std::string lastRefusal;
};

// The terraformation's course, for a failure's report.
std::string Terraformation(const SCourse& course)
{
    return "the terraforming station ordered on day " + std::to_string(course.terraformingOrderedDay) +
           ", built on day " + std::to_string(course.terraformingBuiltDay) + ", upgraded on day " +
           std::to_string(course.terraformingUpgradedDay) + "; the final terraformation on day " +
           std::to_string(course.finalTerraformationDay) + "; Send refused " +
           std::to_string(course.finalAttackRefusals) + " times, the last: " + course.lastRefusal + "\n";
}

// The final attack waited for the final terraformation, which came some
// days after the terraforming station stood and after its upgrade: Send
// was pressed on it before and took no squad.
void ExpectTheFinalAttackOpenedByTheFlood(const SCourse& course)
{
    ASSERT_GE(course.terraformingBuiltDay, 0) << "the terraforming station stood";
    ASSERT_GE(course.terraformingUpgradedDay, 0) << "the terraforming station was upgraded";
    ASSERT_GE(course.finalTerraformationDay, 0) << "the final terraformation came";
    EXPECT_GE(course.finalTerraformationDay - course.terraformingBuiltDay, kDaysTheFloodTakesAtLeast)
        << "built on day " << course.terraformingBuiltDay << ", the final terraformation on day "
        << course.finalTerraformationDay;
    EXPECT_GT(course.finalTerraformationDay, course.terraformingUpgradedDay);
    EXPECT_GT(course.finalAttackRefusals, 0) << "Send was pressed on the final attack before the flood opened it";
}

class CampaignCourse : public StratContent {
protected:
    void SetUp() override
    {
        StratContent::SetUp();
        // The store's equipment lives in the items, as in the program: the
        // rifles the rebels take for their fuel, without which no flight to
        // the moons is in reach.
        items = std::make_unique<CItemManager>();
        SetStratShell(&shell);
        lua_utils::set_runtime_clock(&clock);
    }
    void TearDown() override
    {
        EndGame();
        items.reset();
        lua_utils::set_runtime_clock(nullptr);
        SetStratShell(nullptr);
        StratContent::TearDown();
    }

    // A new campaign played hour by hour for at most `days` days, or until
    // its end is shown.
    SCourse PlayCampaign(const SNeglect& neglect, int days)
    {
        fought.clear();
        offeredMissions.clear();
        shell = {};
        BuildGame();
        game->NewGame();
        if (seed != 0) game->GetRandom().SetSeed(seed);
        SCourse course;
        const uint32_t last = static_cast<uint32_t>(days) * CStratGame::kTicksPerDay;
        while (game->GetTick() < last && shell.boxes.empty()) {
            // The clock at the fastest speed, as the globe's timer feeds it,
            // set again whenever the game stopped itself for the player.
            const uint32_t hourEnds = game->GetTick() + kTicksPerHour;
            while (game->GetTick() < hourEnds && shell.boxes.empty()) {
                if (game->IsPaused()) game->SetSpeed(sHigh);
                for (int period = 0; period < kTimerPeriodsPerFrame; ++period) game->AdvanceClock(kTimerPeriodMs);
                // The meetings' lines last in the frames' time.
                clock.Advance(kTimerPeriodsPerFrame * kTimerPeriodMs);
                game->Update();
            }
            course.day = static_cast<int>(game->GetTick() / CStratGame::kTicksPerDay);
            for (int side = gsNobody; side < gsLast; ++side)
                course.mostLand[side] =
                    std::max(course.mostLand[side],
                             game->GetFractions()->GetFraction(static_cast<EGameSide>(side)).GetTerritoryCount());
            course.tradedForTheRebelsFuel |=
                game->GetFractions()->human.HasSource(gsRetRebel, game->GetResourceList().fuel.type);
            Fight(neglect, course);
            Research();
            Deal(course);
            Build();
            Terraform(neglect, course);
            AnswerTheSkarnians();
            FlyToTheMoons();
        }
        return course;
    }

    // Every battle the player is offered is fought and won, as the return
    // from a battle applies it, but those the player leaves alone.
    void Fight(const SNeglect& neglect, SCourse& course)
    {
        CMissionList& missions = game->GetMissionList();
        const int feralsBase = game->GetFractions()->ferals.GetMainBaseTerritoryOffs();
        const int home = game->GetFractions()->human.GetMainBaseTerritoryOffs();
        for (unsigned i = 0; i < missions.Size(); ++i) {
            CMissionListItem& mission = missions.At(i);
            if (mission.GetState() != msActive || fought.count(i)) continue;
            course.missionTypes.insert(mission.type);
            if (offeredMissions.insert(i).second) course.offered.push_back(Described(mission, course.day));
            if (course.firstRebelCaptureDay < 0 && mission.defender == gsRetRebel && IsCapture(mission))
                course.firstRebelCaptureDay = course.day;
            if (mission.type == mtStory && mission.storyType == kStoryFirstGate && course.firstGateDay < 0)
                course.firstGateDay = course.day;
            if (course.firstGateDay < 0) course.kindsBeforeTheFirstGate.insert(MissionKind(mission));
            if (const SubObjectivetype* objective = mission.GetObjectiveType())
                course.objectives.insert(objective->name.CStr());
            if (neglect.defenceOfTheBase && mission.type == mtDefense && mission.GetTerritoryOffs() == home) continue;
            if (neglect.aqueduct && mission.type == mtAquaductAttack) continue;
            if (neglect.everything) continue;
            if (neglect.feralsMainBase && mission.GetTerritoryOffs() == feralsBase && mission.defender == gsFerals)
                continue;
            if (neglect.allTheWinCanLeave ? !NeededForTheWin(mission) : !Wanted(mission, course.day)) continue;
            // The final attack waits until the laboratory has learnt
            // everything the campaign offers, as long as the war allows.
            // (The player who fights only what the win needs strikes at once.)
            if (!neglect.allTheWinCanLeave && mission.type == mtStory && mission.storyType == kStoryConquest &&
                !EverythingResearched() && course.day < kLastDayToWaitForTheFinalAttack)
                continue;
            // The final attack is sent as a player sends it, by the soldiers'
            // craft, which takes the squad only once the final terraformation
            // has opened the ferals' lair.
            if (mission.type == mtStory && mission.storyType == kStoryConquest) LeaveTheUnfitAtTheBase();
            if (mission.type == mtStory && mission.storyType == kStoryConquest &&
                !game->GetVehicleList().soldier.SendToMission(static_cast<int>(i))) {
                ++course.finalAttackRefusals;
                course.lastRefusal = "day " + std::to_string(course.day) + " " + shell.lastBox;
                continue;
            }
            fought.insert(i);
            missions.SetActiveIndex(i);
            mission.PrepareDataForTacticalGame();
            if (const SubObjectivetype* objective = mission.GetObjectiveType())
                course.objectives.insert(objective->name.CStr());
            mission.victory = true;
            mission.RecordMissionStory();
            mission.MissionWon();
            // A battle of two phases is fought again for its second.
            if (mission.GetState() == msActive) mission.MissionWon();
            ++course.battles;
            course.foughtBattles.push_back(Described(mission, course.day));
            course.distinctBattles.insert(MissionKind(mission) + " at " + PlaceOf(mission));
        }
    }

    // The territory's id; a moon is no territory of the globe.
    std::string PlaceOf(const CMissionListItem& mission) const
    {
        CTerritoryList& territories = game->GetTerritoryList();
        const int offs = mission.GetTerritoryOffs();
        if (offs < 0 || offs >= static_cast<int>(territories.Size())) return "the moon";
        return territories.GetByOffset(offs)->GetStringId();
    }

    // "day 41: first gate at Dunmoor (kill_all)", as a script of the
    // campaign names the battle.
    std::string Described(const CMissionListItem& mission, int day) const
    {
        return "day " + std::to_string(day) + ": " + MissionKind(mission) + " at " + PlaceOf(mission) + Goal(mission);
    }

    // The player sides with the rebels and the Veskarans: the landings are
    // let be and of the Vorekans' and the Veskarans' land only soldiers are
    // taken, to be questioned; the ferals and the robots are fought wherever
    // they are met, and the second expedition once one of theirs is taken
    // or the war with it has lasted long enough.
    static bool Wanted(const CMissionListItem& mission, int day)
    {
        if (mission.type == mtVeskaranArrive || mission.type == mtRetExpeditionArrive) return false;
        const int enemy = mission.attacker == gsHuman ? mission.defender : mission.attacker;
        if (mission.attacker != gsHuman || mission.type != mtAttack) return true;
        if (enemy == gsFerals || enemy == gsRobots) return true;
        if (enemy == gsRetExpedition &&
            (GEntityManager()->IsActive("ExpeditionSoldierCaptive") || day >= kDayOfWarOnTheExpedition))
            return true;
        return SoldierToQuestion(mission);
    }

    // A capture that takes a side's soldier the laboratory has not
    // questioned yet: a leader taken from the heart of their land would
    // leave the rebels none to trade with.
    static bool SoldierToQuestion(const CMissionListItem& mission)
    {
        const std::string captive = mission.captureTriggerStringId.CStr();
        return IsCapture(mission) && captive.find("SoldierCaptive") != std::string::npos &&
               !GEntityManager()->IsActive(captive.c_str());
    }

    static bool IsCapture(const CMissionListItem& mission)
    {
        const CObjectiveTypeList* objectives = GetObjectiveTypeList();
        return objectives && mission.GetObjectiveTypeIndex() == objectives->GetCaptureIndex();
    }

    // The battles without which the campaign is lost or never won: every
    // defence of the base (a base lost is the campaign lost), every attack
    // on the aqueduct (its reserve lasts three days with the base's
    // cistern), the story's battles (the first gate, the moons, the main
    // gate and the ferals' base), the clean-up, the first won battle the
    // excavation's return waits for, and a rebel soldier taken for the
    // questioning that opens the rebels' alliance and their fuel.
    bool NeededForTheWin(const CMissionListItem& mission) const
    {
        const int home = game->GetFractions()->human.GetMainBaseTerritoryOffs();
        switch (mission.type) {
        case mtDefense: return mission.GetTerritoryOffs() == home;
        case mtCleanup:
        case mtStory:
        case mtStoryUrgent:
        case mtAquaductAttack: return true;
        case mtAttack: return mission.defender == gsRetRebel && SoldierToQuestion(mission);
        default: return false;
        }
    }

    bool EverythingResearched() const
    {
        return std::all_of(
            data->technology.list.begin(), data->technology.list.end(),
            [this](const SubTechnology& technology) { return entities->IsActive(technology.name.CStr()); });
    }

    // Every technology the laboratory may take is queued.
    void Research()
    {
        CResearchManager& research = game->GetResearchManager();
        if (research.groups.empty()) return;
        std::vector<int> available;
        research.ListAvailable(available);
        for (const int index : available)
            if (!research.IsQueued(index)) research.groups.front().Append(index);
    }

    // Every few days the player asks the Veskarans and the expedition for
    // peace and the rebels for an alliance, and accepts their offers: the
    // Vorekans once one of their soldiers was taken and questioned.
    void Deal(SCourse& course)
    {
        CFractions& fractions = *game->GetFractions();
        const bool asking = game->GetTick() % kTicksBetweenRequests < kTicksPerHour;
        for (CFraction* side :
             {static_cast<CFraction*>(&fractions.veskaran), static_cast<CFraction*>(&fractions.retRebel),
              static_cast<CFraction*>(&fractions.retExpedition)}) {
            const bool questioned =
                side->GetSide() == gsVeskaran ||
                entities->IsActive(side->GetSide() == gsRetRebel ? "RebelSoldierCaptive" : "ExpeditionSoldierCaptive");
            if (asking && questioned && side->HasContact() && !side->IsDiplomacyContractActive() &&
                side->GetRelationshipType() != kAlliance)
                side->GetSide() == gsRetRebel ? side->SuggestAlliance() : side->SuggestPeace();
            if (!side->IsDiplomacyContractActive()) continue;
            if (!questioned) {
                side->RefuseOffer();
                continue;
            }
            side->AcceptOffer();
            ++course.contracts;
        }
    }

    // The communication centre, once, on the second platform.
    void Build()
    {
        CBase& base = game->GetBase();
        if (base.FindBuilding("Communication")) return;
        base.GetPlat(1, 1).Build("Communication", 2, 1);
    }

    // The squad's members who cannot fly (without a weapon, overloaded or
    // badly wounded) stay at the base, as the squads window lets a player
    // leave them: this course arms nobody, and a squad with one of them is
    // refused at Send.
    static void LeaveTheUnfitAtTheBase()
    {
        CUnitSquad* squad = GSquads() ? GSquads()->GetActiveSquad() : nullptr;
        for (int m = squad ? squad->GetSize() : 0; m-- > 0 && squad->GetSize() > 1;)
            if (!squad->GetSquadUnit(m)->IsReady()) squad->RemoveUnit(m);
    }

    // Once the second ship has found the lair, a terraforming station on
    // the base's land, as its briefing asks: a scientist to the scientists'
    // vehicle bay, the station ordered and, once it stands, its upgrade.
    void Terraform(const SNeglect& neglect, SCourse& course)
    {
        if (entities->IsActive("TerraformFinalMission") && course.finalTerraformationDay < 0)
            course.finalTerraformationDay = course.day;
        if (!entities->IsActive("SecondShipArrival")) return;
        // The player who answers everything floods the lowlands, and the
        // land the other sides hold there, only once the laboratory has
        // learnt all it can, as long as the war allows.
        if (!neglect.allTheWinCanLeave && !EverythingResearched() && course.day < kLastDayToWaitForTheFinalAttack)
            return;
        const int home = game->GetTerritorySetup().GetPlayerBeginTerritoryIndex();
        const CTSBuildable* station = game->GetTerritoryList().GetByOffset(home)->At(tsTerraform)->AsBuildable();
        ASSERT_NE(station, nullptr) << "the base's land has a terraforming slot";
        if (station->GetState() == tsbsBuilt && course.terraformingBuiltDay < 0)
            course.terraformingBuiltDay = course.day;
        if (station->GetState() == tsbsUpgraded && course.terraformingUpgradedDay < 0)
            course.terraformingUpgradedDay = course.day;
        CVehicleScientist& scientists = game->GetVehicleList().scientist;
        if (!scientists.GetTasks().empty() || scientists.IsWorking()) return;
        if (station->GetState() != tsbsNone && station->GetState() != tsbsBuilt) return;
        StaffTheScientistsBay();
        scientists.AddTerraformTask(home);
        if (course.terraformingOrderedDay < 0) course.terraformingOrderedDay = course.day;
    }

    // A scientist to the scientists' vehicle bay, when nobody works there:
    // one from the living quarters, else one of the laboratory's; never one
    // of the squad, which the craft would leave behind.
    void StaffTheScientistsBay()
    {
        CBasePlatBuilding* bay = game->GetBase().FindBuilding("Bay-s");
        ASSERT_NE(bay, nullptr);
        if (bay->GetFreeSlotCount() < bay->GetHumanSlotCount()) return;
        const CStratBarracks& people = game->GetStratBarracks();
        std::set<int> soldiers;
        if (const CUnitSquad* squad = GSquads() ? GSquads()->GetActiveSquad() : nullptr)
            for (int m = 0; m < squad->GetSize(); ++m)
                soldiers.insert(people.FindByVyxUnitId(squad->GetSquadUnit(m)->GetUnitId()));
        for (const bool fromTheLivingQuarters : {true, false})
            for (int i = 0; i < people.Size(); ++i) {
                const CStratUnit* person = people.Get(i);
                if (!person || !person->IsAtBase() || !bay->CanTakeUnit(person->GetId()) ||
                    person->IsInLivingQuarters() != fromTheLivingQuarters || soldiers.count(person->GetId()))
                    continue;
                bay->AddStratUnitToEmptySlot(static_cast<unsigned>(person->GetId()));
                return;
            }
        FAIL() << "nobody at the base can crew the scientists' vehicle";
    }

    // The Skarnian panel as the player opens it: each step of their
    // contact taken, supplies and reinforcement asked for once offered.
    void AnswerTheSkarnians()
    {
        CFractionSkarnians& skarnians = game->GetFractions()->skarnians;
        for (const int from : {1, 3, 5, 9})
            if (skarnians.GetState() == from) skarnians.SetState(from + 1);
        const auto request = [this](const char* available, const char* sent, const char* arrived) {
            if (entities->IsActive(available) && !entities->IsActiveOrPending(sent) &&
                !entities->IsActiveOrPending(arrived)) {
                entities->ActivateTrigger(sent);
                entities->ActivateTrigger(arrived);
            }
        };
        request("SkarnianMaterialAvailable", "SkarnianMaterialSent", "SkarnianMaterialArrived");
        request("SkarnianPeopleAvailable", "SkarnianPeopleSent", "SkarnianPeopleArrived");
    }

    void FlyToTheMoons()
    {
        CFractionHuman& human = game->GetFractions()->human;
        // The craft flies there once it is empowered for it.
        if (!entities->IsActive("T_EmpoweredVYX")) return;
        if (human.CanTravelToFirstMoon() || human.CanTravelToSecondMoon()) human.CreateMoonMission();
    }

    static constexpr int kTicksPerHour = CStratGame::kTicksPerDay / 24;
    // The globe's timer period, and the periods a frame of the program
    // takes on a slow machine.
    static constexpr int kTimerPeriodMs = 10;
    static constexpr int kTimerPeriodsPerFrame = 4;
    static constexpr unsigned kTicksBetweenRequests = 5 * CStratGame::kTicksPerDay;
    static constexpr int kAlliance = 3;
    static constexpr int kLastDayToWaitForTheFinalAttack = 250;
    static constexpr int kDayOfWarOnTheExpedition = 90;

    std::unique_ptr<CItemManager> items;
    CourseShell shell;
    plat::ManualClock clock;
    std::set<unsigned> fought;
    std::set<unsigned> offeredMissions;
    // The strategic generator's seed of a campaign; 0 keeps the new game's.
    int seed = 0;
};

// The rebels and the ferals hold land from the first day, beside the
// player's; the Veskarans and the expedition take the landing sites the
// player lets them take; the gates bring the ferals' main base, which the
// player does not see yet.
TEST_F(CampaignCourse, TheOtherSidesHoldLandFromTheStartOrTakeItWhenTheyLand)
{
    BuildGame();
    game->NewGame();
    CFractions& sides = *game->GetFractions();
    EXPECT_GT(sides.retRebel.GetTerritoryCount(), 0u);
    EXPECT_GT(sides.ferals.GetTerritoryCount(), 0u);
    EXPECT_EQ(sides.veskaran.GetTerritoryCount(), 0u);
    EXPECT_EQ(sides.retExpedition.GetTerritoryCount(), 0u);
    EXPECT_TRUE(sides.retRebel.HasContact()) << "the rebels' land borders the base";
    EndGame();

    const SCourse course = PlayCampaign({}, 75);
    EXPECT_GT(course.mostLand[gsVeskaran], 0u);
    EXPECT_GT(course.mostLand[gsRetExpedition], 0u);
    CFractions& later = *game->GetFractions();
    // The ferals' main base has come with the gates, hidden from the player.
    const CTerritory* lair = game->GetTerritoryList().Get("Zarrow");
    ASSERT_NE(lair, nullptr);
    EXPECT_EQ(later.ferals.GetMainBaseTerritoryOffs(), static_cast<int>(lair->GetOffs()));
    EXPECT_EQ(lair->GetOwner(), gsFerals);
    EXPECT_NE(lair->GetVisibility(), tvVisible);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

TEST_F(CampaignCourse, APlayerWhoAnswersEverythingTakesTheFeralsMainBaseAndWins)
{
    const SCourse course = PlayCampaign({}, 600);
    ASSERT_EQ(shell.boxes, std::vector<std::string>{kWon}) << Terraformation(course);
    EXPECT_EQ(shell.commands, std::vector<int>{kCommandWin});
    EXPECT_GE(course.battles, 12);
    EXPECT_GT(course.firstGateDay, 0) << "the first gate's battle is offered";
    EXPECT_GE(course.kindsBeforeTheFirstGate.size(), 6u)
        << "before the first gate on day " << course.firstGateDay
        << " the campaign offered: " << Joined(course.kindsBeforeTheFirstGate);
    // A few hours at the normal speed, where a day passes in a minute and a half.
    EXPECT_GE(course.day, 80);
    EXPECT_LE(course.day, 300);
    for (const int type : {mtAttack, mtDefense, mtCleanup, mtStory, mtVeskaranArrive, mtRetExpeditionArrive,
                           mtAquaductAttack, mtGateDefense})
        EXPECT_EQ(course.missionTypes.count(type), 1u) << "mission type " << type;
    for (const char* objective : {"kill_all", "capture", "save_captured_alien"})
        EXPECT_EQ(course.objectives.count(objective), 1u) << objective;
    EXPECT_GE(course.contracts, 1);
    ExpectTheFinalAttackOpenedByTheFlood(course);
    // The rebels' fuel, for a rifle, is what puts the moons in reach; the
    // Veskarans' trade takes a level of it back. (The final terraformation
    // drowns the rebels' lowlands, and their trade with them.)
    EXPECT_TRUE(course.tradedForTheRebelsFuel);
    std::vector<int> completed;
    game->GetResearchManager().ListCompleted(completed, false);
    EXPECT_EQ(completed.size(), data->technology.list.size()) << "every technology is reached";
    const CMeetingManager& meetings = game->GetMeetingManager();
    for (const SubMeeting& meeting : data->meeting.list)
        EXPECT_TRUE(meetings.WasPlayed(meeting.name.CStr())) << meeting.name.CStr();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// Each way to lose, by the one thing the player leaves alone (or, for the
// time, by never striking at the ferals' main base); a campaign left alone
// altogether runs dry, as no side attacks the base while the pack of its
// first clean-up prowls around it.
TEST_F(CampaignCourse, APlayerWhoLeavesOneThingAloneLosesByIt)
{
    const struct {
        const char* name;
        SNeglect neglect;
        const char* end;
    } cases[] = {
        {"the base's defence left", {true, false, false}, kBaseLost},
        {"the aqueduct left", {false, true, false}, kOutOfWater},
        {"the ferals' main base left", {false, false, true}, kOutOfTime},
        {"every battle left", {false, false, false, false, true}, kOutOfWater},
    };
    for (const auto& loss : cases) {
        SCOPED_TRACE(loss.name);
        fought.clear();
        shell = {};
        PlayCampaign(loss.neglect, 700);
        EXPECT_EQ(shell.boxes, std::vector<std::string>{loss.end});
        EXPECT_EQ(shell.commands, std::vector<int>{kCommandLose});
        EndGame();
    }
}

// The player who fights only what the win needs (the base's defences, the
// aqueduct's attacks, the story's battles, the clean-up and one rebel
// soldier taken) and leaves every other attack and opening to run out wins
// in under four months (the final terraformation takes some three weeks
// after the second ship) and about a score of battles, a dozen of them
// apart by kind and place; before the first gate's battle the Veskarans
// have asked for one of theirs to be rescued from the ferals beside the
// base. The battles fought are listed on a failure, as a script of the
// campaign plays them.
TEST_F(CampaignCourse, APlayerWhoFightsOnlyWhatTheWinNeedsWinsInAScoreOfBattles)
{
    SNeglect onlyTheWin;
    onlyTheWin.allTheWinCanLeave = true;
    const SCourse course = PlayCampaign(onlyTheWin, 600);
    const std::string fought = "the battles fought:\n" + JoinedLines(course.foughtBattles) + Terraformation(course);
    ASSERT_EQ(shell.boxes, std::vector<std::string>{kWon}) << fought;
    EXPECT_GE(course.distinctBattles.size(), 12u) << fought;
    EXPECT_GE(course.battles, 15) << fought;
    EXPECT_LE(course.battles, 25) << fought;
    EXPECT_LE(course.day, 120) << fought;
    ExpectTheFinalAttackOpenedByTheFlood(course);
    EXPECT_EQ(course.kindsBeforeTheFirstGate.count("rescue"), 1u)
        << "before the first gate on day " << course.firstGateDay
        << " the campaign offered: " << Joined(course.kindsBeforeTheFirstGate);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// The rebels, beside the base from the first day, offer one of their
// soldiers to take within five weeks of any campaign, also to a player who
// leaves their other attacks to run out: their alliance and the fuel for
// the moons wait for his questioning.
TEST_F(CampaignCourse, TheRebelsOfferASoldierToTakeWithinFiveWeeks)
{
    SNeglect onlyTheWin;
    onlyTheWin.allTheWinCanLeave = true;
    for (const int campaignSeed : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE("seed " + std::to_string(campaignSeed));
        seed = campaignSeed;
        const SCourse course = PlayCampaign(onlyTheWin, 35);
        EXPECT_GE(course.firstRebelCaptureDay, 0) << "offered:\n" << JoinedLines(course.offered);
        EndGame();
    }
}

}  // namespace
}  // namespace strat_test
