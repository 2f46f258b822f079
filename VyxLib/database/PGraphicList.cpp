/*
 * Reads the name-to-file records, indexes them by name after a load and then resolves the fixed
 * names through that index.
 */
#include "VyxLib/database/PGraphicList.h"

using jrx::MDSField;

const char* const CPGraphicList::kCachedNames[kCachedFiles] = {
    "build_aquaduct_source",
    "base_gate",
    "base_beast",
    "base_expedition",
    "base_veskaran",
    "base_rebel",
    "flag_neutral",
    "Flag_beast",
    "Flag_veskarans",
    "Flag_vorek-rebels",
    "Flag_vorek-expedition",
    "mission_long_attack",
    "mission_long_special",
    "mission_urgent_defend",
    "mission_urgent_rebel",
    "mission_urgent_special",
    "3DTacticalCursor",
    "3DAreaMark",
    "DETECTION",
    "CAMERA_LINE",
    "DEAD_UNIT",
    "ENEMY_UNIT",
    "CAMERA_CONTROL",
    "ITEM",
    "PLAYER_UNIT",
    "MARKED_UNIT",
    "MARKED_AREA",
};

int SubPGraphic::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubPGraphic", fieldName, objectFlags, MDSField("name", name),
                        MDSField("file", file));
}

void CPGraphicList::OnLoaded(int)
{
    db::IndexByName(list, nameIndex);
    // Needs the index built just above, since GetFile searches through it. A fixed name without a
    // record overwrites its slot with an empty string, so no file name from an earlier load
    // survives here.
    for (int i = 0; i < kCachedFiles; ++i) cachedFiles[i] = GetFile(kCachedNames[i]);
}

const std::string& CPGraphicList::GetFile(std::string_view name) const
{
    // Static, so that a miss can return a reference that outlives the call.
    static const std::string kNoFile;
    const SubPGraphic* graphic = db::FindIndexed(list, nameIndex, name);
    return graphic ? graphic->file : kNoFile;
}
