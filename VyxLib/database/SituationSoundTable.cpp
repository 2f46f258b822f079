/*
 * Builds a table of sound sets from the files on disk and answers lookups into it by position.
 * Build turns each character and each armour entry into a row through BuildRow, which has FillCell
 * probe the numbered files of one situation at a time. The getters share FindCell for the bounds
 * and PickAlternative for the choice within a cell. The table owns the sound sets, so the raw
 * pointers it hands out are valid only until the next Build or Clear.
 */
#include "VyxLib/database/SituationSoundTable.h"

#include <algorithm>
#include <string>

#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/database/Tables.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using Cell = std::vector<std::unique_ptr<CSoundSet>>;

// Fills `cell` for the speaker whose sounds lie in `folder`. `path` is a
// buffer kept between calls, so the path of each file is built without a
// new allocation.
void FillCell(Cell& cell, const tvk::CString& folder, const SubSituation& situation,
              tvk::CVirtualFileSystem& fileSystem, std::string& path)
{
    // The table's load holds the count to its limit; a record built in code
    // is held here alike, so no count sizes a huge cell.
    const int count = std::min(situation.soundalternatives, SubSituation::kMaxAlternatives);
    if (count <= 0) return;
    // Sized before the checks below, so a cell without a usable path still reports its number of
    // alternatives, with null entries.
    cell.resize(static_cast<size_t>(count));
    if (folder.GetLength() == 0 || situation.name.GetLength() == 0) return;
    path.assign(folder.CStr()).append("/").append(situation.name.CStr());
    // The folder and name come from the tables: they must not lead out of the game's folders.
    if (!tvk::IsRelativePathBelow(path.c_str())) return;
    // The length of the shared part; each pass cuts the buffer back to it before adding its own
    // ending. With folder "a/b", name "Hit" and two alternatives the loop tries "a/b/Hit1.wav",
    // then "a/b/Hit2.wav".
    const size_t stem = path.size();
    for (size_t alternative = 0; alternative < cell.size(); ++alternative) {
        path.resize(stem);
        path.append(std::to_string(alternative + 1)).append(".wav");
        // A missing file leaves its entry null instead of closing the gap, so entry k always
        // stands for file number k + 1.
        if (fileSystem.FileExists(path.c_str()) != 1) continue;
        cell[alternative] = std::make_unique<CSoundSet>();
        cell[alternative]->SetFile(tvk::CString(path.c_str()));
    }
}

// One cell per situation for the speaker whose sounds lie in `folder`.
std::vector<Cell> BuildRow(const tvk::CString& folder, const CSituationList& situations,
                           tvk::CVirtualFileSystem& fileSystem, std::string& path)
{
    std::vector<Cell> row(situations.list.size());
    for (size_t situation = 0; situation < row.size(); ++situation)
        FillCell(row[situation], folder, situations.list[situation], fileSystem, path);
    return row;
}

// The sign is tested before the cast, because a negative int would turn into a huge size_t. With a
// count of 0 no index passes.
bool IsTableIndex(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

}  // namespace

void CSituationSoundTable::Build(const CCharacterList& characters, const CSituationList& situations,
                                 const CSubRaceList& subraces, tvk::CVirtualFileSystem& fileSystem)
{
    Clear();
    std::string path;
    characterSounds.reserve(characters.list.size());
    for (const SubCharacter& character : characters.list)
        characterSounds.push_back(BuildRow(character.sounddir, situations, fileSystem, path));
    armourSounds.resize(subraces.list.size());
    for (size_t subrace = 0; subrace < armourSounds.size(); ++subrace) {
        for (const SubArmour& armour : subraces.list[subrace].ListOfArmour)
            armourSounds[subrace].push_back(BuildRow(armour.sounddir, situations, fileSystem, path));
    }
}

void CSituationSoundTable::Clear()
{
    // Assigning new vectors also gives back the storage, which clear() would keep.
    characterSounds = std::vector<Row>();
    armourSounds = std::vector<std::vector<Row>>();
}

const CSituationSoundTable::Cell* CSituationSoundTable::FindCell(const std::vector<Row>& rows, int row, int situation)
{
    if (!IsTableIndex(row, rows.size())) return nullptr;
    const Row& cells = rows[static_cast<size_t>(row)];
    return IsTableIndex(situation, cells.size()) ? &cells[static_cast<size_t>(situation)] : nullptr;
}

CSoundSet* CSituationSoundTable::PickAlternative(const Cell* cell, int alternative)
{
    // An empty cell returns before the draw, so NRand is never asked for a number out of 0 and the
    // generator does not advance.
    if (!cell || cell->empty()) return nullptr;
    if (alternative == -1) {
        tvk::CRandomLcg* random = GetPresentationRandom();
        if (!random) return nullptr;
        // The draw covers the whole cell, null entries included, so the result can be null even
        // when other alternatives have a file.
        alternative = NRand(*random, static_cast<int>(cell->size()));
    }
    return IsTableIndex(alternative, cell->size()) ? (*cell)[static_cast<size_t>(alternative)].get() : nullptr;
}

CSoundSet* CSituationSoundTable::GetCharacterSound(int character, int situation, int alternative)
{
    return PickAlternative(FindCell(characterSounds, character, situation), alternative);
}

CSoundSet* CSituationSoundTable::GetArmourSound(int subrace, int armour, int situation, int alternative)
{
    // The outer index is checked here, since FindCell sees only the rows of one sub-race.
    if (!IsTableIndex(subrace, armourSounds.size())) return nullptr;
    return PickAlternative(FindCell(armourSounds[static_cast<size_t>(subrace)], armour, situation), alternative);
}

int CSituationSoundTable::GetCharacterSoundCount(int character, int situation) const
{
    const Cell* cell = FindCell(characterSounds, character, situation);
    return cell ? static_cast<int>(cell->size()) : 0;
}

int CSituationSoundTable::GetArmourSoundCount(int subrace, int armour, int situation) const
{
    if (!IsTableIndex(subrace, armourSounds.size())) return 0;
    const Cell* cell = FindCell(armourSounds[static_cast<size_t>(subrace)], armour, situation);
    return cell ? static_cast<int>(cell->size()) : 0;
}
