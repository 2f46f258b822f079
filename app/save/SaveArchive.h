#pragma once
// The archive file of one save: its entries read whole into memory, or
// written from memory. Archives are opened so that damage is answered, not
// reported as fatal: every failure is one log line naming the archive and
// -1. Nothing read here is trusted: an archive holds at most
// kMaxSaveEntries files directly in its root, none larger than
// kMaxSaveEntryBytes.
#include <string>
#include <utility>
#include <vector>

#include "app/save/SaveSeal.h"

inline constexpr int kMaxSaveEntries = 16;
inline constexpr int kMaxSaveEntryBytes = 64 << 20;

// Every entry of the archive at `path` (a plain-folder path below the
// working folder). `checkDigest` also tests the archive's MD5 sum.
int ReadSaveArchive(const char* path, bool checkDigest, SaveEntries& entries);
// The one entry `name`, without the MD5 test.
int ReadSaveArchiveEntry(const char* path, const char* name, std::string& data);
// A new archive at `path` (replacing any file there) holding `entries` in
// their order, compressed, then read back whole and compared: 0 only when
// the file holds exactly them.
int WriteSaveArchiveFile(const char* path, const std::vector<std::pair<std::string, std::string>>& entries);
