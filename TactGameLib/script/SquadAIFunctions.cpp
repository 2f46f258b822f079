// Squad AI settings: the functions with which a mission steers how the
// computer moves and fights a squad (alert levels, role, what it patrols or
// whom it follows at each level, permissions and the retreat threshold).
// The AI reads them on its own schedule; nothing here runs it.
#include <algorithm>
#include <cctype>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/script/ScriptInterface.h"
#include "TactGameLib/script/ScriptLookups.h"
#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/units/TactSquad.h"

namespace tactscript {

namespace {

// The alert levels by number, then the name of a level outside them.
constexpr std::array<const char*, 5> kAlertLevelNames = {"green", "orange", "brown", "red", "unknown"};
// The patrol types by number.
constexpr std::array<const char*, 4> kPatrolTypeNames = {"all", "node", "area", "place"};
// The level word that stands for all four levels.
constexpr const char* kAllLevels = "all";

bool SameWord(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The position of `name` among the first `count` names, letter case
// ignored; 0 for a word that is none of them (misspelt words read as the
// first entry).
int32_t ReadName(const char* const* names, size_t count, const char* name)
{
    for (size_t i = 0; i < count; ++i)
        if (SameWord(names[i], name)) return static_cast<int32_t>(i);
    return 0;
}

int32_t ReadAlertLevel(const char* name) { return ReadName(kAlertLevelNames.data(), SquadAI::kAlertLevels, name); }

const char* AlertLevelName(int32_t level)
{
    return level >= 0 && level < SquadAI::kAlertLevels ? kAlertLevelNames[static_cast<size_t>(level)] : "";
}

// Runs `act` on the AI of the squad named by the first argument, or fails.
template <typename Act>
int WithAI(const CArgs& args, Act act)
{
    TactSquad* squad = FindSquad(args.Text(1));
    return squad && squad->AI ? act(*squad->AI) : args.Fail();
}

int SetAlertLevel(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) {
        const int32_t level = ReadAlertLevel(args.Text(2));
        if (level > ai.maxAlertLevel) return args.Answer(false);
        ai.SetAlertLevel(level);
        return args.Answer(true);
    });
}

template <int32_t SquadAI::*Level>
int GetLevel(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) { return args.Answer(AlertLevelName(ai.*Level)); });
}

// The current level is left as it is: the AI's own step brings it down.
int SetMaxAlertLevel(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) {
        ai.maxAlertLevel = ReadAlertLevel(args.Text(2));
        return args.Answer(true);
    });
}

template <bool SquadAI::*Flag>
int GetFlag(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) { return args.Answer(ai.*Flag); });
}

template <bool SquadAI::*Flag>
int SetFlag(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) {
        ai.*Flag = args.Flag(2);
        return args.Answer(true);
    });
}

int SetRolePatrol(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) {
        ai.SetRolePatrol();
        return args.Answer(true);
    });
}

int SetRoleFollowUnit(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) {
        ai.SetRoleFollowUnit(-1);
        return args.Answer(true);
    });
}

// Applies `change` to the entry of the level named by the second argument,
// or to all four for "all".
template <typename Change>
int ForLevels(const CArgs& args, Change change)
{
    return WithAI(args, [&](SquadAI& ai) {
        const bool all = SameWord(args.Text(2), kAllLevels);
        const int32_t level = ReadAlertLevel(args.Text(2));
        for (int32_t l = 0; l < SquadAI::kAlertLevels; ++l)
            if (all || l == level) change(*ai.GetParams(l));
        return args.Answer(true);
    });
}

int SetPatrolType(const CArgs& args)
{
    const int32_t type = ReadName(kPatrolTypeNames.data(), kPatrolTypeNames.size(), args.Text(3));
    return ForLevels(args, [&](SquadAI::AlertLevelParams& p) { p.patrolType = type; });
}

int SetUnitToFollow(const CArgs& args)
{
    const TactUnit* unit = FindUnit(args.Text(3));
    if (!unit) return args.Fail();
    return ForLevels(args, [&](SquadAI::AlertLevelParams& p) { p.assignedUnitId = unit->id; });
}

template <typename Value>
void AddOnce(std::vector<Value>& list, const Value& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The node named by the third argument into each entry's list, the list
// emptied first with `replace`.
template <bool Replace>
int PatrolNode(const CArgs& args)
{
    const LogicNodeTree* tree = Game() ? TactGame::GetLogicNodeTree() : nullptr;
    const LogicNode* node = tree ? tree->FindNodeByName(args.Text(3)) : nullptr;
    if (!node) return args.Fail();
    return ForLevels(args, [&](SquadAI::AlertLevelParams& p) {
        if (Replace) p.assignedLogicNodesIds.clear();
        AddOnce(p.assignedLogicNodesIds, node->index);
    });
}

template <bool Replace>
int PatrolArea(const CArgs& args)
{
    const int32_t area = aictx::AreaIndex(FindArea(args.Text(3)));
    if (area < 0) return args.Fail();
    return ForLevels(args, [&](SquadAI::AlertLevelParams& p) {
        if (Replace) p.assignedAreasIds.clear();
        AddOnce(p.assignedAreasIds, area);
    });
}

int GetRetreatThreshold(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) { return args.Answer(ai.retreatThreshold); });
}

int SetRetreatThreshold(const CArgs& args)
{
    return WithAI(args, [&](SquadAI& ai) {
        ai.retreatThreshold = args.Number(2);
        return args.Answer(true);
    });
}

constexpr SFunction kSquadAIFunctions[] = {
    {"set_ai_alert_level", "ss", kF, SetAlertLevel},
    {"get_ai_alert_level", "s", kT, GetLevel<&SquadAI::alertLevel>},
    {"set_ai_max_alert_level", "ss", kF, SetMaxAlertLevel},
    {"get_ai_max_alert_level", "s", kT, GetLevel<&SquadAI::maxAlertLevel>},
    {"can_ai_change_alert_levels", "s", kF, GetFlag<&SquadAI::canChangeAlertLevels>},
    {"set_can_ai_change_alert_levels", "sb", kF, SetFlag<&SquadAI::canChangeAlertLevels>},
    {"set_ai_role_patrol", "s", kF, SetRolePatrol},
    {"set_ai_role_follow_unit", "s", kF, SetRoleFollowUnit},
    {"set_ai_patrol_type", "sss", kF, SetPatrolType},
    {"set_ai_unit_to_follow", "sss", kF, SetUnitToFollow},
    {"set_logic_node_for_patrol", "sss", kF, PatrolNode<true>},
    {"add_logic_node_for_patrol", "sss", kF, PatrolNode<false>},
    {"set_area_for_patrol", "sss", kF, PatrolArea<true>},
    {"add_area_for_patrol", "sss", kF, PatrolArea<false>},
    {"can_ai_change_weapons", "s", kF, GetFlag<&SquadAI::canChangeWeapons>},
    {"set_can_ai_change_weapons", "sb", kF, SetFlag<&SquadAI::canChangeWeapons>},
    {"can_ai_move_freely_red", "s", kF, GetFlag<&SquadAI::canMoveFreelyWhenRedAlert>},
    {"set_can_ai_move_freely_red", "sb", kF, SetFlag<&SquadAI::canMoveFreelyWhenRedAlert>},
    {"get_ai_retreat_threshold", "s", kN, GetRetreatThreshold},
    {"set_ai_retreat_threshold", "sn", kF, SetRetreatThreshold},
};

}  // namespace

std::span<const SFunction> SquadAIFunctions() { return kSquadAIFunctions; }

}  // namespace tactscript
