#pragma once
// The mission tests' world: two factions; the objective types "kill_all"
// and "reach"; the maps "first" (kill_all, reach) and "second" (played
// after "first": kill_all); the place purposes "Plain" (hostility 2, not
// explicit) and "Fortress" (7, explicit); the miscellaneous text "Extra".
// Also used by the fuzzer.
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/texts/TestCommonPackage.h"

namespace missiontest {

enum EObjectiveType { kKillAll, kReach };
enum EMap { kFirst, kSecond };
enum EPurpose { kPlain, kFortress };

inline void AddMap(CSharedData& data, const char* name, const char* config, bool twoPhase,
                   const std::vector<int>& objectives)
{
    SubMap& map = data.map.list.emplace_back();
    map.name.Assign(name);
    map.configfile.Assign(config);
    map.hasprevious = twoPhase;
    map.previousmapIndex = kFirst;
    for (int type : objectives) map.ListOfObjectivetype.emplace_back().objectivetypeIndex = type;
}

inline void AddPurpose(CSharedData& data, const char16_t* name, int hostility, bool explicitHostility)
{
    SubPlacepurposestype& purpose = data.placepurposestype.list.emplace_back();
    purpose.localizedName = texttest::Named(name);
    purpose.hostility = hostility;
    purpose.hasexplicithostility = explicitHostility;
}

inline void BuildMissionWorld(CSharedData& data)
{
    data.faction.list.resize(2);
    for (const char* name : {"kill_all", "reach"}) data.objectivetype.list.emplace_back().name.Assign(name);
    data.objectivetype.list[kKillAll].nameText = texttest::Named(u"Kill all");
    data.objectivetype.list[kReach].nameText = texttest::Named(u"Reach");
    data.objectivetype.reachIndex = kReach;
    AddMap(data, "first", "Maps/first.txt", false, {kKillAll, kReach});
    AddMap(data, "second", "Maps/second.txt", true, {kKillAll});
    AddPurpose(data, u"Plain", 2, false);
    AddPurpose(data, u"Fortress", 7, true);
    SubMiscellaneousText& extra = data.miscellaneousText.list.emplace_back();
    extra.name.Assign("Extra");
    extra.text = texttest::Named(u"Find the gate");
}

}  // namespace missiontest
