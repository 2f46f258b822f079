// The save records of the squads: "SquadMng" with its pointer array
// "squads", and "TactSquad" with its pointer-held squad AI "AI".
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

int SaveAI(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* squad, int objFlags, bool)
{
    return jrx::_MDSSave_Pointer(flags, archive, tvk::CString(name.text), static_cast<TactSquad*>(squad)->AI, objFlags);
}

// "PTR 1" loads into the AI the squad already has (the serializer gives
// every squad one first); any other number destroys it.
int LoadAI(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    TactSquad& squad = *static_cast<TactSquad*>(value);
    jrx::CLoadStream* load = archive.GetLoadStream();
    if (!load) return -1;
    if (!jrx::mds::TokenIs(archive.ReadToken(), "PTR")) {
        archive.UnreadToken();
        return -2;
    }
    bool failed = false;
    const int present = load->ReadInt(&failed);
    if (failed) return -1;
    if (present != 1) {
        squad.AI.reset();
        return 0;
    }
    if (!squad.AI) squad.RecreateAI();
    const int result = squad.AI->Serialize(flags, archive, tvk::CString(name.text), objFlags);
    return result == 1 ? 2 : result;
}

}  // namespace

int SquadMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SquadMng", fieldName, objFlags,
                            jrx::MDSField("squads", squads, true), jrx::MDSField("playerSquadIndex", playerSquadIndex),
                            jrx::MDSField("homingMissilesSquadIndex", homingMissilesSquadIndex));
}

int TactSquad::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // A squad is never saved without its AI, and a squad built for loading
    // reads its AI into one bound to it.
    if ((objFlags & jrx::kMDSGroup) && !AI) RecreateAI();
    const jrx::SMDSEntry aiField{"AI", this, &SaveAI, &LoadAI, false, false};
    return jrx::MDSRecordOf(this, flags, archive, "TactSquad", fieldName, objFlags, jrx::MDSField("id", id),
                            jrx::MDSField("stringId", stringId), jrx::MDSField("sideId", sideId),
                            jrx::MDSField("aiControlled", aiControlled), jrx::MDSField("unitIds", unitIds, true),
                            aiField);
}

void TactSquad::OnBeforeSave(int) { PrepareSave(); }
