#pragma once
// The seal of a save archive: the entry "seal" holds, as 64 lower-case hex
// digits, the HMAC-SHA-256 of every other entry, keyed with the writable
// root's save key. Loading runs what a save holds (script values, the
// script state) like a script, so a save is read only when its seal shows
// that this root's key wrote it: a save passed on from elsewhere is refused
// before any of it reaches the game.
//
// Digested, for each entry in byte order of the names: the name's length
// (4 bytes, little-endian), the name, the data's length (8 bytes,
// little-endian), the data. Names and lengths are digested too, so no byte
// can move between entries.
//
// The key: "SaveKey.bin" in the working folder (the writable root), 32
// random bytes, owner read and write only, shared by every profile of the
// root. It is read only when it is a regular file (no link) of exactly 32
// bytes. The first save of a root with nothing at that name makes the key
// (through a temporary and a rename). Whatever else stands there (a link, a
// folder, another size, a file that cannot be read) is never replaced:
// replacing it would make every older save of the root unloadable for good.
// Such a key refuses saving and loading until someone mends it.
#include <cstdint>
#include <map>
#include <string>

// Entry name -> bytes.
using SaveEntries = std::map<std::string, std::string>;

inline constexpr const char* kSealEntryName = "seal";
inline constexpr const char* kSaveKeyFile = "SaveKey.bin";
inline constexpr int kSaveKeySize = 32;

struct SSaveKey {
    uint8_t bytes[kSaveKeySize] = {};
};

// What ReadSaveKey and ReadOrMakeSaveKey answer besides 0.
inline constexpr int kSaveKeyMissing = -1;     // nothing stands at the key's name
inline constexpr int kSaveKeyUnreadable = -2;  // something does, and it is no key

// The root's key: 0, kSaveKeyMissing or kSaveKeyUnreadable (nothing made).
int ReadSaveKey(SSaveKey& key);
// ReadSaveKey, and a new key made and placed when it is missing: 0,
// kSaveKeyMissing when none can be made, kSaveKeyUnreadable; both logged.
int ReadOrMakeSaveKey(SSaveKey& key);

// The seal of `entries` (an entry "seal" among them is left out).
std::string ComputeSeal(const SaveEntries& entries, const SSaveKey& key);
// True when `entries` hold a "seal" equal to the seal of the others.
bool CheckSeal(const SaveEntries& entries, const SSaveKey& key);
