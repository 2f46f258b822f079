/*
 * Keeps the shortcut rows and turns their texts into key codes that pressed keys are compared
 * with. The constructor reads the default entries first, then Build fills, links and parses the
 * rows from them. Loading a personal file replaces the row texts in place, after which the
 * after-load step runs Build again to restore what the file does not store. Rows point into the
 * entry list, so that list must not change while they are in use.
 */
#include "VyxLib/options/KeyMappingTable.h"

#include <cstring>

#include "VyxLib/options/WholeFileWriter.h"
#include "jrxkit/gui/keys/KeyNames.h"

namespace {

constexpr const char* kActionTableFile = "Game/Configs/KeyMapping.txt";
constexpr const char* kFixedShortcut = "Shift+Ctrl+M";

// The number is an index into the table's rows. Personal files place rows by position, so
// renumbering an action would give it another action's stored shortcut.
struct SActionName {
    int row;
    const char* name;
};

// The named rows: tactical actions 1 to 142, strategic ones 152 to 217.
constexpr SActionName kActionNames[] = {
    {1, "t_screenshot"},
    {2, "t_quickload"},
    {3, "t_quicksave"},
    {4, "t_cameraleft"},
    {5, "t_cameraright"},
    {6, "t_cameraup"},
    {7, "t_cameradown"},
    {8, "t_turncameraleft"},
    {9, "t_turncameraright"},
    {10, "t_pitchcameraup"},
    {11, "t_pitchcameradown"},
    {14, "t_cameralow"},
    {15, "t_cameraraise"},
    {16, "t_freecamera"},
    {18, "t_cameraback"},
    {19, "t_camerareset"},
    {20, "t_camera0"},
    {21, "t_camera1"},
    {22, "t_camera2"},
    {23, "t_menuopen"},
    {24, "t_minimapmode"},
    {25, "t_planning"},
    {26, "t_weaponmodesup"},
    {27, "t_weaponmodesdown"},
    {30, "t_pause"},
    {31, "t_hidelevel"},
    {32, "t_showlevel"},
    {33, "t_floor0"},
    {34, "t_floor1"},
    {35, "t_floor2"},
    {37, "t_allunits"},
    {38, "t_groupsave1"},
    {39, "t_groupsave2"},
    {40, "t_groupsave3"},
    {41, "t_groupselect1"},
    {42, "t_groupselect2"},
    {43, "t_groupselect3"},
    {44, "t_unit1"},
    {45, "t_unit2"},
    {46, "t_unit3"},
    {47, "t_unit4"},
    {48, "t_unit5"},
    {49, "t_unit6"},
    {50, "t_unit7"},
    {51, "t_addremoveunit1"},
    {52, "t_addremoveunit2"},
    {53, "t_addremoveunit3"},
    {54, "t_addremoveunit4"},
    {55, "t_addremoveunit5"},
    {56, "t_addremoveunit6"},
    {57, "t_addremoveunit7"},
    {65, "t_showunit1"},
    {66, "t_showunit2"},
    {67, "t_showunit3"},
    {68, "t_showunit4"},
    {69, "t_showunit5"},
    {70, "t_showunit6"},
    {71, "t_showunit7"},
    {87, "t_equipment"},
    {88, "t_defaultaction"},
    {89, "t_selectunit"},
    {90, "t_TacticalAppendOrRemoveSelectMouseAction"},
    {91, "t_TacticalSetLeaderSelectMouseAction"},
    {94, "t_multiselection"},
    {95, "t_TacticalDragSelectionAddRemove"},
    {97, "t_watch"},
    {103, "t_swap"},
    {106, "t_reload"},
    {115, "t_cancelall"},
    {116, "t_cancellast"},
    {117, "t_attacknormal"},
    {118, "t_move"},
    {119, "t_interact"},
    {120, "t_backtodefaultaction"},
    {121, "t_walking"},
    {122, "t_running"},
    {123, "t_crawling"},
    {124, "t_lying"},
    {125, "t_crouch"},
    {126, "t_stand"},
    {127, "t_attack"},
    {128, "t_attackground"},
    {129, "t_attackdelayed"},
    {142, "t_viewnormal"},
    {152, "s_quicksave"},
    {153, "s_quickload"},
    {154, "s_globe"},
    {155, "s_basemanagement"},
    {156, "s_overview"},
    {157, "s_research"},
    {158, "s_production"},
    {159, "s_storage"},
    {160, "s_people"},
    {161, "s_squads"},
    {162, "s_equipment"},
    {163, "s_diplomacy"},
    {164, "s_library"},
    {165, "s_meetingskip"},
    {166, "s_screenshot"},
    {167, "s_menuopen"},
    {173, "s_pause"},
    {174, "s_speedup"},
    {175, "s_speeddown"},
    {176, "s_buildgeosonde"},
    {177, "s_buildexcavations"},
    {178, "s_buildmine"},
    {179, "s_buildterraform"},
    {180, "s_buildmilitary"},
    {181, "s_globeleft"},
    {182, "s_globeright"},
    {183, "s_globeup"},
    {184, "s_globedown"},
    {185, "s_globezoomin"},
    {186, "s_globezoomout"},
    {187, "s_researchteam1"},
    {188, "s_researchteam2"},
    {189, "s_researchteam3"},
    {190, "s_researchteam4"},
    {191, "s_productionteam1"},
    {192, "s_productionteam2"},
    {193, "s_productionteam3"},
    {194, "s_productionteam4"},
    {195, "s_itemadd"},
    {196, "s_itemremove"},
    {197, "s_itemadd10"},
    {198, "s_itemremove10"},
    {199, "s_composeremove"},
    {200, "s_composeconfirm"},
    {201, "s_wastelistchange"},
    {202, "s_peoplechange"},
    {203, "s_levelupadd"},
    {204, "s_levelupremove"},
    {205, "s_levelupconfirm"},
    {206, "s_newsquad"},
    {207, "s_disbandsquad"},
    {208, "s_equipremove"},
    {209, "s_unit1"},
    {210, "s_unit2"},
    {211, "s_unit3"},
    {212, "s_unit4"},
    {213, "s_unit5"},
    {214, "s_unit6"},
    {215, "s_unit7"},
    {216, "s_vyx"},
    {217, "s_back"},
};

// The root record of a personal "KeyMapping.cfg": the rows as its list,
// the table's after-load step as its own.
struct SPersonalKeyMapping {
    // Not owned; the record lives only for one load or save call.
    CKeyMappingTable* table;
    bool whole = false;  // the file held every row

