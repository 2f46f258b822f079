#pragma once
// The small planet of the tests (StratGameLib/tests/geography/SmallPlanet.h)
// for the planet fuzzers: its files, database tables, static tables and a
// story entity manager, set up once per process, and a strategic game built
// on them that the fuzzers share. PlanetFuzzSupport.cpp defines the fuzzers'
// LLVMFuzzerInitialize, which writes the files before the first input.
#include "StratGameLib/game/StratGame.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace planet_fuzz {

vfstest::CMemoryFileSystem& PlanetFiles();
// Built on the first call from the planet's files.
CStratGame& Game();

}  // namespace planet_fuzz
