/*
 * Writes and reads the shared state under one flag group; a failed read calls AfterFailedLoad on
 * the state before passing its code on.
 */
#include "app/save/SharedEntry.h"

#include "app/flow/GameContext.h"
#include "jrxkit/core/streams/MDSArchive.h"

int SaveSharedEntry(CVYXGame& game, jrx::CSaveStream* stream)
{
    return jrx::_MDSSave_ToStream(game, stream, jrx::kMDSGroup);
}

int LoadSharedEntry(CVYXGame& game, tvk::CVirtualFileSystem* archive)
{
    const int result = jrx::_MDSLoad_FromFile(game, archive, kSharedEntryName, jrx::kMDSGroup);
    if (result != 0) game.AfterFailedLoad();
    return result;
}
