#pragma once
// Reading a planet file (territory setup, slot locations, borders) from the
// game's file system as a root record.
#include "jrxkit/core/streams/MDSArchive.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

// Loads `object` from `fileName` of the global file system. A missing file
// is not an error and reads nothing (1); a file that fails to read keeps
// what was read and is reported once with its name (the framing's code).
template <typename T>
int LoadPlanetFile(T& object, const char* fileName)
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    if (!files || files->FileExists(fileName) != 1) return 1;
    const int result = jrx::_MDSLoad_FromFile(object, files, fileName, jrx::kMDSGroup);
    if (result != 0) tvk::LogPrintf("planet: \"%s\" is damaged (%d); what was read before is kept\n", fileName, result);
    return result;
}
