// AdvanceClock adding 400 game seconds (four ticks of a game on stand-in
// members whose script function "Tick" is empty) against the four calls of
// that function through lua_utils::call alone: the clock's own cost is the
// difference.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/GameConstants.h"
#include "lua_utils/assertion.h"
#include "lua_utils/lua_utils.h"

namespace {

constexpr int64_t kCalls = 100000;
constexpr int kTicksPerCall = 4;

// A running game at speed 1 whose first clock call has already left the
// accumulator at 100, so every further call of 400 runs four ticks.
std::unique_ptr<CStratGame> MakeGame()
{
    // Without game data the include script is missing; that report is expected.
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    GameSpeed1 = 1.0f;
    MaxGameDays = 1e9f;
    auto game = std::make_unique<CStratGame>();
    lua_utils::eval("function Tick() end");
    game->UnPause();
    game->AdvanceClock(400);
    return game;
}

void BM_AdvanceClock400(benchmark::State& state)
{
    std::unique_ptr<CStratGame> game = MakeGame();
    for (auto _ : state) game->AdvanceClock(400);
    state.SetItemsProcessed(state.iterations() * kTicksPerCall);
}
BENCHMARK(BM_AdvanceClock400)->Iterations(kCalls)->Unit(benchmark::kMillisecond);

void BM_FourScriptTickCalls(benchmark::State& state)
{
    std::unique_ptr<CStratGame> game = MakeGame();
    const lua_utils::param_vec none;
    for (auto _ : state) {
        for (int i = 0; i < kTicksPerCall; ++i) lua_utils::call("Tick", none);
    }
    state.SetItemsProcessed(state.iterations() * kTicksPerCall);
}
BENCHMARK(BM_FourScriptTickCalls)->Iterations(kCalls)->Unit(benchmark::kMillisecond);

}  // namespace