    // The list field is the table's own vector, so a load overwrites the live rows directly, with
    // no copy to fall back on.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return db::DBRecord(this, flags, archive, "KeyMapping", fieldName, objectFlags,
                            jrx::MDSField("listOfGUIActions", table->rows, true));
    }
    // Keeps the verdict for LoadKeyMappingFile, which cannot tell a short list from a full one by
    // the record's result.
    void OnLoaded(int /*objectFlags*/) { whole = table->OnKeyMappingLoaded(); }
};

// One shortcut text into its code and mask; an empty text is no key.
void ParseShortcut(const tvk::CString& text, int32_t& key, int32_t& modifiers)
{
    // These presets are what an empty text yields, as the parser is then not called.
    // "Shift+Ctrl+M" gives the code of M and mask 4 + 2 = 6.
    int parsedKey = -1;
    int parsedModifiers = 0;
    if (text.GetLength() > 0) ParseKeyString(text.CStr(), parsedKey, parsedModifiers);
    key = parsedKey;
    modifiers = parsedModifiers;
}

}  // namespace

// One field list serves both directions, with flags choosing between them; the quoted names are
// part of the file format.
int SubKeyMapping::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubKeyMapping", fieldName, objectFlags, jrx::MDSField("id", id),
                        jrx::MDSField("name", name), jrx::MDSField("key1", key1), jrx::MDSField("key2", key2),
                        jrx::MDSField("group", group));
}

// Only texts are stored, so after a load the codes stay at -1 until ParseRow has run for the row.
int GUIActionRecord::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "GUIActionRecord", fieldName, objectFlags,
                        jrx::MDSField("GUIAction", action), jrx::MDSField("shortcut", shortcut),
                        jrx::MDSField("secondaryShortcut", secondaryShortcut));
}

CKeyMappingTable::CKeyMappingTable(tvk::CVirtualFileSystem* gameFileSystem)
    : actionTable(std::make_unique<CKeyMappingActions>())
{
    // Has to precede Build, which takes both the default texts and the links from this list. The
    // result is not needed: Build works with whatever entries were read, even none.
    actionTable->LoadFromFile(gameFileSystem, kActionTableFile, db::kDBObjectFlags);
    Build(true);
}

CKeyMappingTable::~CKeyMappingTable() = default;

