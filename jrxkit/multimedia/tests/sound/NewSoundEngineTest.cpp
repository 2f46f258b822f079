// The sound engine on the null device; the watcher's tick is called directly
// so fades and retirement need no sleeps.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SoundFixtures.h"
#include "jrxkit/multimedia/sound/ALSourcePool.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using namespace jrx::testing;

// Gives each test two clips on disk and an engine that is built but not yet started. Tests that
// check fades call Start(nullptr, false) and then Tick by hand, so a fade advances by counted
// ticks and not by the clock.
class SoundEngineTest : public ::testing::Test {
protected:
    // 80000 one-byte mono frames at 8000 Hz last 10 s, and 80 frames last 10 ms. The clips go to
    // the working directory and must be there before a test passes their names to LoadSound.
    void SetUp() override
    {
        // Ten seconds, so nothing ends on its own during a test.
        ASSERT_TRUE(
            WriteFile("long.wav", MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 8)}, {"data", PcmBytes(80000, 1, 1)}})));
        ASSERT_TRUE(
            WriteFile("blip.wav", MakeWav({{"fmt ", FormatChunk(1, 1, 8000, 8)}, {"data", PcmBytes(80, 1, 1)}})));
        engine = std::make_unique<CNewSoundEngine>(&fileSystem);
    }

    // The engine is built on a pointer to this object. Members are destroyed in reverse order of
    // declaration, so keeping it above the engine lets the engine go first.
    tvk::CVirtualFileSystem fileSystem;
    std::unique_ptr<CNewSoundEngine> engine;
};

// Before a start, LoadSound gives 0, yet PlaySound reports true even for a number no load
// returned. A true result there does not mean that anything is heard.
TEST_F(SoundEngineTest, StartsOnceAndFallsBackToTheDefaultDevice)
{
    EXPECT_EQ(engine->LoadSound("long.wav", false), 0);  // not started
    EXPECT_TRUE(engine->PlaySound(0, 5));
    ASSERT_TRUE(engine->StartHardware());
    EXPECT_EQ(engine->GetDeviceKind(), 2);
    EXPECT_STREQ(engine->GetDeviceName(), "default");
    // A second start while running returns false and leaves the engine running, so false does not
    // mean "stopped".
    EXPECT_FALSE(engine->Start(nullptr, false));
    EXPECT_TRUE(engine->IsStarted());
    EXPECT_TRUE(engine->ApplyListener());
    engine->Stop();
    EXPECT_FALSE(engine->IsStarted());
    engine->Stop();  // a second stop finds nothing
    // Stop does not use the engine up. The test ends with it running, so teardown also covers
    // destroying a started engine.
    ASSERT_TRUE(engine->Start(nullptr, false));
}

// The expected values fit a 60 ms tick with the tick count rounded down. 1000 / 60 gives 16 ticks,
// so the gain stays above zero through tick 15 and is exactly zero on tick 16. 600 ms gives 10
// ticks, so the first step from 0 towards 1 lands on 0.1.
TEST_F(SoundEngineTest, FadesCountWatcherTicks)
{
    ASSERT_TRUE(engine->Start(nullptr, false));
    const int source = engine->CreateSource(false);
    engine->FadeSource(source, 0.0f, 1000);
    for (int tick = 1; tick <= 15; ++tick) {
        engine->Tick();
        EXPECT_GT(engine->GetSourceGain(source), 0.0f) << tick;
    }
    engine->Tick();
    EXPECT_EQ(engine->GetSourceGain(source), 0.0f);
    EXPECT_TRUE(engine->IsSourceGainAt(source, 0.0f));
    // One more tick shows that a finished fade stays on its target and does not step below zero.
    engine->Tick();
    EXPECT_EQ(engine->GetSourceGain(source), 0.0f);

    // A set gain ends a running fade at the new value.
    engine->FadeSource(source, 1.0f, 600);
    engine->Tick();
    EXPECT_NEAR(engine->GetSourceGain(source), 0.1f, 1e-6);
    engine->SetSourceGain(source, 0.5f);
    engine->Tick();
    EXPECT_EQ(engine->GetSourceGain(source), 0.5f);
    // A fade shorter than a tick takes one tick.
    engine->FadeSource(source, 0.25f, 10);
    engine->Tick();
    EXPECT_EQ(engine->GetSourceGain(source), 0.25f);
}

