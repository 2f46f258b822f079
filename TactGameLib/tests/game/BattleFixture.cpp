#include "TactGameLib/tests/game/BattleFixture.h"

#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/database/GameConstants.h"

namespace battletest {

namespace {

constexpr const char* kTypes = R"(LOG_EVENT_TYPES
  EVENT_TYPE NAME "Root" PARENT "NULL" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ATTACK_CANNOT_ATTACK" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_ATTACK_NO_AMMO" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_DEATH" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_FRIEND_DEATH" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "UNIT_SUIT_DAMAGED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
END_OF_LOG_EVENT_TYPES
)";

}  // namespace

void Battle::SetUp()
{
    files.files[TactGame::kEventTypesFile].assign(kTypes, kTypes + std::char_traits<char>::length(kTypes));
    previousFiles = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&files);
    previousGameSpeed = DEFAULT_GAME_SPEED;
    DEFAULT_GAME_SPEED = kTicksPerSecond;
    NewBattle();
}

void Battle::NewBattle()
{
    game.reset();
    game = std::make_unique<TactGame>();
    game->mission = &mission;
    game->UnSuspend();  // a new battle: its managers made at time 0
    maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
    game->GetShapeMng()->ComputePassWords();
    tactstandin::Calls().clear();
}

void Battle::TearDown()
{
    game.reset();
    DEFAULT_GAME_SPEED = previousGameSpeed;
    tvk::SetGlobalFileSystem(previousFiles);
    tactstandin::Calls().clear();
}

TactUnit& Battle::AddPlayerUnit(int x, int y)
{
    TactUnit& unit = game->GetUnitMng()->AddUnit();
    unit.fieldPosition = SFieldId{x, y, 0};
    CAtomicPlan wait;
    wait.Init(kActionWait, 0, kTickNever, nullptr, SStance{}, SStance{}, unit.fieldPosition, unit.fieldPosition, 0, 0,
              false, true);
    unit.planner.plan.Append(std::move(wait));
    unit.nick = u"Unit" + std::u16string(1, static_cast<char16_t>(u'0' + unit.id));
    return unit;
}

void Battle::RunAt(int32_t speed, int32_t time)
{
    game->FrameUpdate(time);
    game->SetSpeed(speed);
}

std::vector<std::string> Battle::CallsStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& call : tactstandin::Calls())
        if (call.starts_with(prefix)) found.push_back(call);
    return found;
}

std::vector<std::string> Battle::LoggedTypes() const
{
    std::vector<std::string> types;
    for (const std::unique_ptr<LogEvent>& event : game->logger.GetEvents())
        types.push_back(event->type ? event->type->GetName().CStr() : "?");
    return types;
}

}  // namespace battletest
