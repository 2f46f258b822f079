// The battle's script state: opening it with the script interface, running
// the mission script and further script files.
#include "TactGameLib/game/GlobalFiles.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/script/ScriptInterface.h"
#include "VyxLib/script/ScriptManager.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

void TactGame::RegisterScriptInterface()
{
    if (!scriptMng) return;
    scriptMng->Open();
    RegisterTactScriptFunctions(*scriptMng);
    scriptGlobalFunctions.clear();
    scriptMng->GetGlobalFunctions(scriptGlobalFunctions);
    scriptFile = GetScriptFile();
    if (scriptFile.empty() || !GlobalFileExists(scriptFile)) scriptFile = kErrorScript;
    scriptMng->RunFile(scriptFile);
}

// Script paths come from mission scripts and the console: only paths below
// the data folders reach the file system.
bool TactGame::RunScriptFile(const std::string& path, bool keepGlobals)
{
    if (!scriptMng || !tvk::IsRelativePathBelow(path.c_str()) || !GlobalFileExists(path)) return false;
    if (keepGlobals) scriptMng->SaveGlobals();
    const bool ran = scriptMng->RunFile(path);
    if (keepGlobals) scriptMng->RestoreGlobals();
    return ran;
}
