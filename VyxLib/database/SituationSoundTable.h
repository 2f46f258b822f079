#pragma once
// The sounds units make in situations, found by file name after the whole
// database is read: for every character (its sounddir) and every armour
// entry of every sub-race (the entry's sounddir), and for every situation,
// one sound set per alternative k (0 first) whose file "<dir>/<situation
// name><k + 1>.wav" exists, a null entry where it does not.
//
// Cells are addressed by table positions: the character's, the sub-race's,
// the armour entry's in its sub-race's ListOfArmour and the situation's (its
// id after loading). A cell has soundalternatives entries (none when that is
// 0 or negative); with an empty folder or situation name, or a folder and
// name that would leave the game's folders (absolute, with a drive or a ".."
// component), every entry is null. Built and read on the main thread.
#include <memory>
#include <vector>

#include "VyxLib/sound/SoundSet.h"

class CCharacterList;
class CSituationList;
class CSubRaceList;

namespace tvk {
class CVirtualFileSystem;
}

class CSituationSoundTable {
public:
    CSituationSoundTable() = default;
    CSituationSoundTable(const CSituationSoundTable&) = delete;
    CSituationSoundTable& operator=(const CSituationSoundTable&) = delete;

    // Replaces what the table held by the sound sets of the files that
    // `fileSystem` has for the three tables; each set loads its sound.
    void Build(const CCharacterList& characters, const CSituationList& situations, const CSubRaceList& subraces,
               tvk::CVirtualFileSystem& fileSystem);
    // Destroys every sound set and empties the table.
    void Clear();

    // The sound set of alternative `alternative` of a cell, null for an
    // index outside the table, an alternative outside the cell or one
    // without a file. Alternative -1 draws one from the database's random
    // generator (none drawn, null, while no database exists).
    CSoundSet* GetCharacterSound(int character, int situation, int alternative);
    CSoundSet* GetArmourSound(int subrace, int armour, int situation, int alternative);
    // The number of alternatives of a cell, 0 for indices outside the table.
    int GetCharacterSoundCount(int character, int situation) const;
    int GetArmourSoundCount(int subrace, int armour, int situation) const;

private:
    // One entry per alternative; null where no file exists.
    using Cell = std::vector<std::unique_ptr<CSoundSet>>;
    // One cell per situation.
    using Row = std::vector<Cell>;

    static const Cell* FindCell(const std::vector<Row>& rows, int row, int situation);
    static CSoundSet* PickAlternative(const Cell* cell, int alternative);

    std::vector<Row> characterSounds;            // [character][situation][alternative]
    std::vector<std::vector<Row>> armourSounds;  // [sub-race][armour][situation][alternative]
};
