/*
 * Fills the shared tables by hand and then builds the game on them, so that each fraction test
 * starts from known rows. SetUp lets PlanetTest prepare the planet first, adds the faction,
 * status, objective and purpose rows, sets the global constants and the log's event types, and
 * rebuilds the game last. TearDown sets the constants to zero before the base class cleans up,
 * because they are globals that the next test would otherwise inherit. The remaining helpers
 * change owners, advance the clock and turn missions into text for comparing.
 */
#include "StratGameLib/tests/fractions/FractionFixture.h"

#include <cstring>

#include "VyxLib/database/GameConstants.h"

namespace strat_test {
namespace {

// The row order has to agree with EStatusRow: tests write kPeace and mean row 5 here.
const char* const kStatusNames[] = {"None",    "Neutral", "LongtermWar", "LoosingWar",
                                    "WildWar", "Peace",   "Alliance",    "CordialAlliance"};
// Read in step with kStatusNames, so the two need the same length; row 5, Peace, has type peace.
const char* const kStatusTypes[] = {"", "", "war", "war", "war", "peace", "alliance", "alliance"};
const char* const kPurposes[] = {"Plain",
                                 "HumanMainBase",
                                 "VeskaranBase",
                                 "VeskaranMainBase",
                                 "FeralMain",
                                 "FeralMilitary",
                                 "FeralScientific",
                                 "GateExcav",
                                 "Gate",
                                 "GateFinal",
                                 "UncoveredExcavations",
                                 "VorekanRebelBase",
                                 "VorekanAvengeBase"};
constexpr const char* kDiplomacyEventTypes = R"(LOG_EVENT_TYPES
  EVENT_TYPE NAME "Root" PARENT "NULL" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "E_DIPLOMACY_AGAIN" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "E_RAID_DESTROYED" PARENT "Root" MESSAGE "##1" PARAM "STRING" END_OF_EVENT_TYPE
END_OF_LOG_EVENT_TYPES
)";
float* const kConstants[] = {&FactionSpreading, &WildWarDuration, &minTimeDiplomacyPeriod, &Terraform1, &Terraform2};

}  // namespace

void FractionTest::SetUp()
{
    PlanetTest::SetUp();
    data = GSharedData();
    // One row per side in side order, so a side's number is also its row, as in
    // data->faction.list[gsRetRebel].
    for (int side = gsNobody; side < gsLast; ++side) {
        SubFaction& faction = data->faction.list.emplace_back();
        faction.name = ("Side" + std::to_string(side)).c_str();
        faction.side = side;
        faction.index = side;
        faction.aggresiveness = 1.0f;
        faction.communicativeness = 1.0f;
        faction.confidence = 4.0f;
    }
    for (size_t i = 0; i < std::size(kStatusNames); ++i) {
        SubRelationshipstatus& row = data->relationshipstatus.list.emplace_back();
        row.name = kStatusNames[i];
        row.type = kStatusTypes[i];
    }
    for (const char* name : {"kill_all", "capture", "retreive"}) {
        SubObjectivetype& objective = data->objectivetype.list.emplace_back();
        objective.name = name;
        objective.attack = objective.defense = 1.0f / 3.0f;
    }
    // OnLoaded comes after the rows are complete, here and for the purposes below.
    data->objectivetype.OnLoaded(1);
    for (const char* name : kPurposes) data->placepurposestype.list.emplace_back().name = name;
    // The player's defence of any slot.
    data->placepurposestype.list[0].isdefensive = true;
    data->placepurposestype.list[0].factionIndex = gsHuman;
    data->placepurposestype.OnLoaded(1);
    FactionSpreading = 10.0f;
    WildWarDuration = 2.0f;
    minTimeDiplomacyPeriod = 1.0f;
    Terraform1 = 0.1f;
    Terraform2 = 0.2f;
    planetFiles.files[CStratGame::kEventTypesFile] =
        std::vector<uint8_t>(kDiplomacyEventTypes, kDiplomacyEventTypes + strlen(kDiplomacyEventTypes));
    Rebuild();
}

void FractionTest::TearDown()
{
    for (float* constant : kConstants) *constant = 0.0f;
    PlanetTest::TearDown();
}

void FractionTest::Own(EGameSide side, std::initializer_list<const char*> ids)
{
    // Writes the field directly, without SetOwner and whatever follows from it.
    for (const char* id : ids) Territory(id).owner = side;
}

// The target must not lie behind the current tick: the loop stops only on equality.
void FractionTest::TickTo(uint32_t tick)
{
    while (game->GetTick() != tick) game->Tick();
}

std::vector<std::string> FractionTest::MissionLines()
{
    std::vector<std::string> lines;
    for (const auto& item : game->GetMissionList().missionList)
        lines.push_back(std::to_string(item->type) + " " + std::to_string(item->attacker) + " " +
                        std::to_string(item->defender) + " " + std::to_string(item->territoryOffs));
    return lines;
}

}  // namespace strat_test
