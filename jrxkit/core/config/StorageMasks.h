#pragma once
// Storage masks of configuration entries. Each group has a base bit and its
// persistent form adds the next bit up; an entry is written to a file when
// its mask shares a bit with the file's save mask.
#include <cstdint>
#include <string>
#include <vector>

enum EOptionMemMode : int32_t {
    ommNoSave = 0,
    ommApp = 1,
    ommAppPers = 3,
    ommSystem = 4,
    ommSystemPers = 12,
    // The game's groups.
    ommGame = 64,
    ommGamePers = 192,
    ommScene = 256,
    ommScenePers = 768,
    ommCamera = 1024,
    ommCameraPers = 3072,
    ommEditor = 4096,
    ommEdPers = 12288,
};

// The player's options file: the six persistent bits.
constexpr int32_t kPersonalOptionsSaveMask = 10890;
// Save games merge their stored options with this mask.
constexpr int32_t kSaveGameOptionsMergeMask = 16384;

// One name of a storage mask as option strings spell it after GKEY.
struct SStorageName {
    std::string name;
    int32_t value;
};
using StorageNameTable = std::vector<SStorageName>;

// Appends the engine's five names: ommApp, ommAppPers, ommSystem,
// ommSystemPers, ommNoSave.
void FillEngineStorageNames(StorageNameTable& table);

// Appends the engine's names and then the game's eight (ommGame ...
// ommEdPers): what the game's option set answers from FillStorageNames.
void FillGameStorageNames(StorageNameTable& table);
