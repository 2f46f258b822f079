/*
 * Checks the bookkeeping behind sound: stop callbacks, sources and streams, each named by an
 * integer. Callback indices are list positions from 0, while source and stream ids begin at 1 and
 * 0 names nothing. A callback receives an SListener, which leads to the log that the listeners
 * share and, through it, to the engine to call back into.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/services/SoundServices.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"

namespace {

struct SCallLog {
    std::vector<std::string> calls;
    CNewSoundEngine* engine = nullptr;
    // From 0 up, each callback removes that index while Stop is running, so engine must then point
    // at the engine that is stopping; a negative value leaves the list alone.
    int removeIndex = -1;
};

struct SListener {
    SCallLog* log;
    const char* name;
};

void Record(void* object)
{
    auto* listener = static_cast<SListener*>(object);
    listener->log->calls.push_back(listener->name);
    // A callback may call back into the engine, as the videos do.
    if (listener->log->removeIndex >= 0) listener->log->engine->RemoveCallback(listener->log->removeIndex);
}

TEST(SoundEngineStandIn, StopCallsTheRegisteredCallbacksInOrderOnce)
{
    CNewSoundEngine engine;
    SCallLog log{{}, &engine, 0};
    SListener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    EXPECT_FALSE(engine.IsStarted());
    engine.Start();
    EXPECT_TRUE(engine.IsStarted());
    EXPECT_EQ(engine.AddCallback(&Record, &a), 0);
    EXPECT_EQ(engine.AddCallback(&Record, &b), 1);
    EXPECT_EQ(engine.AddCallback(&Record, &c), 2);
    engine.RemoveCallback(1);
    engine.RemoveCallback(7);  // outside the list: nothing
    engine.RemoveCallback(-1);
    EXPECT_EQ(engine.GetCallbackCount(), 2);
    // Record removes index 0 during each call. With a and c in the list, a Stop that walked the
    // live list by position would lose c once a was removed, yet both have to be called.
    engine.Stop();
    EXPECT_FALSE(engine.IsStarted());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(engine.GetCallbackCount(), 0);
    engine.Stop();  // the entries are gone: nobody is called twice
    EXPECT_EQ(log.calls.size(), 2u);
    // The destructor stops a running engine.
    {
        CNewSoundEngine running;
        running.Start();
        // Redirected before the inner block ends, because the callback run by the destructor
        // removes an index from log.engine.
        log.engine = &running;
        running.AddCallback(&Record, &b);
    }
    EXPECT_EQ(log.calls.back(), "b");
}

TEST(SoundEngineStandIn, SourcesKeepTheirPropertiesUntilTheLastRelease)
{
    CNewSoundEngine engine;
    const int source = engine.CreateSource(1);
    EXPECT_EQ(source, 1);
    EXPECT_EQ(engine.CreateSource(0), 2);
    engine.SetSourceGain(source, 0.25f);
    engine.SetSourceRelative(source, true);
    CNewSoundEngine::SSourceInfo info;
    ASSERT_TRUE(engine.GetSourceInfo(source, info));
    EXPECT_TRUE(info.streaming);
    EXPECT_FLOAT_EQ(info.gain, 0.25f);
    EXPECT_TRUE(info.relative);
    // The flag stays true until ApplySource clears it.
    EXPECT_TRUE(info.changed);
    EXPECT_TRUE(engine.ApplySource(source, 1));
    ASSERT_TRUE(engine.GetSourceInfo(source, info));
    EXPECT_FALSE(info.changed);
    engine.ReleaseSource(source);
    EXPECT_FALSE(engine.GetSourceInfo(source, info));
    EXPECT_EQ(engine.GetSourceCount(), 1);
    // Ids that name no source.
    for (int id : {source, 0, -3, 99}) {
        engine.SetSourceGain(id, 2.0f);
        engine.SetSourceRelative(id, false);
        engine.ReleaseSource(id);
        EXPECT_FALSE(engine.ApplySource(id, 1));
    }
    EXPECT_EQ(engine.GetSourceCount(), 1);
}

TEST(SoundStreamStandIn, StreamsOpenOnlyForExistingFilesAndIgnoreBadIds)
{
    render_test::FolderFixture files;
    // Four bytes are no playable tune, but the test needs only a file that exists.
    ASSERT_TRUE(files.Write("tune.ogg", "OggS"));
    CNewSoundEngine engine;
    jrx::CSoundStream player;
    player.Start(&engine, true);
    CNewSoundEngine other;
    player.Start(&other, false);  // the first engine stays
    EXPECT_EQ(player.GetEngine(), &engine);

    EXPECT_EQ(player.OpenStream("missing.ogg"), 0);
    EXPECT_EQ(player.OpenStream(nullptr), 0);
    const int first = player.OpenStream("tune.ogg");
    // The same file opened twice gives two streams, each with its own playing state.
    const int second = player.OpenStream("tune.ogg");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    player.PlayStream(first, 5);
    EXPECT_TRUE(player.IsPlaying(first));
    EXPECT_EQ(player.GetSource(first), 5);
    EXPECT_FALSE(player.IsPlaying(second));
    player.StopStream(first);
    EXPECT_FALSE(player.IsPlaying(first));
    player.CloseStream(first);
    EXPECT_FALSE(player.IsOpen(first));
    EXPECT_TRUE(player.IsOpen(second));
    EXPECT_EQ(player.OpenStream("tune.ogg"), 3);  // closed ids are not given again
    // Id 0, closed ids and ids outside the list do nothing.
    for (int id : {0, first, -1, 40}) {
        player.PlayStream(id, 5);
        EXPECT_FALSE(player.IsPlaying(id));
        player.StopStream(id);
        player.CloseStream(id);
    }
    EXPECT_TRUE(player.IsOpen(second));
}

}  // namespace
