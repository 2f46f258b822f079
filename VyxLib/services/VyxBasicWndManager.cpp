/*
 * Holds the game options, key mapping and personal options path together, and hands them to the
 * free functions that read and write the personal files.
 */
#include "VyxLib/services/VyxBasicWndManager.h"

#include "VyxLib/options/PersonalFiles.h"

CVyxBasicWndManager::CVyxBasicWndManager(tvk::CVirtualFileSystem* gameFileSystem) : keyMapping(gameFileSystem) {}

CVyxBasicWndManager::~CVyxBasicWndManager() = default;

void CVyxBasicWndManager::LoadConfiguration(ConfigFile* root)
{
    configRoot = root;
    // Replaces any earlier options object, so pointers obtained from GetOptions before this call
    // are no longer valid.
    gameOptions = std::make_unique<CGameOptions>(nullptr, root);
}

int CVyxBasicWndManager::ReadPersonalFiles(const char* folder, const char* fileName)
{
    if (!gameOptions) return -1;
    return ::ReadPersonalFiles(*gameOptions, keyMapping, personalOptionsPath, folder ? folder : GetPersonalFolder(),
                               fileName);
}

int CVyxBasicWndManager::WritePersonalFiles()
{
    if (!gameOptions) return -1;
    return ::WritePersonalFiles(*gameOptions, keyMapping, personalOptionsPath);
}
