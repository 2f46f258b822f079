// The situation sound table: one sound set per sound file that exists, for
// every character and every armour of every sub-race, found on a file
// system that answers from a list, with a sound engine that is not started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/UnitTestSupport.h"

namespace {

// The count is stored as given, so zero and negative counts reach Build unchanged.
SubSituation Situation(const char* name, int alternatives)
{
    SubSituation situation;
    situation.name = name;
    situation.soundalternatives = alternatives;
    return situation;
}

// Character 0 speaks from `folder`; situations Hit (3), Idle (0), Death (-2).
class SituationSounds : public ::testing::Test {
protected:
    // Fills only the situations and the listed files. The characters and sub-races stay empty and
    // the table unbuilt, so a test must build it before it expects entries.
    void SetUp() override
    {
        situations.list = {Situation("Hit", 3), Situation("Idle", 0), Situation("Death", -2)};
        // A sound file is the folder, a slash, the situation's name and a number counted from 1,
        // so alternative 0 of Hit is Hit1.wav. Hit2.wav is left out under Sound/Ann to make a gap
        // between two sounds. Idle1.wav and Death1.wav exist although their situations have counts
        // of 0 and -2, so a build that ignored the count would find them.
        files.present = {"Sound/Ann/Hit1.wav", "Sound/Ann/Hit3.wav", "Sound/Ann/Idle1.wav", "Sound/Ann/Death1.wav",
                         "Sound/Heavy/Hit2.wav"};
    }

    // One character and no sub-race. A test may call it repeatedly: the same table is then built
    // again over its old contents.
    void BuildWithCharacterFolder(const char* folder)
    {
        characters.list.resize(1);
        characters.list[0].sounddir = folder;
        table.Build(characters, situations, subraces, files);
    }

    // Declared before the table because members are destroyed in reverse order: the sound sets in
    // the table go first, while the engine still exists.
    const dbtest::CIdleSoundEngine sound;
    dbtest::CListedFileSystem files;
    CCharacterList characters;
    CSituationList situations;
    CSubRaceList subraces;
    CSituationSoundTable table;
};

TEST_F(SituationSounds, EachExistingFileGetsALoadedSoundSet)
{
    BuildWithCharacterFolder("Sound/Ann");
    // The count is the number of alternatives the situation declares, not of files found: 3 here,
    // with two files. An index below the count can therefore still give null, and callers have to
    // test for it.
    ASSERT_EQ(table.GetCharacterSoundCount(0, 0), 3);
    ASSERT_NE(table.GetCharacterSound(0, 0, 0), nullptr);
    EXPECT_STREQ(table.GetCharacterSound(0, 0, 0)->fileName.CStr(), "Sound/Ann/Hit1.wav");
    EXPECT_EQ(table.GetCharacterSound(0, 0, 1), nullptr) << "Hit2.wav does not exist";
    ASSERT_NE(table.GetCharacterSound(0, 0, 2), nullptr);
    EXPECT_STREQ(table.GetCharacterSound(0, 0, 2)->fileName.CStr(), "Sound/Ann/Hit3.wav");
    EXPECT_EQ(table.GetCharacterSound(0, 0, 2)->volume, 100);
    // Hit1.wav and Hit3.wav. The Idle and Death files are listed too but are not loaded, as their
    // situations have no entries.
    EXPECT_EQ(sound.Loads(), 2) << "each set loads its sound";
    EXPECT_EQ(table.GetCharacterSound(0, 0, 2)->GetMainInstance(), 0) << "the engine is not started";
}

TEST_F(SituationSounds, CellsWithoutAlternativesAndOutOfRangeRequestsGiveNothing)
{
    BuildWithCharacterFolder("Sound/Ann");
    for (int situation : {1, 2}) {
        SCOPED_TRACE(situation);
        EXPECT_EQ(table.GetCharacterSoundCount(0, situation), 0) << "0 and a negative count give no entries";
        EXPECT_EQ(table.GetCharacterSound(0, situation, 0), nullptr);
        // -1 asks for a random alternative, and here there is none to choose from.
        EXPECT_EQ(table.GetCharacterSound(0, situation, -1), nullptr);
    }
    // Each row breaks one index of a table with 1 character, 3 situations and 3 alternatives: one
    // step below the range or the first value past it. The last row uses -2 because -1 is the
    // request for a random alternative.
    const struct {
        int character, situation, alternative;
    } outside[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 3, 0}, {0, 0, 3}, {0, 0, -2}};
    for (const auto& o : outside) {
        EXPECT_EQ(table.GetCharacterSound(o.character, o.situation, o.alternative), nullptr)
            << o.character << " " << o.situation << " " << o.alternative;
        // The count takes no alternative, so the last two rows are skipped: their cell (0, 0) is
        // valid and has a count of 3.
        if (o.alternative == 0) {
            EXPECT_EQ(table.GetCharacterSoundCount(o.character, o.situation), 0);
        }
    }
}

TEST_F(SituationSounds, FoldersThatNameNoFilesGiveNullEntries)
{
    for (const char* folder : {"", "Sound/../Sound/Ann", "..", "/Sound/Ann", "\\Sound/Ann", "C:/Sound/Ann"}) {
        SCOPED_TRACE(folder);
        // The path is listed exactly as folder plus file name, so a null entry cannot be put down
        // to the list lacking that name: it is the form of the folder that is refused.
        files.present.insert(std::string(folder) + "/Hit1.wav");
        BuildWithCharacterFolder(folder);
        // A refused folder keeps its three entries, all null, just like a folder whose files are
        // missing.
        ASSERT_EQ(table.GetCharacterSoundCount(0, 0), 3);
        for (int alternative = 0; alternative < 3; ++alternative)
            EXPECT_EQ(table.GetCharacterSound(0, 0, alternative), nullptr);
    }
    // Counted over all six builds.
    EXPECT_EQ(sound.Loads(), 0);
}

