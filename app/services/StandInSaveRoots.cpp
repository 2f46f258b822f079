#include "app/services/StandInSaveRoots.h"

#include "StratGameLib/game/StratGame.h"
#include "app/save/EntryText.h"
#include "TactGameLib/game/TactGame.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

struct SStratGameRecord {
    explicit SStratGameRecord(CStratGame& owner) : game(owner) {}

    CStratGame& game;
    int32_t time = 0;
    std::string scriptValues;
    bool activeMission = false;

    void OnBeforeSave(int objFlags)
    {
        game.OnBeforeSave(objFlags);
        time = game.GetTime().GetTime();
        scriptValues = game.GetScriptValues();
        activeMission = game.GetMissionList().GetActiveItem() != nullptr;
    }
    void OnAfterLoad(int objFlags)
    {
        game.GetTime().SetTime(time);
        game.SetScriptValues(scriptValues);
        CMissionList& missions = game.GetMissionList();
        if (activeMission && !missions.GetActiveItem()) {
            missions.PushBackQuiet(CMission{});
            missions.SetActiveIndex(missions.Size() - 1);
        }
        game.OnAfterLoad(objFlags);
    }
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "CStratGame", name, objFlags, jrx::MDSField("time", time),
                                jrx::MDSField("scriptValues", scriptValues),
                                jrx::MDSField("activeMission", activeMission));
    }
};

struct STactGameRecord {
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

std::string SaveStratGameEntry(CStratGame& game) { return SaveRecord(SStratGameRecord(game)); }

std::string SaveTactGameEntry(TactGame& game) { return SaveRecord(STactGameRecord{game}); }

int LoadStratGameEntry(CStratGame& game, const std::string& text)
{
    SStratGameRecord record(game);
    return LoadRootFromText(record, text);
}

int LoadTactGameEntry(TactGame& game, const std::string& text)
{
    STactGameRecord record{game};
    return LoadRootFromText(record, text);
}
