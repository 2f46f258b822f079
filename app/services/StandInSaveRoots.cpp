/*
 * Writes and reads two battle request flags as one text record; saving and loading go through the
 * same Serialize, so field names and order agree in both directions.
 */
#include "app/services/StandInSaveRoots.h"

#include "app/save/EntryText.h"
#include "TactGameLib/game/TactGame.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

struct STactGameRecord {
    // Borrowed, not copied: the game must outlive the record, and loaded flags land in it
    // directly.
    TactGame& game;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "TactGame", name, objFlags,
                                jrx::MDSField("victory", game.victoryRequest),
                                jrx::MDSField("defeat", game.defeatRequest));
    }
};

template <typename Record>
std::string SaveRecord(Record record)
{
    return WriteEntryText([&](jrx::CSaveStream& stream) { jrx::_MDSSave_ToStream(record, &stream, jrx::kMDSGroup); });
}

}  // namespace

std::string SaveTactGameEntry(TactGame& game) { return SaveRecord(STactGameRecord{game}); }

int LoadTactGameEntry(TactGame& game, const std::string& text)
{
    STactGameRecord record{game};
    return LoadRootFromText(record, text);
}
