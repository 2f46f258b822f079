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

std::string RootFolder(const SFolderInputs& inputs)
{
    if (inputs.xdgDataHome && inputs.xdgDataHome[0] == '/') return std::string(inputs.xdgDataHome) + "/vyx";
    return std::string(inputs.home ? inputs.home : "") + "/.local/share/vyx";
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
    if (!plat::MakePrivateFolders(folders.root)) {
        message = "cannot make the folder \"" + folders.root + "\" for the game's files";
        return -1;
    }
    return 0;
}

}  // namespace app
