#pragma once
// The brain of a computer squad (save record "SquadAI"). Once per tick it
// finds the squad's active units, the enemies and friends the squad knows
// of (seen now or less than 5 seconds ago, after the first 5 seconds of a
// battle), weighs both sides' strengths into WinRatio, moves between the
// alert levels green, orange, brown (flight) and red (combat), and runs the
// squad's role at green and orange: patrolling the logic node graph, its
// assigned nodes or areas, or following a unit. What it decides reaches the
// units as one SquadUnitTask each, which their UnitAI carries out.
//
// Nodes and passages are held by their index in the logic node tree, areas
// by their index in the area manager and units by id (-1 none); a target
// that no longer resolves counts as missing. Main thread only.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "TactGameLib/ai/AITasks.h"

namespace jrx {
class CMDSArchive;
}
class TactSquad;
class TactUnit;
class LogicNode;
class Passage;
class CArea;
struct Field;

class SquadAI {
public:
    static constexpr int32_t kAlertLevels = 4;
    enum ELevel : int32_t { kGreen = 0, kOrange = 1, kBrown = 2, kRed = 3 };
    enum ERole : int32_t { kRoleNone = 0, kRolePatrol = 1, kRoleFollow = 2 };
    enum EPatrolType : int32_t { kPatrolAll = 0, kPatrolNode = 1, kPatrolArea = 2, kPatrolPlace = 3 };
    static constexpr int32_t kNever = 0x0FFFFFFF;

    // What the squad does at one alert level.
    struct AlertLevelParams {
        std::vector<int32_t> assignedLogicNodesIds;  // logic node indices, no duplicates
        std::vector<int32_t> assignedAreasIds;       // area indices, no duplicates
        int32_t currentNodeId = -1;
        int32_t patrolType = kPatrolAll;
        int32_t squadMoveType = 2;
        int32_t assignedUnitId = -1;  // unit id, -1 none

        // Ids naming no node, area or unit are dropped (-1 for the single
        // ones); true when one was.
        bool DropMissing();
        // The record "AlertLevelParams": assignedLogicNodesIds,
        // assignedAreasIds (both emptied before loading), assignedUnitId,
        // currentNodeId, patrolType, squadMoveType; loading drops what
        // names nothing in the battle.
        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
        void OnAfterLoad(int objFlags);
    };

    // The patrol memory of one logic node, in ticks.
    struct NodeInfo {
        int32_t lastVisited = -1000;
        int32_t lastFailedToVisit = -1000;
        int32_t lastSteppedOn = -1000;

        // The record "SNI": lastVisited, lastFailedToVisit, lastSteppedOn.
        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    };

    explicit SquadAI(TactSquad& owner);

    // The per-tick step.
    void Think();
    // At the battle's start, once the map's logic node graph exists: the
    // node memory fitted to it.
    void Init();
    // After loading: the saved records checked against the map and the
    // units (names of nothing are reset and logged).
    void PostLoad();
    // The record "SquadAI" of a squad (field order of the save, ticks
    // under "<member>.i"); "alertLevelParams" refills the four levels from
    // the front, "nodeInfos" is read over the entries there are. The ids
    // are the AI's own links; PostLoad checks them against the battle.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // The passage of that index changed: a squad that used it starts over.
    void OnPassageChanged(int32_t passageIndex);

    // Nothing for the current level; else the change stamped with the game
    // time and, on red, a combat re-evaluation at the next step.
    void SetAlertLevel(int32_t level);
    void SetRolePatrol();
    void SetRoleFollowUnit(int32_t unitId);
    void ResetPatrolAssignments(int32_t unitId);
    // The entry of `level` 0..3; null outside.
    AlertLevelParams* GetParams(int32_t level);
    const AlertLevelParams& CurrentParams() const { return alertLevelParams[static_cast<size_t>(alertLevel)]; }
    // The patrol assignment of the current level leaves the units free to
    // move (patrol type "all", or "node"/"area" without entries).
    bool IsUnrestricted() const;

