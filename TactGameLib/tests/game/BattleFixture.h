#pragma once
// The test battle of the tactical tests: a TactGame fighting a mission
// (unsuspended), whose managers are made at time 0 with DEFAULT_GAME_SPEED
// 10 (tick length 100 ms at speed 2), a flat grid of kGridSide x kGridSide
// cells with their pass words (no collision scene), a small database
// (unittest::BuildUnitDatabase, itemtest::BuildItemWorld and
// BattleDatabase.h), the player's squad "player", the unit manager on a
// manual clock at kClockStart ms, the event types of the battle log in a
// memory file system, one voice situation "Say<kind>" per speech kind with
// one sound variant, and helpers that add units and step the frames.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"
#include "platform/Clock.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace battletest {

class Battle : public testing::Test {
protected:
    static constexpr int kGridSide = 8;
    static constexpr float kTicksPerSecond = 10.0f;
    static constexpr int64_t kClockStart = 1000000;

    void SetUp() override;
    void TearDown() override;
    // Replaces the battle by a new one as SetUp made it.
    void NewBattle();

    // A placed, living unit of the player squad standing on (x, y) with an
    // endless wait as its current plan step.
    TactUnit& AddPlayerUnit(int x = 1, int y = 1);
    // A unit of a new record of `subRace` (unittest::EFixture), not placed
    // and in no squad.
    TactUnit& AddUnit(int subRace = 0, const std::string& name = "");
    // The unit's record wears the armour whose sound folder holds a sound
    // for every variant of every speech kind, so that it can speak.
    static void GiveVoice(TactUnit& unit);
    // The armour GiveVoice puts on (the soldiers' of ResolutionBattle too)
    // gets a step and a body-fall sound on `material` (a material table
    // index).
    void AddArmourSound(int material);
    // Speech `kind` gets `variants` sound variants.
    void SetSpeechVariants(int32_t kind, int variants);
    // The unit's plan becomes one endless wait from tick 0 on its field.
    static void WaitEndlessly(TactUnit& unit);
    // The unit's health state becomes dead; stunned.
    static void Kill(TactUnit& unit);
    static void Stun(TactUnit& unit);
    // The squad `squadId` (every squad with -1) sees the unit in "Seeing" or
    // not, as if its members had; the tables sized first.
    void SetSeenBySquad(TactUnit& unit, int32_t squadId, bool seen);
    // The test battle's units have no model in a scene, so no eye point
    // sees a body part of them: every view of `target` that its derived
    // values hold (from each observer's eyes and from each cached point)
    // shows the parts `parts` instead, until the view is tested again.
    static void SetCachedViews(TactUnit& target, int32_t parts);
    // The unit faces `direction` (0..7) in its current and planned state.
    static void Face(TactUnit& unit, int32_t direction);
    // The unit leaves the player's squad for no squad.
    void LeavePlayerSquad(TactUnit& unit);
    // The unit's live inventory becomes a new one with a "DoubleHand" slot
    // holding a rifle; the rifle.
    CItem& ArmWithRifle(TactUnit& unit);
    // `weapon` loaded with a new, full magazine of template `clip`, its
    // first fire mode chosen.
    void LoadFull(CItem& weapon, int clip);
    // ArmWithRifle with the rifle loaded by LoadFull.
    CItem& ArmLoaded(TactUnit& unit);
    TactSquad& PlayerSquad();
    // The clock running at `speed` from time `time`.
    void RunAt(int32_t speed, int32_t time = 0);
    // The voices' sound files, for the situations as they are now.
    void BuildVoices();
    // The stand-ins' calls that start with `prefix`, in order.
    // The types of the log's events, oldest first.
    std::vector<std::string> LoggedTypes() const;

    vfstest::CMemoryFileSystem files;
    tvk::CVirtualFileSystem* previousFiles = nullptr;
    // The tuning constants as the test found them: tests tune them for their
    // case, and one left tuned changed the next test of the same program.
    std::array<float, db::kNamedConstants> previousConstants{};
    CMission mission;
    CSharedData* data = nullptr;
    plat::ManualClock clock{kClockStart};
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::unique_ptr<CItemManager> items;
    std::vector<std::unique_ptr<Inventory>> inventories;
    std::unique_ptr<TactGame> game;
};

}  // namespace battletest