// A linear, exact search. The highest number in the table is 217, so a result that is not negative
// is a valid index into a full set of 218 rows.
int CKeyMappingTable::FindActionRow(const char* name)
{
    if (!name) return -1;
    for (const SActionName& action : kActionNames)
        if (std::strcmp(action.name, name) == 0) return action.row;
    return -1;
}

void CKeyMappingTable::Build(bool reset)
{
    if (reset) {
        // Drops every old row, including texts the player had changed.
        rows.assign(kRowCount, GUIActionRecord());
        // A new record has masks of -1; zeroing them gives rows that no entry fills the same state
        // as a parsed empty text, code -1 and mask 0.
        for (GUIActionRecord& row : rows) row.modifiers = row.secondaryModifiers = 0;
    }
    // Row 135 exists only from 136 rows up. It is set on each Build, so a text for it in a
    // personal file is replaced; no action name maps to it, so the loop below leaves it alone.
    if (static_cast<int>(rows.size()) > kFixedRow) {
        rows[kFixedRow].shortcut = kFixedShortcut;
        ParseRow(kFixedRow);
    }
    // The name table assumes the full layout; with any other count its numbers could point past
    // the end.
    if (static_cast<int>(rows.size()) != kRowCount) return;
    for (const SubKeyMapping& entry : actionTable->list) {
        const int number = FindActionRow(entry.name.c_str());
        // An entry whose name is not in the name table has no row and is passed over.
        if (number < 0) continue;
        GUIActionRecord& row = rows[static_cast<size_t>(number)];
        // Without reset the texts in the row are the player's and stay; only the link and the
        // codes are renewed.
        if (reset) {
            row.action = entry.name.c_str();
            row.shortcut = entry.key1.c_str();
            row.secondaryShortcut = entry.key2.c_str();
        }
        // Points at the element inside the list, hence the loop by reference; a copy would leave
        // the link dangling.
        row.link = &entry;
        ParseRow(number);
    }
}

bool CKeyMappingTable::OnKeyMappingLoaded()
{
    const bool whole = rows.size() == kRowCount;
    // A list of 217 rows, for example, is thrown away as a whole and replaced by the defaults,
    // since positions in it could not be relied on.
    Build(!whole);
    return whole;
}

void CKeyMappingTable::ParseRow(int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    GUIActionRecord& record = rows[static_cast<size_t>(row)];
    ParseShortcut(record.shortcut, record.key, record.modifiers);
    ParseShortcut(record.secondaryShortcut, record.secondaryKey, record.secondaryModifiers);
}

// Code and mask must match as a pair from the same shortcut: with mask 6 stored, a press with Ctrl
// alone (2) fails. Pass a real key code, because -1 stands for an empty shortcut and would compare
// equal.
bool CKeyMappingTable::IsActionKey(int row, int keyCode, int modifiers) const
{
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    const GUIActionRecord& record = rows[static_cast<size_t>(row)];
    return (keyCode == record.key && modifiers == record.modifiers) ||
           (keyCode == record.secondaryKey && modifiers == record.secondaryModifiers);
}

// Suits checks where extra held keys must not matter; here too the key code must be a real one,
// not -1.
bool CKeyMappingTable::IsActionKeyIgnoringModifiers(int row, int keyCode) const
{
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    const GUIActionRecord& record = rows[static_cast<size_t>(row)];
    return keyCode == record.key || keyCode == record.secondaryKey;
}

int CKeyMappingTable::LoadKeyMappingFile(tvk::CVirtualFileSystem* fileSystem, const char* path, int objectFlags)
{
    jrx::CMDSArchive archive(fileSystem, path, 0);
    SPersonalKeyMapping root{this};
    const int result = root.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), objectFlags);
    // A list that failed part way was cleared and partly filled, and its
    // after-load step never ran.
    if (result != 0) Build(true);
    // By now the table is complete in each case. A record that read well but held 217 rows turns
    // its 0 into -1, so the caller learns that the defaults are in place; other failures pass
    // through unchanged.
    return result == 0 && !root.whole ? -1 : result;
}

int CKeyMappingTable::SaveKeyMappingFile(tvk::CContainedFileSystem& fileSystem, const char* path, int objectFlags)
{
    // Rows without a name are written too, because the reader goes by position and accepts only
    // the full count.
    return WriteWholeFile(fileSystem, path, [this, objectFlags](jrx::CSaveStream& stream) {
        jrx::CMDSArchive archive(&stream, 1);
        SPersonalKeyMapping root{this};
        return root.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), objectFlags);
    });
}
