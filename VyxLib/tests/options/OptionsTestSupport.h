#pragma once
// Fixtures of the option, key-mapping and profile tests: the texts of a
// key-mapping table file and of a personal "KeyMapping.cfg", and a log that
// keeps what is written to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tvk/report/LogFacility.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/tests/KeptLog.h"

namespace optionstest {

// The key-mapping row that opens the system menu.
constexpr int kMenuOpen = 23;

struct STableEntry {
    int id;
    std::string name;
    std::string key1;
    std::string key2;
    int group = 1;  // -1: no "group" entry
};

// "Game/Configs/KeyMapping.txt" holding `entries` in order.
inline std::string TableFileText(const std::vector<STableEntry>& entries)
{
    std::string text = "KeyMapping RECORD\n  ListOfKeyMapping ARRAY " + std::to_string(entries.size()) + "\n";
    for (const STableEntry& e : entries) {
        text += "    SubKeyMapping RECORD\n      id INT " + std::to_string(e.id) + "\n      name STR \"" + e.name +
                "\"\n      key1 STR \"" + e.key1 + "\"\n      key2 STR \"" + e.key2 + "\"\n";
        if (e.group >= 0) text += "      group INT " + std::to_string(e.group) + "\n";
        text += "    END_OF_SubKeyMapping\n";
    }
    return text + "  END_OF_ListOfKeyMapping\nEND_OF_KeyMapping\n";
}

// One GUIActionRecord as its field lines (any order, any subset).
inline std::string ActionRecord(const std::string& fields)
{
    return "    GUIActionRecord RECORD\n" + fields + "    END_OF_GUIActionRecord\n";
}

inline std::string Field(const char* name, const std::string& value)
{
    return std::string("      ") + name + " STR \"" + value + "\"\n";
}

// A personal "KeyMapping.cfg" of `count` rows with empty texts, except the
// rows given in `rows` (row number, primary shortcut).
inline std::string PersonalKeyMappingText(int count, const std::vector<std::pair<int, std::string>>& rows = {})
{
    std::string text = "KeyMapping RECORD\n  listOfGUIActions ARRAY " + std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
        std::string shortcut;
        for (const auto& row : rows)
            if (row.first == i) shortcut = row.second;
        text += ActionRecord(Field("GUIAction", "") + Field("shortcut", shortcut) + Field("secondaryShortcut", ""));
    }
    return text + "  END_OF_listOfGUIActions\nEND_OF_KeyMapping\n";
}

// A log facility whose log keeps every line; reports made while it exists
// end the process, as in the game.
using CKeptLog = tvk::test::KeptLog;

class LoggedTest : public vfstest::TempDirTest {
protected:
    CKeptLog log;
    tvk::LogFacility facility{&log, vfstest::PrintReport, "test", nullptr};
};

}  // namespace optionstest
