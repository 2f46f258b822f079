// Reads arbitrary bytes as the save entry "strat_game" into a fresh game
// context over the save tests' small world, after the fixed "shared" entry
// of such a fresh context, the way the save manager's load reads a save
// whose seal it has checked. A load that fails drops the context, as the
// load job does; one that succeeds resumes the game, which plays one
// strategic day and saves again. Damaged saves must end in a result code
// and the corrections, never in a crash, a hang, a sanitizer report or an
// uncaught exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/flow/GameContext.h"
#include "app/save/EntryText.h"
#include "app/save/SharedEntry.h"
#include "app/tests/save/SharedWorldTables.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

// The "shared" entry of a fresh context, made once.
const std::string& FreshShared()
{
    static const std::string text = [] {
        savetest::BuildSharedWorld(*CreateSharedData(nullptr));
        CGameContext context;
        return WriteEntryText([&](jrx::CSaveStream& stream) { SaveSharedEntry(context.vyxGame, &stream); });
    }();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // A context deletes the game database with it: each input builds its own.
    const std::string& shared = FreshShared();
    savetest::BuildSharedWorld(*CreateSharedData(nullptr));
    CGameContext context;
    if (LoadSharedEntryText(context.vyxGame, shared) != 0) __builtin_trap();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    CStratGame& game = *context.stratGame;
    if (LoadRootFromText(game, text) != 0) return 0;
    game.UnSuspend();
    for (unsigned tick = 0; tick < CStratGame::kTicksPerDay; ++tick) game.Tick();
    std::string again;
    SaveRootToText(game, again);
    return 0;
}
