#include "app/startup/GameFolders.h"

#include "platform/Process.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace app {

namespace {

bool HoldsGameData(const std::string& folder)
{
    tvk::CVirtualFileSystem plain;
    return !folder.empty() && plain.FileExists((folder + "/" + kGameDataFile).c_str()) != 0;
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Empty when neither variable names an absolute folder: a root made from
// nothing would land in the file system's root or the working folder.
std::string RootFolder(const SFolderInputs& inputs)
{
    if (IsAbsolute(inputs.xdgDataHome)) return std::string(inputs.xdgDataHome) + "/vyx";
    if (IsAbsolute(inputs.home)) return std::string(inputs.home) + "/.local/share/vyx";
    return "";
}

}  // namespace

int FindGameFolders(const SFolderInputs& inputs, SGameFolders& folders, std::string& message)
{
    if (HoldsGameData(inputs.workingFolder)) {
        folders.data = folders.root = inputs.workingFolder;
        return 0;
    }
    if (!HoldsGameData(inputs.executableFolder)) {
        message = "no \"" + std::string(kGameDataFile) + "\" in the working folder \"" + inputs.workingFolder +
                  "\" or the program's folder \"" + inputs.executableFolder + "\"";
        return -1;
    }
    folders.data = inputs.executableFolder;
    folders.root = RootFolder(inputs);
    if (folders.root.empty()) {
        message = "neither XDG_DATA_HOME nor HOME names an absolute folder for the game's files";
        return -1;
    }
    if (!plat::MakePrivateFolders(folders.root)) {
        message = "cannot make the folder \"" + folders.root + "\" for the game's files";
        return -1;
    }
    return 0;
}

}  // namespace app
