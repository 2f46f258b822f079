/*
 * Drives CSoundSet against a recording engine, so that loads, plays, source settings and releases
 * can be read back as plain data. A played instance stays playing and its source stays active
 * until the test clears them, and that is how the tests let a sound end. Every load answers 17,
 * copies count up from 1001 and sources from 0, which explains the ids expected below.
 */
#include "VyxLib/sound/SoundSet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

class SoundSets : public testing::Test {
protected:
    soundtest::CRecordingSoundEngine& Engine() { return main.Engine(); }
    // Every instance and source stops.
    void StopAll()
    {
        Engine().playing.clear();
        Engine().activeSources.clear();
    }

    soundtest::CMainRecordingEngine main;
};

TEST_F(SoundSets, NamesThatMeanNoSoundNeverLoadOrPlay)
{
    for (const char* name : {"Sounds/EMPTY.wav", "sounds/Empty.ogg", ""}) {
        CSoundSet set;
        set.SetFile(name);
        EXPECT_EQ(set.GetMainInstance(), 0) << name;
        EXPECT_EQ(set.Play(1.0f, false, nullptr), 0) << name;
    }
    // Play must not load late either: the names are refused in upper and lower case and with
    // either extension.
    EXPECT_TRUE(Engine().loads.empty());
    EXPECT_TRUE(Engine().plays.empty());
}

TEST_F(SoundSets, NewSourcesTakeTheEffectsVolumeAndTheSetsDistances)
{
    ConfigFile tree;
    CGameOptions options(nullptr, &tree);
    options.fxVolume = 0.25f;
    SoundRefDistance = 3.0f;
    SoundMaxDistance = 40.0f;
    CSoundSet set;
    set.SetFile("Sounds/door.wav");
    const float position[3] = {1, 2, 3};
    EXPECT_EQ(set.Play(0.5f, true, position), 17);
    ASSERT_EQ(Engine().plays.size(), 1u);
    // A fresh record holds -1 for gain, volume and distances and true for looping, so each value
    // expected below must have been written by the set.
    const soundtest::SRecordedSource& source = Engine().sources.at(Engine().plays[0].first);
    EXPECT_FLOAT_EQ(source.gain, 0.25f);
    EXPECT_FLOAT_EQ(source.volume, 0.5f) << "factor x 100 percent";
    EXPECT_FLOAT_EQ(source.referenceDistance, 3.0f);
    EXPECT_FLOAT_EQ(source.maxDistance, 40.0f);
    EXPECT_EQ(source.groups, 8u);
    EXPECT_FALSE(source.looping);
    EXPECT_EQ(source.position[2], 3.0f);
    EXPECT_EQ(source.applies, 2) << "once configured, once before the play";
}

TEST_F(SoundSets, TheVariationSpansItsWholeRange)
{
    const CDatabaseRandomKeeper random(nullptr);
    CSoundSet set;
    // A variation of 20 around volume 100 gives the 40 values 81 to 120; the lower end is 100 - 20
    // + 1, not 80.
    set.variation = 20;
    set.SetFile("Sounds/shot.wav");
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        // Without this the twelfth play would find all instances busy and return 0.
        StopAll();
        ASSERT_NE(set.Play(1.0f, false, nullptr), 0);
        // Adding 0.5 before the cast rounds to the nearest percent; plain truncation could turn a
        // float just under 81 into 80.
        const int percent = static_cast<int>(Engine().sources.at(Engine().plays.back().first).volume * 100.0f + 0.5f);
        lowest = std::min(lowest, percent);
        highest = std::max(highest, percent);
    }
    EXPECT_EQ(lowest, 81);
    EXPECT_EQ(highest, 120);
}

TEST_F(SoundSets, ElevenInstancesAndElevenSourcesAtMost)
{
    CSoundSet set;
    set.SetFile("Sounds/shot.wav");
    // The first play takes the main instance 17 on source 0, the next ten take copies 1001 to 1010
    // on sources 1 to 10.
    for (int i = 0; i < 11; ++i) EXPECT_NE(set.Play(1.0f, false, nullptr), 0) << i;
    EXPECT_EQ(set.Play(1.0f, false, nullptr), 0) << "main and ten copies are busy";
    EXPECT_EQ(Engine().sources.size(), 11u);

    Engine().playing.clear();  // the sounds end, the sources stay busy
    EXPECT_EQ(set.Play(1.0f, false, nullptr), 0) << "the first and ten extra sources are busy";
    EXPECT_EQ(Engine().sources.size(), 11u);

    // Only source 5 is free now, so the set has to search its sources and reuse that one instead
    // of creating another.
    Engine().activeSources.erase(5);
    EXPECT_EQ(set.Play(1.0f, false, nullptr), 17) << "a free source and the free main instance";
    EXPECT_EQ(Engine().plays.back().first, 5);
}

TEST_F(SoundSets, SilentPlaysPlayNothing)
{
    CSoundSet set;
    set.SetFile("Sounds/shot.wav");
    EXPECT_EQ(set.Play(0.0f, false, nullptr), 0);
    set.volume = 0;
    EXPECT_EQ(set.Play(1.0f, false, nullptr), 0);
    EXPECT_EQ(set.PlayOnSource(-1, 1.0f, false, nullptr), 0);
    EXPECT_TRUE(Engine().plays.empty());
    set.volume = 100;
    // The caller's own source is used as given; the set creates none for it.
    EXPECT_EQ(set.PlayOnSource(42, 1.0f, false, nullptr), 17);
    EXPECT_EQ(Engine().plays.back().first, 42);
}

TEST_F(SoundSets, CopiesTakeTheSettingsAndLoadTheirOwnSound)
{
    {
        CSoundSet set;
        set.volume = 70;
        set.SetFile("Sounds/shot.wav");
        set.Play(1.0f, false, nullptr);
        set.Play(1.0f, false, nullptr);  // a copy of the instance and a second source

        CSoundSet copy(set);
        // A copied set starts without an instance, because two sets holding the same id would both
        // release it.
        EXPECT_EQ(copy.GetMainInstance(), 0);
        EXPECT_EQ(copy.volume, 70);
        CSoundSet assigned;
        assigned.SetFile("Sounds/other.wav");
        assigned = set;
        EXPECT_EQ(assigned.GetMainInstance(), 0);
        EXPECT_EQ(Engine().releasedSounds, std::vector<int>{17}) << "assigning releases what the target held";
        // All loads answer 17, so the original's playing main instance would make the copy's own
        // 17 look busy and the play would return a copied instance instead.
        StopAll();
        EXPECT_EQ(copy.Play(1.0f, false, nullptr), 17) << "loaded on first play";
        // One load each for the original, for the assigned set's first file and for the copy's
        // first play. The assignment itself loads nothing.
        EXPECT_EQ(Engine().loads.size(), 3u);
    }
    // Three sets: the original's main instance and copy, the copy's and
    // the assigned set's main instances.
    EXPECT_EQ(Engine().releasedSounds.size(), 4u);
    // Two sources come from the original's overlapping plays and one from the copy's single play;
    // the assigned set never played.
    EXPECT_EQ(Engine().releasedSources.size(), 3u);
}

}  // namespace
