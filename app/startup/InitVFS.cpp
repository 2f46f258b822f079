#include "app/startup/InitVFS.h"

#include "tvk/vfs/FatVirtualFileSystem.h"

namespace app {

namespace {

constexpr char kGameData[] = "GameData.vfs";
constexpr char kPatchMask[] = "mod*.vfs";

}  // namespace

int InitVFS()
{
    ReleaseVFS();
    auto* archive = new tvk::CFatVirtualFileSystem(kGameData, tvk::afRead | tvk::afNoDigest);
    // An archive that failed to open must not be used with what it did read.
    if (!archive->IsOpen()) {
        delete archive;
        return -1;
    }
    tvk::SetGlobalFileSystem(archive);
    archive->InitPatchManager(kPatchMask, 0);
    return 0;
}

void ReleaseVFS()
{
    delete tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(nullptr);
}

}  // namespace app