// Each load or copy yields a handle that plays, stops and is released on its own. PlaySound
// refuses a handle that is already playing, but another handle of the same file may start beside
// it, hence the count of 3.
TEST_F(SoundEngineTest, SoundsShareEntriesAndPlay)
{
    ASSERT_TRUE(engine->Start(nullptr, false));
    const int source = engine->CreateSource(false);
    const int a = engine->LoadSound("long.wav", false);
    const int b = engine->LoadSound("long.wav", true);
    const int copy = engine->CopySound(a);
    ASSERT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(engine->LoadSound("missing.wav", false), 0);
    EXPECT_TRUE(engine->PlaySound(source, a));
    EXPECT_FALSE(engine->PlaySound(source, a));  // already playing
    EXPECT_TRUE(engine->PlaySound(source, copy));
    EXPECT_TRUE(engine->PlaySound(source, b));
    EXPECT_EQ(engine->GetPlayingCount(), 3);
    engine->Tick();
    EXPECT_EQ(engine->GetPlayingCount(), 3);
    EXPECT_TRUE(engine->StopSound(copy));
    EXPECT_FALSE(engine->IsSoundPlaying(copy));
    // Stopping a sound that is already stopped still reports true, so a caller need not ask first.
    EXPECT_TRUE(engine->StopSound(copy));
    engine->StopAllSounds(true);
    EXPECT_EQ(engine->GetPlayingCount(), 0);
    EXPECT_FALSE(engine->IsSoundPlaying(a));
    engine->ReleaseSound(a);
    engine->ReleaseSound(copy);
    EXPECT_TRUE(engine->PlaySound(source, b));  // the entry lives while b uses it
    // The last handle is released while it plays, which also ends its playback: the count drops to
    // 0 without a StopSound.
    engine->ReleaseSound(b);
    EXPECT_FALSE(engine->IsValidSound(b));
    EXPECT_EQ(engine->GetPlayingCount(), 0);
}

// A listening test hears what starts while it records: each start once, a
// refused start not at all, nothing before the record began or after it
// stopped.
TEST_F(SoundEngineTest, TheRecordHoldsTheFilesThatStartedWhileRecording)
{
    ASSERT_TRUE(engine->Start(nullptr, false));
    const int source = engine->CreateSource(false);
    const int longSound = engine->LoadSound("long.wav", false);
    const int blip = engine->LoadSound("blip.wav", false);
    ASSERT_TRUE(engine->PlaySound(source, blip));
    engine->RecordStartedFiles(true);
    EXPECT_TRUE(engine->GetStartedFiles().empty()) << "a start before the record";
    EXPECT_TRUE(engine->PlaySound(source, longSound));
    EXPECT_FALSE(engine->PlaySound(source, longSound));  // already playing
    // The blip may still be playing from its first start, and a playing handle is refused, so
    // everything is stopped before it is started again.
    engine->StopAllSounds(false);
    EXPECT_TRUE(engine->PlaySound(source, blip));
    EXPECT_EQ(engine->GetStartedFiles(), (std::vector<std::string>{"long.wav", "blip.wav"}));
    // Ending the record keeps the list readable; it still holds two names after the next start.
    engine->RecordStartedFiles(false);
    engine->StopAllSounds(false);
    EXPECT_TRUE(engine->PlaySound(source, longSound));
    EXPECT_EQ(engine->GetStartedFiles().size(), 2u) << "a start after the record";
}

// Every slot gets its own handle, since one handle cannot play twice at once. With the pool full,
// a newcomer of equal priority is refused and only a higher one takes a slot.
TEST_F(SoundEngineTest, StolenSourceEndsTheVictimsRecordAtOnce)
{
    ASSERT_TRUE(engine->Start(nullptr, false));
    const int source = engine->CreateSource(false);
    std::vector<int> sounds;
    for (int i = 0; i < jrx::CALSourcePool::kMaxSources; ++i) {
        sounds.push_back(engine->LoadSound("long.wav", false));
        ASSERT_TRUE(engine->PlaySound(source, sounds.back())) << i;
    }
    const int extra = engine->LoadSound("long.wav", false);
    EXPECT_FALSE(engine->PlaySound(source, extra));  // equal priority
    // A streaming source acquires at priority 4 and takes the first slot.
    const int stream = engine->CreateSource(true);
    EXPECT_FALSE(engine->IsSoundPlaying(sounds[0]));
    EXPECT_TRUE(engine->IsSoundPlaying(sounds[1]));
    EXPECT_EQ(engine->GetPlayingCount(), jrx::CALSourcePool::kMaxSources - 1);
    // Stopping the victim does not touch the stream's reserved source.
    EXPECT_TRUE(engine->StopSound(sounds[0]));
    // These plain OpenAL calls need a current context, so they come after Start. 8000 one-byte
    // frames at 8000 Hz last one second, long enough for the stream to be active when it is
    // checked.
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<uint8_t> pcm = PcmBytes(8000, 1, 1);
    alBufferData(buffer, AL_FORMAT_MONO8, pcm.data(), static_cast<ALsizei>(pcm.size()), 8000);
    EXPECT_TRUE(engine->QueueStreamBuffer(stream, buffer));
    EXPECT_TRUE(engine->PlayStreamSource(stream));
    EXPECT_TRUE(engine->IsSourceActive(stream));
    engine->StopStreamSource(stream);
    EXPECT_FALSE(engine->IsSourceActive(stream));
    engine->StopAllSounds(false);
    // OpenAL refuses to delete a buffer that is still attached to a source, so the stream source
    // is released before the buffer.
    engine->ReleaseSource(stream);
    alDeleteBuffers(1, &buffer);
}

