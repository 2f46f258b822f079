#include "app/tests/save/CampaignFieldsWorld.h"

#include <string>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BuildingTemplates.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/vehicles/VehicleTechnician.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/log/Logger.h"
#include "app/flow/GameContext.h"
#include "lua_utils/sleep_manager.h"
#include "platform/Clock.h"

namespace savetest {
namespace {

// The geosphere window's timer, as the globe runs it.
constexpr int kFrameMs = 10;
// Frames enough for the technician to take its order and set out.
constexpr int kFramesUnderWay = 20;
// Frames enough for the opening meeting to play.
constexpr int kFramesToTheMeeting = 20000;

void QueueFirstResearch(CResearchManager& research)
{
    std::vector<int> open;
    research.ListAvailable(open);
    if (!research.groups.empty() && !open.empty()) research.groups.front().Append(open.front());
}

void OrderFirstManufacturable(CManufactureManager& manufacture)
{
    manufacture.Regroup();
    std::vector<SManufacturable> items;
    manufacture.ListManufacturable(items);
    if (manufacture.groups.empty() || items.empty()) return;
    CManufacture order;
    order.Init(items.front().itemIndex);
    order.AddUnit();
    manufacture.groups.front().AddOrder(order);
}

// A "Living" laid out on the first free cell of a platform, as the base
// window does: its construction waits on a deploy timer.
void LayOutLiving(CBase& base)
{
    const CBuildingTemplate* living = FindBuildingTemplate("Living");
    if (!living) return;
    for (unsigned px = 0; px < CBase::kPlatsPerSide; ++px)
        for (unsigned py = 0; py < CBase::kPlatsPerSide; ++py) {
            CBasePlat& plat = base.GetPlat(px, py);
            for (int x = 0; x < CBasePlat::kCells; ++x)
                for (int y = 0; y < CBasePlat::kCells; ++y)
                    if (plat.CanBuild(*living, x, y)) {
                        plat.Build(*living, x, y, false);
                        return;
                    }
        }
}

// A mission on the list whose debriefing holds a unit's lines, as one
// fought on the first map and not yet dismissed: its map, scene and ground
// are counted against the next draws, as the end of a mission counts them.
void AddDebriefedMission(CMissionList& missions)
{
    CMission mission;
    SUnitDebriefingInfo unit;
    unit.unitId = 0;
    mission.debriefingInfo.unitsInfo.push_back(unit);
    mission.SetMapIndex(0);
    missions.PushBackQuiet(mission);
    const SubMap* map = GetMapList()->GetItem(0);
    const SubScenetemplate* scene = map ? map->GetSceneTemplate() : nullptr;
    const SubGroundtype* ground = scene ? scene->GetGroundType() : nullptr;
    if (ground) missions.AddSanctions(map->name.CStr(), scene->name.CStr(), ground->name.CStr());
}

// The first person at the base put in the technicians' bay, as the base
// window does: the technician's crew.
void ManTheTechniciansBay(CBase& base, const CStratBarracks& barracks)
{
    CBasePlatBuilding* bay = base.FindBuilding("Bay-t");
    if (!bay) return;
    for (int id = 0; id < barracks.Size(); ++id) {
        const CStratUnit* person = barracks.Get(id);
        if (person && person->IsAtBase()) {
            bay->AddStratUnitToEmptySlot(unsigned(id));
            return;
        }
    }
}

// One frame of the globe, as the geosphere window's timer runs it.
void RunFrame(CStratGame& game, plat::ManualClock& scriptClock)
{
    game.AdvanceClock(kFrameMs);
    scriptClock.Advance(kFrameMs);
    game.Update();
}

// Runs the globe at the fastest speed, each frame as the geosphere window
// does, until the opening meeting was played (its speeches heard at once),
// at most `frames` frames.
void RunUntilTheOpeningMeetingWasPlayed(CStratGame& game, plat::ManualClock& scriptClock, int frames)
{
    game.SetSpeed(sHigh);
    for (int frame = 0; frame < frames && !game.GetMeetingManager().WasPlayed("AfterTutorial"); ++frame) {
        RunFrame(game, scriptClock);
        if (!game.IsPaused()) continue;
        std::vector<std::string> waiting;
        for (const auto& entry : lua_utils::g_sleep_manager()->get_entries()) waiting.push_back(entry.tag);
        for (const std::string& tag : waiting) lua_utils::g_sleep_manager()->make_due(tag);
        game.SetSpeed(sHigh);
    }
}

// The technician's first order it can do, as the globe's menu gives it: to
// build a station.
void SendTechnicianOut(CVehicle& technician, CTerritoryList& territories)
{
    for (int t = 0; t < static_cast<int>(territories.Size()); ++t)
        for (int order = CVehicleTechnician::kFirstOrder; order <= CVehicleTechnician::kLastOrder; order += 2) {
            const STask task{order, t, CVehicleTechnician::PositionOf(order)};
            if (technician.CanDoTask(task)) {
                technician.AddTask(task);
                return;
            }
        }
}

}  // namespace

void PutCampaignOrdersUnderWay(CGameContext& context, plat::ManualClock& scriptClock)
{
    CStratGame& game = *context.stratGame;
    RunUntilTheOpeningMeetingWasPlayed(game, scriptClock, kFramesToTheMeeting);
    QueueFirstResearch(game.GetResearchManager());
    OrderFirstManufacturable(game.GetManufactureManager());
    LayOutLiving(game.GetBase());
    AddDebriefedMission(game.GetMissionList());
    ManTheTechniciansBay(game.GetBase(), game.GetStratBarracks());
    SendTechnicianOut(*game.GetVehicleList().Get(vtTechnician), game.GetTerritoryList());
    CFractions& fractions = *game.GetFractions();
    fractions.human.AddSource(gsSkarnians, 0, 1);
    game.GetDiplomacy().AddOffer(gsVeskaran, 0);
    game.GetLogger().AddEvent("E_DIPLOMACY_AGAIN", 0, {std::u16string_view(u"Veskaran")});
    context.vyxGame.tutorialManager.ShowRow(0, false, 0, 0, false, -1, {0.0f, 0.0f, 0.0f}, 0);
    for (int frame = 0; frame < kFramesUnderWay; ++frame) RunFrame(game, scriptClock);
}

}  // namespace savetest
