// A unit's sounds without a sound engine: the ambient timer on the unit
// manager's clock (only while the player sees the unit and the battle
// runs), and the speech bookkeeping by situation; on an engine that records,
// the volume of a step and where a voice is heard.
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"

namespace battletest {
namespace {

// A speech kind the player's soldiers always say.
constexpr int32_t kSpeechAlways = 1;

// The situation table gets three entries, so 0 to 2 are valid situations and 3 is the first one
// outside.
class Sounds : public Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        data->situation.list.resize(3);
    }
    // A player's unit that is also marked as seen by the player's squad; the ambient timer stands
    // still without that sighting.
    TactUnit& SeenUnit()
    {
        TactUnit& unit = AddPlayerUnit();
        SetSeenBySquad(unit, game->GetSquadMng()->playerSquadIndex, true);
        return unit;
    }
};

TEST_F(Sounds, TheAmbientIntervalDependsOnMovingAndRunsOnlyWhileSeenAndRunning)
{
    struct SCase {
        int32_t moveStance;
        int32_t low, high;
    };
    for (const SCase& c : {SCase{0, 9000, 14000}, SCase{2, 3000, 6000}, SCase{4, 3000, 6000}}) {
        // A new battle gives each move stance a timer that no earlier case has run. The situation
        // table must then be sized again.
        NewBattle();
        data->situation.list.resize(3);
        TactUnit& unit = SeenUnit();
        RunAt(2);
        TactUnitSounds& sounds = *unit.GetSounds();
        // The interval is not a fixed number, so each round reads it and checks the range, low
        // included and high excluded. One short of it the elapsed time still counts up to interval
        // - 1; the last unit of time plays the sound and sets it back to 0.
        for (int round = 0; round < 20; ++round) {
            sounds.UpdateAmbient(c.moveStance);
            const int32_t interval = sounds.GetNextInterval();
            EXPECT_GE(interval, c.low) << c.moveStance;
            EXPECT_LT(interval, c.high) << c.moveStance;
            clock.Advance(interval - 1);
            sounds.UpdateAmbient(c.moveStance);
            EXPECT_EQ(sounds.GetAmbientElapsed(), interval - 1) << "not yet";
            clock.Advance(1);
            sounds.UpdateAmbient(c.moveStance);
            EXPECT_EQ(sounds.GetAmbientElapsed(), 0) << "played, timer restarted";
        }
    }
}

TEST_F(Sounds, AnUnseenUnitOrAPausedBattleKeepsTheTimerStill)
{
    TactUnit& unseen = AddPlayerUnit(1, 1);
    LeavePlayerSquad(unseen);
    TactUnit& seen = SeenUnit();
    RunAt(2);
    // The first call takes the clock's reading, and time counts from there.
    unseen.GetSounds()->UpdateAmbient(0);
    seen.GetSounds()->UpdateAmbient(0);
    clock.Advance(2000);
    unseen.GetSounds()->UpdateAmbient(0);
    seen.GetSounds()->UpdateAmbient(0);
    EXPECT_EQ(unseen.GetSounds()->GetNextInterval(), 0) << "the player never sees it";
    EXPECT_EQ(unseen.GetSounds()->GetAmbientElapsed(), 0);
    EXPECT_EQ(seen.GetSounds()->GetAmbientElapsed(), 2000);
    game->Pause();
    clock.Advance(5000);
    // This call adds nothing but still takes the clock's reading. After resuming, 2000 + 500 gives
    // 2500, not 7500, and speed 4 does not multiply the 500. The shortest interval for move stance
    // 0 is 9000, so no sound resets the timer meanwhile.
    seen.GetSounds()->UpdateAmbient(0);
    EXPECT_EQ(seen.GetSounds()->GetAmbientElapsed(), 2000) << "paused time does not count";
    game->SetSpeed(4);
    clock.Advance(500);
    seen.GetSounds()->UpdateAmbient(0);
    EXPECT_EQ(seen.GetSounds()->GetAmbientElapsed(), 2500) << "from the last reading on";
}