// Group volume and source gain are separate values: 0.3 shows in GetSourceVolume while
// GetSourceGain stays at 1. Had the fade gone on, the first of its 16 ticks would have brought the
// gain to about 0.94.
TEST_F(SoundEngineTest, GroupVolumeAndLengths)
{
    ASSERT_TRUE(engine->Start(nullptr, false));
    const int world = engine->CreateSource(false);
    const int gui = engine->CreateSource(false);
    engine->SetSourceGroups(gui, 2);
    engine->FadeSource(gui, 0.0f, 1000);
    engine->SetGroupVolume(2, 0.3f);
    EXPECT_EQ(engine->GetSourceVolume(gui), 0.3f);
    EXPECT_EQ(engine->GetSourceVolume(world), 1.0f);
    engine->Tick();
    EXPECT_EQ(engine->GetSourceGain(gui), 1.0f);  // the fade was cancelled

    // Length is frames over rate: 16000 / 8000 gives 2000 ms and 4000 / 8000 gives 500 ms. The
    // three names take in the WAV, Ogg and FLAC readers.
    ASSERT_TRUE(WriteOgg("two.ogg", 1, 8000, 16000));
    ASSERT_TRUE(WriteFlac("half.flac", 2, 8000, 16, 4000));
    const struct {
        const char* name;
        int ms;
    } kCases[] = {{"long.wav", 10000}, {"two.ogg", 2000}, {"half.flac", 500}};
    for (const auto& c : kCases) EXPECT_EQ(engine->GetSoundLength(engine->LoadSound(c.name, false)), c.ms) << c.name;
}

TEST_F(SoundEngineTest, StopCallbacksRunOutsideTheLockAndRecordsEnd)
{
    ASSERT_TRUE(engine->Start(nullptr, false));
    const int source = engine->CreateSource(false);
    const int sound = engine->LoadSound("long.wav", false);
    ASSERT_TRUE(engine->PlaySound(source, sound));
    // The flag starts as true, so the later check for false passes only if the callback ran and
    // found the sound already ended.
    struct SProbe {
        CNewSoundEngine* engine;
        int calls = 0;
        bool playing = true;
    } probe{engine.get()};
    const auto callback = [](void* user) {
        // If the lock were held here, the second thread would wait for it and join would not
        // return, so a hang is the sign of a broken rule. A call from this thread alone could miss
        // that with a recursive lock.
        auto* p = static_cast<SProbe*>(user);
        ++p->calls;
        p->playing = p->engine->IsSoundPlaying(1);
        // From another thread: the engine's lock is not held during the call.
        std::thread([p] { p->engine->GetPlayingCount(); }).join();
    };
    // Both registrations share function and user pointer, so only the returned number tells them
    // apart. Removing one leaves one call, and removing the unknown 99 changes nothing.
    const int removed = engine->AddStopCallback(callback, &probe);
    engine->AddStopCallback(callback, &probe);
    engine->RemoveStopCallback(removed);
    engine->RemoveStopCallback(99);
    engine->Stop();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.playing);
    EXPECT_FALSE(engine->IsSoundPlaying(sound));
    EXPECT_EQ(engine->GetPlayingCount(), 0);
}

// No Tick is called here, so the engine has to retire the clip by itself after a start without
// arguments. The wait polls up to 200 times for 10 ms, about two seconds, and ends as soon as the
// clip is gone.
TEST_F(SoundEngineTest, WatcherRetiresAFinishedSound)
{
    ASSERT_TRUE(engine->Start());
    const int source = engine->CreateSource(false);
    const int sound = engine->LoadSound("blip.wav", false);  // 10 ms
    ASSERT_TRUE(engine->PlaySound(source, sound));
    // Generous margin: the null device mixes in real time.
    for (int i = 0; i < 200 && engine->IsSoundPlaying(sound); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(engine->IsSoundPlaying(sound));
    engine->Stop();
}

}  // namespace
