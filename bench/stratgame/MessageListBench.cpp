// ProcessList draining 10,000 queued water countdown messages (each logs
// "E_WATER_SUSPEND" with its value and asks for no speech) against 10,000
// direct Logger::AddEvent calls with the same parameters; and the same
// drain with the sending of the messages counted in.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/messages/StratMessages.h"
#include "lua_utils/assertion.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr int kMessages = 10000;
constexpr int kCountdown = 2;
// Declares the one event type the benches log, with a single INT parameter to match the value each
// event carries.
const char* const kEventTypes =
    "LOG_EVENT_TYPES\n EVENT_TYPE NAME \"Root\" PARENT \"NULL\" END_OF_EVENT_TYPE\n"
    " EVENT_TYPE NAME \"E_WATER_SUSPEND\" PARENT \"Root\" MESSAGE \"##1 days of water\" PARAM \"INT\""
    " END_OF_EVENT_TYPE\nEND_OF_LOG_EVENT_TYPES\n";

// The global file system points at `files` inside this object, so the object must stay where it is
// while the game lives. `files` is declared before the game and so outlives it.
struct SGame {
    vfstest::CMemoryFileSystem files;
    std::unique_ptr<CStratGame> game;

    SGame()
    {
        // Without game data the include script is missing; that report is expected.
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        const std::string types = kEventTypes;
        files.files[CStratGame::kEventTypesFile].assign(types.begin(), types.end());
        // Set before the game is made, so that files opened during its construction are looked up
        // in memory.
        tvk::SetGlobalFileSystem(&files);
        game = std::make_unique<CStratGame>();
    }
    ~SGame()
    {
        // The game goes while the file system is still set, and the global pointer is cleared
        // before `files` is destroyed.
        game.reset();
        tvk::SetGlobalFileSystem(nullptr);
    }
    // Empties the log off the clock, so each pass starts with no events instead of adding 10,000
    // to the last pass's. Call it with the timer running, as it pauses and resumes it.
    void ClearLog(benchmark::State& state)
    {
        state.PauseTiming();
        game->GetLogger().ClearEvents();
        state.ResumeTiming();
    }
};

void BM_ProcessList(benchmark::State& state)
{
    SGame world;
    for (auto _ : state) {
        state.PauseTiming();
        // Draining uses the messages up, so each pass queues a new batch, untimed here.
        for (int i = 1; i <= kMessages; ++i) SendMsgWater(kCountdown, i);
        state.ResumeTiming();
        world.game->GetMsgList().ProcessList();
        world.ClearLog(state);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_ProcessList)->Unit(benchmark::kMillisecond);

void BM_SendAndProcessList(benchmark::State& state)
{
    SGame world;
    for (auto _ : state) {
        // Sending is timed here; the difference from BM_ProcessList is its cost.
        for (int i = 1; i <= kMessages; ++i) SendMsgWater(kCountdown, i);
        world.game->GetMsgList().ProcessList();
        world.ClearLog(state);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_SendAndProcessList)->Unit(benchmark::kMillisecond);

void BM_DirectAddEvent(benchmark::State& state)
{
    SGame world;
    Logger& logger = world.game->GetLogger();
    for (auto _ : state) {
        // The values 1 to 10,000 match those sent as messages above, so this loop is the cost of
        // logging without the queue.
        for (int i = 1; i <= kMessages; ++i) logger.AddEvent("E_WATER_SUSPEND", 0, {i});
        world.ClearLog(state);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_DirectAddEvent)->Unit(benchmark::kMillisecond);

}  // namespace
