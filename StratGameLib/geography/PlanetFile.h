#pragma once
// Reading and writing planet files (territory setup, slot locations,
// borders, the static tables and the route graph) in the game's file system
// as root records.
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

// Loads `object` from `fileName` of the global file system without a word,
// with the field groups `objFlags` selects: 1 when the file is missing
// (nothing read), else the framing's result (0 when it read). A file that
// fails keeps what was read.
template <typename T>
int ReadPlanetFile(T& object, const char* fileName, int objFlags = jrx::kMDSGroup)
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    if (!files || files->FileExists(fileName) != 1) return 1;
    return jrx::_MDSLoad_FromFile(object, files, fileName, objFlags);
}

// As ReadPlanetFile; a file that fails is reported once with its name (the
// framing's code).
template <typename T>
int LoadPlanetFile(T& object, const char* fileName, int objFlags = jrx::kMDSGroup)
{
    const int result = ReadPlanetFile(object, fileName, objFlags);
    if (result < 0) tvk::LogPrintf("planet: \"%s\" is damaged (%d); what was read before is kept\n", fileName, result);
    return result;
}

// Writes `object` as the root record of `fileName` in `files` (the global
// file system when null) through a temporary beside it that is renamed over
// the file, so a failed write leaves the old file. 0, or -1 when the folder
// is missing or the file cannot be written.
template <typename T>
int SavePlanetFile(T& object, const char* fileName, tvk::CVirtualFileSystem* files = nullptr)
{
    return jrx::SaveStreamWhole(files, fileName, false, [&object](jrx::CSaveStream& stream) {
        return jrx::_MDSSave_ToStream(object, &stream, jrx::kMDSGroup);
    });
}
