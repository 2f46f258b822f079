// The save records of who sees a unit and how it shines.
#include "TactGameLib/perception/UnitVisibilityMng.h"

#include <string>

#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "jrxkit/core/streams/MDSRecord.h"

// An observer that has never seen the owner keeps kTickNever in both ticks; 0x0FFFFFFF fits a
// signed 32-bit integer, so the int fields can carry it.
int SSeenByUnit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "SSeenByUnit", name, groupMask,
                            jrx::MDSAsIntField("fromTick.i", fromTick), jrx::MDSAsIntField("lastSeen.i", lastSeen),
                            jrx::MDSField("visible", visible));
}

// byUnit is saved with the flag so that a loaded group still knows which member's loss of sight
// calls for a rescan.
int SSeenByGroup::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "SSeenByGroup", name, groupMask, jrx::MDSField("visible", visible),
                            jrx::MDSField("byUnit", byUnit), jrx::MDSAsIntField("fromTick.i", fromTick),
                            jrx::MDSAsIntField("lastSeen.i", lastSeen));
}

// The name is this record's own: a table read without it gets no type
// rather than the type of the table read before it.
int SVisibilityTypeSeenTable::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    std::string typeName;
    if (flags & jrx::kMDSSave) {
        // The index is only a position in the current database, so the name is what goes into the
        // save. No type at the index leaves the name empty, which loads as -1.
        const SubVisibilitytype* type = types ? types->GetItem(visibilityTypeIndex) : nullptr;
        if (type) typeName = type->name.CStr();
    }
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "SVisibilityTypeSeenTable", name, groupMask,
        jrx::MDSField("visibilityTypeStringId", typeName), jrx::MDSField("seenByUnits", seenByUnits, true),
        jrx::MDSField("seenBySquads", seenBySquads, true), jrx::MDSField("seenBySides", seenBySides, true));
    // The index is replaced only after a successful load that includes this group; a save, a
    // failed read or another group mask leaves it as it was. The lookup has to wait until
    // MDSRecordOf has filled typeName.
    if (result == 0 && (flags & jrx::kMDSLoad) && (groupMask & jrx::kMDSGroup))
        visibilityTypeIndex = types && !typeName.empty() ? types->FindIndex(typeName.c_str()) : -1;
    return result;
}

// These tick keys have no ".i" ending, unlike those of the seen entries; the keys are part of the
// save format and must stay as they are for existing saves to be read.
int VisibilityData::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "VisibilityData", name, groupMask,
                            jrx::MDSField("shiningCoef", shiningCoef), jrx::MDSField("gunShining", gunShining),
                            jrx::MDSAsIntField("gunShiningStartTick", gunShiningStartTick),
                            jrx::MDSAsIntField("gunShiningEndTick", gunShiningEndTick));
}

// Tables and data are stored by position, and that position is the kind the queries index with, so
// their order must not change between saving and loading. modelAppearance is left out because
// UpdateModelVisibility sets it anew.
int UnitVisibilityMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "UnitVisibilityMng", name, groupMask,
                            jrx::MDSField("lastSeenUnitId", lastSeenUnitId), jrx::MDSField("updateTick", updateTick),
                            jrx::MDSField("visibilityTables", visibilityTables, true),
                            jrx::MDSField("visibilityData", visibilityData, true));
}
