/*
 * Stages a change in a temporary file and renames it over the target. Begin sets the pending flag,
 * Commit refuses to run without it, and cleanup deletes nothing unless it is set. Objects link
 * themselves into a mutex-guarded list so one static call can reach their temporaries.
 */
#include "tvk/vfs/FileReplacement.h"

#include <mutex>

#include "tvk/vfs/OsFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace tvk {

namespace {

std::mutex liveLock;
CFileReplacement* live = nullptr;

}  // namespace

// Members initialise in declaration order, so target must stay declared before temporary, which is
// built from it.
CFileReplacement::CFileReplacement(const char* path) : target(os::FollowLinks(path)), temporary(target + kSuffix)
{
    // A temporary of this name is always the leftover of a run that ended
    // before its rename: the file itself was never touched by it.
    os::RemoveFile(temporary.c_str());
    const std::lock_guard<std::mutex> guard(liveLock);
    nextLive = live;
    live = this;
}

CFileReplacement::~CFileReplacement()
{
    RemoveTemporary();
    const std::lock_guard<std::mutex> guard(liveLock);
    // Walking the links rather than the objects lets the list head be unlinked like any other
    // element.
    for (CFileReplacement** link = &live; *link; link = &(*link)->nextLive) {
        if (*link == this) {
            *link = nextLive;
            break;
        }
    }
}

int CFileReplacement::Begin(bool copyFile)
{
    RemoveTemporary();
    // Set before copying, so that a partly written copy is still removed on failure.
    pending = true;
    if (!copyFile) return 0;
    CVirtualFileSystem plain;
    if (plain.FileExists(target.c_str()) && plain.CopyFile(target.c_str(), temporary.c_str())) return 0;
    RemoveTemporary();
    return -1;
}

int CFileReplacement::Commit()
{
    if (!pending) return -1;
    os::SStat st;
    // A new file has no permission bits to carry over.
    const bool replacing = os::StatPath(target.c_str(), st);
    if ((replacing && os::CopyPermissions(target.c_str(), temporary.c_str()) != 0) ||
        os::ReplaceFile(temporary.c_str(), target.c_str()) != 0) {
        RemoveTemporary();
        return -1;
    }
    pending = false;
    return 0;
}

void CFileReplacement::RemoveUnfinished()
{
    const std::lock_guard<std::mutex> guard(liveLock);
    for (CFileReplacement* replacement = live; replacement; replacement = replacement->nextLive)
        replacement->RemoveTemporary();
}

void CFileReplacement::RemoveTemporary()
{
    if (!pending) return;
    os::RemoveFile(temporary.c_str());
    pending = false;
}

}  // namespace tvk
