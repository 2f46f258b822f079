#pragma once
// Helpers of the unit table tests: table files of unit records, a file
// system that answers the file-exists test from a list, and sound sets that
// load through a sound engine that is never started.
#include <set>
#include <string>
#include <vector>

#include "VyxLib/sound/SoundSet.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace dbtest {

// A table file of the list record `table` with one element of class
// `element` per entry of `fields` (the element's field lines).
inline std::string ListFile(const std::string& table, const std::string& element,
                            const std::vector<std::string>& fields)
{
    std::string text = table + " RECORD\nListOf" + table + " ARRAY " + std::to_string(fields.size()) + "\n";
    for (const std::string& lines : fields) text += element + " RECORD\n" + lines + "END_OF_" + element + "\n";
    return text + "END_OF_ListOf" + table + "\nEND_OF_" + table + "\n";
}

inline std::string IdName(int id, const std::string& name)
{
    return "id INT " + std::to_string(id) + "\nname STR \"" + name + "\"\n";
}

// The fields of a character, all of them, since characters are read in
// strict order; `unit` is the text after "PTR" ("0", or "1" and the block).
inline std::string CharacterFields(int id, const std::string& sounddir, int subraceIndex = 0,
                                   const std::string& unit = "0")
{
    std::string text = IdName(id, "c" + std::to_string(id)) + "nick STR \"n\"\n";
    for (const char* field : {"g_ifacehead2did", "g_ifacehead2dawayid", "showtriggerid", "videodir"})
        text += std::string(field) + " STR \"\"\n";
    text += "sounddir STR \"" + sounddir + "\"\ng_ifacehead2dbigid STR \"\"\n";
    for (const char* field : {"defaulttraining1Index", "defaulttraining2Index", "defaulttraining3Index",
                              "startsoldierlevelIndex", "startscientistlevelIndex", "starttechnicianlevelIndex"})
        text += std::string(field) + " INT -1\n";
    return text + "subraceIndex INT " + std::to_string(subraceIndex) + "\nPTR " + unit + "\n";
}

// Table files in memory; FileExists answers 1 for the paths of `present`
// only, exactly as written.
class CListedFileSystem : public vfstest::CMemoryFileSystem {
public:
    int FileExists(const char* path) override { return path && present.count(path) ? 1 : 0; }
    std::set<std::string> present;
};

// While it lives, sound sets load through a recording engine that answers
// every load with no sound, as an engine that is not started does, and
// counts the loads they ask for.
class CIdleSoundEngine : public soundtest::CMainRecordingEngine {
public:
    CIdleSoundEngine() { Engine().loadAnswer = 0; }
    int Loads() const { return static_cast<int>(Engine().loads.size()); }
};

}  // namespace dbtest