// A sound heard never moves what the game decides: the alternative comes
// from the presentation's generator, and the rules' generator stands.
TEST_F(SituationSounds, ARandomAlternativeComesFromThePresentationsGenerator)
{
    BuildWithCharacterFolder("Sound/Ann");
    // Has to come before the keeper below, which brings the generators into being.
    EXPECT_EQ(table.GetCharacterSound(0, 0, -1), nullptr) << "no database, no generator";
    const CDatabaseRandomKeeper keeper(nullptr);
    // Starts from the presentation generator's current state, so it yields the same draws without
    // moving the original.
    tvk::CRandomLcg expected(GetPresentationRandom()->GetState());
    const uint32_t rules = GetDatabaseRandom()->GetState();
    // Each pass draws once from the table's generator and once from the copy. They stay in step
    // only if a request for -1 takes exactly one draw. When the draw is 1 both sides are null, as
    // Hit2.wav is missing.
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_EQ(table.GetCharacterSound(0, 0, -1), table.GetCharacterSound(0, 0, NRand(expected, 3)));
    EXPECT_EQ(GetDatabaseRandom()->GetState(), rules) << "the rules' generator did not move";
}

TEST_F(SituationSounds, ArmoursOfEachSubRaceHaveTheirOwnRows)
{
    // The first sub-race gets two armours, only the second of them with a folder; the other
    // sub-race gets none.
    subraces.list.resize(2);
    subraces.list[0].ListOfArmour.resize(2);
    subraces.list[0].ListOfArmour[1].sounddir = "Sound/Heavy";
    table.Build(characters, situations, subraces, files);
    EXPECT_EQ(table.GetArmourSoundCount(0, 0, 0), 3);
    EXPECT_EQ(table.GetArmourSound(0, 0, 0, 1), nullptr) << "an armour without a folder";
    ASSERT_NE(table.GetArmourSound(0, 1, 0, 1), nullptr);
    EXPECT_STREQ(table.GetArmourSound(0, 1, 0, 1)->fileName.CStr(), "Sound/Heavy/Hit2.wav");
    EXPECT_EQ(table.GetArmourSound(0, 1, 1, 0), nullptr);
    // With the rows of all sub-races laid end to end, armour -1 of sub-race 1 would land on the
    // last armour of sub-race 0, whose count is 3. The armour index must be checked against its
    // own sub-race.
    for (int armour : {-1, 0, 2}) {
        EXPECT_EQ(table.GetArmourSound(1, armour, 0, 0), nullptr) << "a sub-race without armour entries";
        EXPECT_EQ(table.GetArmourSoundCount(1, armour, 0), 0);
    }
    EXPECT_EQ(table.GetArmourSound(2, 0, 0, 0), nullptr);
    EXPECT_EQ(table.GetArmourSound(-1, 0, 0, 0), nullptr);
    EXPECT_EQ(table.GetArmourSoundCount(0, 2, 0), 0);
    table.Clear();
    EXPECT_EQ(table.GetArmourSoundCount(0, 1, 0), 0);
}

// Putting a path a second time replaces its text, which is how the test below changes the
// character table between two loads.
void Put(dbtest::CListedFileSystem& files, const char* path, const std::string& text)
{
    files.files[path].assign(text.begin(), text.end());
}

// The last step of every load builds the table anew from the tables just
// read; the sound sets of the load before are gone (the sanitizer build
// reports any that is left).
TEST_F(SituationSounds, EveryLoadOfTheDatabaseBuildsTheTableAnew)
{
    // LoadAll is given no file system, so the files are made global before the database exists.
    const dbtest::CGlobalFiles global(files);
    // The id 9 differs from the row number on purpose: the sound table is asked by row, so this
    // situation is 0 and the character with id 2 is 1.
    Put(files, "Units/Configs/Situation.txt",
        dbtest::ListFile("Situation", "SubSituation", {"id INT 9\nname STR \"Hit\"\nsoundalternatives INT 3\n"}));
    // One database serves both passes, so the second load meets the tables and sound sets of the
    // first.
    CSharedData data(nullptr);
    for (const char* folder : {"Sound/Ann", "Sound/Heavy"}) {
        SCOPED_TRACE(folder);
        Put(files, "Units/Configs/Character.txt",
            dbtest::ListFile("Character", "SubCharacter",
                             {dbtest::CharacterFields(1, "Sound/Nobody"), dbtest::CharacterFields(2, folder)}));
        data.LoadAll();
        ASSERT_EQ(data.situationSounds.GetCharacterSoundCount(1, 0), 3);
        // Sound/Ann has Hit1.wav but no Hit2.wav, and Sound/Heavy the reverse. A set left from the
        // first load would show up at alternative 0 in the second pass.
        const bool ann = std::string(folder) == "Sound/Ann";
        EXPECT_EQ(data.situationSounds.GetCharacterSound(1, 0, 0) != nullptr, ann);
        EXPECT_EQ(data.situationSounds.GetCharacterSound(1, 0, 1) != nullptr, !ann);
        EXPECT_EQ(data.situationSounds.GetCharacterSound(0, 0, 0), nullptr);
    }
}

}  // namespace
