#pragma once
// Stand-in for the basic window manager of the shared layer (the application
// shell's window managers) as far as the options, the personal files and
// the player profiles use it: the game options bound to the configuration
// tree, the key-mapping table, the path of the personal options file and
// the personal-file operations. Replace this file with the real
// CVyxBasicWndManager, which owns the same members and forwards
// ReadPersonalFiles and WritePersonalFiles the same way.
#include <memory>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "tvk/strings/String.h"

class ConfigFile;

class CVyxBasicWndManager {
public:
    // The key-mapping table reads its table file from `gameFileSystem` (the
    // global file system when null).
    explicit CVyxBasicWndManager(tvk::CVirtualFileSystem* gameFileSystem = nullptr);
    virtual ~CVyxBasicWndManager();
    CVyxBasicWndManager(const CVyxBasicWndManager&) = delete;
    CVyxBasicWndManager& operator=(const CVyxBasicWndManager&) = delete;

    // Builds the game options bound to `configRoot`, the root node of the
    // application's configuration tree (not owned; it must outlive this).
    void LoadConfiguration(ConfigFile* configRoot);

    // The folder of the personal files when ReadPersonalFiles gets none:
    // none here (the game's manager answers the current profile's folder).
    virtual const char* GetPersonalFolder() { return nullptr; }
    // PersonalFiles.h, with GetPersonalFolder() for a null folder. Both need
    // LoadConfiguration first and answer -1 before it.
    virtual int ReadPersonalFiles(const char* folder, const char* fileName);
    virtual int WritePersonalFiles();

    ConfigFile* GetConfigRoot() const { return configRoot; }
    CGameOptions* GetOptions() const { return gameOptions.get(); }
    CKeyMappingTable& GetKeyMapping() { return keyMapping; }
    const tvk::CString& GetPersonalOptionsPath() const { return personalOptionsPath; }

private:
    ConfigFile* configRoot = nullptr;
    std::unique_ptr<CGameOptions> gameOptions;
    CKeyMappingTable keyMapping;
    tvk::CString personalOptionsPath;
};
