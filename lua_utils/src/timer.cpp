/*
 * Measures seconds from a start reading in milliseconds; a timer keeps a pointer to the clock it
 * was made with, so that clock must outlive it.
 */
#include "lua_utils/timer.h"

#include "platform/Clock.h"

namespace lua_utils {
namespace {

const plat::IClock* g_clock = nullptr;

}  // namespace

void set_runtime_clock(const plat::IClock* clock) { g_clock = clock; }

const plat::IClock& runtime_clock() { return g_clock ? *g_clock : plat::SteadyClock(); }

timer::timer() : timer(runtime_clock()) {}

timer::timer(const plat::IClock& clock) : start(static_cast<long>(clock.NowMs())), clock(&clock) {}

double timer::elapsed() const { return static_cast<double>(clock->NowMs() - start) * 0.001; }

}  // namespace lua_utils
