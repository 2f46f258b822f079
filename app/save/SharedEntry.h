#pragma once
// The save entry "shared": the game context's shared state (CVYXGame) as
// one root record, written and read with flags 14 and 13 and member mask 2.
// Both operations return the record's result (0 done, else the record
// scheme's code); the save manager calls them.
namespace jrx {
class CSaveStream;
}
namespace tvk {
class CVirtualFileSystem;
}
struct CVYXGame;

// The entry's name in a save archive.
inline constexpr const char* kSharedEntryName = "shared";

// Writes `game` into `stream` (the entry's memory stream).
int SaveSharedEntry(CVYXGame& game, jrx::CSaveStream* stream);
// Reads the entry "shared" of the save archive `archive` into `game`, the
// fresh shared state of a new game context. A damaged entry still leaves a
// checked state: what was read, with every after-load check run on it.
int LoadSharedEntry(CVYXGame& game, tvk::CVirtualFileSystem* archive);
