#pragma once
// The key-mapping table: the game's 218 rebindable keyboard actions, each
// row with a primary and a secondary shortcut text ("Shift+Ctrl+M", the
// key-name syntax of jrxkit/gui/keys/KeyNames.h) parsed into a virtual-key
// code and a modifier mask (Alt 1, Ctrl 2, Shift 4, Windows 8).
//
// The defaults come from the table file "Game/Configs/KeyMapping.txt" of the
// game data: its entries (SubKeyMapping) name their row through a fixed
// table of 145 action names; the other 73 rows have no name. A player's own
// texts come from "KeyMapping.cfg" (LoadKeyMappingFile), whose rows are
// placed by position only. The game windows test a pressed key against a
// row by its number. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "tvk/strings/String.h"

namespace tvk {
class CContainedFileSystem;
class CVirtualFileSystem;
}  // namespace tvk

// One entry of the table file: the action `name` with its default shortcut
// texts. `id` numbers the action for its localised caption ("%03d::name" in
// the section "KeyMapping"); `group` is the section of the options window
// (from 1; actions conflict only within one group), 0 when the file gives
// none. Order-tolerant.
struct SubKeyMapping {
    int id = -1;
    std::string name;
    std::string key1;
    std::string key2;
    int group = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The table file's root record "KeyMapping" with its list "ListOfKeyMapping".
using CKeyMappingActions = db::CDatabaseTable<SubKeyMapping, "KeyMapping">;

// One row. The texts are what "KeyMapping.cfg" stores (fields "GUIAction",
// "shortcut", "secondaryShortcut", order-tolerant); `link` (the row's entry
// of the table file, null for none) and the parsed codes are not stored. A
// row made for loading has all four numbers -1; a parsed empty text gives
// code -1 and mask 0.
struct GUIActionRecord {
    const SubKeyMapping* link = nullptr;
    int32_t key = -1;
    int32_t modifiers = -1;
    int32_t secondaryKey = -1;
    int32_t secondaryModifiers = -1;
    tvk::CString action;
    tvk::CString shortcut;
    tvk::CString secondaryShortcut;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

class CKeyMappingTable {
public:
    static constexpr int kRowCount = 218;
    // The row whose primary shortcut is always "Shift+Ctrl+M".
    static constexpr int kFixedRow = 135;

    // Reads "Game/Configs/KeyMapping.txt" of `gameFileSystem` (the global
    // file system when null); a missing or damaged file leaves the entries
    // read before it. Then Build(true).
    explicit CKeyMappingTable(tvk::CVirtualFileSystem* gameFileSystem = nullptr);
    ~CKeyMappingTable();
    CKeyMappingTable(const CKeyMappingTable&) = delete;
    CKeyMappingTable& operator=(const CKeyMappingTable&) = delete;

    // With `reset` the rows become 218 empty ones (codes -1, masks 0) and
    // every named row takes its entry's texts. In every case row 135 gets
    // "Shift+Ctrl+M" and, when there are 218 rows, every row named by an
    // entry is linked to it and parsed; entries are applied in file order, so
    // of a name given twice the later wins.
    void Build(bool reset);
    void ResetToDefaults() { Build(true); }
    // After a personal file is read: Build(false) with exactly 218 rows,
    // otherwise the defaults (Build(true)). True when the rows were whole.
    bool OnKeyMappingLoaded();
    // Parses both texts of the row into its codes and masks, keeping what the
    // parser had set when it stopped at a bad name. Nothing for a row outside
    // the table.
    void ParseRow(int row);

    // True when `keyCode` with exactly `modifiers` is the row's primary or
    // secondary shortcut; false for a row outside the table.
    bool IsActionKey(int row, int keyCode, int modifiers) const;
    // True when `keyCode` is either shortcut's key, whatever the modifiers;
    // false for a row outside the table.
    bool IsActionKeyIgnoringModifiers(int row, int keyCode) const;

    // Reads a personal "KeyMapping.cfg" (root record "KeyMapping", list
    // "listOfGUIActions") into the rows; a file that does not load whole
    // rebuilds the defaults, so the table always ends with 218 rows. Answers
    // the record's result (-1 when the file cannot be opened), or -1 when
    // the file read whole but did not hold 218 rows.
    int LoadKeyMappingFile(tvk::CVirtualFileSystem* fileSystem, const char* path, int objectFlags);
    // Writes the rows as that file, whole or not at all (WholeFileWriter.h):
    // 0 or -1.
    int SaveKeyMappingFile(tvk::CContainedFileSystem& fileSystem, const char* path, int objectFlags);

    // The row an action name selects (exact, case-sensitive), -1 for none.
    static int FindActionRow(const char* name);

    const CKeyMappingActions& GetActions() const { return *actionTable; }

    std::vector<GUIActionRecord> rows;

private:
    std::unique_ptr<CKeyMappingActions> actionTable;
};
