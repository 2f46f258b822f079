#pragma once
// The battle tests' world: a TactGame fighting a mission (unsuspended),
// whose managers are made at time 0 with
// DEFAULT_GAME_SPEED 10 (tick length 100 ms at speed 2), a flat grid of
// kGridSide x kGridSide cells with their pass words, the event types of the
// battle log in a memory file system, and helpers that add units and step
// the frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/missions/Mission.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace battletest {

class Battle : public testing::Test {
protected:
    static constexpr int kGridSide = 8;
    static constexpr float kTicksPerSecond = 10.0f;

    void SetUp() override;
    void TearDown() override;
    // Replaces the battle by a new one as SetUp made it.
    void NewBattle();

    // A placed, living unit of the player squad standing on (x, y) with an
    // endless wait as its current plan step.
    TactUnit& AddPlayerUnit(int x = 1, int y = 1);
    // The clock running at `speed` from time `time`.
    void RunAt(int32_t speed, int32_t time = 0);
    // The stand-ins' calls that start with `prefix`, in order.
    static std::vector<std::string> CallsStartingWith(const std::string& prefix);
    // The types of the log's events, oldest first.
    std::vector<std::string> LoggedTypes() const;

    vfstest::CMemoryFileSystem files;
    tvk::CVirtualFileSystem* previousFiles = nullptr;
    float previousGameSpeed = 0.0f;
    CMission mission;
    std::unique_ptr<TactGame> game;
};

}  // namespace battletest
