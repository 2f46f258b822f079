/*
 * Reads and writes a player's options file and the key mapping beside it. Reading builds the
 * options path, which the caller keeps and later hands to the writing function, so reading
 * normally comes first. Options pass through the configuration tree in both directions: file to
 * tree to variables, and back. Trouble with one file is logged and does not keep the other from
 * being handled.
 */
#include "VyxLib/options/PersonalFiles.h"

#include <string>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/options/WholeFileWriter.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "platform/SystemInfo.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/ContainedFileSystem.h"
#include "tvk/vfs/PathUtils.h"

namespace {

constexpr const char* kKeyMappingFile = "KeyMapping.cfg";

// The login name is asked with a buffer of 1,024 characters.
constexpr size_t kUserNameCapacity = 1023;

// Hands the result through unchanged, so a write can be logged and its result kept in one
// expression.
int WriteLogged(const char* path, int result)
{
    if (result != 0) tvk::LogPrintf("\"%s\": can't save to file\n", path);
    return result;
}

}  // namespace

// "Profiles/player.cfg" gives "Profiles/KeyMapping.cfg", and "player.cfg" gives "KeyMapping.cfg".
tvk::CString KeyMappingPathOf(const char* optionsPath)
{
    tvk::CString path = tvk::GetPathDirectory(optionsPath);
    if (path.GetLength() > 0) path.AppendChar('/');
    path.AppendCStr(kKeyMappingFile);
    return path;
}

int ReadPersonalFiles(CGameOptions& options, CKeyMappingTable& keyMapping, tvk::CString& optionsPath,
                      const char* folder, const char* fileName)
{
    // No separator is added between the two parts, so a `folder` meant as a directory must end in
    // "/".
    optionsPath.Assign(folder);
    if (fileName)
        optionsPath.AppendCStr(fileName);
    else
        optionsPath.AppendCStr((plat::GetUserName().substr(0, kUserNameCapacity) + ".cfg").c_str());
    tvk::CContainedFileSystem fileSystem;
    ConfigFile* root = options.GetNode();
    if (root && fileSystem.FileExists(optionsPath.CStr())) {
        if (root->LoadFrom(&fileSystem, optionsPath.CStr(), 0) == 0)
            options.LoadFromConfig(nullptr, false);
        else
            tvk::LogPrintf("\"%s\": damaged, the default options are used\n", optionsPath.CStr());
    }
    // From here on the tree reaches the disk through WritePersonalFiles, not through its own
    // destruction.
    if (root) root->SetSkipSaveOnDestroy(true);
    const tvk::CString keyMappingPath = KeyMappingPathOf(optionsPath.CStr());
    if (fileSystem.FileExists(keyMappingPath.CStr()) &&
        keyMapping.LoadKeyMappingFile(&fileSystem, keyMappingPath.CStr(), db::kDBObjectFlags) != 0)
        tvk::LogPrintf("\"%s\": damaged, the default key mapping is used\n", keyMappingPath.CStr());
    // A damaged file also ends here; it shows in the log, not in the result.
    return 0;
}

int WritePersonalFiles(CGameOptions& options, CKeyMappingTable& keyMapping, const tvk::CString& optionsPath)
{
    ConfigFile* root = options.GetNode();
    if (optionsPath.GetLength() == 0 || !root) return -1;
    tvk::CContainedFileSystem fileSystem;
    // Must come before the tree is written, as it carries the current variables into it.
    options.SaveToConfig(nullptr, false);
    root->SetFileName(optionsPath.CStr());
    root->SetSaveMask(kPersonalOptionsSaveMask, true);
    root->SetSkipStructures(false);
    root->SetInlineStructures(true, true);
    const tvk::CString folder = tvk::GetPathDirectory(optionsPath.CStr());
    // The temporary file is opened in this folder, so the folder has to exist first.
    if (folder.GetLength() > 0) fileSystem.MakePath(folder.CStr());
    const int optionsResult = WriteLogged(
        optionsPath.CStr(), WriteWholeFile(fileSystem, optionsPath.CStr(),
                                           [root](jrx::CSaveStream& stream) { return root->Write(stream); }));
    const tvk::CString keyMappingPath = KeyMappingPathOf(optionsPath.CStr());
    const int keyMappingResult = WriteLogged(
        keyMappingPath.CStr(), keyMapping.SaveKeyMappingFile(fileSystem, keyMappingPath.CStr(), db::kDBObjectFlags));
    // Both writes have been tried by now; one failure is enough for -1, even if the other file was
    // saved.
    return optionsResult == 0 && keyMappingResult == 0 ? 0 : -1;
}
