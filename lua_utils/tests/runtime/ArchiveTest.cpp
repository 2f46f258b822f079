// Archives of the event and timed managers.
#include <functional>
#include <sstream>

#include "lua_utils/s11n.h"
#include "lua_utils/tests/runtime/RuntimeFixture.h"

namespace lua_utils::test {
namespace {

using internal::coroutine;
using ArchiveTest = RuntimeTest;

// Saves a manager with two handlers, one coroutine waiting for an event and one asleep, then
// checks the loaded copy. The fixture's clock and globals come in as functions because a free
// function cannot reach the fixture's members.
template <class OArchive, class IArchive>
void RoundTripEventManager(std::function<void(double)> advance, std::function<param(const std::string&)> global)
{
    event_manager written(get_state());
    written.register_func("E", "h1");
    written.register_func("E", "h2");
    coroutine waiter("waiter");
    written.run_item(waiter, {});
    coroutine sleeper("sleeper");
    written.run_item(sleeper, {std::string("before")});

    std::stringstream bytes;
    {
        // The inner scope destroys the archive before the stream is read, because a Boost output
        // archive may finish its output only in its destructor.
        OArchive archive(bytes);
        save_archive(archive, written);
    }
    event_manager read(get_state());
    {
        IArchive archive(bytes);
        load_archive(archive, read);
    }
    ASSERT_EQ(read.get_handlers().size(), 2u);
    auto handler = read.get_handlers().begin();
    EXPECT_EQ(handler->second.function_name, "h1");
    EXPECT_EQ(handler->second.id, 10);
    EXPECT_EQ((++handler)->second.id, 11);
    ASSERT_EQ(read.get_items().size(), 1u);
    EXPECT_EQ(read.get_items()[0].event_name, "E");
    EXPECT_EQ(read.get_items()[0].coroutine.get_name(), "waiter");
    ASSERT_EQ(read.get_timed_items().size(), 1u);
    EXPECT_EQ(read.get_next_entry_id(), 102);

    // The sleep lasts 3.2 seconds: at 3.0 the global is still nil, which reads as 0.0, and at 3.5
    // the script has gone on. Only the loaded manager is ticked, so "before" comes from the local
    // variable kept in the restored thread.
    advance(3.0);
    read.tick();
    EXPECT_EQ(global("slept"), param(0.0));
    advance(0.5);
    read.tick();
    EXPECT_EQ(global("slept"), param(std::string("before")));
}

TEST_F(ArchiveTest, AnEventManagerComesBackWithItsSleepingThreads)
{
    Run("function waiter() coroutine.yield('event', 'E') end\n"
        "function sleeper(word) local w = word; coroutine.yield('sleep', 3.2); slept = w end");
    auto advance = [this](double s) { AdvanceSeconds(s); };
    auto global = [this](const std::string& name) { return Global(name); };
    RoundTripEventManager<boost::archive::text_oarchive, boost::archive::text_iarchive>(advance, global);
    // Without this the value left by the text round would break the check at 3.0 seconds in the
    // binary round.
    Run("slept = nil");
    RoundTripEventManager<boost::archive::binary_oarchive, boost::archive::binary_iarchive>(advance, global);
    EXPECT_TRUE(reports.texts.empty());
}

TEST_F(ArchiveTest, ATimedManagerKeepsItsCallsAndItsLastId)
{
    timed_manager written(get_state());
    written.register_func("a", 1.0, {true});
    written.register_func("b", 2.0, {});
    written.register_func("c", 3.0, {std::string("x"), 4.0});
    // Removing the middle call makes position and id differ: the call at position 1 has id 3.
    written.unregister_func(2);
    std::stringstream bytes;
    {
        boost::archive::text_oarchive archive(bytes);
        save_archive(archive, written);
    }
    EXPECT_NE(bytes.str().find(" 2 1 "), std::string::npos) << bytes.str();  // which 2, then true

    timed_manager read(get_state());
    {
        boost::archive::text_iarchive archive(bytes);
        load_archive(archive, read);
    }
    ASSERT_EQ(read.get_calls().size(), 2u);
    EXPECT_EQ(read.get_calls()[0].id, 1);
    EXPECT_EQ(read.get_calls()[1].id, 3);
    EXPECT_EQ(read.get_calls()[1].args, (param_vec{std::string("x"), 4.0}));
    // Two calls are left but the last id was 3, so the next one must be 4.
    EXPECT_EQ(read.register_func("d", 1.0, {}), 4);
}

TEST_F(ArchiveTest, ATruncatedArchiveIsReportedOnce)
{
    Run("function sleeper() coroutine.yield('sleep', 1) end");
    event_manager written(get_state());
    written.register_func("E", "h1");
    coroutine sleeper("sleeper");
    written.run_item(sleeper, {});
    std::stringstream bytes;
    {
        boost::archive::text_oarchive archive(bytes);
        save_archive(archive, written);
    }
    const std::string text = bytes.str();
    // One cut falls in the middle and one near the end. Both must leave the archive header whole,
    // because the text_iarchive constructor reads it outside the try block of load.
    for (const size_t keep : {text.size() / 2, text.size() - 8}) {
        reports.texts.clear();
        std::stringstream truncated(text.substr(0, keep));
        event_manager read(get_state());
        boost::archive::text_iarchive archive(truncated);
        load_archive(archive, read);
        // The exception skips the thread block, so no second report comes from unpersist_threads.
        ASSERT_EQ(reports.texts.size(), 1u) << keep;
        EXPECT_EQ(reports.texts[0].rfind("Unable to load: An exception occurred: ", 0), 0u) << reports.texts[0];
    }
}

TEST_F(ArchiveTest, ManagerPointersAreWrittenAndRebuilt)
{
    timed_manager written(get_state());
    written.register_func("a", 1.0, {});
    std::stringstream bytes;
    {
        boost::archive::text_oarchive archive(bytes);
        save_archive(archive, &written);
    }
    // The pointer may start as null because loading creates the manager; the test then owns it and
    // deletes it.
    timed_manager* read = nullptr;
    {
        boost::archive::text_iarchive archive(bytes);
        load_archive(archive, read);
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get_calls().size(), 1u);
    delete read;
}

}  // namespace
}  // namespace lua_utils::test
