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
// bytes; otherwise the first save makes a new one (through a temporary and
// a rename) and logs that, and every older save is refused from then on.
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

// The root's key. 0, or -1 when there is no usable key file (nothing made).
int ReadSaveKey(SSaveKey& key);
// ReadSaveKey, else a new key made and placed: 0, or -1 (logged) when none
// can be made.
int ReadOrMakeSaveKey(SSaveKey& key);

// The seal of `entries` (an entry "seal" among them is left out).
std::string ComputeSeal(const SaveEntries& entries, const SSaveKey& key);
// True when `entries` hold a "seal" equal to the seal of the others.
bool CheckSeal(const SaveEntries& entries, const SSaveKey& key);