TEST_F(Sounds, SituationsOutsideTheTableReadZeroAndKeepNothing)
{
    TactUnitSounds& sounds = *AddPlayerUnit().GetSounds();
    // Just below, just past and far past the table: the setters must drop the value and the
    // getters answer 0 without touching an entry.
    for (const int32_t situation : {-1, 3, 1000}) {
        sounds.SetLastVariant(situation, 5);
        sounds.SetLastTime(situation, 77);
        EXPECT_EQ(sounds.GetLastVariant(situation), 0) << situation;
        EXPECT_EQ(sounds.GetLastTime(situation), 0) << situation;
    }
    sounds.SetLastVariant(2, 5);
    sounds.SetLastTime(0, 77);
    EXPECT_EQ(sounds.GetLastVariant(2), 5);
    EXPECT_EQ(sounds.GetLastTime(0), 77);
    // Variant and time are kept apart: setting the time of situation 0 left its variant at 0.
    EXPECT_EQ(sounds.GetLastVariant(0), 0);
    EXPECT_EQ(sounds.GetVoiceSource(), 0) << "no sound engine: no source, no failure";
    EXPECT_EQ(sounds.PlayVoice(nullptr, 2), 0);
    sounds.ReleaseSources();
}

TEST_F(Sounds, AStepIsAsLoudAsItsMoveStanceAndCrawlingIsSilent)
{
    soundtest::CMainRecordingEngine sound;
    sound.Engine().CreateSource(false);  // source 0 means none to a unit
    data->material.list.emplace_back();
    AddArmourSound(0);
    const float movement = SFXVolumeMovement;
    // With the factor at 0.5, the expected volumes for move stances 0 to 4 are 0.4, 0.7, 1, 0.5
    // and 0 times it. The global is put back on the last line, which is reached even after a
    // failed check because EXPECT does not return.
    SFXVolumeMovement = 0.5f;
    TactUnit& unit = AddPlayerUnit();
    GiveVoice(unit);
    float& volume = sound.Engine().sources[unit.GetSounds()->GetBodySource()].volume;
    const struct {
        int32_t moveStance;
        float volume;
    } cases[] = {{0, 0.2f}, {1, 0.35f}, {2, 0.5f}, {3, 0.25f}, {4, 0.0f}};
    for (const auto& c : cases) {
        // Cleared so that a case cannot pass on the volume left by the one before.
        volume = 0.0f;
        unit.GetCurrentPlan()->stance.move = c.moveStance;
        unit.PlayMovementSound(0);
        EXPECT_FLOAT_EQ(volume, c.volume) << c.moveStance;
    }
    LeavePlayerSquad(unit);
    unit.GetCurrentPlan()->stance.move = 2;
    volume = 0.0f;
    unit.PlayMovementSound(0);
    EXPECT_EQ(volume, 0.0f) << "nobody hears a stranger out of sight";
    SFXVolumeMovement = movement;
}

TEST_F(Sounds, ThePlayersSoldiersSpeakAtTheListenerOthersWhereTheyStand)
{
    TactUnit& soldier = AddPlayerUnit(1, 1);
    TactUnit& stranger = SeenUnit();
    LeavePlayerSquad(stranger);
    // Sight is set again after the squad change, so that the two units differ by squad and not by
    // being seen.
    SetSeenBySquad(stranger, game->GetSquadMng()->playerSquadIndex, true);
    for (TactUnit* unit : {&soldier, &stranger}) {
        GiveVoice(*unit);
        unit->PlaySpeech(kSpeechAlways, 1.0f, false, false);
        EXPECT_EQ(unit->lastSpeechKind, kSpeechAlways);
    }
    EXPECT_EQ(soldier.GetSounds()->GetSpeechMode(), TactUnitSounds::kListenerMode);
    EXPECT_EQ(stranger.GetSounds()->GetSpeechMode(), 1);
}

}  // namespace
}  // namespace battletest
