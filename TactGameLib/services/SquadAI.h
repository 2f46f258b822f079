#pragma once
// Stand-in of a squad's AI (tactical combat, AI and perception, subsystem
// 24: SquadAI), which replaces this header. Every squad owns one, bound to
// it. It decides nothing: it keeps the settings that mission scripts steer
// (alert levels, role, per-level patrol assignments, permissions and the
// retreat threshold, with their initial values) and records each call
// ("SquadAI Think 3") in StandInCalls. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TactSquad;

class SquadAI {
public:
    static constexpr int32_t kAlertLevels = 4;
    static constexpr int32_t kRed = 3;
    enum ERole : int32_t { kRoleNone = 0, kRolePatrol = 1, kRoleFollow = 2 };

    // What the squad does at one alert level.
    struct AlertLevelParams {
        std::vector<int32_t> patrolNodeIds;      // logic node indices, no duplicates
        std::vector<std::string> patrolAreaIds;  // map area string ids, no duplicates
        int32_t patrolType = 0;
        int32_t squadMoveType = 0;
        int32_t unitToFollowId = -1;  // unit id, -1 none
    };

    explicit SquadAI(TactSquad& owner) : squad(owner) {}

    // One think of the squad's AI.
    void Think();
    // The AI's start of a battle, once its squad has its units.
    void Init();
    // The AI's own steps after its squad was loaded.
    void PostLoad();
    // The passage of that index is gone: a task using it is dropped and the
    // squad plans again.
    void PassageRemoved(int passageIndex);

    // Nothing for the current level; otherwise the change time `timeMs`
    // (game milliseconds), the old level kept in prevAlertLevel and, on
    // red, the transient patrol choice forgotten (recorded).
    void SetAlertLevel(int32_t level, int32_t timeMs);
    // The role, the task reset (recorded) and all four levels reset: no
    // nodes, areas or unit to follow, patrol type 0, move types 2, 4, 3, 3
    // from green to red.
    void SetRole(int32_t newRole);
    // The entry of `level` 0..3; null outside.
    AlertLevelParams* GetParams(int32_t level);

    int32_t role = kRoleNone;
    int32_t alertLevel = 0;
    int32_t prevAlertLevel = 0;
    int32_t maxAlertLevel = kRed;
    int32_t alertLevelChangeTime = 0;
    std::array<AlertLevelParams, kAlertLevels> alertLevelParams{};
    bool canChangeAlertLevels = true;
    bool canChangeWeapons = true;
    bool canMoveFreelyWhenRedAlert = true;
    float retreatThreshold = 3.0f;

private:
    void Record(const char* what) const;

    TactSquad& squad;
};