    // Decisions (public for the unit AI and the tests).
    bool ShouldStartRetreat() const;
    bool ShouldFinishRetreat() const;
    // The strength of one unit for the win ratio.
    static float UnitStrength(const TactUnit* unit);
    void UpdateWinRatio();
    void UpdateTaskState();
    void HandOutTask();
    void SetSquadOrder(const SFieldId& field);
    int32_t NodeScore(int32_t nodeIndex) const;
    bool IsAtPassage(const Passage& passage) const;
    // The squad's combat re-evaluation at red.
    void AllocateCombat();
    // No active unit has a round to fire or a way to reload, at least one
    // carries a weapon, and none is on its way to pick one up: the squad
    // has nothing to fight with, and known enemies do not raise its alert.
    bool IsSpent() const;

    TactSquad& GetSquad() const { return squad; }
    const std::vector<TactUnit*>& Enemies() const { return enemies; }
    const std::vector<TactUnit*>& ActiveUnits() const { return activeUnits; }

    bool initialized = false;
    int32_t role = kRoleNone;
    int32_t alertLevel = kGreen;
    int32_t prevAlertLevel = kGreen;
    int32_t maxAlertLevel = kRed;
    int32_t alertLevelChangeTime = 0;
    std::array<AlertLevelParams, kAlertLevels> alertLevelParams{};
    float WinRatio = 1.0f;
    int32_t actNodeId = -1;
    int32_t actPassageId = -1;
    std::vector<NodeInfo> nodeInfos;
    int32_t combatReevaluationCountdown = 0;
    int32_t winRatioCountdown = 0;
    bool canMoveFreelyWhenRedAlert = true;
    bool canChangeWeapons = true;
    float retreatThreshold = 3.0f;
    int32_t finishRetreatTick = kNever;
    int32_t canRetreatAgainTick = kNever;
    SquadTask task;
    bool canChangeAlertLevels = true;
    int32_t curPatrolNodeId = -1;
    int32_t curPatrolAreaId = -1;
    int32_t lastPatrolNodeOrAreaTime = 0;
    bool repeatRoleStep = false;

private:
    void Initialize();
    void RebuildActiveUnits();
    void FindActNode();
    void RebuildKnownUnits();
    void UpdateAlertLevel();
    void BeginRetreat();
    void RoleStep();
    void RedStep();
    void BrownStep();
    void RebuildUnitOrder();
    void FitNodeInfos();

    // Patrol and follow (SquadPatrol.cpp).
    void PatrolStep();
    void FollowStep();
    bool PatrolDispatch();
    bool DispatchWalk(int32_t moveType);
    bool DispatchNodes(const AlertLevelParams& params);
    bool DispatchAreas(const AlertLevelParams& params);
    // The next node and passage from actNode; false when none.
    bool ChooseNextNode(int32_t& nodeIndex, int32_t& passageIndex);
    int32_t BestAssignedNode(const AlertLevelParams& params) const;
    bool ChancePassed();
    bool ChoosePlaceInNode(const LogicNode& node, bool children, SFieldId& out) const;
    bool ChoosePlaceInArea(const CArea& area, SFieldId& out) const;
    // The cost of a place at `position` for the active units, with radius `r`.
    float PlaceCost(const Field& field, float r) const;
    int32_t LargestShape() const;
    void SetPassageTask(int32_t nodeIndex, int32_t passageIndex, int32_t moveType);
    void MarkFailed(int32_t nodeIndex);
    void AfterCrossing();
    void SetWaitAfterPlace(bool failed);

    TactSquad& squad;
    std::vector<TactUnit*> enemies;
    std::vector<TactUnit*> friends;
    std::vector<TactUnit*> activeUnits;
    std::vector<std::pair<int32_t, int32_t>> unitOrder;  // (squad order, unit id)
};
